/*
 * Tests the viewer from its pure parsing helpers up to a live window. The table-driven tests check
 * command lines, signature indexes and socket requests without a window. The window tests mostly
 * hand a made-up engine answer to the slot that receives real ones and wait for the page, while a
 * few go through openPdf() and the real engine. The socket tests play client and server in one
 * thread, so they have to keep the event loop turning. The tests share a temporary directory and
 * one scenario file, so a test that changes the scenario has to restore it.
 */
#include "folioscope.h"
#include "localserver.h"
#include "localsockets.h"
#include "pdfgraphicscene.h"
#include "pdfstaticsignature.h"
#include "testpdf.h"
#include "testsupport.h"
#include "viewerlogic.h"

#include <QImageReader>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMovie>
#include <QProcess>
#include <QResource>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A field as the engine lists it.
QVariant field(int page, bool isSigned, int x = 100, int y = 100)
{
    // The order is page, box, signed flag, name. A whole answer wraps a list of these behind a
    // status number, as in {0, QVariantList{field(1, true)}}.
    return QVariantList{page, QVariantList{x, y, 150, 50}, isSigned ? 1 : 0, QStringLiteral("f")};
}

// Builds the wire form: one command byte, one signed index byte, then the raw path bytes up to the
// end. Index -1 therefore travels as 0xFF, and 127 is the largest index that fits.
QByteArray request(char command, int index, const QByteArray &path)
{
    QByteArray data(1, command);
    data.append(char(qint8(index)));
    data.append(path);
    return data;
}

// The highlighted flags of the field marks drawn on a page.
QList<bool> marksOn(PdfGraphicScene *scene, int page)
{
    // The list stays empty both for a page without marks and for a page that has no item yet.
    // Tests that expect marks right after a page change therefore poll with QTRY_COMPARE.
    QList<bool> marks;
    if (QGraphicsPixmapItem *item = scene->pageItem(page))
        for (QGraphicsItem *child : item->childItems())
            if (auto *mark = dynamic_cast<PdfStaticSignature *>(child))
                marks.append(mark->isHighlighted());
    return marks;
}

} // namespace

class TestFolioscope : public QObject {
    Q_OBJECT

private:
    // Holds the generated documents and the socket files of all tests, and is removed when the
    // test object is destroyed.
    QTemporaryDir dir;
    QString scenario;

    // A document is written once and then reused by name, in which case `pages` is ignored. A name
    // must therefore keep one page count throughout: one.pdf has 1 page, five.pdf has 5.
    QString pdf(const QString &name, int pages)
    {
        const QString path = dir.filePath(name);
        if (!QFileInfo::exists(path))
            TestPdf::writeA4(path, pages);
        return path;
    }

    // Shows a document with the given engine answer, as after the engine call.
    bool load(Folioscope &window, const QString &file, const QList<QVariant> &answer)
    {
        // The name is set without openPdf(), so no engine call starts from here. Callers show the
        // window before this point, because showing a window that already has a file name opens
        // that file through the engine.
        window.setPdfFilename(file);
        QSignalSpy loaded(window.pageScene(), &PdfGraphicScene::fileLoaded);
        window.onPdfSignaturesLoaded(answer);
        // wait() counts only signals that arrive after it begins, so the load has to finish in the
        // event loop, not inside the slot call above. True means that fileLoaded came, not that
        // the file could be opened: the missing-file rows of statusTexts() also get true.
        return loaded.wait(15000);
    }

    QSpinBox *zoomBox(Folioscope &window)
    {
        return TestSupport::findByName<QToolBar>(&window, "toolBar_zoom")->findChild<QSpinBox *>();
    }

    // Sends one request and returns the reply; `closed` tells whether the server hung up.
    QByteArray send(const QString &name, const QByteArray &data, bool *closed = nullptr)
    {
        // Blocking reads would starve the window's server, which lives in this same thread.
        // Connecting may block, because the system completes it from the listen queue before the
        // server accepts.
        QLocalSocket socket;
        socket.connectToServer(localSocketPath(name));
        // A text of its own keeps a failed connection from passing as the empty reply that
        // refusedRequests() expects. `closed` is left untouched on this path.
        if (!socket.waitForConnected(2000))
            return "no connection";
        socket.write(data);
        socket.flush();
        QByteArray reply;
        QElapsedTimer timer;
        timer.start();
        // The end of a reply is the server hanging up, as the protocol has no length field. A
        // server that keeps the connection open costs the full 5 seconds, after which the bytes
        // received so far are returned and `closed` becomes false.
        while (socket.state() == QLocalSocket::ConnectedState && timer.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            reply += socket.readAll();
        }
        // Bytes that arrived together with the hang-up are still in the socket's buffer after the
        // loop ends.
        reply += socket.readAll();
        if (closed)
            *closed = socket.state() != QLocalSocket::ConnectedState;
        return reply;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The environment is pinned and the resources are registered before a test makes its first
        // window, since windows take pictures such as the wait animation from resources.
        TestSupport::pinEnvironment();
        QVERIFY(dir.isValid());
        QVERIFY(
            QResource::registerResource(TestSupport::suiteDir() + "/Commons/rcc/folioscope.rcc"));
        // Read by the engine at every call; empty, it leaves every call to the demo body.
        scenario = dir.filePath(QStringLiteral("scenario.json"));
        QVERIFY(TestSupport::Scenario().write(scenario));
        qputenv("ENGINE_SCENARIO", QFile::encodeName(scenario));
    }

    void cleanupTestCase()
    {
        QResource::unregisterResource(TestSupport::suiteDir() + "/Commons/rcc/folioscope.rcc");
    }

    // The arguments come without the program name, as main() passes them. Index -1 stands for no
    // signature chosen.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("socket");
        QTest::addColumn<QString>("socketName");
        QTest::addColumn<bool>("noVerify");
        QTest::newRow("nothing") << QStringList{} << "" << -1 << false << "" << false;
        QTest::newRow("all") << QStringList{"a.pdf", "2", "--socket", "N", "--noverify"} << "a.pdf"
                             << 2 << true << "N" << true;
        // An option may take the place of the index: the file stays "a.pdf", "N" goes to the
        // socket and the index remains -1.
        QTest::newRow("socket second")
            << QStringList{"a.pdf", "--socket", "N"} << "a.pdf" << -1 << true << "N" << false;
        QTest::newRow("index third")
            << QStringList{"a.pdf", "--noverify", "3"} << "a.pdf" << 3 << false << "" << true;
        // The socket flag and its name are separate results: a bare --socket still sets the flag
        // and leaves the name empty.
        QTest::newRow("socket without name")
            << QStringList{"a.pdf", "--socket"} << "a.pdf" << -1 << true << "" << false;
        // Only a plain decimal number is an index. Neither the hexadecimal "0x2" nor "2a" with its
        // trailing letter may be read as 2 or 0.
        QTest::newRow("no decimal")
            << QStringList{"a.pdf", "0x2", "2a"} << "a.pdf" << -1 << false << "" << false;
        QTest::newRow("negative") << QStringList{"a.pdf", "-1"} << "a.pdf" << -1 << false << ""
                                  << false;
    }

    void commandLine()
    {
        QFETCH(QStringList, args);
        const FolioscopeCommandLine line = FolioscopeCommandLine::parse(args);
        QTEST(line.file, "file");
        QTEST(line.signatureIndex, "index");
        QTEST(line.socket, "socket");
        QTEST(line.socketName, "socketName");
        QTEST(line.noVerify, "noVerify");
    }

    // The index counts signed fields from 0. In these rows a field is highlighted when the number
    // of signed fields before it equals the index: for "second of three" the counts are 0, 1, 2,
    // so index 1 marks the middle one. An index that matches no signature gives page 1, no
    // highlight and -1 as the socket's field.
    void signatureIndex_data()
    {
        QTest::addColumn<QList<QVariant>>("fields");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<bool>>("highlighted");
        QTest::addColumn<int>("socketField");
        const QList<QVariant> three{field(1, true), field(3, true), field(5, true)};
        QTest::newRow("second of three") << three << 1 << 3 << QList<bool>{false, true, false} << 1;
        QTest::newRow("beyond") << QList<QVariant>{field(1, true), field(2, true)} << 5 << 1
                                << QList<bool>{false, false} << -1;
        QTest::newRow("none") << three << -1 << 1 << QList<bool>{false, false, false} << -1;
        // An empty field after the first signed one shares the second one's look.
        QTest::newRow("empty between")
            << QList<QVariant>{field(1, true), field(2, false), field(4, true)} << 1 << 4
            << QList<bool>{false, true, true} << 1;
        // Both fields have no signed field before them, so index 0 highlights both. The start page
        // is still that of the signed field, 2, and not the empty one's 1.
        QTest::newRow("empty first") << QList<QVariant>{field(1, false), field(2, true)} << 0 << 2
                                     << QList<bool>{true, true} << 0;
    }

    void signatureIndex()
    {
        QFETCH(QList<QVariant>, fields);
        QFETCH(int, index);
        QTEST(startPage(fields, index), "page");
        QTEST(highlightedFields(fields, index), "highlighted");
        QTEST(fieldForIndex(fields, index), "socketField");
    }

    // Column "show" separates a request to display a document from one that only brings the window
    // forward. The latter leaves the index at -1 and the path empty.
    void requestParsing_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("show");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("path");
        QTest::newRow("bring forward") << QByteArray("t") << false << -1 << "";
        QTest::newRow("show") << request('v', 2, "/a.pdf") << true << 2 << "/a.pdf";
        QTest::newRow("index 0xFF") << request('v', -1, "/a.pdf") << true << -1 << "/a.pdf";
        QTest::newRow("index 127") << request('v', 127, "/a.pdf") << true << 127 << "/a.pdf";
        // The explicit length of 13 (6 + 1 + 6 bytes) keeps the NUL and the second path in the
        // array; without it the literal would end at the NUL and the row would prove nothing.
        // Parsing has to stop there and return the first path only.
        QTest::newRow("after NUL")
            << request('v', 0, QByteArray("/a.pdf\0/b.pdf", 13)) << true << 0 << "/a.pdf";
        QTest::newRow("UTF-8") << request('v', 0, "/caff\xc3\xa8.pdf") << true << 0
                               << QString::fromUtf8("/caff\xc3\xa8.pdf");
        // A request cut off after its command byte must parse without reading beyond the data; it
        // gives the same index and path as no choice at all.
        QTest::newRow("v alone") << QByteArray("v") << true << -1 << "";
    }

    void requestParsing()
    {
        QFETCH(QByteArray, data);
        const ViewerRequest parsed = ViewerRequest::parse(data);
        QTEST(parsed.show, "show");
        QTEST(parsed.signatureIndex, "index");
        QTEST(parsed.path, "path");
    }

    // "restricted" means that the status bar carries a tool tip and "bar" that the signatures bar
    // shows. Status 24 has the same text as an unlisted code such as 3 and differs only by the
    // tool tip.
    void statusTexts_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("error");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<bool>("bar");
        const QString check = "Si è verificato un errore nel controllo delle firme pre-esistenti.";
        QTest::newRow("0") << 0 << true << "Documento caricato correttamente" << false << false
                           << true;
        QTest::newRow("24") << 24 << true << check << true << true << false;
        QTest::newRow("95")
            << 95 << true << "Il pdf è malformato: impossibile verificare eventuali firme presenti"
            << true << false << false;
        QTest::newRow("other") << 3 << true << check << true << false << false;
        QTest::newRow("missing file")
            << 0 << false << "Si è verificato un errore nell'apertura del file." << true << false
            << false;
        // The missing file wins over the engine's status for the text, but the tool tip belonging
        // to 24 stays.
        QTest::newRow("missing file, 24")
            << 24 << false << "Si è verificato un errore nell'apertura del file." << true << true
            << false;
    }

    void statusTexts()
    {
        QFETCH(int, status);
        Folioscope window;
        // isVisible() is false for any child of a hidden window, so without this the row that
        // expects the bar would fail and the others would pass without testing anything.
        window.show();
        QFETCH(bool, exists);
        QFETCH(bool, restricted);
        const QString file = exists ? pdf("one.pdf", 1) : dir.filePath("missing.pdf");
        QVERIFY(load(window, file, {status, QVariantList{field(1, true)}}));
        QTEST(window.statusText(), "text");
        QTEST(window.statusIsError(), "error");
        QCOMPARE(!window.statusBar()->toolTip().isEmpty(), restricted);
        QTEST(window.findChild<QWidget *>("widget_signatures_warn")->isVisible(), "bar");
        // An engine error is not an opening error: with status 24, 95 or 3 the document is still
        // displayed, so zooming stays enabled and the title names the file. Only the missing file
        // turns both off.
        const bool opened =
            window.statusText() != "Si è verificato un errore nell'apertura del file.";
        QCOMPARE(window.findChild<QToolBar *>("toolBar_zoom")->isEnabled(), opened);
        if (opened)
            QCOMPARE(window.windowTitle(), file);
        QVERIFY(!window.isLoading());
    }

    // A page that would take gigabytes to render is given up at the rasterizer's bounds,
    // and the window says it cannot be shown.
    void pageBeyondTheRasterizerBounds()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer needs more address space than the limit leaves");
#endif
        const QString file = dir.filePath(QStringLiteral("nested.pdf"));
        QVERIFY(TestPdf::writeContent(file, TestPdf::nestedStates(300000)));
        Folioscope window;
        window.show();
        // The file itself loads and fileLoaded arrives, so load() is true here; the failure
        // appears in the status line and the disabled tool bar. Loading must also end, or the
        // window would stay in its waiting state.
        QVERIFY(load(window, file, {0, QVariantList{}}));
        QCOMPARE(window.statusText(), QStringLiteral("Pagina non visualizzabile"));
        QVERIFY(window.statusIsError());
        QVERIFY(!window.findChild<QToolBar *>("toolBar_zoom")->isEnabled());
        QVERIFY(!window.isLoading());
    }

    void opensAtSignaturePage()
    {
        Folioscope window;
        // Index 1 picks the second signed field, which lies on page 3. It has to be set before the
        // engine's answer is delivered, because the start page is chosen from that answer.
        window.setSignatureIndex(1);
        window.show();
        QVERIFY(load(window, pdf("five.pdf", 5),
                     {0, QVariantList{field(1, true), field(3, true), field(5, true)}}));
        QCOMPARE(window.pageScene()->currentPage(), 3);
        // The current page is settled when load() returns, but the marks may follow later. The
        // single entry is the field of page 3, as those of pages 1 and 5 belong to other page
        // items.
        QTRY_COMPARE(marksOn(window.pageScene(), 3), QList<bool>{true});
        QCOMPARE(
            window.findChild<QToolBar *>("toolBar_navigation")->findChild<QSpinBox *>()->value(),
            3);
    }

    // A document the demo token signed, read through the engine: the field's box lies over
    // the signature's own drawing on the rendered page.
    void signedDocumentBoxWhereTheEngineSays()
    {
        const QString source = pdf("firmare.pdf", 1);
        const QString signedFile = dir.filePath("firmato.pdf");
        QProcess signer;
        signer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The last four arguments are the signature's corners in PDF user space, which the
        // comparison further down repeats. -B keeps Python from writing bytecode files next to the
        // scripts.
        signer.start("/usr/bin/python3",
                     {"-B", QStringLiteral(SIGN_DEMO_PDF), TestSupport::suiteDir() + "/Commons",
                      dir.filePath("profile"), source, signedFile, "300", "650", "520", "740"});
        QVERIFY(signer.waitForFinished(120000));
        QCOMPARE(signer.exitCode(), 0);

        Folioscope window;
        window.show();
        QSignalSpy loaded(window.pageScene(), &PdfGraphicScene::fileLoaded);
        window.openPdf(signedFile);
        QVERIFY(loaded.wait(30000));
        QCOMPARE(loaded.first().at(0).toBool(), true);
        // The page can be shown before the engine has listed the fields, so fileLoaded alone is
        // too early to look for marks.
        QTRY_VERIFY_WITH_TIMEOUT(!window.isLoading(), 30000);
        QCOMPARE(window.windowTitle(), signedFile);
        QGraphicsPixmapItem *page = window.pageScene()->pageItem(1);
        QVERIFY(page);
        QList<QRectF> marks;
        for (QGraphicsItem *child : page->childItems())
            if (auto *mark = dynamic_cast<PdfStaticSignature *>(child))
                marks.append(mark->rect());
        // The box of PDF user space (300, 650)-(520, 740) on a page 842 points high.
        QCOMPARE(marks, QList<QRectF>{QRectF(300, 842 - 740, 220, 90)});
        const QImage image = page->pixmap().toImage();
        // At 842 pixels for 842 points, one pixel is one point. Box coordinates can then be used
        // directly as pixel positions in the checks below.
        QCOMPARE(image.height(), 842);
        // The appearance's border (0.1 0.2 0.6) runs just inside the box.
        const auto border = [&](int x, int y) {
            // The colour 0.1 0.2 0.6 scaled by 255 is about 26, 51, 153. The tolerance of 40 per
            // channel allows for edges blended with the background.
            const QColor c = image.pixelColor(x, y);
            return qAbs(c.red() - 26) < 40 && qAbs(c.green() - 51) < 40
                   && qAbs(c.blue() - 153) < 40;
        };
        // The four probes sit one pixel inside the box, which spans x 300 to 520 and y 102 to 192:
        // left and right at half height (102 + 45), then top (103) and bottom (191) at half width.
        QVERIFY(border(301, 102 + 45));
        QVERIFY(border(519, 102 + 45));
        QVERIFY(border(410, 103));
        QVERIFY(border(410, 191));
        // Row 739 is where an edge would lie if the y axis were not flipped, since the box would
        // then span 650 to 740. Finding no border there rules out an upside-down match.
        QVERIFY(!border(410, 842 - 103));
    }

    // The first page does not wait for the engine: it shows while the fields are still
    // being read, and their marks and bar follow when the answer comes.
    void pageShowsBeforeTheFields()
    {
        const QString file = pdf("early.pdf", 2);
        // The answer has the same shape as field() gives, delayed by 15 seconds. The delay has to
        // outlast the first page's rendering, or the checks for the state without fields would
        // meet a finished window.
        QVERIFY(TestSupport::Scenario()
                    .step("get_pades_signatures",
                          QJsonObject{{"delay", 15},
                                      {"result", QJsonArray{0, QJsonArray{QJsonArray{
                                                                   1, QJsonArray{100, 100, 150, 50},
                                                                   1, "f"}}}}})
                    .write(scenario));
        Folioscope window;
        window.show();
        QSignalSpy loaded(window.pageScene(), &PdfGraphicScene::fileLoaded);
        window.openPdf(file);
        QVERIFY(loaded.wait(15000));
        QVERIFY(loaded.first().at(0).toBool());
        // These checks describe the half-way state: the page and the success text are there, while
        // the window still counts as loading and has neither bar nor marks.
        QVERIFY(window.isLoading());
        QVERIFY(window.pageScene()->pageItem(1));
        QCOMPARE(window.statusText(), QStringLiteral("Documento caricato correttamente"));
        auto *bar = TestSupport::findByName(&window, QStringLiteral("widget_signatures_warn"));
        QVERIFY(bar && !bar->isVisible());
        QVERIFY(window.pageScene()->pageItem(1)->childItems().isEmpty());

        QTRY_VERIFY_WITH_TIMEOUT(!window.isLoading(), 60000);
        QCOMPARE(window.pageScene()->pageItem(1)->childItems().size(), 1);
        QVERIFY(bar->isVisible());
        // The scenario file is read at every engine call, so the delayed answer has to go before
        // later tests open documents.
        QVERIFY(TestSupport::Scenario().write(scenario));
    }

    // Until the first frame the wait animation shows as its first picture, without its
    // decoder's plugin; the movie runs once the frame is out.
    void waitAnimationAfterTheFirstFrame()
    {
        Folioscope window;
        window.setPdfFilename(pdf("waiting.pdf", 1));
        auto *movie = window.findChild<QMovie *>();
        QVERIFY(movie);
        // The spy exists before the window is shown, so a start at any later moment is counted.
        QSignalSpy started(movie, &QMovie::started);
        // Shown, the window opens its document at once: the waiting state, not yet painted.
        window.show();
        QLabel *icon = nullptr;
        // The icon is recognised as the status bar label that holds a picture; the text labels
        // have none.
        for (QLabel *label : window.findChild<QStatusBar *>()->findChildren<QLabel *>())
            if (!label->pixmap().isNull())
                icon = label;
        QVERIFY(icon);
        QCOMPARE(movie->state(), QMovie::NotRunning);
        QImageReader reader(QStringLiteral(":res/wait.gif"), "gif");
        // QImage comparison also looks at the pixel format. Sending the decoded frame through
        // QPixmap gives it the same conversion as the label's picture, so only the content
        // decides.
        QCOMPARE(icon->pixmap().toImage(), QPixmap::fromImage(reader.read()).toImage());
        QTRY_COMPARE(started.count(), 1);
        // This window opened its file through the real engine, so the test lets the opening finish
        // before the window is destroyed.
        QTRY_VERIFY_WITH_TIMEOUT(!window.isLoading(), 60000);
    }

    void noVerifyHidesBar()
    {
        Folioscope window;
        window.setVerifyEnabled(false);
        window.show();
        // The answer is the one that makes the bar visible in row "0" of statusTexts(), so only
        // the disabled verification can be what hides it.
        QVERIFY(load(window, pdf("one.pdf", 1), {0, QVariantList{field(1, true)}}));
        QVERIFY(!window.findChild<QWidget *>("widget_signatures_warn")->isVisible());
        QCOMPARE(window.statusText(), QString("Documento caricato correttamente"));
    }

    // What is no file never reaches the engine or the rasterizer, which would read a
    // device for ever or block on a pipe: the status line says what it is.
    void refusesWhatIsNoFile()
    {
        Folioscope window;
        window.show();
        // No event loop runs between this call and the checks, so the refusal has to be decided
        // inside openPdf() itself.
        window.openPdf("/dev/zero");
        QCOMPARE(window.statusText(), QString("\"/dev/zero\" è un dispositivo, non un file"));
        QVERIFY(window.statusIsError());
        QVERIFY(!window.isLoading());
        QVERIFY(!window.findChild<QToolBar *>("toolBar_zoom")->isEnabled());
    }

    void emptyAnswerKeepsStatus()
    {
        // A failed engine call: status as before, no fields, first page.
        Folioscope window;
        window.setSignatureIndex(0);
        window.show();
        // The first answer leaves something to lose: the text of status 95 and a signed field on
        // page 3 that index 0 selects. The empty answer must keep the text but drop the field, so
        // the view returns to page 1.
        QVERIFY(load(window, pdf("five.pdf", 5), {95, QVariantList{field(3, true)}}));
        QVERIFY(load(window, pdf("five.pdf", 5), {}));
        QCOMPARE(window.pageScene()->currentPage(), 1);
        QCOMPARE(window.statusText(),
                 QString("Il pdf è malformato: impossibile verificare eventuali firme presenti"));
    }

    void zoomSteps()
    {
        Folioscope window;
        QSpinBox *box = zoomBox(window);
        window.zoom(20);
        window.onZoomOutClicked();
        // One step may go past the box's lower bound of 20, and the next changes nothing. The box
        // stays clamped at 20, and that value must not be written back over the window's 10.
        QCOMPARE(window.currentZoom(), 10);
        QCOMPARE(box->value(), 20);
        window.onZoomOutClicked();
        QCOMPARE(window.currentZoom(), 10);
        window.onScaleTo100Clicked();
        QCOMPARE(window.currentZoom(), 100);
        window.zoom(300);
        window.onZoomInClicked();
        window.onZoomInClicked();
        // The upper end behaves alike: the window reaches 320 while the box remains at its maximum
        // of 300.
        QCOMPARE(window.currentZoom(), 320);
        QCOMPARE(box->value(), 300);
        box->setValue(150); // typed into the box
        QCOMPARE(window.currentZoom(), 150);
    }

    void fitLowersMinimum()
    {
        Folioscope window;
        // A page 842 pixels high at 100% still needs about 168 at 20%, more than this small window
        // leaves beside its bars. Fitting therefore has to go below the usual minimum.
        window.resize(300, 230);
        window.show();
        // The fit depends on the size of the laid-out view, which is settled only once the window
        // is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(load(window, pdf("one.pdf", 1), {0, QVariantList{}}));
        QVERIFY(window.currentZoom() < 20);
        // The minimum follows the fitted value down; otherwise the box would clamp to 20 and
        // disagree with the page on screen.
        QCOMPARE(window.minimumZoom(), window.currentZoom());
        QCOMPARE(zoomBox(window)->minimum(), window.currentZoom());
        QCOMPARE(zoomBox(window)->value(), window.currentZoom());
    }

    void socketRequests()
    {
        Folioscope window;
        window.setSignatureIndex(0);
        window.show();
        const QString shown = pdf("five.pdf", 5);
        QVERIFY(load(window, shown, {0, QVariantList{field(2, true), field(4, true)}}));
        const QString name = dir.filePath("viewer.sock");
        window.enableSocket(name);
        QVERIFY(window.requestServer()->isListening());

        // Mode: only the user may connect.
        struct stat info { };
        QCOMPARE(::stat(QFile::encodeName(window.requestServer()->path()).constData(), &info), 0);
        // 077 covers the permission bits of group and others, all of which must be off.
        QCOMPARE(int(info.st_mode & 077), 0);

        QCOMPARE(send(name, "t"), QByteArray("ok"));
        QCOMPARE(window.pageScene()->currentPage(), 2);
        // The same document with index -1 asks for no particular signature, so page and highlight
        // stay as they were.
        QCOMPARE(send(name, request('v', -1, QFile::encodeName(shown))), QByteArray("ok"));
        QCOMPARE(window.pageScene()->currentPage(), 2);
        QCOMPARE(marksOn(window.pageScene(), 2), QList<bool>{true}); // as opened

        QSignalSpy pages(window.pageScene(), &PdfGraphicScene::pageLoaded);
        // The path ends at the NUL and the junk behind it is ignored, so this still names the
        // document on screen. Index 1 is its second signature, on page 4.
        QCOMPARE(send(name, request('v', 1, QFile::encodeName(shown) + QByteArray("\0junk", 5))),
                 QByteArray("ok"));
        // The reply is sent before the page has been rendered, so both the page and its
        // highlighted mark are polled.
        QTRY_COMPARE_WITH_TIMEOUT(window.pageScene()->currentPage(), 4, 10000);
        QTRY_COMPARE(marksOn(window.pageScene(), 4), QList<bool>{true});

        // Another document: it loads, and meanwhile the server is busy.
        const QString other = pdf("three.pdf", 3);
        // "ok" means that the request was accepted, not that the document is displayed: the name
        // changes at once while loading goes on. The next request, even a plain "t", then gets
        // "busy".
        QCOMPARE(send(name, request('v', 0, QFile::encodeName(other))), QByteArray("ok"));
        QVERIFY(window.isLoading());
        QCOMPARE(window.pdfFilename(), other);
        QCOMPARE(send(name, "t"), QByteArray("busy"));
    }

    void refusedRequests()
    {
        Folioscope window;
        const QString name = dir.filePath("refuse.sock");
        window.enableSocket(name);
        bool closed = false;
        // The data begins with a valid command, so its size alone is the reason for the refusal.
        // The empty reply counts only together with `closed`, which tells a hang-up from a server
        // that stayed silent until the time ran out.
        QCOMPARE(send(name, QByteArray(ViewerRequest::MaxSize + 10, 't'), &closed), QByteArray());
        QVERIFY(closed);
        // The test cannot change its own uid, so it moves the allowed one instead. The server is
        // already listening, so the check has to happen for each connection.
        window.setAllowedPeerUid(getuid() + 1);
        QCOMPARE(send(name, "t", &closed), QByteArray());
        QVERIFY(closed);
    }

    void staleAndLiveNames()
    {
        // A socket file nobody listens on any more is taken over.
        const QString stale = dir.filePath("stale.sock");
        {
            // bind() creates the socket file and closing the descriptor does not remove it.
            // Without listen(), connecting to it is refused, just as after a server that died.
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            qstrncpy(address.sun_path, QFile::encodeName(stale).constData(),
                     sizeof address.sun_path);
            QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
            ::close(fd);
        }
        Folioscope first;
        first.enableSocket(stale);
        QVERIFY(first.requestServer()->isListening());

        // A live server is left alone.
        QLocalServer other;
        const QString live = dir.filePath("live.sock");
        QVERIFY(other.listen(live));
        Folioscope second;
        second.enableSocket(live);
        QVERIFY(!second.requestServer()->isListening());
        QVERIFY(other.isListening());
        // isListening() would stay true even if the socket file had been replaced under the
        // server. Connecting by name shows that the path still leads to it.
        QLocalSocket probe;
        probe.connectToServer(live);
        QVERIFY(probe.waitForConnected(2000));
        QVERIFY(other.waitForNewConnection(2000));
    }
};

// The test class is declared in this source file, so its moc output has to be included after it to
// define the meta-object code.
QTEST_MAIN(TestFolioscope)
#include "tst_folioscope.moc"
