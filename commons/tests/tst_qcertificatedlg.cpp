/*
 * Checks a certificate dialog by filling plain data structures, handing them to populate and
 * reading the result back from child widgets looked up by object name. Where a text is built by a
 * static function of the dialog, such as validityText or summaryHtml, the test checks that
 * function first and then the widget that shows its result. Data slots supply the rows, and Qt
 * Test runs the matching slot once per row. Tests that open a nested or file dialog must set up a
 * timer-driven helper before the click, because the click blocks while the modal dialog runs.
 * Expected texts are Italian and compared exactly, so a change of wording in the dialog has to be
 * repeated here.
 */
#include "nofocusdelegate.h"
#include "qcertificatedlg.h"
#include "region.h"
#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>

#include <memory>

using TestSupport::findByName;

namespace {

// The defaults describe a good certificate: validity 0 with revocation -1 gives the ok icon and no
// sentence about revocation, as the first rows of status_data and pathStatus_data expect.
QCertificateData certificate(const QString &subject, int validity = 0, int revocation = -1)
{
    QCertificateData data;
    data.subject = subject;
    data.certValidity = validity;
    data.revocationStatus = revocation;
    return data;
}

// Derives distinct texts from the key, so a test can tell which column it is reading: key
// "version" gives the label "version short" and the value "version full". An empty value counts as
// not given and is replaced, so a field with an empty value can't be built here. The category is
// the number, kept as text, that the table's filter works on.
QCertificateField field(const QString &key, const QString &category, const QString &value = {})
{
    QCertificateField f;
    f.key = key;
    f.label = key + QStringLiteral(" short");
    f.value = value.isEmpty() ? key + QStringLiteral(" full") : value;
    f.category = category;
    return f;
}

// The dialog has no parent, so the returned pointer is its sole owner. It is populated but not
// shown; tests that need real geometry or window exposure call show themselves.
std::unique_ptr<QCertificateDlg> dialogFor(const QCertificateData &data)
{
    auto dialog = std::make_unique<QCertificateDlg>(nullptr);
    dialog->populate(data);
    return dialog;
}

// QImage treats images of different pixel formats as unequal even when they look the same.
// Bringing both sides of a comparison to one format leaves only size and pixels to decide.
QImage image(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// A path that can't be loaded gives a null image rather than an error, and two null images compare
// equal. That is why status and pathStatus check the size of the expected image before they
// compare it.
QImage resourceImage(const QString &path)
{
    return image(QPixmap(path));
}

// Column-1 texts of the visible rows, top to bottom.
QStringList visibleRows(QTableWidget *table)
{
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        // Filtering hides rows instead of removing them, so rowCount still includes those that are
        // filtered out.
        if (!table->isRowHidden(row))
            rows << table->item(row, 1)->text();
    }
    return rows;
}

// The subjects of the path tree from the top down, following the single branch.
QStringList pathOf(QWidget *dialog)
{
    QStringList subjects;
    auto *tree = findByName<QTreeWidget>(dialog, QStringLiteral("tree_path"));
    // Anything other than exactly one top-level item leaves the list empty, so a tree filled twice
    // fails the comparison instead of passing on its first branch.
    QTreeWidgetItem *item =
        tree && tree->topLevelItemCount() == 1 ? tree->topLevelItem(0) : nullptr;
    while (item) {
        subjects << item->text(0);
        // The walk ends at the first item without exactly one child. For the leaf that is the
        // normal end; a fork higher up would cut the list short and show up as a mismatch.
        item = item->childCount() == 1 ? item->child(0) : nullptr;
    }
    return subjects;
}

// Watches for a nested certificate dialog running modally, records its path and closes it.
class NestedWatch {
public:
    // The watch has to exist before the click that opens the nested dialog. That dialog runs its
    // own event loop inside the click, and the timer, firing every 10 ms in that loop, is what
    // gets control back to read and close it.
    NestedWatch()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this]() {
            // Yields null while no modal window is up, or when the modal window is of another
            // class; the tick then does nothing and the next one looks again.
            auto *nested = qobject_cast<QCertificateDlg *>(QApplication::activeModalWidget());
            if (!nested)
                return;
            opened = true;
            // The path is read before the dialog is closed, while its tree is certain to exist.
            path = pathOf(nested);
            nested->close();
        });
        timer.start();
    }

    bool opened = false;
    QStringList path;

private:
    // The slot captures this, and its connection ends with the timer. Being declared last, the
    // timer is destroyed first, so no tick can reach a path or flag that is already gone.
    QTimer timer;
};

// Answers the next modal file dialog: accepts `path`, or cancels when it is empty.
// Records the name the dialog proposed.
class FileDialogAnswer {
public:
    // Create this before clicking the button that opens the file dialog, since that click returns
    // only once the dialog is finished. The slot copies the path because it runs after the
    // constructor has returned, when the caller's string may no longer exist.
    explicit FileDialogAnswer(const QString &path)
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this, path]() {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Stopping first limits this object to one answer. Accepting can run another event
            // loop, for instance for the question about replacing a file, and ticks would
            // otherwise go on during it.
            timer.stop();
            // Read before a path is typed, so this is the dialog's own proposal. value(0) gives an
            // empty string if nothing is proposed, where indexing would be out of range.
            proposed = dialog->selectedFiles().value(0);
            filters = dialog->nameFilters();
            if (path.isEmpty()) {
                dialog->reject();
            } else {
                // Typed as a user would.
                auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                QVERIFY(name);
                // This line edit belongs to Qt's own widget-based file dialog, so the test depends
                // on that one being used rather than the platform's native dialog.
                name->setText(path);
                // Called by name through the meta-object system because accept is a protected slot
                // of QFileDialog and can't be called directly from here.
                QMetaObject::invokeMethod(dialog, "accept");
            }
        });
        timer.start();
    }

    QString proposed;
    QStringList filters;

private:
    QTimer timer;
};

// The chain runs from the direct issuer up to the root, the reverse of what the tree shows: Demo
// Root, Demo CA, Mario Rossi. The three carry different status codes (0 with revocation 1, 6, and
// 0 with -1), so the status text below the tree reveals which item is selected.
QCertificateData chainOfThree()
{
    QCertificateData data = certificate(QStringLiteral("Mario Rossi"));
    data.chain << certificate(QStringLiteral("Demo CA"), 6)
               << certificate(QStringLiteral("Demo Root"), 0, 1);
    data.der = QByteArray("leaf");
    return data;
}

} // namespace

// Every slot builds its own dialog, so the tests don't depend on each other's widgets. What they
// share is the temporary directory, which is removed with its contents when the test object is
// destroyed; tests that write there must use different file names.
class TestCertificateDlg : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    // Qt Test calls initMain before it creates the application object, so the environment is
    // settled by the time QApplication reads it.
    void initMain() { TestSupport::pinEnvironment(); }

    // The flag decides which of two alternative pages comes first in the dialog: "qualificata"
    // when it is set, "generale" when it is not.
    void frame_data()
    {
        QTest::addColumn<bool>("legal");
        QTest::addColumn<QString>("firstPage");
        QTest::newRow("qualified") << true << QStringLiteral("qualificata");
        QTest::newRow("general") << false << QStringLiteral("generale");
    }

    void frame()
    {
        QFETCH(bool, legal);
        QFETCH(QString, firstPage);
        QCertificateData data = certificate(QStringLiteral("Mario Rossi"));
        data.isLegalValid = legal;
        auto dialog = dialogFor(data);

        auto *tabs = findByName<QTabWidget>(dialog.get(), QStringLiteral("tabWidget"));
        QVERIFY(tabs);
        // Three tabs for either value of the flag: the alternative first page must not remain as a
        // fourth. Both alternatives bear the title "Generale", so the object names are what tells
        // them apart.
        QCOMPARE(tabs->count(), 3);
        QStringList pages, titles;
        for (int i = 0; i < tabs->count(); ++i) {
            pages << tabs->widget(i)->objectName();
            titles << tabs->tabText(i);
        }
        QCOMPARE(pages, (QStringList{firstPage, "dettagli", "percorso"}));
        QCOMPARE(titles, (QStringList{"Generale", "Dettagli", "Percorso certificazione"}));
        QCOMPARE(tabs->currentIndex(), 0);

        QCOMPARE(dialog->windowTitle(), QStringLiteral("Certificato"));
        QVERIFY(!dialog->windowIcon().isNull());
        QVERIFY(!(dialog->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
        // The dialog starts with the certificate itself selected on the path page. This button
        // opens an authority above it, so it begins disabled.
        QVERIFY(!findByName<QPushButton>(dialog.get(), QStringLiteral("pushButton"))->isEnabled());
        auto *combo = findByName<QComboBox>(dialog.get(), QStringLiteral("comboBox"));
        // The positions of these entries are the filter numbers that detailsTable passes to
        // setCurrentIndex, from 0 for everything to 4 for properties, so reordering them changes
        // what those rows test.
        QCOMPARE(combo->count(), 5);
        QCOMPARE(combo->itemText(0), QStringLiteral("<Tutti>"));
        QCOMPARE(combo->itemText(4), QStringLiteral("Solo proprietà"));
    }

    void exportName_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("name");
        QTest::newRow("words, colon, slash") << "CN=Mario Rossi: a/b"
                                             << "CN=MarioRossiab";
        QTest::newRow("kept") << "C=IT,O=Demo.S.p.A.,CN=42"
                              << "C=IT,O=Demo.S.p.A.,CN=42";
        QTest::newRow("all removed") << " /\\<>:*\"?|"
                                     << "";
        QTest::newRow("no folder climbing") << "../../x"
                                            << "....x";
    }

    void exportName()
    {
        QFETCH(QString, subject);
        QFETCH(QString, name);
        QCOMPARE(QCertificateDlg::exportFileName(subject), name);
    }

    // Dates come as year, month, day and time without separators, and the time is not shown. A
    // date that is incomplete ("2030"), impossible (31 February) or empty leaves its place blank
    // while the fixed words stay. With both missing, two spaces remain between "dal:" and "al:",
    // one from each side of the gap.
    void validity_data()
    {
        QTest::addColumn<QString>("notBefore");
        QTest::addColumn<QString>("notAfter");
        QTest::addColumn<QString>("text");
        QTest::newRow("both") << "20100901000000"
                              << "20301231235959"
                              << "Valido dal: 01/09/2010 al: 31/12/2030";
        QTest::newRow("end does not parse") << "20100901000000"
                                            << "2030"
                                            << "Valido dal: 01/09/2010 al: ";
        QTest::newRow("no such day") << "20100231000000"
                                     << ""
                                     << "Valido dal:  al: ";
    }

    void validity()
    {
        QFETCH(QString, notBefore);
        QFETCH(QString, notAfter);
        QFETCH(QString, text);
        QCertificateData data;
        data.notBefore = notBefore;
        data.notAfter = notAfter;
        QCOMPARE(QCertificateDlg::validityText(data), text);

        // Each first page has its own validity label, and both must show the same text, so the
        // dialog is built once for each value of the flag.
        for (bool legal : {true, false}) {
            data.isLegalValid = legal;
            auto dialog = dialogFor(data);
            auto *label =
                findByName<QLabel>(dialog.get(), legal ? QStringLiteral("label_validity_lv")
                                                       : QStringLiteral("label_validity"));
            QCOMPARE(label->text(), text);
        }
    }

    // The expected strings fix the exact HTML, including the order of the parts and the separators
    // between them. Parts without a value leave no trace, not even a line break.
    void summary_data()
    {
        QTest::addColumn<QCertificateData>("data");
        QTest::addColumn<QString>("html");

        // The break stands between parts and not after the last one, hence no <br> at the end.
        QCertificateData names;
        names.name = QStringLiteral("Mario");
        names.surname = QStringLiteral("Rossi");
        QTest::newRow("name and surname") << names << "Nome: Mario<br>Cognome: Rossi";

        QCertificateData purposes;
        purposes.generalInfo << QStringLiteral("Firma");
        // Details are looked up by the purpose's text and then by their own label, so the outer
        // key must equal the entry in generalInfo. They come out as an inner list right after
        // their purpose.
        purposes.generalInfoDetails[QStringLiteral("Firma")][QStringLiteral("Criterio")] =
            QStringLiteral("1.2");
        QTest::newRow("purposes only")
            << purposes
            << "<hr><table cellpadding=\"0\" cellspacing=\"0\"><tr><td>Il certificato è abilitato "
               "per i "
               "seguenti scopi:</td></tr><tr><td><ul><li>Firma</li><ul><li>Criterio: "
               "1.2</li></ul></ul>"
               "</td></tr></table>";

        // Each value is a different short text, so a swapped or missing part is easy to spot in a
        // failure. The organizational units are a table, and that table is followed by a break
        // before the issuer.
        QCertificateData all;
        all.pseudonym = "P";
        all.name = "N";
        all.surname = "S";
        all.title = "T";
        all.organization = "O";
        all.cf = "C";
        all.id = "I";
        all.description = "D";
        all.ou << "U1"
               << "U2";
        all.issuer = "CA";
        QTest::newRow("every part in order")
            << all
            << "Pseudonimo: P<br>Nome: N<br>Cognome: S<br>Titolo: T<br>Ragione sociale: O<br>"
               "Codice Fiscale/Partita IVA: C<br>ID Unico presso il certificatore: "
               "I<br>Description: D<br>"
               "<table cellpadding=\"0\" cellspacing=\"0\"><tr><td>Unità "
               "organizzativa:</td></tr><tr><td>"
               "<ul><li>U1<li>U2</ul></td></tr></table><br>Rilasciato da: CA";

        // Certificate texts come from other people's files: never markup.
        QCertificateData crafted;
        crafted.name = "<b>Mario</b> & co";
        crafted.generalInfo << "<a href=\"x\">Firma</a>";
        // The outer key repeats the purpose in its raw form: the lookup uses the unescaped text,
        // and escaping happens when the HTML is written. Purpose, detail label and detail value
        // are each given markup, so leaving out any one of the three escapes fails this row.
        crafted.generalInfoDetails["<a href=\"x\">Firma</a>"]["<i>k</i>"] = "<img src=x>";
        QTest::newRow("escaped")
            << crafted
            << "Nome: &lt;b&gt;Mario&lt;/b&gt; &amp; co<hr><table cellpadding=\"0\" "
               "cellspacing=\"0\"><tr><td>"
               "Il certificato è abilitato per i seguenti scopi:</td></tr><tr><td><ul><li>&lt;a "
               "href=&quot;x&quot;&gt;Firma&lt;/a&gt;</li><ul><li>&lt;i&gt;k&lt;/i&gt;: &lt;img "
               "src=x&gt;"
               "</li></ul></ul></td></tr></table>";
    }

    void summary()
    {
        QFETCH(QCertificateData, data);
        QFETCH(QString, html);
        // Comparing the string itself checks the escaping, which the plain-text comparison further
        // down could not show as precisely.
        QCOMPARE(QCertificateDlg::summaryHtml(data), html);

        // The text edit holding the summary belongs to the page for legally valid certificates, so
        // the flag is set whatever the row says.
        data.isLegalValid = true;
        auto dialog = dialogFor(data);
        auto *edit = findByName<QTextEdit>(dialog.get(), QStringLiteral("qualified_data_tedit"));
        // QTextEdit doesn't keep the HTML it was given but builds a document from it. Sending the
        // expected HTML through a second document puts both sides through the same conversion
        // before their texts are compared.
        QTextDocument expected;
        expected.setHtml(html);
        QCOMPARE(edit->toPlainText(), expected.toPlainText());
        QVERIFY(edit->isReadOnly());
    }

    // The region is a separate input because the same certificate gets different statements in and
    // outside Europe. When no statement applies, the list is not empty but holds the single
    // sentence in none.
    void statements_data()
    {
        QTest::addColumn<QCertificateData>("data");
        QTest::addColumn<bool>("inEurope");
        QTest::addColumn<QStringList>("items");

        const QString none = QStringLiteral("Non ci sono ulteriori informazioni sul certificato");
        const QString eidas =
            QStringLiteral("Il certificato è conforme al Regolamento UE 910/2014 (eIDAS)");
        const QString secure = QStringLiteral("La chiave privata associata al certificato è "
                                              "memorizzata in un dispositivo sicuro conforme al "
                                              "Regolamento UE 910/2014 (eIDAS)");

        // The two flags give two statements in Europe. Outside Europe both are dropped, which
        // leaves the fallback sentence.
        QCertificateData qualified;
        qualified.isCertQualified = true;
        qualified.isSecured = true;
        QTest::newRow("in Europe") << qualified << true << QStringList{eidas, secure};
        QTest::newRow("outside Europe") << qualified << false << QStringList{none};

        QCertificateData all = qualified;
        all.isTransaction = true;
        all.transactionLimit = 5000;
        all.transactionCurrency = "EUR";
        all.isRetainPeriod = true;
        all.retainPeriod = 20;
        // Of these three locations only the first has both an address and a language, and only it
        // yields a statement, with "en" shown in capitals. The other two each lack one part and
        // are passed over.
        all.pdsLocations << QHash<QString, QString>{{"url", "https://a/pds"}, {"language", "en"}}
                         << QHash<QString, QString>{{"url", "https://b/pds"}}
                         << QHash<QString, QString>{{"language", "it"}};
        all.qcType = "id-etsi-qct-seal";
        QTest::newRow("every statement in order")
            << all << true
            << QStringList{
                   eidas,
                   "Per questo certificato è presente un limite di 5000 EUR nelle transazioni.",
                   "Il certificato è conservato dalla CA per almeno 20 anni.",
                   secure,
                   "PKI Disclosure Statement (EN): https://a/pds",
                   "Certificato di sigillo elettronico conforme al Regolamento UE 910/2014 "
                   "(eIDAS)"};

        // The web and esign rows pass false for the region and still get their statement, so the
        // type does not depend on it. An unknown type adds nothing, even in Europe. The variable
        // can be reused because each row stores its own copy of the data.
        QCertificateData types;
        types.qcType = "id-etsi-qct-web";
        QTest::newRow("web type") << types << false
                                  << QStringList{"Certificato di autenticazione di siti web "
                                                 "conforme al Regolamento UE 910/2014 (eIDAS)"};
        types.qcType = "id-etsi-qct-esign";
        QTest::newRow("esign type")
            << types << false
            << QStringList{
                   "Certificato di firma elettronica conforme al Regolamento UE 910/2014 (eIDAS)"};
        types.qcType = "id-etsi-qct-other";
        QTest::newRow("unknown type") << types << true << QStringList{none};
    }

    void statements()
    {
        QFETCH(QCertificateData, data);
        QFETCH(bool, inEurope);
        QFETCH(QStringList, items);
        // Here the region comes from the row, so both cases are tested wherever the test runs.
        QCOMPARE(QCertificateDlg::statements(data, inEurope), items);

        data.isLegalValid = true;
        auto dialog = dialogFor(data);
        auto *list = findByName<QListWidget>(dialog.get(), QStringLiteral("list_info"));
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        // The dialog takes no region argument, so the expected list is worked out for the region
        // of the machine running the test. Using inEurope here would tie the result to that
        // machine's settings.
        QCOMPARE(shown, QCertificateDlg::statements(data, runningInEurope()));
    }

    // The validity code picks both icon and sentence; the revocation value affects the icon alone.
    // Revocation 1 turns the icon into the x even where the code by itself gives ok or e: 124
    // shows e with -1 and x with 1, under the same sentence. Values -1 and 0 leave the icon as it
    // is. Code 3 stands for any code without a sentence of its own.
    void status_data()
    {
        QTest::addColumn<int>("validity");
        QTest::addColumn<int>("revocation");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("text");

        QTest::newRow("valid") << 0 << -1 << ":images/ico_main_ok.PNG"
                               << "Non ci sono ulteriori informazioni sul certificato";
        QTest::newRow("valid, not revoked") << 0 << 0 << ":images/ico_main_ok.PNG"
                                            << "Non ci sono ulteriori informazioni sul certificato";
        QTest::newRow("valid, revoked") << 0 << 1 << ":images/ico_main_x.PNG"
                                        << "Non ci sono ulteriori informazioni sul certificato";
        QTest::newRow("6") << 6 << -1 << ":images/ico_main_e.PNG"
                           << "Informazioni insufficienti per verificare il certificato";
        QTest::newRow("7") << 7 << -1 << ":images/ico_main_x.PNG"
                           << "Questo certificato non è attendibile";
        QTest::newRow("8, revoked") << 8 << 1 << ":images/ico_main_x.PNG"
                                    << "Questo certificato è scaduto o non ancora valido";
        QTest::newRow("119")
            << 119 << -1 << ":images/ico_main_x.PNG"
            << "L'integrità del certificato non è garantita.\nIl certificato può essere "
               "corrotto o può essere stato alterato.";
        QTest::newRow("124") << 124 << -1 << ":images/ico_main_e.PNG"
                             << "Il certificato non ha validità  legale";
        QTest::newRow("124, revoked") << 124 << 1 << ":images/ico_main_x.PNG"
                                      << "Il certificato non ha validità  legale";
        QTest::newRow("other") << 3 << -1 << ":images/ico_main_x.PNG"
                               << "Errore nel certificato";
    }

    void status()
    {
        QFETCH(int, validity);
        QFETCH(int, revocation);
        QFETCH(QString, image);
        QFETCH(QString, text);
        const QImage expected = resourceImage(image);
        // Without these two checks, a resource missing from the test program would give a null
        // image that could match an equally empty label.
        QVERIFY(!expected.isNull());
        QCOMPARE(expected.size(), QSize(32, 28));

        for (bool legal : {true, false}) {
            QCertificateData data =
                certificate(QStringLiteral("Mario Rossi"), validity, revocation);
            data.isLegalValid = legal;
            auto dialog = dialogFor(data);
            auto *label = findByName<QLabel>(dialog.get(), legal ? QStringLiteral("main_img_q")
                                                                 : QStringLiteral("main_img"));
            // The leading colons are needed because the local string called image, declared by
            // QFETCH, hides the helper function of the same name.
            QCOMPARE(::image(label->pixmap()), expected);
            auto *info = findByName<QLabel>(dialog.get(), QStringLiteral("tx_general_info"));
            QCOMPARE(info->text(), text);
            // Status sentences are set as plain text, whereas generalForm expects rich text in
            // this same label once there are purposes to list.
            QCOMPARE(info->textFormat(), Qt::PlainText);
        }
    }

    void generalForm()
    {
        // Markup is put into each text to tell two treatments apart. The subject and issuer labels
        // are plain text, so the raw string must come back unchanged. The purposes label is rich
        // text because it needs a table, so there the certificate's texts must be escaped.
        QCertificateData data = certificate(QStringLiteral("<a href=\"evil\">Mario</a>"));
        data.issuer = QStringLiteral("<b>CA</b>");
        data.generalInfo << QStringLiteral("Firma <digitale>") << QStringLiteral("Posta");
        data.generalInfoDetails[QStringLiteral("Firma <digitale>")][QStringLiteral("Criterio")] =
            QStringLiteral("<i>1.2</i>");
        auto dialog = dialogFor(data);

        auto *subject = findByName<QLabel>(dialog.get(), QStringLiteral("tx_subject"));
        auto *issuer = findByName<QLabel>(dialog.get(), QStringLiteral("tx_issuer"));
        QCOMPARE(subject->text(), data.subject);
        QCOMPARE(subject->textFormat(), Qt::PlainText);
        QCOMPARE(issuer->text(), data.issuer);
        QCOMPARE(issuer->textFormat(), Qt::PlainText);

        auto *info = findByName<QLabel>(dialog.get(), QStringLiteral("tx_general_info"));
        QCOMPARE(info->textFormat(), Qt::RichText);
        // The heading is bold here and has no rule above it, unlike the table built by
        // summaryHtml. "Posta" has no details, so no inner list follows it.
        QCOMPARE(
            info->text(),
            QStringLiteral("<table cellpadding=\"0\" cellspacing=\"0\"><tr><td><b>Il certificato è "
                           "abilitato per i seguenti scopi:</b></td></tr><tr><td><ul><li>Firma "
                           "&lt;digitale&gt;</li><ul><li>Criterio: &lt;i&gt;1.2&lt;/i&gt;</li></ul>"
                           "<li>Posta</li></ul></td></tr></table>"));
    }

    // Filter 2 covers the ordinary extensions and the critical ones, while filter 3 keeps the
    // critical ones alone. The category "7" matches no filter, so "odd" is listed under 0 and
    // nowhere else.
    void detailsTable_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("rows");

        const QStringList v1{"Versione", "Rilasciato a"};
        const QStringList ext{"Uso chiave", "thum"};
        const QStringList critical{"Uso chiave", "Basic Costraints"};
        const QStringList property{"Algoritmo di thumbprint", "Thumbprint"};
        QTest::newRow("all") << 0 << v1 + QStringList{"odd"} + ext + critical + property;
        QTest::newRow("version 1") << 1 << v1;
        QTest::newRow("extensions") << 2 << ext + critical;
        QTest::newRow("critical") << 3 << critical;
        QTest::newRow("properties") << 4 << property;
    }

    void detailsTable()
    {
        QFETCH(int, filter);
        QFETCH(QStringList, rows);

        // Fields are inserted in an order other than the expected one, such as subject before
        // version, which shows that the dialog's own lists decide the order. keyUsage and thum
        // each occur in two groups and must give one row in each, not overwrite one another.
        QCertificateData data;
        // "odd" keeps a category no filter names; "thum" is listed for the properties
        // only, so among the extensions it is shown under its key, after the listed ones.
        for (const QCertificateField &f :
             {field("subject", "0"), field("version", "0"), field("odd", "7")})
            data.versionOneFields.insert(f.key, f);
        for (const QCertificateField &f : {field("thum", "1"), field("keyUsage", "1")})
            data.extensionFields.insert(f.key, f);
        for (const QCertificateField &f : {field("basicCostraints", "2"), field("keyUsage", "2")})
            data.criticalExtensionFields.insert(f.key, f);
        for (const QCertificateField &f : {field("thum", "3"), field("thumAlgo", "3")})
            data.propertyFields.insert(f.key, f);
        auto dialog = dialogFor(data);
        auto *table = findByName<QTableWidget>(dialog.get(), QStringLiteral("tableWidget"));
        auto *combo = findByName<QComboBox>(dialog.get(), QStringLiteral("comboBox"));
        auto *full = findByName<QTextBrowser>(dialog.get(), QStringLiteral("property_info"));

        // The first row is the version field, whose value made by field() is "version full".
        // Selecting it fills the text area, so there is something for the filter change to clear.
        table->selectRow(0);
        QCOMPARE(full->toPlainText(), QStringLiteral("version full"));
        combo->setCurrentIndex(filter);
        // The box already stands at 0, so setting 0 again is no change and sends no signal, and
        // the text stays. With filter 1 the version row remains visible, yet the text must still
        // be emptied.
        if (filter != 0)
            QCOMPARE(full->toPlainText(), QString()); // emptied even when the row stays
        QCOMPARE(visibleRows(table), rows);

        // A selected row shows its full value below the table.
        int firstShown = 0;
        // The loop needs at least one visible row to end. No expected list is empty, and the
        // comparison above has already left the test if the rows differ.
        while (table->isRowHidden(firstShown))
            ++firstShown;
        // Row 0 may still be selected from before, and selecting it again would report no change.
        // Clearing first makes the next selection a real one.
        table->clearSelection();
        table->selectRow(firstShown);
        QCOMPARE(full->toPlainText(), table->item(firstShown, 3)->text());
    }

    void detailsTableSetup()
    {
        QCertificateData data;
        // The value holds both markup and a line break, so the last check of this test can tell
        // text shown literally from text read as HTML.
        data.versionOneFields.insert("subject", field("subject", "0", "CN=<b>x</b>\nO=Demo"));
        data.propertyFields.insert("thum", field("thum", "3"));
        auto dialog = dialogFor(data);
        auto *table = findByName<QTableWidget>(dialog.get(), QStringLiteral("tableWidget"));

        QCOMPARE(table->rowCount(), 2);
        // Columns 0 and 3 are hidden and act as storage: the category for the filter and the full
        // value for the text area below. The user sees the translated name and the short text in
        // columns 1 and 2.
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("0"));
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Rilasciato a"));
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("subject short"));
        QCOMPARE(table->item(0, 3)->text(), QStringLiteral("CN=<b>x</b>\nO=Demo"));
        // The icon follows the category: "0" and "3" have different ones. The comparison is by
        // pixels, at the size of 16 by 16 requested here.
        QCOMPARE(image(table->item(0, 1)->icon().pixmap(16, 16)),
                 resourceImage(":images/ico_v1.png"));
        QCOMPARE(image(table->item(1, 1)->icon().pixmap(16, 16)),
                 resourceImage(":images/ico_pro.png"));
        QVERIFY(table->isColumnHidden(0));
        QVERIFY(table->isColumnHidden(3));
        QVERIFY(table->columnWidth(1) >= 120);
        QCOMPARE(table->horizontalHeader()->sectionResizeMode(2), QHeaderView::Stretch);
        QCOMPARE(table->rowHeight(0), 18);
        QVERIFY(!table->showGrid());
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
        QVERIFY(!table->horizontalHeader()->sectionsClickable());
        QVERIFY(!table->verticalHeader()->isVisible());
        QVERIFY(qobject_cast<NoFocusDelegate *>(table->itemDelegate()));

        // The full value is shown as text, markup and line breaks included.
        table->selectRow(0);
        auto *full = findByName<QTextBrowser>(dialog.get(), QStringLiteral("property_info"));
        QCOMPARE(full->toPlainText(), QStringLiteral("CN=<b>x</b>\nO=Demo"));
    }

    // The detail tab at the dialog's own size, in both languages, with every field the
    // lists name: each name shows whole and the table needs no sideways bar.
    void detailsTableFits_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("it") << "it";
        QTest::newRow("en") << "en";
    }
    void detailsTableFits()
    {
        QFETCH(QString, language);
        QTranslator translator;
        // Italian is the language of the source texts, so that row runs without a translator. For
        // other languages it is installed before the dialog is built, so the names are translated
        // when the table is filled.
        if (language != "it") {
            QVERIFY(translator.load("commons_" + language, TestSupport::suiteDir() + "/Commons"));
            QCoreApplication::installTranslator(&translator);
        }
        // A failed check returns from the middle of the test. The guard removes the translator on
        // that way out too, so later tests again find the Italian texts they expect.
        auto removeTranslator =
            qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
        QCertificateData data;
        // The keys must be spelled exactly as in the dialog's lists. An unlisted key is shown
        // under the key itself, as "odd" is in detailsTable, and then the translated name would go
        // unmeasured.
        for (const char *key : {"version", "serialNumber", "signAlgo", "issuer", "notBefore",
                                "notAfter", "subject", "publicKey"})
            data.versionOneFields.insert(key, field(key, "0"));
        for (const char *key : {"extKeyUsage", "subjectDirectoryAttributes", "basicCostraints",
                                "keyUsage", "authorityInfoAccess", "crlDistributionPoint",
                                "authorityKeyID", "sujectKeyID", "subjAltName", "issuerAltName"})
            data.extensionFields.insert(key, field(key, "1"));
        data.propertyFields.insert("thumAlgo", field("thumAlgo", "3"));
        data.propertyFields.insert("thum", field("thum", "3"));
        auto dialog = dialogFor(data);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // The columns are measured with the detail page in front and the window on screen, so the
        // widths are those a user gets and not the ones from before layout.
        findByName<QTabWidget>(dialog.get(), QStringLiteral("tabWidget"))
            ->setCurrentWidget(findByName(dialog.get(), QStringLiteral("dettagli")));
        auto *table = findByName<QTableWidget>(dialog.get(), QStringLiteral("tableWidget"));
        QTRY_VERIFY(table->isVisible());
        // Names that don't fit are collected instead of failing at the first, so one run reports
        // them all.
        QStringList cut;
        const QFontMetrics metrics(table->font());
        for (int row = 0; row < table->rowCount(); ++row) {
            const QString name = table->item(row, 1)->text();
            // The icon, its gap and the cell's margins come beside the text, which may
            // take more than one line.
            const int room = table->columnWidth(1) - 16 - 12;
            const QRect needed =
                metrics.boundingRect(QRect(0, 0, room, 1000), Qt::TextWordWrap, name);
            // The text is wrapped at word boundaries within that room. A single word that is too
            // long makes the rectangle wider than the room; too many lines make it taller than the
            // row. Either way part of the name would be cut off.
            if (needed.width() > room || needed.height() > table->rowHeight(row))
                cut << name;
        }
        QCOMPARE(cut, QStringList());
        // If this fails, the message gives both visible column widths and the width of the
        // viewport, enough to see by how much they exceed it.
        QVERIFY2(!table->horizontalScrollBar()->isVisible(),
                 qPrintable(QStringLiteral("%1 + %2 in %3")
                                .arg(table->columnWidth(1))
                                .arg(table->columnWidth(2))
                                .arg(table->viewport()->width())));
    }

    void emptyTable()
    {
        auto dialog = dialogFor(QCertificateData());
        auto *table = findByName<QTableWidget>(dialog.get(), QStringLiteral("tableWidget"));
        auto *combo = findByName<QComboBox>(dialog.get(), QStringLiteral("comboBox"));
        QCOMPARE(table->rowCount(), 0);
        // The box starts at 0, so each of these three steps is a real change and runs the filter
        // on a table without rows, ending with the switch back to everything.
        for (int index : {1, 4, 0})
            combo->setCurrentIndex(index);
        QCOMPARE(table->rowCount(), 0);
    }

    // The text is the sentence for the validity code, followed on a new line by one about
    // revocation if its value is 0 or 1. The values -1 and 2 add nothing. Unlike the status on the
    // first page, revocation thus changes the text as well as the icon, where 1 turns both ok and
    // e into x.
    void pathStatus_data()
    {
        QTest::addColumn<int>("validity");
        QTest::addColumn<int>("revocation");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("text");

        const QString ok = QStringLiteral("Il certificato specificato è corretto.");
        QTest::newRow("valid") << 0 << -1 << ":images/ico_path_ok.PNG" << ok;
        QTest::newRow("not revoked")
            << 0 << 0 << ":images/ico_path_ok.PNG" << ok + "\nIl certificato non risulta revocato.";
        QTest::newRow("revoked") << 0 << 1 << ":images/ico_path_x.PNG"
                                 << ok + "\nIl certificato risulta revocato.";
        QTest::newRow("6") << 6 << -1 << ":images/ico_path_e.PNG"
                           << "Impossibile trovare l'emittente del certificato.";
        QTest::newRow("7")
            << 7 << 0 << ":images/ico_path_x.PNG"
            << "Il certificato di CA non è considerato attendibile perché non è nell'archivio "
               "delle autorità di certificazione attendibili.\nIl certificato non risulta "
               "revocato.";
        QTest::newRow("8") << 8 << -1 << ":images/ico_path_x.PNG"
                           << "Il certificato è scaduto o non ancora valido";
        QTest::newRow("119") << 119 << -1 << ":images/ico_path_x.PNG"
                             << "Il certificato non ha una firma digitale valida";
        QTest::newRow("124") << 124 << -1 << ":images/ico_path_e.PNG"
                             << "Il certificato non ha validità  legale";
        QTest::newRow("124 revoked")
            << 124 << 1 << ":images/ico_path_x.PNG"
            << "Il certificato non ha validità  legale\nIl certificato risulta revocato.";
        QTest::newRow("other, unknown revocation") << 55 << 2 << ":images/ico_path_x.PNG"
                                                   << "Errore nel certificato";
    }

    void pathStatus()
    {
        QFETCH(int, validity);
        QFETCH(int, revocation);
        QFETCH(QString, icon);
        QFETCH(QString, text);
        // The status of an authority of the chain and of the certificate itself.
        QCertificateData data = certificate(QStringLiteral("leaf"), validity, revocation);
        data.chain << certificate(QStringLiteral("root"), validity, revocation);
        auto dialog = dialogFor(data);
        auto *tree = findByName<QTreeWidget>(dialog.get(), QStringLiteral("tree_path"));
        const QImage expected = resourceImage(icon);
        QCOMPARE(expected.size(), QSize(16, 15));
        for (QTreeWidgetItem *item : {tree->topLevelItem(0), tree->topLevelItem(0)->child(0)}) {
            QCOMPARE(item->text(1), text);
            QCOMPARE(image(item->icon(0).pixmap(16, 15)), expected);
        }
        // Nothing has been clicked: the text belongs to the certificate itself, which the dialog
        // selects on its own.
        auto *state = findByName<QTextBrowser>(dialog.get(), QStringLiteral("cer_state"));
        QCOMPARE(state->toPlainText(), text);
    }

    void pathAlone()
    {
        auto dialog = dialogFor(certificate(QStringLiteral("Mario Rossi")));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // Page 2 is the path. The tree must be on the visible page before the clicks, which are
        // aimed at the item's rectangle in the tree's viewport.
        dialog->findChild<QTabWidget *>()->setCurrentIndex(2);
        auto *tree = findByName<QTreeWidget>(dialog.get(), QStringLiteral("tree_path"));
        auto *button = findByName<QPushButton>(dialog.get(), QStringLiteral("pushButton"));

        QCOMPARE(pathOf(dialog.get()), QStringList{"Mario Rossi"});
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
        QCOMPARE(findByName<QTextBrowser>(dialog.get(), QStringLiteral("cer_state"))->toPlainText(),
                 QStringLiteral("Il certificato specificato è corretto."));

        // With no chain, the certificate is the top-level item of its own path. Being at the top
        // must not make it count as an authority: neither the click nor the double click may lead
        // to a second dialog.
        NestedWatch watch;
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(tree->topLevelItem(0)).center());
        QVERIFY(!button->isEnabled());
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {},
                           tree->visualItemRect(tree->topLevelItem(0)).center());
        // Waits for several ticks of the 10 ms timer, so that a dialog opening with a delay would
        // still be noticed.
        QTest::qWait(50);
        QVERIFY(!watch.opened);
    }

    void pathOfThree()
    {
        auto dialog = dialogFor(chainOfThree());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        dialog->findChild<QTabWidget *>()->setCurrentIndex(2);
        auto *tree = findByName<QTreeWidget>(dialog.get(), QStringLiteral("tree_path"));
        auto *button = findByName<QPushButton>(dialog.get(), QStringLiteral("pushButton"));
        auto *state = findByName<QTextBrowser>(dialog.get(), QStringLiteral("cer_state"));

        QCOMPARE(pathOf(dialog.get()), (QStringList{"Demo Root", "Demo CA", "Mario Rossi"}));
        QVERIFY(!tree->rootIsDecorated());
        // A double click is used to open an authority, so it must not also fold the branch it
        // hits.
        QVERIFY(!tree->expandsOnDoubleClick());
        QTreeWidgetItem *root = tree->topLevelItem(0);
        QTreeWidgetItem *authority = root->child(0);
        QTreeWidgetItem *leaf = authority->child(0);
        QVERIFY(root->isExpanded() && authority->isExpanded());
        QCOMPARE(tree->currentItem(), leaf);
        QVERIFY(leaf->isSelected());
        QVERIFY(!button->isEnabled());

        // The position is looked up at each click. Mouse events go to the viewport because that is
        // the widget which receives them in an item view, and visualItemRect uses its coordinates.
        auto click = [tree](QTreeWidgetItem *item) {
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              tree->visualItemRect(item).center());
        };
        // The opened flag is checked directly after this returns, with no waiting. The nested
        // dialog must therefore run modally inside the release, and the release comes back once
        // the watch has closed it.
        auto press = [button]() {
            QTest::mousePress(button, Qt::LeftButton);
            QTest::mouseRelease(button, Qt::LeftButton);
        };

        // The root opens with only itself on its path.
        click(root);
        QVERIFY(button->isEnabled());
        QCOMPARE(state->toPlainText(), QStringLiteral("Il certificato specificato è corretto.\n"
                                                      "Il certificato risulta revocato."));
        {
            // The surrounding block ends the watch and its timer before the next step, which
            // starts with a fresh flag and path.
            NestedWatch watch;
            press();
            QVERIFY(watch.opened);
            QCOMPARE(watch.path, QStringList{"Demo Root"});
        }
        // The intermediate authority opens with the root above it.
        click(authority);
        QCOMPARE(state->toPlainText(),
                 QStringLiteral("Impossibile trovare l'emittente del certificato."));
        {
            NestedWatch watch;
            press();
            QVERIFY(watch.opened);
            QCOMPARE(watch.path, (QStringList{"Demo Root", "Demo CA"}));
        }
        // A double click opens an authority, but not the certificate itself.
        {
            NestedWatch watch;
            QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {},
                               tree->visualItemRect(authority).center());
            // Unlike the check after press, this one keeps trying for a while, so it also holds if
            // the dialog opens after the double click has returned.
            QTRY_VERIFY(watch.opened);
            QCOMPARE(watch.path, (QStringList{"Demo Root", "Demo CA"}));
        }
        click(leaf);
        QVERIFY(!button->isEnabled());
        {
            NestedWatch watch;
            QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {},
                               tree->visualItemRect(leaf).center());
            QTest::qWait(50);
            QVERIFY(!watch.opened);
        }
        // Closing the nested dialogs must leave the first one open.
        QVERIFY(dialog->isVisible());
    }

    void exportDer_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QByteArray>("der");
        // The length is given because the bytes contain zeros. Without it the array would end at
        // the first zero and hold 2 bytes instead of 5, and the test would no longer show that
        // zeros are written.
        QTest::newRow("saved") << true << QByteArray("\x30\x82\x00\x00\xff", 5);
        // Accepting with no DER data still creates a file, an empty one.
        QTest::newRow("without DER") << true << QByteArray();
        QTest::newRow("cancelled") << false << QByteArray("\x30\x03", 2);
    }

    void exportDer()
    {
        QFETCH(bool, accept);
        QFETCH(QByteArray, der);
        QCertificateData data = certificate(QStringLiteral("CN=Mario Rossi: a/b"));
        data.der = der;
        auto dialog = dialogFor(data);
        dialog->show();
        // The row's tag makes the file name, such as "saved.cer", so a file from one row can't
        // satisfy or spoil the existence check of another.
        const QString target = dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".cer");

        // An empty path tells the helper to cancel.
        FileDialogAnswer answer(accept ? target : QString());
        QTest::mouseClick(findByName<QPushButton>(dialog.get(), QStringLiteral("savebutton")),
                          Qt::LeftButton);
        // selectedFiles gives a full path, so the folder is cut off before comparing. The name is
        // the one exportFileName makes from this subject, and it has no extension.
        QCOMPARE(QFileInfo(answer.proposed).fileName(), QStringLiteral("CN=MarioRossiab"));
        QCOMPARE(answer.filters, QStringList{"Certificato DER (*.cer)"});
        QCOMPARE(QFile::exists(target), accept);
        if (accept) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), der);
        }
        QVERIFY(dialog->isVisible());
    }

    void exportReplacesWholeFile()
    {
        const QString target = dir.filePath(QStringLiteral("existing.cer"));
        {
            // The block closes the file, and so flushes it, before the dialog writes to it. The
            // old content, 100 bytes, is longer than the new 3, so writing over it without
            // truncating would leave a tail that the final comparison finds.
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(100, 'x'));
        }
        QCertificateData data = certificate(QStringLiteral("x"));
        data.der = QByteArray("DER");
        auto dialog = dialogFor(data);
        dialog->show();
        // The save dialog asks before replacing a file; say yes.
        auto confirmed = TestSupport::answerNextModal(QStringLiteral("Yes"));
        FileDialogAnswer answer(target);
        QTest::mouseClick(findByName<QPushButton>(dialog.get(), QStringLiteral("savebutton")),
                          Qt::LeftButton);
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("DER"));
        // Shows that the question was really asked; the file's content alone would be the same
        // after a silent overwrite.
        QVERIFY(*confirmed);
    }

    void okCloses()
    {
        QWidget caller;
        // The dialog has a parent here but is deleted by hand at the end, before the parent goes.
        // Deleting it also takes it off the parent's list of children, so it is not deleted twice.
        QPointer<QCertificateDlg> dialog = new QCertificateDlg(&caller);
        dialog->populate(certificate(QStringLiteral("Mario Rossi")));
        // Queued before exec, the click is delivered by the event loop that exec starts. Without
        // it exec would not return.
        QTimer::singleShot(0, dialog.data(), [&dialog]() {
            QTest::mouseClick(findByName<QPushButton>(dialog, QStringLiteral("button_ok")),
                              Qt::LeftButton);
        });
        dialog->exec();
        // The dialog is used after exec, so it must still exist: pressing OK has to close it, not
        // delete it.
        QVERIFY(!dialog->isVisible());
        delete dialog;
    }

    // A language change puts the form's own texts back; what populate wrote must stay.
    void languageChangeKeepsTheCertificate()
    {
        // The two first pages have widgets of their own, so the flag is tried both ways and the
        // page-specific checks at the end follow it.
        for (bool legal : {true, false}) {
            QCertificateData data = chainOfThree();
            data.isLegalValid = legal;
            data.notBefore = QStringLiteral("20100901000000");
            data.notAfter = QStringLiteral("20300901000000");
            data.name = QStringLiteral("Mario");
            data.versionOneFields.insert("version", field("version", "0"));
            auto dialog = dialogFor(data);
            QEvent change(QEvent::LanguageChange);
            // sendEvent handles the event before it returns, so the checks can follow at once. It
            // doesn't take ownership, which is why the event can live on the stack.
            QCoreApplication::sendEvent(dialog.get(), &change);

            const QString validity = QStringLiteral("Valido dal: 01/09/2010 al: 01/09/2030");
            auto *label =
                findByName<QLabel>(dialog.get(), legal ? QStringLiteral("label_validity_lv")
                                                       : QStringLiteral("label_validity"));
            QCOMPARE(label->text(), validity);
            auto *image = findByName<QLabel>(dialog.get(), legal ? QStringLiteral("main_img_q")
                                                                 : QStringLiteral("main_img"));
            QCOMPARE(::image(image->pixmap()), resourceImage(":images/ico_main_ok.PNG"));
            // Exact counts catch a second kind of mistake besides lost content: filling the
            // widgets again without clearing them would give two rows here, a second root in the
            // tree or a fourth tab.
            QCOMPARE(
                findByName<QTableWidget>(dialog.get(), QStringLiteral("tableWidget"))->rowCount(),
                1);
            QCOMPARE(pathOf(dialog.get()), (QStringList{"Demo Root", "Demo CA", "Mario Rossi"}));
            QCOMPARE(findByName<QTabWidget>(dialog.get(), QStringLiteral("tabWidget"))->count(), 3);
            if (legal) {
                QCOMPARE(
                    findByName<QListWidget>(dialog.get(), QStringLiteral("list_info"))->count(), 1);
                QCOMPARE(findByName<QTextEdit>(dialog.get(), QStringLiteral("qualified_data_tedit"))
                             ->toPlainText(),
                         QStringLiteral("Nome: Mario"));
            } else {
                QCOMPARE(findByName<QLabel>(dialog.get(), QStringLiteral("tx_subject"))->text(),
                         QStringLiteral("Mario Rossi"));
            }
        }
    }
};

// Supplies the main function with a QApplication, which widgets need. The include after it is
// required because the test class uses Q_OBJECT in a source file, so its generated code has to be
// compiled along with it.
QTEST_MAIN(TestCertificateDlg)
#include "tst_qcertificatedlg.moc"
