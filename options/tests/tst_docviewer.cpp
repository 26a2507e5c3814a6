/*
 * Tests the document window in two ways: the tag filling is called directly as a static function
 * on plain strings, and the rest goes through a real viewer that is given a file name, shown and
 * read back from its text browser. One temporary folder holds the value files and documents for
 * all tests and is also made the current folder, because version tags look for their files there.
 * That setup must come first. Further tests cover where a relative name is looked up, what a
 * clicked link does, and how the window reacts to losing focus and to a change of language.
 */
#include "docviewer.h"
#include "folders.h"
#include "testsupport.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include <sys/stat.h>

namespace {

// Replaces an existing file. A short write counts as failure too, so a test does not go on with
// half a document.
bool write(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Records the links the desktop would open.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> links;
public Q_SLOTS:
    // QDesktopServices calls this slot by its name, so it has to stay a slot of a Q_OBJECT class
    // under the name given to setUrlHandler.
    void openUrl(const QUrl &url) { links.append(url); }
};

} // namespace

class TestDocViewer : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    // Runs once before all tests; a failure here keeps the others from running.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // Value files of version tags are read relative to the current folder.
        QVERIFY(QDir::setCurrent(dir.path()));
        // A tag takes the second word of the first line, here "2.1"; the rest of the line and the
        // second line are ignored.
        QVERIFY(write(dir.filePath("version.txt"), "Versione 2.1 build 7\nseconda riga\n"));
        QVERIFY(write(dir.filePath("single.txt"), "Versione\n"));
        QVERIFY(write(dir.filePath("other.txt"), "Build 9.9\n"));
        // Split at single blanks this gives "Versione", an empty field and "2.1", so the second
        // field is empty and counts as not available.
        QVERIFY(write(dir.filePath("doublespace.txt"), "Versione  2.1\n"));
    }

    // Without a usable value a tag becomes "Non disponibile", or the text in square brackets if it
    // has one. The brackets may stand before the equals sign or after the file name.
    void tags_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Built with the same folder that the test passes to fillTags, so that the expected link
        // has the same form on any platform.
        const QString licence =
            QUrl::fromLocalFile(QDir("/prog").absoluteFilePath("license.html")).toString();
        QTest::newRow("same tag twice") << "<p>$version=version.txt$ e $version=version.txt$</p>"
                                        << "<p>2.1 e 2.1</p>";
        QTest::newRow("single word") << "$version=single.txt$/$version=single.txt$"
                                     << "Non disponibile/Non disponibile";
        // The first tag's file is the only one filled in: repeats of that tag are replaced, but a
        // tag naming another file stays as text.
        QTest::newRow("two files: only the first") << "$version=version.txt$ $version=other.txt$"
                                                   << "2.1 $version=other.txt$";
        QTest::newRow("missing file") << "v $version=nofile.txt$"
                                      << "v Non disponibile";
        QTest::newRow("two spaces give an empty field") << "$version=doublespace.txt$"
                                                        << "Non disponibile";
        QTest::newRow("default text, file read") << "$version[n.d.]=version.txt$"
                                                 << "2.1";
        QTest::newRow("default text, no file") << "$version[n.d.]=nofile.txt$"
                                               << "n.d.";
        QTest::newRow("default after the name") << "$version=nofile.txt[0.0]$"
                                                << "0.0";
        QTest::newRow("no closing mark runs to the end") << "x $version=version.txt"
                                                         << "x 2.1";
        QTest::newRow("case counts") << "$Version=version.txt$"
                                     << "$Version=version.txt$";
        QTest::newRow("licence twice")
            << "<a href=\"$license$\">a</a><a href=\"$license$\">b</a>"
            << "<a href=\"" + licence + "\">a</a><a href=\"" + licence + "\">b</a>";
    }

    // The folder passed here matters only for the licence link; the version files are found
    // through the current folder set at the start.
    void tags()
    {
        QFETCH(QString, text);
        QTEST(DocViewer::fillTags(text, QDir("/prog")), "expected");
    }

    void showsDocumentAndFallback()
    {
        // The zero byte in the middle is on purpose: what follows it must not be shown, so "coda"
        // is missing from the expected text.
        const char raw[] = "<p>Versione $version=version.txt$</p>\0coda";
        // The size is given because a plain string would end at the inner zero byte; the minus one
        // drops the closing zero of the literal.
        QVERIFY(write(dir.filePath("doc.html"), QByteArray(raw, sizeof raw - 1)));
        DocViewer viewer;
        viewer.setDocumentFilename(dir.filePath("doc.html"));
        QCOMPARE(viewer.document(), dir.filePath("doc.html"));
        viewer.show();
        auto *browser = TestSupport::findByName<QTextBrowser>(&viewer, "textEdit");
        QVERIFY(browser);
        QCOMPARE(browser->toPlainText(), QStringLiteral("Versione 2.1"));
        viewer.hide();

        // A missing document shows the fallback as text, not as an empty tag, and why.
        viewer.setDocumentFilename(dir.filePath("missing.html"));
        // Hidden and shown again so that the same viewer loads the new name; the old text must be
        // gone.
        viewer.show();
        QCOMPARE(browser->toPlainText(), QString("<non disponibile>\nIl file \"%1\" non esiste")
                                             .arg(dir.filePath("missing.html")));
    }

    // What is no document is refused before it is read: a device would be read for ever,
    // a pipe without a writer would block the window.
    void refusesWhatIsNoDocument_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("cause");
        QVERIFY(QDir(dir.path()).mkpath("cartella"));
        // Nobody ever opens this pipe for writing, so an attempt to read it would hang the test
        // instead of failing it.
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600) == 0);
        QFile huge(dir.filePath("huge.html"));
        // Resizing sets the length without writing the data. 17 MiB is 17825792 bytes, above the
        // limit of 16777216 that the message names.
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(17 * 1024 * 1024));
        huge.close();
        QTest::newRow("device") << "/dev/zero"
                                << "\"/dev/zero\" è un dispositivo, non un file";
        QTest::newRow("pipe") << dir.filePath(
            "pipe") << QString("\"%1\" è una pipe, non un file").arg(dir.filePath("pipe"));
        QTest::newRow("folder")
            << dir.filePath("cartella")
            << QString("\"%1\" è una cartella, non un file").arg(dir.filePath("cartella"));
        QTest::newRow("too large")
            << dir.filePath("huge.html")
            << QString("Il file \"%1\" è troppo grande (più di 16777216 byte)")
                   .arg(dir.filePath("huge.html"));
    }

    void refusesWhatIsNoDocument()
    {
        QFETCH(QString, document);
        DocViewer viewer;
        viewer.setDocumentFilename(document);
        viewer.show();
        auto *browser = TestSupport::findByName<QTextBrowser>(&viewer, "textEdit");
        QVERIFY(browser);
        // Section 1 onwards is everything after the first line, which holds the fallback text; the
        // cause follows it.
        QTEST(browser->toPlainText().section('\n', 1), "cause");
        QVERIFY(browser->toPlainText().startsWith("<non disponibile>"));
    }

    // A name not found in the program folder resolves to the shared folder, even though no such
    // file is there either.
    void relativeNameFromSharedFolder()
    {
        DocViewer viewer;
        viewer.setDocumentFilename(QStringLiteral("nowhere-in-program-folder.html"));
        QCOMPARE(viewer.document(),
                 resourcesDirPath(true).absoluteFilePath("nowhere-in-program-folder.html"));
    }

    // The file must exist before the name is set, because the folder is chosen at that moment.
    void programFolderWins()
    {
        const QDir program = resourcesDirPath(false);
        const QString name = QStringLiteral("tst_docviewer_about.html");
        QVERIFY(write(program.filePath(name), "programma"));
        DocViewer viewer;
        viewer.setDocumentFilename(name);
        // Removed before the comparison, since a failed check leaves the function at once and
        // would leave the file in the program folder.
        QFile::remove(program.filePath(name));
        QCOMPARE(viewer.document(), program.absoluteFilePath(name));
    }

    // Clicking closes the viewer in both cases: "EXIT" does nothing more, while a web address is
    // also handed to the desktop.
    void links()
    {
        DocViewer viewer;
        viewer.show();
        LinkCatcher catcher;
        // From here https links go to the catcher, so the test starts no browser.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "openUrl");
        QVERIFY(viewer.isVisible());
        viewer.onLinkClicked(QUrl(QStringLiteral("EXIT")));
        QVERIFY(!viewer.isVisible());
        QVERIFY(catcher.links.isEmpty());

        viewer.show();
        viewer.onLinkClicked(QUrl(QStringLiteral("https://example.invalid/x")));
        QVERIFY(!viewer.isVisible());
        QCOMPARE(catcher.links, QList<QUrl>{QUrl(QStringLiteral("https://example.invalid/x"))});
        // Taken back while the catcher still exists, because the handler is registered for the
        // whole process.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    // The viewer closes on deactivation through its event filter, so it is installed as a filter
    // on itself here. The event is sent, not posted, and has been handled when the call returns.
    void deactivationClosesFilteredViewer()
    {
        DocViewer viewer;
        viewer.installEventFilter(&viewer);
        viewer.show();
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(&viewer, &deactivate);
        QVERIFY(!viewer.isVisible());
    }

    // Translating the form again puts back the title from its design, so whoever set another title
    // has to set it again after a language change.
    void languageChangeResetsTitle()
    {
        DocViewer viewer;
        viewer.setWindowTitle(QStringLiteral("Licenza"));
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&viewer, &change);
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Dialog"));
    }
};

// The moc file is included below because classes with Q_OBJECT are defined in this source file and
// not in a header.
QTEST_MAIN(TestDocViewer)
#include "tst_docviewer.moc"
