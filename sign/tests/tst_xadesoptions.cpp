/*
 * Checks how a node picked in an XML tree becomes a positional path, how that path and its verdict
 * reach the wizard page, and how the page packs them with mode, canonicalisation and transforms
 * into the options it emits. Model tests build a DomModel straight from bytes, picker tests load
 * files from a shared temporary folder, and page tests build a whole wizard and work its widgets
 * by object name. The first slot prepares that folder and an environment variable, so it has to
 * run before the rest. Expected texts are the Italian source strings; a test that needs another
 * language installs its own translator and removes it again.
 */
#include "dommodel.h"
#include "pagexadesoptions.h"
#include "qsignwizard.h"
#include "testsupport.h"
#include "xmlsignaturewidget.h"

#include <QComboBox>
#include <QDomDocument>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QResource>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>

#include <functional>
#include <memory>

using TestSupport::findByName;
using Rows = QList<int>;

namespace {

// Namespace processing stays off, so a prefix remains part of the node name and `p:h` differs from
// `h`. Malformed input only logs a warning and the document is returned as it is; the failure then
// shows up in the checks of the calling test.
QDomDocument parsed(const QByteArray &xml)
{
    QDomDocument document;
    if (!document.setContent(xml, false))
        qWarning("fixture is not well-formed: %s", xml.constData());
    return document;
}

// The index reached by following `rows` down from the top of the tree.
QModelIndex at(const DomModel &model, const Rows &rows)
{
    // An invalid index stands for the parent of the top-level rows. Rows{1, 0} therefore takes
    // top-level row 1 first and then its child 0. Each row before the last must lead to a real
    // node, because an invalid index in the middle would send the next step back to the top level.
    QModelIndex index;
    for (int row : rows)
        index = model.index(row, 0, index);
    return index;
}

// Answers the next message box with OK and keeps its title and text; gives up after
// five seconds, so a box that never comes leaves nothing polling.
struct MessageCatcher {
    struct Seen {
        QString title;
        QString text;
    };
    // Shared with the timer callbacks, so a poll that is still pending when the catcher goes out
    // of scope writes into live memory.
    std::shared_ptr<Seen> seen = std::make_shared<Seen>();
    // Build the catcher before the click that raises the box: the box blocks inside that click,
    // and only the timers already running can answer it. The limit comes from 500 tries spaced 10
    // ms apart. The first try runs at once, normally finds no box and just starts the timer.
    MessageCatcher() { poll(seen, 500); }
    static void poll(std::shared_ptr<Seen> seen, int triesLeft)
    {
        // A modal box runs its own event loop, which keeps the timers firing and lets this code
        // find the box while the test itself waits inside the click.
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            seen->title = box->windowTitle();
            seen->text = box->text();
            // Clicked last, since the click closes the box and its title and text must be copied
            // before that.
            box->button(QMessageBox::Ok)->click();
            return;
        }
        if (triesLeft > 0)
            QTimer::singleShot(10, [seen, triesLeft]() { poll(seen, triesLeft - 1); });
    }
    QString title() const { return seen->title; }
    QString text() const { return seen->text; }
};

} // namespace

// The XML tree model, the node picker and the XAdES options page, on documents of
// several shapes.
class TestXadesOptions : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Kept apart from the folder for test documents and left empty by these tests; RESOURCEDIR
    // points to it.
    QTemporaryDir resources;

    // Truncation lets the rows of a data-driven test reuse one name, as firstChoice does with
    // first.xml. The file is closed when the function returns, so the content is on disk before
    // the caller loads it. A failed open gives an empty path.
    QString write(const QString &name, const QByteArray &content)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        file.write(content);
        return path;
    }

    static QString invoice()
    {
        return TestSupport::sourceDir() + QStringLiteral("/sign/tests/data/fattura.xml");
    }

    // The wizard as the input page leaves it, with page 12 entered.
    struct Page {
        // Owns the page as well: `page` is a plain pointer into this wizard. Widgets found through
        // a Page are valid only as long as that Page lives. Moving the struct out of the factory
        // function is harmless, because the wizard itself stays where it is on the heap.
        std::unique_ptr<QSignWizard> wizard;
        PageXadesOptions *page = nullptr;
        // Looks below the page by object name. The default type QWidget is enough for checks on
        // visibility and enabled state; name a concrete class when its own methods are needed.
        template<typename T = QWidget> T *find(const char *name) const
        {
            return findByName<T>(page, QString::fromLatin1(name));
        }
        // Calls the entry hook directly, without showing the wizard. Tests call it again after
        // changing inputFiles to act out a return to the page.
        void enter() { page->initializePage(); }
        QStringList texts(const char *combo) const
        {
            QStringList result;
            for (int i = 0; i < find<QComboBox>(combo)->count(); ++i)
                result.append(find<QComboBox>(combo)->itemText(i));
            return result;
        }
        QVariantList values(const char *combo) const
        {
            QVariantList result;
            for (int i = 0; i < find<QComboBox>(combo)->count(); ++i)
                result.append(find<QComboBox>(combo)->itemData(i));
            return result;
        }
        QListWidget *list() const { return find<QListWidget>("listWidget_transf"); }
        // Adds an entry of the kind at `kind` of the transform combo.
        void add(int kind, const QString &parameter = {}, int filter = 0)
        {
            // The kind goes first because changing it can empty the parameter field, as
            // pageTransformList checks for XSLT changed to XPath Filter 2; text typed earlier
            // would be lost. The filter counts in the order intersect, subtract, union, so 1 means
            // subtract, and it leaves no trace in the entries of the other kinds tested here.
            find<QComboBox>("comboBox_transf")->setCurrentIndex(kind);
            find<QLineEdit>("lineEdit_par1")->setText(parameter);
            find<QComboBox>("comboBox_par2")->setCurrentIndex(filter);
            find<QAbstractButton>("pushButton_add")->click();
        }
        // Flattens each row to text, kind and parameter joined by bars, so one comparison covers
        // what the user sees and what is stored. An XPath entry reads "XPATH Filter
        // 2|9|//Body##subtract"; an entry without a parameter ends in a bar, as in "Decodifica
        // Base64|6|".
        QStringList entries() const
        {
            QStringList result;
            for (int row = 0; row < list()->count(); ++row) {
                const QListWidgetItem *entry = list()->item(row);
                result.append(entry->text() + "|"
                              + entry->data(PageXadesOptions::KindRole).toString() + "|"
                              + entry->data(PageXadesOptions::ParameterRole).toString());
            }
            return result;
        }
    };

    // Inputs and canonicalisation default must be in the wizard before enter(), because the page
    // fills its picker and combos from them on entry. A default of 2, for example, makes the
    // canonicalisation combo hold the values 2 and 3.
    Page page(const QStringList &inputs, int c14n = 0)
    {
        Page p;
        p.wizard = std::make_unique<QSignWizard>();
        p.wizard->inputFiles = inputs;
        p.wizard->defaultC14n = c14n;
        p.page = qobject_cast<PageXadesOptions *>(p.wizard->page(QSignWizard::PageXades));
        p.enter();
        return p;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Qt Test runs this slot once before the others. The variable is set here so that it is in
        // place before the first picker or wizard is built.
        QVERIFY(dir.isValid());
        QVERIFY(resources.isValid());
        qputenv("RESOURCEDIR", resources.path().toLocal8Bit());
    }

    // Model ---------------------------------------------------------------

    void xpath_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("expected");

        // The declaration takes row 0 in the tree, so the root sits at row 1, yet the path still
        // starts at the root. The XML is wrapped in QByteArray because a bare literal would be
        // streamed as a QString and would not match the column type.
        QTest::newRow("root after the declaration")
            << QByteArray("<?xml version=\"1.0\"?><a><b/></a>") << Rows{1} << "/a[1]";
        QTest::newRow("child of the root after the declaration")
            << QByteArray("<?xml version=\"1.0\"?><a><b/></a>") << Rows{1, 0} << "/a[1]/b[1]";
        // Positions count only siblings of the same name, from 1. The children are item, other,
        // item, item, so row 2 is item[2], row 3 is item[3], and row 1 is other[1].
        const QByteArray items("<r><item/><other/><item/><item/></r>");
        QTest::newRow("second item past another name") << items << Rows{0, 2} << "/r[1]/item[2]";
        QTest::newRow("third item") << items << Rows{0, 3} << "/r[1]/item[3]";
        QTest::newRow("the other name") << items << Rows{0, 1} << "/r[1]/other[1]";
        QTest::newRow("text under the root")
            << QByteArray("<r>hi<b/></r>") << Rows{0, 0} << "/r[1]/#text[1]";
        // The children are the text "a", the element b and the text "c". Row 2 is thus the second
        // text and gets index 2; the element between them does not count.
        QTest::newRow("second text")
            << QByteArray("<r>a<b/>c</r>") << Rows{0, 2} << "/r[1]/#text[2]";
        // Nodes that are not elements appear under their DOM names, such as #comment or #text.
        // These steps are not XPath syntax; the picker tests below check that such nodes are
        // refused for signing.
        QTest::newRow("comment") << QByteArray("<r><!--x--><b/></r>") << Rows{0, 0}
                                 << "/r[1]/#comment[1]";
        QTest::newRow("comment before the root")
            << QByteArray("<!--c--><r/>") << Rows{0} << "/#comment[1]";
        QTest::newRow("root after a comment") << QByteArray("<!--c--><r/>") << Rows{1} << "/r[1]";
        QTest::newRow("cdata") << QByteArray("<r><![CDATA[<x>]]></r>") << Rows{0, 0}
                               << "/r[1]/#cdata-section[1]";
        // The instruction occupies row 0 and moves both elements down by one, but it has no
        // influence on their positions: row 2 is still b[2].
        QTest::newRow("processing instruction among siblings")
            << QByteArray("<r><?pi data?><b/><b/></r>") << Rows{0, 2} << "/r[1]/b[2]";
        // The h between the two prefixed elements has a different name, so the p:h at row 2 is
        // number 2 and not 3. The next case looks at the same document from the side of the plain
        // h, which is h[1].
        QTest::newRow("prefix is part of the name")
            << QByteArray("<p:f xmlns:p=\"urn:x\"><p:h/><h/><p:h/></p:f>") << Rows{0, 2}
            << "/p:f[1]/p:h[2]";
        QTest::newRow("unprefixed sibling of prefixed ones")
            << QByteArray("<p:f xmlns:p=\"urn:x\"><p:h/><h/><p:h/></p:f>") << Rows{0, 1}
            << "/p:f[1]/h[1]";
        QTest::newRow("default namespace keeps the plain name")
            << QByteArray("<f xmlns=\"urn:x\"><h/></f>") << Rows{0, 0} << "/f[1]/h[1]";
        // The rows lead from a to its second b, to the second c in that, and to the d inside. Each
        // step is counted among its own siblings only.
        QTest::newRow("deep") << QByteArray("<a><b/><b><c/><c><d/></c></b></a>") << Rows{0, 1, 1, 0}
                              << "/a[1]/b[2]/c[2]/d[1]";
    }

    void xpath()
    {
        QFETCH(QByteArray, xml);
        QFETCH(Rows, rows);
        QFETCH(QString, expected);
        DomModel model(parsed(xml));
        const QModelIndex index = at(model, rows);
        QVERIFY(index.isValid());
        QCOMPARE(model.xpath(index), expected);
        // The path column gives the same, once it exists.
        model.m_columns = 4;
        // Column 3 does not exist until m_columns is raised, and data() chooses its text by
        // column. The index is therefore built anew for the same row under the same parent.
        QCOMPARE(
            model.data(model.index(index.row(), 3, index.parent()), Qt::DisplayRole).toString(),
            expected);
    }

    void rowsWithoutItems()
    {
        DomModel model(parsed("<?xml version=\"1.0\"?><!DOCTYPE r><r><?pi x?><b/></r>"));
        // The exact number is left open, so the test holds whether or not the DOCTYPE takes a row
        // of its own.
        const int top = model.rowCount();
        QVERIFY(top >= 2); // the declaration and the root at least
        int roots = 0;
        // Of all top-level rows just one may give a valid index, and it must be the root. The
        // others are counted by rowCount() but have no node to offer, so callers must check an
        // index before using it.
        for (int row = 0; row < top; ++row) {
            const QModelIndex index = model.index(row, 0);
            if (index.isValid()) {
                QCOMPARE(model.name(index), QStringLiteral("r"));
                QCOMPARE(model.xpath(index), QStringLiteral("/r[1]"));
                ++roots;
            }
        }
        QCOMPARE(roots, 1);
        // The root is the last top-level node of this document, so counting from the end finds it
        // however many rows come before it.
        const QModelIndex root = model.index(top - 1, 0);
        QCOMPARE(model.rowCount(root), 2); // the instruction counts as a row
        // The instruction has a row but no index. Keeping its row leaves b at row 1, so row
        // numbers go on matching the positions of the child nodes in the document.
        QVERIFY(!model.index(0, 0, root).isValid());
        QCOMPARE(model.xpath(model.index(1, 0, root)), QStringLiteral("/r[1]/b[1]"));
        QVERIFY(!model.parent(root).isValid());
        // Index equality compares row, column and internal pointer. The model must therefore give
        // the same item for the same node each time, going down as well as up.
        QCOMPARE(model.parent(model.index(1, 0, root)), root);
    }

    void nodeQuestions()
    {
        // Below the root the comment is row 0, the element row 1 and the text row 2; the indexes
        // that follow rely on this order.
        DomModel model(parsed("<r k=\"v\"><!--note--><e/>text</r>"));
        const QModelIndex root = model.index(0, 0);
        const QModelIndex comment = model.index(0, 0, root);
        const QModelIndex element = model.index(1, 0, root);
        const QModelIndex text = model.index(2, 0, root);

        QVERIFY(model.isComment(comment) && !model.isText(comment));
        QVERIFY(model.isText(text) && !model.isComment(text));
        QVERIFY(!model.isText(element) && !model.isComment(element));
        QCOMPARE(model.value(comment), QStringLiteral("note"));
        QCOMPARE(model.value(text), QStringLiteral("text"));
        QVERIFY(model.value(element).isEmpty());
        QCOMPARE(model.name(text), QStringLiteral("#text"));
        // A hash compares without regard to order. The outer parentheses keep the macro from
        // splitting its arguments at the commas inside the braces.
        QCOMPARE(model.attributes(root), (QHash<QString, QString>{{"k", "v"}}));
        QVERIFY(model.attributes(element).isEmpty());

        // A default-built index belongs to no node. The queries must answer it with empty values
        // or false and not reach for an item.
        const QModelIndex invalid;
        QVERIFY(model.name(invalid).isEmpty() && model.value(invalid).isEmpty());
        QVERIFY(model.xpath(invalid).isEmpty());
        QVERIFY(!model.isComment(invalid) && !model.isText(invalid));
        QVERIFY(model.attributes(invalid).isEmpty());
        QCOMPARE(model.flags(invalid), Qt::NoItemFlags);
        QCOMPARE(model.flags(root), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        QVERIFY(!model.data(root, Qt::EditRole).isValid());

        // One column until the picker raises it.
        QCOMPARE(model.columnCount(), 1);
        // With a single column, index() refuses column 1. After m_columns is raised to 4 the same
        // call succeeds, which the checks further down depend on.
        QVERIFY(!model.index(0, 1).isValid());
        QVERIFY(!model.index(0, -1).isValid() && !model.index(5, 0).isValid());
        model.m_columns = 4;
        // With four columns, column 1 holds the attributes, column 2 the value and column 3 the
        // path.
        QCOMPARE(model.data(model.index(0, 1), Qt::DisplayRole).toString(),
                 QStringLiteral("k=\"v\""));
        QCOMPARE(model.data(model.index(1, 1, root), Qt::DisplayRole).toString(), QString());
        QCOMPARE(model.data(model.index(0, 2, root), Qt::DisplayRole).toString(),
                 QStringLiteral("note"));
        // The root has three children, but they hang below column 0 only. This is the usual rule
        // for Qt tree models; the views expect it.
        QCOMPARE(model.rowCount(model.index(0, 1)), 0);
        QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("XPath"));
        QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    }

    void attributesText()
    {
        DomModel model(parsed("<r a=\"1\" b=\"x y\" c=\"&quot;\"/>"));
        model.m_columns = 2;
        const QString text = model.data(model.index(0, 1), Qt::DisplayRole).toString();
        // The order of the attributes is not fixed, so each pair is looked for on its own.
        QVERIFY(text.contains(QStringLiteral("a=\"1\"")));
        QVERIFY(text.contains(QStringLiteral("b=\"x y\"")));
        QVERIFY(text.contains(QStringLiteral("c=\"\"\""))); // no escaping
        // The length shows that nothing else is in the text, whatever the order: 5 + 7 + 5
        // characters for the three pairs and two single spaces between them make 19. A trailing
        // separator or an escaped quote would change the sum.
        QCOMPARE(text.size(), QStringLiteral("a=\"1\" b=\"x y\" c=\"\"\"").size());
    }

    // Picker --------------------------------------------------------------

    void firstChoice_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("xpath");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("details");
        QTest::addColumn<int>("attributeRows"); // -1: the value box instead of the table
        QTest::addColumn<QString>("value");

        const QString refused = QStringLiteral("Il nodo selezionato non è valido per la firma");
        QTest::newRow("root with attributes")
            << QByteArray("<r a=\"1\" b=\"2\"><x/></r>") << "/r[1]" << true << "/r[1]"
            << "Attributi del nodo" << 2 << "";
        // A valid choice without attributes shows the value box, left empty, instead of an empty
        // table.
        QTest::newRow("root without attributes")
            << QByteArray("<r><x/></r>") << "/r[1]" << true << "/r[1]"
            << "Valore del nodo" << -1 << "";
        // The path is still reported for a refused node, together with false. Only the text shown
        // to the user is replaced by the refusal.
        QTest::newRow("comment first") << QByteArray("<!--hello--><r/>") << "/#comment[1]" << false
                                       << refused << "Valore del nodo" << -1 << "hello";
        // The declaration's row has no node and the view shows none: the root comes first.
        QTest::newRow("declaration first")
            << QByteArray("<?xml version=\"1.0\"?>\n<r a=\"1\"/>") << "/r[1]" << true << "/r[1]"
            << "Attributi del nodo" << 1 << "";
    }

    void firstChoice()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, xpath);
        QFETCH(bool, valid);
        QFETCH(QString, shown);
        QFETCH(QString, details);
        QFETCH(int, attributeRows);
        QFETCH(QString, value);

        XmlSignatureWidget picker;
        QCOMPARE(findByName<QLabel>(&picker, "label_details")->text(),
                 QStringLiteral("Dettagli nodo"));
        // Attached before the load, because loadFile() itself makes the first choice and emits the
        // signal; a spy created later would miss it.
        QSignalSpy spy(&picker, &XmlSignatureWidget::nodeSelected);
        picker.loadFile(write(QStringLiteral("first.xml"), xml));
        QVERIFY(picker.m_model);
        QCOMPARE(findByName<QTreeView>(&picker, "treeView_xmlDoc")->model(), picker.m_model);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().value(0).toString(), xpath);
        QCOMPARE(spy.first().value(1).toBool(), valid);
        QCOMPARE(picker.m_xpath, xpath);
        QCOMPARE(picker.m_signatureValid, valid);
        QCOMPARE(findByName<QPlainTextEdit>(&picker, "plainTextEdit_xpath")->toPlainText(), shown);
        QCOMPARE(findByName<QLabel>(&picker, "label_details")->text(), details);
        auto *table = findByName<QTableWidget>(&picker, "tableWidget_details");
        auto *text = findByName<QTextEdit>(&picker, "textEdit_details");
        // isHidden() reports the explicit hide even though this picker is never shown; isVisible()
        // would be false for both widgets. Exactly one of the two must be hidden.
        QCOMPARE(table->isHidden(), attributeRows < 0);
        QCOMPARE(text->isHidden(), attributeRows >= 0);
        if (attributeRows >= 0)
            QCOMPARE(table->rowCount(), attributeRows);
        else
            QCOMPARE(text->toPlainText(), value);
    }

    void clicks()
    {
        XmlSignatureWidget picker;
        // Below the root the rows are the comment 0, five 1, three 2 and the text 3. The element
        // names tell how many attributes each one carries.
        picker.loadFile(write(QStringLiteral("clicks.xml"),
                              "<r><!--una nota--><five a=\"1\" b=\"2\" c=\"3\" d=\"4\" e=\"5\"/>"
                              "<three x=\"1\" y=\"2\" z=\"3\"/>caratteri</r>"));
        DomModel *model = picker.m_model;
        QVERIFY(model);
        auto *table = findByName<QTableWidget>(&picker, "tableWidget_details");
        auto *box = findByName<QPlainTextEdit>(&picker, "plainTextEdit_xpath");
        auto *value = findByName<QTextEdit>(&picker, "textEdit_details");
        auto *label = findByName<QLabel>(&picker, "label_details");
        const QModelIndex root = model->index(0, 0);
        // Created after the load, so the automatic choice of the root is not among the recorded
        // signals.
        QSignalSpy spy(&picker, &XmlSignatureWidget::nodeSelected);

        picker.onItemActivated(model->index(1, 0, root));
        QCOMPARE(table->rowCount(), 5);
        // Going from five attributes to three shows that the rows of the previous node do not
        // linger in the table.
        picker.onItemActivated(model->index(2, 0, root));
        QCOMPARE(table->rowCount(), 3);
        QSet<QString> shown;
        for (int row = 0; row < table->rowCount(); ++row)
            shown.insert(table->item(row, 0)->text() + "=" + table->item(row, 1)->text());
        QCOMPARE(shown, (QSet<QString>{"x=1", "y=2", "z=3"}));
        QCOMPARE(box->toPlainText(), QStringLiteral("/r[1]/three[1]"));
        QVERIFY(picker.m_signatureValid);

        const QString refused = QStringLiteral("Il nodo selezionato non è valido per la firma");
        picker.onItemActivated(model->index(0, 0, root));
        // The signal carries the path and the verdict as two separate arguments, and it is sent
        // for refused nodes too, so a listener has to look at the second one.
        QCOMPARE(spy.last(), (QVariantList{QStringLiteral("/r[1]/#comment[1]"), false}));
        QCOMPARE(box->toPlainText(), refused);
        QCOMPARE(label->text(), QStringLiteral("Valore del nodo"));
        QCOMPARE(value->toPlainText(), QStringLiteral("una nota"));
        QVERIFY(table->isHidden() && !value->isHidden());
        QCOMPARE(picker.m_xpath, QStringLiteral("/r[1]/#comment[1]"));
        QVERIFY(!picker.m_signatureValid);

        picker.onItemActivated(model->index(3, 0, root));
        QCOMPARE(spy.last(), (QVariantList{QStringLiteral("/r[1]/#text[1]"), false}));
        QCOMPARE(box->toPlainText(), refused);
        QCOMPARE(value->toPlainText(), QStringLiteral("caratteri"));

        // A click through the view itself reaches the same slot.
        picker.resize(400, 400);
        // The tree needs a real layout before it can give a rectangle for a row, and the row of a
        // child exists on screen only once its parent is expanded.
        picker.show();
        auto *tree = findByName<QTreeView>(&picker, "treeView_xmlDoc");
        tree->expandAll();
        const QModelIndex five = model->index(1, 0, root);
        // visualRect() gives viewport coordinates, and the viewport is also the widget that
        // receives the mouse events, so the click is sent there and not to the view.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(five).center());
        QCOMPARE(picker.m_xpath, QStringLiteral("/r[1]/five[1]"));
        QVERIFY(picker.m_signatureValid);
        QCOMPARE(table->rowCount(), 5);

        // Language change: the fixed texts only.
        QEvent change(QEvent::LanguageChange);
        // sendEvent() delivers the event before it returns, so the results can be checked at once.
        // The label falls back to its initial text, while the path of the chosen node stays.
        QApplication::sendEvent(&picker, &change);
        QCOMPARE(label->text(), QStringLiteral("Dettagli nodo"));
        QCOMPARE(box->toPlainText(), QStringLiteral("/r[1]/five[1]"));
    }

    void loadsReplaceTheChoice()
    {
        XmlSignatureWidget picker;
        QSignalSpy spy(&picker, &XmlSignatureWidget::nodeSelected);
        picker.loadFile(write(QStringLiteral("one.xml"), "<uno a=\"1\"/>"));
        QCOMPARE(picker.m_xpath, QStringLiteral("/uno[1]"));
        picker.loadFile(write(QStringLiteral("two.xml"), "<due/>"));
        QCOMPARE(picker.m_xpath, QStringLiteral("/due[1]"));
        QCOMPARE(picker.m_model->name(picker.m_model->index(0, 0)), QStringLiteral("due"));
        QCOMPARE(spy.size(), 2);

        // Not XML, a missing file: no tree, no choice, nothing said.
        for (const QString &bad :
             {write(QStringLiteral("not.xml"), "%PDF-1.4 <uno"), dir.filePath("missing.xml")}) {
            // A good load before each bad one leaves a valid choice behind, so the checks below
            // prove that the failed load cleared it and do not merely see an initial state.
            picker.loadFile(write(QStringLiteral("ok.xml"), "<ok/>"));
            QVERIFY(picker.m_signatureValid);
            picker.loadFile(bad);
            QVERIFY(!picker.m_model);
            // Either outcome is accepted: the view has no model at all, or one without rows.
            QVERIFY(!findByName<QTreeView>(&picker, "treeView_xmlDoc")->model()
                    || findByName<QTreeView>(&picker, "treeView_xmlDoc")->model()->rowCount() == 0);
            QVERIFY(picker.m_xpath.isEmpty());
            QVERIFY(!picker.m_signatureValid);
            QVERIFY(findByName<QPlainTextEdit>(&picker, "plainTextEdit_xpath")
                        ->toPlainText()
                        .isEmpty());
        }
        // One signal each comes from one.xml and two.xml, and one from ok.xml in each of the two
        // passes: 2 + 2 = 4. The failed loads reset the state without emitting.
        QCOMPARE(spy.size(), 4); // only the two good loads above
    }

    void largeDocument()
    {
        QByteArray xml("<?xml version=\"1.0\"?>\n<elenco>");
        // Each pass adds an element and a comment, so entry i sits at row 2i - 2 and its comment
        // at row 2i - 1. The last pair, for i = 20000, is at rows 39998 and 39999, with 40000 rows
        // in all. Both then have position 20000 among the siblings of their own name.
        for (int i = 1; i <= 20000; ++i)
            xml += "<voce n=\"" + QByteArray::number(i) + "\">valore " + QByteArray::number(i)
                   + "</voce><!--c-->";
        xml += "</elenco>";
        XmlSignatureWidget picker;
        picker.loadFile(write(QStringLiteral("large.xml"), xml));
        QVERIFY(picker.m_model);
        // Row 0 is the declaration; the line break after it makes no row.
        const QModelIndex list = picker.m_model->index(1, 0);
        QCOMPARE(picker.m_model->rowCount(list), 40000);
        const QModelIndex last = picker.m_model->index(39998, 0, list);
        QCOMPARE(picker.m_model->xpath(last), QStringLiteral("/elenco[1]/voce[20000]"));
        picker.onItemActivated(last);
        QVERIFY(picker.m_signatureValid);
        QCOMPARE(picker.m_model->xpath(picker.m_model->index(39999, 0, list)),
                 QStringLiteral("/elenco[1]/#comment[20000]"));
    }

    void invoiceNodes_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("valid");
        // Rows 0 and 1 are the declaration and the style-sheet instruction.
        QTest::newRow("root") << Rows{2} << "/p:FatturaElettronica[1]" << true;
        QTest::newRow("comment") << Rows{2, 0} << "/p:FatturaElettronica[1]/#comment[1]" << false;
        QTest::newRow("body") << Rows{2, 2} << "/p:FatturaElettronica[1]/FatturaElettronicaBody[1]"
                              << true;
        // The path runs from the root to the body at row 2, to its second child and to the second
        // line in that, which gives DettaglioLinee[2].
        QTest::newRow("second line")
            << Rows{2, 2, 1, 1}
            << "/p:FatturaElettronica[1]/FatturaElettronicaBody[1]/DatiBeniServizi[1]/"
               "DettaglioLinee[2]"
            << true;
        // Character data is text: not a node of its own to sign.
        QTest::newRow("cdata of the third line")
            << Rows{2, 2, 1, 2, 0, 0}
            << "/p:FatturaElettronica[1]/FatturaElettronicaBody[1]/DatiBeniServizi[1]/"
               "DettaglioLinee[3]/Descrizione[1]/#cdata-section[1]"
            << false;
        // The header is row 1 under the root because the comment takes row 0. The innermost 0 is
        // the text inside the name element; it is refused, though the element around it has a
        // valid path of its own.
        QTest::newRow("text of a name")
            << Rows{2, 1, 2, 0, 0, 0}
            << "/p:FatturaElettronica[1]/FatturaElettronicaHeader[1]/CessionarioCommittente[1]/"
               "Anagrafica[1]/Nome[1]/#text[1]"
            << false;
    }

    void invoiceNodes()
    {
        QFETCH(Rows, rows);
        QFETCH(QString, expected);
        QFETCH(bool, valid);
        XmlSignatureWidget picker;
        picker.loadFile(invoice());
        QVERIFY(picker.m_model);
        QVERIFY(!picker.m_model->index(0, 0).isValid());
        QVERIFY(!picker.m_model->index(1, 0).isValid());
        // The automatic first choice passes over the two leading rows without a node and lands on
        // the root.
        QCOMPARE(picker.m_xpath, QStringLiteral("/p:FatturaElettronica[1]"));
        // The index has to come from the picker's own model, since the slot reads the node through
        // it.
        const QModelIndex index = at(*picker.m_model, rows);
        QVERIFY(index.isValid());
        picker.onItemActivated(index);
        QCOMPARE(picker.m_xpath, expected);
        QCOMPARE(picker.m_signatureValid, valid);
    }

    // Page ----------------------------------------------------------------

    void pageFirstEntry()
    {
        Page p = page({invoice()});
        QVERIFY(p.page);
        QCOMPARE(p.page->title(), QStringLiteral("Firma Xml"));
        auto *picker = p.find<XmlSignatureWidget>("widget_xpath");
        QVERIFY(picker->m_model);
        QCOMPARE(picker->m_xpath, QStringLiteral("/p:FatturaElettronica[1]"));
        // The page is never shown in this test, so the explicit hidden flag is checked and not the
        // visibility.
        QVERIFY(!p.find("groupBox_xpath")->isHidden() && !p.find("groupBox_transform")->isHidden());
        QVERIFY(p.page->isComplete());
        QCOMPARE(p.texts("comboBox_mode"),
                 (QStringList{"Enveloped", "Enveloping", "Detached interna"}));
        // The stored values do not follow the combo positions: the first entry, Enveloped, carries
        // 1. That is why the default options of the later tests have mode 1 while the current
        // index is 0.
        QCOMPARE(p.values("comboBox_mode"), (QVariantList{1, 0, 2}));
        QCOMPARE(p.find<QComboBox>("comboBox_mode")->currentIndex(), 0);
        QCOMPARE(
            p.texts("comboBox_canonicalization"),
            (QStringList{"Canonicalizzazione senza commenti", "Canonicalizzazione con commenti"}));
        QCOMPARE(
            p.texts("comboBox_transf"),
            (QStringList{"Canonicalizzazione con commenti", "Canonicalizzazione senza commenti",
                         "Decodifica Base64", "XPath Filter 2", "XSLT"}));
        // The two canonicalisation entries stand in the reverse order of the other combo, with
        // comments first, hence 1 before 0. Code that uses positions must not swap the two lists.
        QCOMPARE(p.values("comboBox_transf"), (QVariantList{1, 0, 6, 9, 8}));
        // The stored words are the English keywords that end up in the parameter; the visible
        // texts are Italian, such as "Sottrazione" for subtract.
        QCOMPARE(p.values("comboBox_par2"), (QVariantList{"intersect", "subtract", "union"}));
        QCOMPARE(p.list()->count(), 0);
        // The kind selected at the start takes no parameter, so the label says so and the input
        // widgets for parameters are hidden.
        QCOMPARE(p.find<QLabel>("label_par1")->text(),
                 QStringLiteral("La trasformata selezionata non presenta parametri"));
        for (const char *hidden :
             {"lineEdit_par1", "comboBox_par2", "toolButton_browse", "label_par2"})
            QVERIFY2(p.find(hidden)->isHidden(), hidden);
    }

    // Page 12 at the wizard's own size, with the program's style, in both languages: the
    // node picker is not squeezed, its attribute table shows names and values whole with no
    // sideways bar, and every text of the page shows.
    void pageFitsAtTheDefaultSize_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("it") << "it";
        QTest::newRow("en") << "en";
    }
    void pageFitsAtTheDefaultSize()
    {
        QFETCH(QString, language);
        const QString commons = TestSupport::suiteDir() + "/Commons";
        QVERIFY(QResource::registerResource(commons + "/rcc/sign.rcc"));
        QTranslator translator;
        // Italian is the language of the source strings and needs no translator. Any other
        // language is installed before the wizard is built, so that its texts are translated from
        // the start.
        if (language != "it") {
            QVERIFY(translator.load("sign_" + language, commons));
            QCoreApplication::installTranslator(&translator);
        }
        // Undoes both registrations even when a failed check leaves the function early. Its place
        // matters: the wizard is declared later and is destroyed first, while the translator is
        // declared earlier and outlives its removal.
        auto restore = qScopeGuard([&] {
            QCoreApplication::removeTranslator(&translator);
            QResource::unregisterResource(commons + "/rcc/sign.rcc");
        });
        Page p = page({invoice()});
        // Makes the options page the first one, so restart() opens it directly without going
        // through the pages before it.
        p.wizard->setStartId(QSignWizard::PageXades);
        p.wizard->show();
        p.wizard->restart();
        QVERIFY(QTest::qWaitForWindowExposed(p.wizard.get()));
        QTRY_COMPARE(p.wizard->currentId(), int(QSignWizard::PageXades));
        auto *table = p.find<QTableWidget>("tableWidget_details");
        // The checks on widths need a laid-out, filled table, so the test keeps the event loop
        // running until that is the case.
        QTRY_VERIFY(table->isVisible() && table->rowCount() > 0);
        // Collects every text that is too wide, so that one failure message names them all along
        // with the widths involved.
        QStringList cut;
        const QFontMetrics metrics(table->font());
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < 2; ++column) {
                const QString text = table->item(row, column)->text();
                // The text width plus 12 pixels must fit into the column. A text 90 pixels wide
                // thus needs a column of at least 102.
                if (metrics.horizontalAdvance(text) + 12 > table->columnWidth(column))
                    cut << text;
            }
        }
        QVERIFY2(cut.isEmpty(),
                 qPrintable(cut.join(", ")
                            + QStringLiteral(": %1 + %2 in %3; picker %4, options %5")
                                  .arg(table->columnWidth(0))
                                  .arg(table->columnWidth(1))
                                  .arg(table->viewport()->width())
                                  .arg(p.find("groupBox_xpath")->width())
                                  .arg(p.find("groupBox_gen")->width())));
        QVERIFY(!table->horizontalScrollBar()->isVisible());
        QCOMPARE(TestSupport::clippedTexts(p.page), QStringList());
    }

    void pageCanonicalisationFamily()
    {
        Page p = page({invoice()}, 2);
        // The wizard's default is the value without comments, and the variant with comments is one
        // higher: 2 and 3 here, 0 and 1 in the other tests. The transform combo offers the same
        // pair the other way round, so adding position 0 stores 3 and position 1 stores 2.
        QCOMPARE(p.values("comboBox_canonicalization"), (QVariantList{2, 3}));
        QCOMPARE(p.values("comboBox_transf").mid(0, 2), (QVariantList{3, 2}));
        p.add(0);
        p.add(1);
        QCOMPARE(p.entries(), (QStringList{"Canonicalizzazione con commenti|3|",
                                           "Canonicalizzazione senza commenti|2|"}));
    }

    void pageFollowsTheChoice()
    {
        Page p = page({invoice()});
        auto *picker = p.find<XmlSignatureWidget>("widget_xpath");
        // Created after the first entry, so it counts just the changes made below: one for the
        // refused comment and one for the valid body.
        QSignalSpy complete(p.page, &QWizardPage::completeChanged);
        const QModelIndex root = picker->m_model->index(2, 0);
        picker->onItemActivated(picker->m_model->index(0, 0, root)); // the comment
        QVERIFY(!p.page->isComplete());
        QCOMPARE(complete.size(), 1);
        picker->onItemActivated(picker->m_model->index(2, 0, root));
        QVERIFY(p.page->isComplete());
        QCOMPARE(complete.size(), 2);

        // A first input that is not XML: no tree, no choice, Next held back.
        p.wizard->inputFiles = {write(QStringLiteral("broken.xml"), "<a><b></a>")};
        // The changed input list takes effect on entry, so the page is entered again.
        p.enter();
        QVERIFY(!picker->m_model);
        QVERIFY(picker->m_xpath.isEmpty());
        QVERIFY(!p.page->isComplete());
        // Called directly, as Next is disabled here. The stored path must be empty and not the one
        // chosen earlier in the invoice.
        p.page->validatePage();
        QVERIFY(p.wizard->xadesOptions.xpath.isEmpty());
    }

    void pageSeveralInputs()
    {
        // A node and a transform chosen for one document first.
        Page p = page({invoice()});
        // Position 2 is Base64. Together with the refused comment below, it leaves the page with
        // both a transform and an incomplete state to forget.
        p.add(2);
        auto *picker = p.find<XmlSignatureWidget>("widget_xpath");
        picker->onItemActivated(picker->m_model->index(0, 0, picker->m_model->index(2, 0)));
        QVERIFY(!p.page->isComplete());

        p.wizard->inputFiles = {invoice(), write(QStringLiteral("second.xml"), "<b/>")};
        p.enter();
        QVERIFY(p.find("groupBox_xpath")->isHidden() && p.find("groupBox_transform")->isHidden());
        // With several inputs no single node can be chosen for all, so the refused choice from
        // before must no longer hold the page back.
        QVERIFY(p.page->isComplete());
        QSignalSpy sent(p.page, &PageXadesOptions::setXadesPar);
        QVERIFY(p.page->validatePage());
        QCOMPARE(sent.size(), 1);
        // The signal argument arrives as a variant and is unpacked to the option type. The path
        // and the transforms stay out of it, although the hidden widgets were filled for the
        // earlier document.
        const auto options = sent.first().value(0).value<QSignTypes::XmlOption>();
        QVERIFY(options.xpath.isEmpty());
        QVERIFY(options.transforms.isEmpty());
        QCOMPARE(options.mode, 1);
    }

    void pageTransformList()
    {
        Page p = page({invoice()});
        // Positions in the transform combo, not the stored values; those are 1, 0, 6, 9 and 8 in
        // the same order.
        enum { WithComments, WithoutComments, Base64, XPath2, Xslt };
        auto *edit = p.find<QLineEdit>("lineEdit_par1");

        // Must exist before add(), which does not return until the message box has been answered.
        MessageCatcher noSheet;
        p.add(Xslt);
        QCOMPARE(noSheet.title(), QStringLiteral("Attenzione"));
        QCOMPARE(noSheet.text(), QStringLiteral("E' necessario specificare un file XSLT"));
        QCOMPARE(p.list()->count(), 0);

        p.add(Xslt, QStringLiteral("/fogli/stile.xsl"));
        QCOMPARE(p.entries(), QStringList{"XSLT|8|/fogli/stile.xsl"});
        QCOMPARE(p.list()->currentRow(), 0);
        QVERIFY(!edit->isHidden() && !p.find("toolButton_browse")->isHidden());

        // Changed to XPath Filter 2 without an expression: refused, the entry unchanged.
        p.find<QComboBox>("comboBox_transf")->setCurrentIndex(XPath2);
        // A style-sheet path makes no sense as an expression, so the change of kind empties the
        // field. This is what makes the following modification fail.
        QVERIFY(edit->text().isEmpty());
        QCOMPARE(p.find<QLabel>("label_par1")->text(), QStringLiteral("Espressione"));
        QVERIFY(!p.find("comboBox_par2")->isHidden() && p.find("toolButton_browse")->isHidden());
        MessageCatcher noExpression;
        p.find<QAbstractButton>("pushButton_modify")->click();
        QCOMPARE(noExpression.text(),
                 QStringLiteral("E' necessario specificare una espressione valida"));
        QCOMPARE(p.entries(), QStringList{"XSLT|8|/fogli/stile.xsl"});

        // Filter position 1 is subtract. The expression and the keyword are stored as one
        // parameter, joined by "##".
        p.add(XPath2, QStringLiteral("//Body"), 1);
        p.add(WithComments);
        QCOMPARE(p.entries(),
                 (QStringList{"XSLT|8|/fogli/stile.xsl", "XPATH Filter 2|9|//Body##subtract",
                              "Canonicalizzazione con commenti|1|"}));

        // Selecting an entry shows its kind and parameter again.
        p.list()->setCurrentRow(0);
        p.list()->setCurrentRow(1);
        // The stored parameter "//Body##subtract" is taken apart again: the expression returns to
        // the field and the keyword selects its entry in the filter combo.
        QCOMPARE(p.find<QComboBox>("comboBox_transf")->currentIndex(), int(XPath2));
        QCOMPARE(edit->text(), QStringLiteral("//Body"));
        QCOMPARE(p.find<QComboBox>("comboBox_par2")->currentText(), QStringLiteral("Sottrazione"));
        p.list()->setCurrentRow(0);
        QCOMPARE(edit->text(), QStringLiteral("/fogli/stile.xsl"));

        // XSLT turned into Base64 loses its parameter.
        p.find<QComboBox>("comboBox_transf")->setCurrentIndex(Base64);
        p.find<QAbstractButton>("pushButton_modify")->click();
        QCOMPARE(p.entries().first(), QStringLiteral("Decodifica Base64|6|"));

        // Up on the first row, down on the last: no change, the row stays current.
        p.find<QAbstractButton>("toolButton_up")->click();
        QCOMPARE(p.list()->currentRow(), 0);
        QCOMPARE(p.entries().first(), QStringLiteral("Decodifica Base64|6|"));
        p.list()->setCurrentRow(2);
        p.find<QAbstractButton>("toolButton_down")->click();
        QCOMPARE(p.list()->currentRow(), 2);
        QCOMPARE(p.entries().last(), QStringLiteral("Canonicalizzazione con commenti|1|"));
        // Row 2 changes places with row 1 and the selection follows the moved entry, so repeated
        // clicks keep carrying the same one.
        p.find<QAbstractButton>("toolButton_up")->click();
        QCOMPARE(p.list()->currentRow(), 1);
        QCOMPARE(p.entries(),
                 (QStringList{"Decodifica Base64|6|", "Canonicalizzazione con commenti|1|",
                              "XPATH Filter 2|9|//Body##subtract"}));
        p.find<QAbstractButton>("toolButton_down")->click();
        QCOMPARE(p.list()->currentRow(), 2);
        // The preceding move down brought the canonicalisation back to row 2 and kept it current,
        // so that is the entry removed; Base64 and XPath remain.
        p.find<QAbstractButton>("toolButton_del")->click();
        QCOMPARE(p.entries(),
                 (QStringList{"Decodifica Base64|6|", "XPATH Filter 2|9|//Body##subtract"}));

        // No current row: the row buttons are off and do nothing.
        p.list()->setCurrentRow(-1);
        QVERIFY(!p.find("pushButton_modify")->isEnabled()
                && !p.find("toolButton_del")->isEnabled());
        // Without a selection the combo returns to its first kind, ready for a new entry.
        QCOMPARE(p.find<QComboBox>("comboBox_transf")->currentIndex(), 0);

        // Sent in list order, with the node, mode and canonicalisation chosen.
        auto *picker = p.find<XmlSignatureWidget>("widget_xpath");
        // Row 2 at the top level is the invoice root, and row 2 below it is the body.
        picker->onItemActivated(picker->m_model->index(2, 0, picker->m_model->index(2, 0)));
        p.find<QComboBox>("comboBox_mode")->setCurrentIndex(2);
        p.find<QComboBox>("comboBox_canonicalization")->setCurrentIndex(1);
        QSignalSpy sent(p.page, &PageXadesOptions::setXadesPar);
        QVERIFY(p.page->validatePage());
        QCOMPARE(sent.size(), 1);
        const auto options = sent.first().value(0).value<QSignTypes::XmlOption>();
        QCOMPARE(options.xpath,
                 QStringLiteral("/p:FatturaElettronica[1]/FatturaElettronicaBody[1]"));
        QCOMPARE(options.mode, 2);
        QCOMPARE(options.canonicalization, 1);
        using Transform = QPair<QSignTypes::XadesTransformation, QString>;
        // Each transform is a pair of kind and parameter. Base64 carries an empty string, and the
        // XPath entry keeps its joined form up to the receiver.
        QCOMPARE(options.transforms,
                 (QList<Transform>{{QSignTypes::XadesTransformBase64, QString()},
                                   {QSignTypes::XadesTransformXPathFilter2, "//Body##subtract"}}));
        // The list goes out in two ways, with the signal and in the wizard's stored options, and
        // both must agree.
        QCOMPARE(p.wizard->xadesOptions.transforms, options.transforms);

        // Back and forward again: the list stays, mode and canonicalisation start over.
        p.enter();
        QCOMPARE(p.list()->count(), 2);
        QCOMPARE(p.find<QComboBox>("comboBox_mode")->currentIndex(), 0);
        QCOMPARE(p.find<QComboBox>("comboBox_canonicalization")->currentIndex(), 0);
        // Three entries again: entering the page a second time refills the combo and does not
        // append to it.
        QCOMPARE(p.texts("comboBox_mode").size(), 3);

        QEvent change(QEvent::LanguageChange);
        // A language change renews the fixed texts but must not clear the transforms the user has
        // entered.
        QApplication::sendEvent(p.page, &change);
        QCOMPARE(p.find<QLabel>("label_par1")->text(),
                 QStringLiteral("La trasformata selezionata non presenta parametri"));
        QCOMPARE(p.entries().size(), 2);
    }

    void pageBrowsesForTheStyleSheet()
    {
        Page p = page({invoice()});
        const QString sheet = write(QStringLiteral("stile.xsl"), "<xsl:stylesheet/>");
        // Position 4 is XSLT, the kind for which the browse button is offered.
        p.find<QComboBox>("comboBox_transf")->setCurrentIndex(4);
        auto *edit = p.find<QLineEdit>("lineEdit_par1");
        edit->setText(dir.path());
        // Acts on the next file dialog; a dialog still open afterwards is closed, so a
        // refused answer fails the test instead of hanging it.
        const auto onDialog = [](std::function<void(QFileDialog *)> act) {
            // Started before the click, because the click does not return while the dialog is
            // open. The timer fires from the dialog's own event loop, and it belongs to the
            // application object, since this helper has returned by then.
            auto *timer = new QTimer(qApp);
            QObject::connect(timer, &QTimer::timeout, timer, [=]() {
                if (auto *fd = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                    // Stopped before acting: the action may process events, and another tick would
                    // then run it a second time on the same dialog.
                    timer->stop();
                    timer->deleteLater();
                    act(fd);
                    if (fd->isVisible())
                        fd->reject();
                }
            });
            timer->start(20);
        };
        QStringList filters;
        // Capturing by reference works because the action runs inside the click below, while the
        // local variables still exist.
        onDialog([&](QFileDialog *fd) {
            filters = fd->nameFilters();
            fd->setDirectory(QFileInfo(sheet).absolutePath());
            // This is the object name of the name field in Qt's own file dialog, so the test
            // relies on that dialog and not on a native one. The folder is set first because only
            // the bare file name is entered.
            findByName<QLineEdit>(fd, QStringLiteral("fileNameEdit"))
                ->setText(QFileInfo(sheet).fileName());
            // accept() is protected in QFileDialog but public in QDialog. The cast makes it
            // reachable, and as the method is virtual, the file dialog's own version still runs.
            static_cast<QDialog *>(fd)->accept();
        });
        p.find<QAbstractButton>("toolButton_browse")->click();
        QCOMPARE(filters, (QStringList{"XSLT (*.xsl)", "All files (*)"}));
        QCOMPARE(edit->text(), sheet);
        onDialog([](QFileDialog *fd) { fd->reject(); });
        p.find<QAbstractButton>("toolButton_browse")->click();
        // Cancelling leaves the path from the first choice in the field.
        QCOMPARE(edit->text(), sheet);
    }

    void pageSendsForXmlInputs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("sent");
        QTest::newRow("xml") << "doc.xml" << true;
        // The extension is compared without regard to case.
        QTest::newRow("capitals") << "DOC.XML" << true;
        QTest::newRow("xsig") << "doc.Xsig" << true;
        QTest::newRow("esig") << "doc.esig" << true;
        QTest::newRow("pdf") << "doc.pdf" << false;
        // Only the ending of the file itself counts; an ".xml" in a folder name must not make the
        // page send its options.
        QTest::newRow("xml only in the folder") << "dir.xml/doc" << false;
        QTest::newRow("no input") << "" << false;
    }

    void pageSendsForXmlInputs()
    {
        QFETCH(QString, name);
        QFETCH(bool, sent);
        QStringList inputs;
        if (!name.isEmpty()) {
            // Creates the folder needed for "dir.xml/doc"; for the plain names it is the temporary
            // folder, which already exists. The content is the same well-formed XML in each case,
            // so the name alone decides the outcome.
            QDir(dir.path()).mkpath(QFileInfo(dir.filePath(name)).path());
            inputs.append(write(name, "<a k=\"v\"/>"));
        }
        Page p = page(inputs);
        // Two settings that this page does not offer are given unusual values after entry, so that
        // the checks below can tell whether validatePage() leaves them alone.
        p.wizard->xadesOptions.level = 5;
        p.wizard->xadesOptions.addKeyInfoRef = false;
        QSignalSpy spy(p.page, &PageXadesOptions::setXadesPar);
        // Validation succeeds even when nothing is sent, so a run without XML inputs is not held
        // up on this page.
        QVERIFY(p.page->validatePage());
        QCOMPARE(spy.size(), sent ? 1 : 0);
        // The stored options are written either way; the rest of them pass unchanged.
        QCOMPARE(p.wizard->xadesOptions.mode, 1);
        if (sent) {
            const auto options = spy.first().value(0).value<QSignTypes::XmlOption>();
            QCOMPARE(options.xpath, QStringLiteral("/a[1]"));
            QCOMPARE(options.level, 5);
            QVERIFY(!options.addKeyInfoRef);
        }
    }
};

// Supplies a main() with the application object that widgets require. The generated meta-object
// code is included below because the class with Q_OBJECT is defined in this source file and not in
// a header.
QTEST_MAIN(TestXadesOptions)
#include "tst_xadesoptions.moc"
