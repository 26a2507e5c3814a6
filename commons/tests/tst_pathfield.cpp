/*
 * Checks that a line edit and a label show a long path shortened in the middle while still giving
 * out the whole of it. Each test puts the widget in a real window, waits until it is exposed, and
 * then compares what is visible with the stored text and the tooltip. Visible text is checked with
 * retries where it depends on focus or layout events. The program has its own main() because the
 * environment must be set before the application object exists.
 */
#include "pathfield.h"
#include "testsupport.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

const QString longPath = QStringLiteral(
    "/home/utente/Documenti/Contratti 2026/Fornitori/Allegati firmati/contratto-quadro.pdf");
const QString ellipsis = QStringLiteral("…");

} // namespace

class TestPathField : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Narrow: head and file name with the ellipsis between; wide: the whole path. The text
    // and the tooltip stay the whole path either way.
    void lineEdit_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("elided");
        QTest::newRow("narrow") << 220 << true;
        QTest::newRow("wide") << 900 << false;
    }

    void lineEdit()
    {
        QFETCH(int, width);
        QFETCH(bool, elided);
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        // This field is there to take the focus, as the shortened view is compared with an
        // unfocused field.
        auto *other = new QLineEdit;
        auto *edit = new QLineEdit;
        layout->addWidget(other);
        layout->addWidget(edit);
        showAsPath(edit);
        showAsPath(edit); // a second call adds nothing
        edit->setText(longPath);
        edit->setFixedWidth(width);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        other->setFocus();
        QTRY_VERIFY(!edit->hasFocus());

        const QString shown = shownPath(edit);
        QCOMPARE(edit->text(), longPath);
        QCOMPARE(edit->toolTip(), longPath);
        QCOMPARE(shown.contains(ellipsis), elided);
        QVERIFY(shown.startsWith(QStringLiteral("/home")));
        if (elided) {
            QVERIFY(shown.endsWith(QStringLiteral(".pdf")));
            QVERIFY(edit->fontMetrics().horizontalAdvance(shown) < width);
        } else {
            QCOMPARE(shown, longPath);
        }

        // Out of focus the field looks as a plain line edit holding the shown text.
        QLineEdit plain;
        // Same size, same text and a cursor at the start, so that the text is not scrolled and the
        // two pictures can match pixel by pixel.
        plain.setFixedSize(edit->size());
        plain.setText(shown);
        plain.setCursorPosition(0);
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        // Both images are brought to one format without alpha, so the comparison is about colours
        // alone.
        QCOMPARE(edit->grab().toImage().convertToFormat(QImage::Format_RGB32),
                 plain.grab().toImage().convertToFormat(QImage::Format_RGB32));

        // A new path is the new tooltip.
        edit->setText(QStringLiteral("/tmp/altro.pdf"));
        QCOMPARE(edit->toolTip(), QStringLiteral("/tmp/altro.pdf"));
        QCOMPARE(shownPath(edit), QStringLiteral("/tmp/altro.pdf"));
    }

    // A label elides again as its window is resized, and never widens the window; in a
    // sentence only the path gives way.
    void label_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::newRow("path alone") << "%1";
        QTest::newRow("in a sentence") << "Firma del file %1 in corso...";
    }

    void label()
    {
        QFETCH(QString, sentence);
        const QString whole = sentence.arg(longPath);
        // The text around %1 must survive whole. For the sentence, head is "Firma del file /home"
        // and tail is ".pdf in corso..."; for the path alone they are "/home" and ".pdf".
        const QString head = sentence.section("%1", 0, 0) + "/home";
        const QString tail = ".pdf" + sentence.section("%1", 1);
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        auto *label = new QLabel;
        // Without word wrap a QLabel asks for the full width of its text as its minimum, which
        // would push the window wider.
        label->setWordWrap(true);
        layout->addWidget(new QLabel(QStringLiteral("File:")));
        layout->addWidget(label);
        setPathText(label, longPath, sentence);
        window.resize(400, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.width(), 400);
        // The label gets its final width from the layout, so the shortened text may arrive an
        // event later.
        QTRY_VERIFY(label->text().contains(ellipsis));
        QVERIFY2(label->text().startsWith(head) && label->text().endsWith(tail),
                 qPrintable(label->text()));
        // The text fits on one line, so the word wrap set above has nothing to break.
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
        QCOMPARE(label->toolTip(), longPath);
        QCOMPARE(pathText(label), whole);

        window.resize(1200, 60);
        QTRY_COMPARE(label->text(), whole);
        QCOMPARE(pathText(label), whole);
    }
};

int main(int argc, char **argv)
{
    // This must come before the QApplication, which reads its environment while it is constructed.
    TestSupport::pinEnvironment();
    QApplication app(argc, argv);
    TestPathField test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pathfield.moc"
