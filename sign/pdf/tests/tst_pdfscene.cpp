/*
 * Tests the page scene from opening a file to placing, moving and resizing the signature box, on
 * PDFs that TestPdf writes into a temporary directory. Rendering is asynchronous, so load(),
 * show() and waitForMarks() run the event loop until the scene answers; the tests then compare its
 * state, item geometry and signals. A test that wants a box must set m_placingEnabled before it
 * places one. Two coordinate systems meet here: the scene counts y downwards from the top of the
 * page, while PDF rectangles count it upwards from the bottom.
 */
#include "graphicrectsizer.h"
#include "graphicresizablerect.h"
#include "graphicsitemsizer.h"
#include "pdfgraphicscene.h"
#include "pdfsignatureappearance.h"
#include "pdfstaticsignature.h"
#include "testpdf.h"
#include "testsupport.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(QList<QSizeF>)

// The page scene, its box, handles and field marks over pages that the real Inkrill.exe
// renders from PDFs written here.
class TestPdfScene : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Paths filled in by initTestCase(): five A4 pages, three pages of different sizes, and a file
    // that breaks off in its first object.
    QString five, three, broken;

    // True when exactly one fileLoaded signal came and it reported success; a second signal makes
    // it false. The count is looked at before waiting, because wait() needs a further signal and
    // would run into its 60-second limit if the answer had come during loadFile().
    static bool load(PdfGraphicScene &scene, const QString &file, int start = 1)
    {
        QSignalSpy loaded(&scene, &PdfGraphicScene::fileLoaded);
        scene.loadFile(file, start);
        return (loaded.count() || loaded.wait(60000)) && loaded.count() == 1
               && loaded.at(0).at(0).toBool();
    }

    // Works for kept pages, which answer inside setCurrentPage(), and for pages that have to be
    // rendered first. The last answer counts, and a failed rendering gives false because it
    // reports -1.
    static bool show(PdfGraphicScene &scene, int page)
    {
        QSignalSpy loaded(&scene, &PdfGraphicScene::pageLoaded);
        scene.setCurrentPage(page);
        return (loaded.count() || loaded.wait(60000)) && loaded.last().at(0).toInt() == page;
    }

    // Which page an item shows, by the colour of its corner square; 0 when none matches.
    static int pageShownBy(const QGraphicsPixmapItem *item)
    {
        if (!item)
            return 0;
        // At one pixel per point, (50, 50) is the middle of the 100-point square, well away from
        // blurred edges. Hues step by 37 degrees, so pages 1 to 10 get 37, 74 and so on up to 333,
        // then 10; a tolerance of 8 per channel absorbs rounding without mixing them up.
        const QColor corner = item->pixmap().toImage().pixelColor(50, 50);
        for (int page = 1; page <= 10; ++page) {
            const QColor c = TestPdf::pageColor(page);
            if (qAbs(c.red() - corner.red()) < 8 && qAbs(c.green() - corner.green()) < 8
                && qAbs(c.blue() - corner.blue()) < 8)
                return page;
        }
        return 0;
    }

    // A page is a pixmap item without a parent. The parent check leaves out pixmaps that hang from
    // another item, so the count tests that a single page is showing.
    static QList<QGraphicsPixmapItem *> visiblePages(const PdfGraphicScene &scene)
    {
        QList<QGraphicsPixmapItem *> pages;
        for (QGraphicsItem *item : scene.items()) {
            auto *page = dynamic_cast<QGraphicsPixmapItem *>(item);
            if (page && !page->parentItem() && page->isVisible())
                pages.append(page);
        }
        return pages;
    }

    // Qt returns children in stacking order, which for equal Z values is the order of insertion.
    // Tests rely on this when they take the first mark found as the first one added. A null page
    // gives an empty list.
    static QList<PdfStaticSignature *> marks(const QGraphicsItem *page)
    {
        QList<PdfStaticSignature *> found;
        for (QGraphicsItem *child : page ? page->childItems() : QList<QGraphicsItem *>())
            if (auto *mark = dynamic_cast<PdfStaticSignature *>(child))
                found.append(mark);
        return found;
    }

    // Waits until `page` of the scene has an item with `count` marks.
    static bool waitForMarks(const PdfGraphicScene &scene, int page, int count)
    {
        // The page item is looked up again on every pass: it is null until the page is rendered,
        // and a later rendering can replace it, so a pointer fetched once could go stale.
        return QTest::qWaitFor([&] { return marks(scene.pageItem(page)).size() == count; }, 60000);
    }

    // Sends the event straight to the item, without a view. The position is in the item's own
    // coordinates and is mapped to the scene at each call, so the same local point lands elsewhere
    // once a resize has moved the item. A release reports no button as held, as a real one does.
    static void sendMouse(QGraphicsItem *item, QEvent::Type type, const QPointF &pos,
                          Qt::MouseButton button = Qt::LeftButton)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setPos(pos);
        event.setScenePos(item->mapToScene(pos));
        event.setButton(button);
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : button);
        event.setButtonDownPos(button, pos);
        item->scene()->sendEvent(item, &event);
    }

    // Painting is what lays out the handles of a sizer, so this has to run before handles() is
    // read or a handle pressed. The picture itself is thrown away, and a tiny canvas will do.
    static void paintItem(QGraphicsItem *item)
    {
        QImage canvas(8, 8, QImage::Format_ARGB32);
        QPainter painter(&canvas);
        item->paint(&painter, nullptr, nullptr);
    }

    // A scene on `file` with placing on and the box placed centred on `where`.
    static std::unique_ptr<PdfGraphicScene> sceneWithBox(const QString &file, const QPointF &where)
    {
        auto scene = std::make_unique<PdfGraphicScene>();
        // Has to be set before placeSignature(), which otherwise does nothing, as
        // placingDisabled() shows. The default box is 250 by 80, so a point of (300, 400) puts its
        // corner at (300 - 125, 400 - 40) = (175, 360).
        scene->m_placingEnabled = true;
        // Callers check the pointer before use, so a failed load ends the test there instead of
        // crashing it later.
        if (!load(*scene, file))
            return nullptr;
        scene->placeSignature(where);
        return scene;
    }

private Q_SLOTS:
    void initMain() { TestSupport::pinEnvironment(); }

    void initTestCase()
    {
        QVERIFY(dir.isValid());
        five = dir.filePath(QStringLiteral("five.pdf"));
        three = dir.filePath(QStringLiteral("three.pdf"));
        broken = dir.filePath(QStringLiteral("broken.pdf"));
        QVERIFY(TestPdf::writeA4(five, 5));
        // Three different sizes, so a test can tell the pages of this file from those of the A4
        // file even where the corner colours are the same.
        QVERIFY(TestPdf::write(three, {QSizeF(595, 842), QSizeF(792, 612), QSizeF(300, 400)}));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The text stops inside the catalog: no page tree, no cross-reference table and no end
        // marker, so no page count can be read from it.
        file.write("%PDF-1.4\n1 0 obj\n<< /Type /Cat");
    }

    void openFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("first page") << "five" << 1 << 5 << 1 << QSizeF(595, 842);
        QTest::newRow("starting page") << "five" << 4 << 5 << 4 << QSizeF(595, 842);
        // A starting page past the end falls back to page 1. That differs from setPage(), which
        // takes page 7 of 5 to the last page.
        QTest::newRow("start beyond the end") << "three" << 9 << 3 << 1 << QSizeF(595, 842);
        QTest::newRow("landscape start") << "three" << 2 << 3 << 2 << QSizeF(792, 612);
    }
    void openFile()
    {
        QFETCH(QString, file);
        QFETCH(int, start);
        QFETCH(int, pages);
        QFETCH(int, shown);
        QFETCH(QSizeF, size);
        PdfGraphicScene scene;
        // Watches from before the load, to show that opening a file is reported by fileLoaded
        // alone. A listener that acts on both signals would otherwise handle the first page twice.
        QSignalSpy pageLoaded(&scene, &PdfGraphicScene::pageLoaded);
        QVERIFY(load(scene, dir.filePath(file + QLatin1String(".pdf")), start));
        QCOMPARE(scene.pageCount(), pages);
        QCOMPARE(scene.property("pageCount").toInt(), pages);
        QCOMPARE(scene.currentPage(), shown);
        QCOMPARE(scene.sceneRect().size(), size);
        QCOMPARE(visiblePages(scene).size(), 1);
        QCOMPARE(pageShownBy(scene.currentPageItem()), shown);
        QCOMPARE(pageLoaded.count(), 0);
        QVERIFY(!scene.signatureItem()); // loading makes no box, even with placing on
    }

    void openFailure_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("damaged") << broken;
        QTest::newRow("missing") << dir.filePath(QStringLiteral("none.pdf"));
    }
    void openFailure()
    {
        QFETCH(QString, file);
        PdfGraphicScene scene;
        // A good file is opened first, so the checks below prove that a failure clears the pages
        // and the file name of the previous document, and not just that an unused scene is empty.
        QVERIFY(load(scene, five));
        QSignalSpy loaded(&scene, &PdfGraphicScene::fileLoaded);
        scene.loadFile(file);
        QVERIFY(loaded.wait(60000));
        // Leaves time for a second report of the same failure, which the count of 1 would then
        // reveal.
        QTest::qWait(200);
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(loaded.at(0).at(0).toBool(), false);
        QCOMPARE(scene.pageCount(), 0);
        QCOMPARE(scene.currentPage(), 0);
        // Empty and null strings differ in Qt; the name is reset to an empty one, and code that
        // tests isNull() depends on that.
        QVERIFY(scene.fileName().isEmpty() && !scene.fileName().isNull());
        QVERIFY(scene.items().isEmpty());
        QVERIFY(!scene.currentPageItem());
    }

    // Negative numbers count from the end: with 5 pages, -2 means 5 + 1 - 2 = 4 and -5 means page
    // 1. What still lies outside afterwards is clamped, so -9 gives 1 and 7 gives 5, and 0 is
    // taken as the first page.
    void setPage_data()
    {
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("shown");
        QTest::newRow("-1 is the last") << -1 << 5;
        QTest::newRow("-5 is the first") << -5 << 1;
        QTest::newRow("-9 clamps to the first") << -9 << 1;
        QTest::newRow("0 is the first") << 0 << 1;
        QTest::newRow("7 clamps to the last") << 7 << 5;
        QTest::newRow("3") << 3 << 3;
        QTest::newRow("-2") << -2 << 4;
    }
    void setPage()
    {
        QFETCH(int, requested);
        QFETCH(int, shown);
        PdfGraphicScene scene;
        QVERIFY(load(scene, five));
        QSignalSpy loaded(&scene, &PdfGraphicScene::pageLoaded);
        scene.setPage(requested);
        // Requests that come out at page 1, which is already showing, are answered inside
        // setPage(), and the others after rendering. Waiting without looking at the count first
        // would time out on the former.
        QVERIFY(loaded.count() || loaded.wait(60000));
        QCOMPARE(loaded.last().at(0).toInt(), shown);
        QCOMPARE(scene.currentPage(), shown);
        QCOMPARE(pageShownBy(scene.currentPageItem()), shown);
        QCOMPARE(visiblePages(scene).size(), 1);
    }

    void requestsWithoutRendering()
    {
        PdfGraphicScene empty;
        QSignalSpy emptyLoaded(&empty, &PdfGraphicScene::pageLoaded);
        // Even a scene without a document answers, with page 0, so a caller that waits for
        // pageLoaded is not left hanging.
        QTest::ignoreMessage(QtWarningMsg, "Requested page number is out of bounds");
        empty.setPage(3);
        QCOMPARE(emptyLoaded.count(), 1);
        QCOMPARE(emptyLoaded.at(0).at(0).toInt(), 0);

        PdfGraphicScene scene;
        QVERIFY(load(scene, five));
        // Spies on the rasterizer itself, since pageLoaded also comes for requests that need no
        // rendering.
        QSignalSpy rendered(scene.rasterizer(), &Inkrill::pageDataRead);
        QSignalSpy loaded(&scene, &PdfGraphicScene::pageLoaded);
        scene.setCurrentPage(1);
        QTest::ignoreMessage(QtWarningMsg, "Requested page number is out of bounds");
        scene.setCurrentPage(0);
        QTest::ignoreMessage(QtWarningMsg, "Requested page number is out of bounds");
        scene.setCurrentPage(6);
        scene.prevPage();
        // Four requests but three answers: prevPage() on the first page is silent, just as
        // nextPage() is on page 5 below. The out-of-range requests are answered with the page that
        // stays current, 1.
        QCOMPARE(loaded.count(), 3);
        for (const QList<QVariant> &answer : std::as_const(loaded))
            QCOMPARE(answer.at(0).toInt(), 1);
        QVERIFY(show(scene, 5));
        loaded.clear();
        scene.nextPage();
        QCOMPARE(loaded.count(), 0);
        // Gives a wrongly started rendering time to arrive before the total is checked.
        QVERIFY(!rendered.wait(300));
        QCOMPARE(rendered.count(), 1); // page 5 only
    }

    // A page shown once is kept: showing it again asks the rasterizer for nothing, and the
    // box follows every page change at the same place.
    void pagesAreKept()
    {
        auto scene = sceneWithBox(five, QPointF(300, 400));
        QVERIFY(scene);
        QSignalSpy rendered(scene->rasterizer(), &Inkrill::pageDataRead);
        QSignalSpy placed(scene.get(), &PdfGraphicScene::signaturePlaced);
        QGraphicsPixmapItem *first = scene->currentPageItem();
        scene->nextPage();
        QCOMPARE(scene->currentPage(), 2);
        QVERIFY(first->isVisible()); // still shown while page 2 is on its way
        // When the wait returns, the scene has already handled the image: the old page is hidden,
        // the new one is current and the box hangs from it, so none of the checks below needs a
        // wait of its own.
        QVERIFY(rendered.wait(60000));
        QVERIFY(!first->isVisible());
        QCOMPARE(pageShownBy(scene->currentPageItem()), 2);
        // The box is a child of the page item, so a page change has to hand it to the new parent.
        // Its position is relative to that parent and therefore stays (175, 360).
        QCOMPARE(scene->signatureItem()->parentItem(), scene->currentPageItem());
        QCOMPARE(scene->signatureItem()->pos(), QPointF(175, 360));
        QCOMPARE(placed.last().at(0).toInt(), 2);

        QSignalSpy loaded(scene.get(), &PdfGraphicScene::pageLoaded);
        scene->prevPage();
        QCOMPARE(loaded.count(), 1); // at once, from the kept item
        // The same pointer as before, which proves that the item was kept and not rebuilt.
        QCOMPARE(scene->currentPageItem(), first);
        QVERIFY(first->isVisible());
        QCOMPARE(scene->signatureItem()->parentItem(), first);
        QCOMPARE(scene->signatureItem()->pos(), QPointF(175, 360));
        QCOMPARE(placed.last().at(0).toInt(), 1);
        QCOMPARE(scene->sceneRect(), first->boundingRect());
        QVERIFY(!rendered.wait(300));
        // The one rendering is page 2; going back to page 1 added none.
        QCOMPARE(rendered.count(), 1);
    }

    void renderingFailsOnPage()
    {
        // The document is opened from a copy that is then deleted. The page count is already
        // known, so the request for page 3 passes the range check and fails in the rasterizer.
        const QString copy = dir.filePath(QStringLiteral("vanishing.pdf"));
        QVERIFY(QFile::copy(five, copy));
        PdfGraphicScene scene;
        QVERIFY(load(scene, copy));
        QVERIFY(QFile::remove(copy));
        QSignalSpy loaded(&scene, &PdfGraphicScene::pageLoaded);
        QTest::ignoreMessage(QtWarningMsg, "Cannot load file");
        scene.setCurrentPage(3);
        QVERIFY(loaded.wait(60000));
        // -1 marks the failure. The scene then forgets the document, with no pages and no file
        // name, but keeps its items, whereas openFailure() ends with an empty scene.
        QCOMPARE(loaded.at(0).at(0).toInt(), -1);
        QCOMPARE(scene.pageCount(), 0);
        QCOMPARE(scene.currentPage(), 0);
        QVERIFY(scene.fileName().isEmpty());
        QVERIFY(!scene.items().isEmpty()); // what was shown stays
    }

    void blankDocument()
    {
        PdfGraphicScene scene;
        scene.m_placingEnabled = true;
        QVERIFY(load(scene, five));
        scene.placeSignature(QPointF(100, 100));
        QSignalSpy loaded(&scene, &PdfGraphicScene::fileLoaded);
        QSignalSpy pageLoaded(&scene, &PdfGraphicScene::pageLoaded);
        // Works at once and without the rasterizer, so the results can be checked on the next
        // line. It replaces the document that was open: its pages and the box are gone, and the
        // white page is the one item left.
        scene.loadBlankDocument(QSize(595, 842));
        QCOMPARE(scene.pageCount(), 1);
        QCOMPARE(scene.currentPage(), 1);
        QVERIFY(!scene.signatureItem());
        QCOMPARE(scene.items().size(), 1);
        const QImage page = scene.currentPageItem()->pixmap().toImage();
        QCOMPARE(page.size(), QSize(595, 842));
        QCOMPARE(page.pixelColor(10, 10), QColor(Qt::white));
        QVERIFY(scene.currentPageItem()->isVisible());
        // No signal announces a blank document; the caller knows it is there when the call
        // returns.
        QCOMPARE(loaded.count() + pageLoaded.count(), 0);
    }

    // A page count that comes after another page was asked for still opens the file.
    void countAfterAnotherRequest()
    {
        PdfGraphicScene scene;
        QVERIFY(load(scene, five));
        QSignalSpy loaded(&scene, &PdfGraphicScene::fileLoaded);
        QSignalSpy pageLoaded(&scene, &PdfGraphicScene::pageLoaded);
        scene.loadFile(three);
        // Page 2 exists in both files and has the same corner colour in both. The landscape size
        // checked at the end, 792 by 612, is what shows that the page came from the new file.
        scene.setCurrentPage(2); // the old count still holds until the new one arrives
        QVERIFY(loaded.wait(60000));
        QTRY_COMPARE_WITH_TIMEOUT(pageLoaded.count(), 1, 60000);
        QCOMPARE(pageLoaded.at(0).at(0).toInt(), 2);
        QCOMPARE(loaded.count(), 1);
        QVERIFY(loaded.at(0).at(0).toBool());
        QCOMPARE(scene.pageCount(), 3);
        QCOMPARE(scene.currentPage(), 2);
        QCOMPARE(pageShownBy(scene.currentPageItem()), 2);
        QCOMPARE(scene.currentPageItem()->boundingRect().size(), QSizeF(792, 612));
    }

    // Marks asked for on one document never show on the next.
    void marksOfPreviousDocumentDropped()
    {
        PdfGraphicScene scene;
        QVERIFY(load(scene, five));
        // Page 3 has not been rendered, so this mark has to wait for its page, and the next
        // document is opened while it may still be pending.
        scene.addSignatureBlock(3, QRectF(10, 10, 50, 50), false);
        QVERIFY(load(scene, three));
        scene.addSignatureBlock(3, QRectF(100, 100, 80, 40), true);
        QVERIFY(waitForMarks(scene, 3, 1));
        // Time for a late rendering of the old document to deliver its mark. The page size of 300
        // by 400 further down confirms that the item belongs to the new file.
        QTest::qWait(300);
        const QList<PdfStaticSignature *> found = marks(scene.pageItem(3));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.at(0)->rect(), QRectF(100, 100, 80, 40));
        QCOMPARE(scene.pageItem(3)->boundingRect().size(), QSizeF(300, 400));
        QVERIFY(!scene.pageItem(3)->isVisible()); // rendered for its marks, not shown
    }

    // The PDF y is the page height less the scene y, which makes it the height of the box's top
    // edge above the bottom of the page. On A4 that is 842 - 200 = 642, on the landscape page 612
    // - 200 = 412. A box resting on the bottom edge has y = 80, its own height.
    void pdfCoordinates_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QPointF>("position");
        QTest::addColumn<QRectF>("pdf");
        QTest::newRow("A4") << 1 << QPointF(100, 200) << QRectF(100, 642, 250, 80);
        QTest::newRow("top-left corner") << 1 << QPointF(0, 0) << QRectF(0, 842, 250, 80);
        QTest::newRow("bottom edge") << 1 << QPointF(345, 762) << QRectF(345, 80, 250, 80);
        QTest::newRow("landscape") << 2 << QPointF(100, 200) << QRectF(100, 412, 250, 80);
    }
    void pdfCoordinates()
    {
        QFETCH(int, page);
        QFETCH(QPointF, position);
        QFETCH(QRectF, pdf);
        PdfGraphicScene scene;
        // Without a box both rectangles are zero, so callers can ask at any time.
        QCOMPARE(scene.signatureRect(), QRectF(0, 0, 0, 0));
        QCOMPARE(scene.signatureOriginalRect(), QRectF(0, 0, 0, 0));
        scene.m_placingEnabled = true;
        QVERIFY(load(scene, three, page));
        scene.placeSignature(QPointF(400, 300));
        // Placing centres the box on a point; setting the position afterwards gives the exact
        // corner that the table names.
        scene.signatureItem()->setPos(position);
        QCOMPARE(scene.signatureRect(), pdf);
        QCOMPARE(scene.signatureOriginalRect(), QRectF(position, QSizeF(250, 80)));
        QCOMPARE(scene.toPdfCoordinates(QRectF(7, 9, 250, 80)), pdf); // only the size is read

        // Moves the box away first. Otherwise setSignatureRect() would find it in the right place
        // already, and the test could not tell whether the conversion back to scene coordinates
        // works.
        scene.signatureItem()->setPos(300, 300);
        QSignalSpy placed(&scene, &PdfGraphicScene::signaturePlaced);
        scene.setSignatureRect(pdf);
        QCOMPARE(scene.signatureItem()->pos(), position);
        QCOMPARE(scene.signatureOriginalRect(), QRectF(position, QSizeF(250, 80)));
        QCOMPARE(placed.last().at(0).toInt(), page);
        QCOMPARE(placed.last().at(1).toRectF(), pdf);
    }

    void placement_data()
    {
        QTest::addColumn<int>("textPosition");
        QTest::addColumn<QSize>("stamp");
        QTest::addColumn<QPointF>("where");
        QTest::addColumn<QRectF>("box");
        // Text position 0 gives a square of 150, while 1 and the unlisted value 7 give 250 by 80.
        // The corner is the point less half the size, so (300, 400) becomes (225, 325) or (175,
        // 360). A negative result is raised to 0: 10 - 125 and 10 - 40 both end there.
        QTest::newRow("text over image")
            << 0 << QSize() << QPointF(300, 400) << QRectF(225, 325, 150, 150);
        QTest::newRow("text beside image")
            << 1 << QSize() << QPointF(300, 400) << QRectF(175, 360, 250, 80);
        QTest::newRow("other value")
            << 7 << QSize() << QPointF(300, 400) << QRectF(175, 360, 250, 80);
        QTest::newRow("negative corner")
            << 1 << QSize() << QPointF(10, 10) << QRectF(0, 0, 250, 80);
        QTest::newRow("wide box follows the stamp")
            << 2 << QSize(300, 120) << QPointF(300, 400) << QRectF(75, 350, 520, 120);
    }
    void placement()
    {
        QFETCH(int, textPosition);
        QFETCH(QSize, stamp);
        QFETCH(QPointF, where);
        QFETCH(QRectF, box);
        PdfGraphicScene scene;
        scene.m_placingEnabled = true;
        QVERIFY(load(scene, five));
        // Text position and stamp are handed over before a box exists. The scene has to remember
        // them and apply them when the box is made, since they decide its size.
        scene.setSignatureTextPosition(TextPosition(textPosition));
        if (stamp.isValid()) {
            QPixmap pixmap(stamp);
            pixmap.fill(Qt::blue);
            scene.setSignaturePixmap(pixmap);
        }
        QSignalSpy placed(&scene, &PdfGraphicScene::signaturePlaced);
        scene.placeSignature(where);
        QVERIFY(scene.signatureItem());
        QCOMPARE(scene.signatureOriginalRect(), box);
        QCOMPARE(scene.signatureItem()->parentItem(), scene.currentPageItem());
        QCOMPARE(scene.signatureItem()->textPosition(), TextPosition(textPosition));
        QVERIFY(!placed.isEmpty());
        QCOMPARE(placed.last().at(0).toInt(), 1);
        QCOMPARE(placed.last().at(1).toRectF(), scene.signatureRect());

        // Later sizes do not change a box that exists; the wide box keeps following the stamp.
        scene.placeSignature(where, -1, 500, 300);
        // The second placement centres the box by the size it has, not by the 500 by 300 asked
        // for. For the wide box that gives (300 - 260, 400 - 60) = (40, 340), where the first
        // placement had left it at (75, 350).
        const QPointF corner(qMax(0.0, where.x() - box.width() / 2),
                             qMax(0.0, where.y() - box.height() / 2));
        QCOMPARE(scene.signatureOriginalRect(), QRectF(corner, box.size()));
    }

    void placingDisabled()
    {
        PdfGraphicScene scene;
        QVERIFY(load(scene, five));
        QSignalSpy placed(&scene, &PdfGraphicScene::signaturePlaced);
        // With placing off, neither a point, a call without arguments nor a double click makes a
        // box. The page change at the end is quiet as well, because signaturePlaced follows a page
        // change when there is a box to report.
        scene.placeSignature(QPointF(100, 100));
        scene.placeSignature();
        QGraphicsSceneMouseEvent click(QEvent::GraphicsSceneMouseDoubleClick);
        click.setScenePos(QPointF(100, 100));
        click.setButton(Qt::LeftButton);
        QApplication::sendEvent(&scene, &click);
        QVERIFY(!scene.signatureItem());
        QCOMPARE(placed.count(), 0);
        QVERIFY(show(scene, 2));
        QCOMPARE(placed.count(), 0);
    }

    // A double click moves a box that is visible and does not create one. The new corner is
    // centred on the click: (200 - 125, 600 - 40) = (75, 560). In the other rows the box keeps its
    // old place at (175, 360).
    void doubleClick_data()
    {
        QTest::addColumn<bool>("withBox");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("moves");
        QTest::newRow("left click moves the box") << true << false << int(Qt::LeftButton) << true;
        QTest::newRow("right click") << true << false << int(Qt::RightButton) << false;
        QTest::newRow("hidden box") << true << true << int(Qt::LeftButton) << false;
        QTest::newRow("no box") << false << false << int(Qt::LeftButton) << false;
    }
    void doubleClick()
    {
        QFETCH(bool, withBox);
        QFETCH(bool, hidden);
        QFETCH(int, button);
        QFETCH(bool, moves);
        PdfGraphicScene scene;
        scene.m_placingEnabled = true;
        QVERIFY(load(scene, five));
        if (withBox)
            scene.placeSignature(QPointF(300, 400));
        scene.hideSignatureItem(hidden);
        // Started after placing and hiding, so what it counts can only come from the click.
        QSignalSpy placed(&scene, &PdfGraphicScene::signaturePlaced);
        QGraphicsSceneMouseEvent click(QEvent::GraphicsSceneMouseDoubleClick);
        click.setScenePos(QPointF(200, 600));
        click.setButton(Qt::MouseButton(button));
        click.setButtons(Qt::MouseButton(button));
        QApplication::sendEvent(&scene, &click);
        QCOMPARE(!placed.isEmpty(), moves);
        QCOMPARE(bool(scene.signatureItem()), withBox);
        if (withBox)
            QCOMPARE(scene.signatureItem()->pos(), moves ? QPointF(75, 560) : QPointF(175, 360));
    }

    // The largest corner that keeps the box on the page is (595 - 250, 842 - 80) = (345, 762). For
    // a box wider than the page that limit is negative, 595 - 700 = -105, and it wins over the
    // lower limit of 0: the right edges meet and the box sticks out on the left.
    void staysOnPage_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QPointF>("proposed");
        QTest::addColumn<QPointF>("position");
        QTest::newRow("inside") << QSizeF(250, 80) << QPointF(40, 50) << QPointF(40, 50);
        QTest::newRow("past right and bottom")
            << QSizeF(250, 80) << QPointF(2000, 2000) << QPointF(345, 762);
        QTest::newRow("past left and top") << QSizeF(250, 80) << QPointF(-50, -9) << QPointF(0, 0);
        QTest::newRow("wider than the page")
            << QSizeF(700, 80) << QPointF(10, 10) << QPointF(-105, 10);
    }
    void staysOnPage()
    {
        QFETCH(QSizeF, size);
        QFETCH(QPointF, proposed);
        QFETCH(QPointF, position);
        PdfGraphicScene scene;
        scene.m_placingEnabled = true;
        QVERIFY(load(scene, five));
        scene.placeSignature(QPointF(300, 300), -1, int(size.width()), int(size.height()));
        // The limit sits in the item's own handling of position changes, so a plain setPos() is
        // corrected too and code that moves the box need not check the page edge.
        scene.signatureItem()->setPos(proposed);
        QCOMPARE(scene.signatureItem()->pos(), position);
    }

    // The box dragged with the mouse stops at the page edge; a press inside it but on no
    // handle moves it instead of resizing it.
    void dragStopsAtEdge()
    {
        auto scene = sceneWithBox(five, QPointF(300, 400));
        QVERIFY(scene);
        QGraphicsView view(scene.get());
        // Large enough to show the whole page without scrolling and at its natural scale, so that
        // a distance in view pixels equals the same distance in the scene.
        view.resize(700, 950);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        PdfSignatureAppearance *box = scene->signatureItem();
        const QPoint start = view.mapFromScene(QPointF(300, 400));
        QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
        // Entering the box with the pointer brings up its handles. Pressing inside it but on no
        // handle hides them again and starts a move.
        scene->sendEvent(box, &enter);
        QVERIFY(box->sizer()->isVisible()); // the pointer is over the box
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, start);
        QVERIFY(!box->sizer()->isVisible());
        QTest::mouseMove(view.viewport(), start + QPoint(200, 40));
        QTest::mouseMove(view.viewport(), start + QPoint(600, 40));
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, start + QPoint(600, 40));
        // The drag asks for x = 175 + 600 = 775 and is held at 345, while y follows freely to 360
        // + 40 = 400. The size is checked as well, to show that nothing was resized.
        QCOMPARE(box->pos(), QPointF(345, 400));
        QCOMPARE(box->rect(), QRectF(0, 0, 250, 80));
    }

    // Over an empty field the box snaps to it and hides its hint; over a signed one it
    // turns red where it is; off every field it is grey again.
    void fieldsUnderTheBox()
    {
        auto scene = sceneWithBox(five, QPointF(300, 150));
        QVERIFY(scene);
        PdfSignatureAppearance *box = scene->signatureItem();
        QCOMPARE(box->color1(), SignatureColor01); // no fields on the page
        scene->addSignatureBlock(1, QRectF(300, 500, 200, 60), false);
        scene->addSignatureBlock(1, QRectF(40, 650, 180, 70), true);
        // No wait is needed: page 1 is already rendered, so marks go straight onto its item.
        const QList<PdfStaticSignature *> found = marks(scene->currentPageItem());
        QCOMPARE(found.size(), 2);
        PdfStaticSignature *empty = found.at(0);
        PdfStaticSignature *signedField = found.at(1);

        // The box overlaps the empty field and takes over both its corner and its size, shrinking
        // from 250 by 80 to 200 by 60.
        box->setPos(350, 490);
        QCOMPARE(scene->signatureOriginalRect(), QRectF(300, 500, 200, 60));
        QVERIFY(!empty->hintText()->isVisible());
        QCOMPARE(box->color1(), SignatureColor01);

        // At 200 by 60 the box now covers x 100 to 300 and y 620 to 680, which overlaps the signed
        // field. It changes colour but is not pulled to the field, and the empty field shows its
        // hint again.
        box->setPos(100, 620);
        QCOMPARE(scene->signatureOriginalRect(), QRectF(100, 620, 200, 60));
        QCOMPARE(box->color1(), SignatureErrorColor01);
        QCOMPARE(box->color2(), SignatureErrorColor02);
        QVERIFY(empty->hintText()->isVisible());

        box->setPos(300, 100);
        QCOMPARE(box->color1(), SignatureColor01);
        QCOMPARE(box->color2(), SignatureColor02);
        // The size taken from the empty field stays with the box after it has left; moving away
        // does not bring back 250 by 80.
        QCOMPARE(scene->signatureOriginalRect(), QRectF(300, 100, 200, 60));
        QVERIFY(signedField->isValid());
    }

    void placedOverEmptyField()
    {
        auto scene = sceneWithBox(five, QPointF(300, 150));
        QVERIFY(scene);
        scene->addSignatureBlock(1, QRectF(300, 500, 200, 60), false);
        // The field's corner, the placement's own size.
        scene->placeSignature(QPointF(380, 520));
        // Centred on (380, 520) the box would start at (255, 480) and overlap the field, so it
        // moves to the field's corner. Unlike the move in fieldsUnderTheBox(), placing keeps the
        // size.
        QCOMPARE(scene->signatureOriginalRect(), QRectF(300, 500, 250, 80));
    }

    void stampImage()
    {
        QImage image(500, 250, QImage::Format_ARGB32);
        image.fill(QColor(200, 100, 50));
        // Two pixels that differ from the rest and from each other, one above the other. They show
        // the byte order within a pixel and where the second row starts, which a plain fill could
        // not.
        image.setPixelColor(0, 0, QColor(10, 20, 30));
        image.setPixelColor(0, 1, QColor(1, 2, 3));
        const QPixmap stamp = QPixmap::fromImage(image);

        PdfGraphicScene scene;
        scene.m_placingEnabled = true;
        QVERIFY(load(scene, five));
        QSignalSpy placed(&scene, &PdfGraphicScene::signaturePlaced);
        scene.setSignaturePixmap(stamp); // no box yet: stored only
        QCOMPARE(placed.count(), 0);
        QVERIFY(scene.signatureImageData().isEmpty());

        scene.placeSignature(QPointF(300, 300));
        placed.clear();
        scene.setSignaturePixmap(stamp);
        // One new stamp is reported twice, first with the last argument false and then with it
        // true. Both signals carry the image at full size, 500 * 250 * 4 = 500000 bytes, and not
        // the scaled picture in the box.
        QCOMPARE(placed.count(), 2);
        QCOMPARE(placed.at(0).at(4).toBool(), false);
        QCOMPARE(placed.at(1).at(4).toBool(), true);
        for (const QList<QVariant> &signal : std::as_const(placed)) {
            QCOMPARE(signal.at(3).toSize(), QSize(500, 250));
            QCOMPARE(signal.at(2).toByteArray().size(), 500000);
        }
        const QByteArray data = placed.at(1).at(2).toByteArray();
        QCOMPARE(data.left(4), QByteArray::fromHex("ff0a141e")); // alpha, red, green, blue
        // A row takes 4 * 500 = 2000 bytes without padding, so the second one starts there.
        QCOMPARE(data.mid(4 * 500, 4), QByteArray::fromHex("ff010203")); // second row
        // On screen the stamp is scaled to the box height of 80 with its proportions kept: 500 *
        // 80 / 250 = 160.
        QCOMPARE(scene.signatureItem()->pixmapItem()->pixmap().size(), QSize(160, 80));
    }

    // The image is scaled to the box height of 80, so 500 by 250 becomes 160 wide and leaves 250 -
    // 160 = 90 for the text. Text over the image starts at 0 but keeps that width of 90. The
    // remainder is not clamped: 1000 by 100 becomes 800 wide, which leaves -550.
    void textLayout_data()
    {
        QTest::addColumn<int>("textPosition");
        QTest::addColumn<QSize>("image");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("width");
        QTest::newRow("no image, text beside") << 1 << QSize() << 0.0 << 250.0;
        QTest::newRow("no image, text over") << 0 << QSize() << 0.0 << 250.0;
        QTest::newRow("text beside the image") << 1 << QSize(500, 250) << 160.0 << 90.0;
        QTest::newRow("text over the image") << 0 << QSize(500, 250) << 0.0 << 90.0;
        QTest::newRow("image wider than the box") << 1 << QSize(1000, 100) << 800.0 << -550.0;
    }
    void textLayout()
    {
        QFETCH(int, textPosition);
        QFETCH(QSize, image);
        QFETCH(double, x);
        QFETCH(double, width);
        PdfSignatureAppearance box(QRectF(0, 0, 250, 80));
        box.setTextPosition(TextPosition(textPosition));
        QPixmap pixmap;
        if (image.isValid()) {
            pixmap = QPixmap(image);
            pixmap.fill(Qt::darkGreen);
        }
        // Setting the pixmap triggers the layout, even with a null one, so the text position has
        // to be set before it to count.
        box.setPixmap(pixmap);
        QCOMPARE(box.textItem()->pos(), QPointF(x, 0));
        QCOMPARE(box.textItem()->textWidth(), width);
        // A new text position waits for the next layout.
        box.setTextPosition(textPosition == 0 ? TextBesideImage : TextOverImage);
        QCOMPARE(box.textItem()->pos(), QPointF(x, 0));
    }

    void marksOnPageNotRendered()
    {
        PdfGraphicScene scene;
        QVERIFY(load(scene, five));
        // Pages are numbered from 1, so 0 and 6 both lie outside this five-page document. They are
        // refused with a warning and leave no mark behind.
        QTest::ignoreMessage(QtWarningMsg, "Requested page index is out of bounds");
        scene.addSignatureBlock(0, QRectF(1, 1, 10, 10));
        QTest::ignoreMessage(QtWarningMsg, "Requested page index is out of bounds");
        scene.addSignatureBlock(6, QRectF(1, 1, 10, 10));
        // Each call renders the page again; later items take the earlier marks along.
        QTest::ignoreMessage(QtWarningMsg, "Page 4 is already rasterized");
        // The marks stand side by side at x = 50, 150 and 250, and the middle one is an empty
        // field. The page is not rendered yet, so each call asks for a rendering before the
        // earlier one has come back.
        for (int i = 0; i < 3; ++i)
            scene.addSignatureBlock(4, QRectF(50 + 100 * i, 300, 80, 40), i != 1);
        QVERIFY(waitForMarks(scene, 4, 3));
        // A later rendering replaces the page's item, the marks moved onto the new one.
        const QGraphicsPixmapItem *first = scene.pageItem(4);
        QTRY_VERIFY_WITH_TIMEOUT(scene.pageItem(4) != first, 60000);
        QCOMPARE(marks(scene.pageItem(4)).size(), 3);
        // Rendering a page for its marks must not turn the view to it: page 1 stays current and
        // visible and receives none of the marks.
        QCOMPARE(scene.currentPage(), 1);
        QVERIFY(!scene.pageItem(4)->isVisible());
        QVERIFY(scene.currentPageItem()->isVisible());
        QVERIFY(marks(scene.currentPageItem()).isEmpty());
    }

    void markAppearance()
    {
        PdfGraphicScene scene;
        QVERIFY(load(scene, five));
        scene.addSignatureBlock(1, QRectF(50, 300, 120, 40), true);
        scene.addSignatureBlock(1, QRectF(250, 300, 120, 40), false);
        const QList<PdfStaticSignature *> found = marks(scene.currentPageItem());
        QCOMPARE(found.size(), 2);
        PdfStaticSignature *signedField = found.at(0);
        PdfStaticSignature *empty = found.at(1);
        // The two kinds of field have to be told apart at a glance: a signed one has a dotted
        // black outline with a faint white fill, an empty one a solid red outline without a fill.
        QCOMPARE(signedField->pen().style(), Qt::DotLine);
        QCOMPARE(signedField->pen().color(), QColor(0, 0, 0, 155));
        QCOMPARE(signedField->brush().color(), QColor(255, 255, 255, 55));
        QVERIFY(!signedField->hintText()->isVisible());
        QCOMPARE(empty->pen().style(), Qt::SolidLine);
        QCOMPARE(empty->pen().color(), QColor(255, 0, 0, 155));
        QCOMPARE(empty->brush().style(), Qt::NoBrush);
        // The hint starts hidden even on an empty field and appears on request, placed at the
        // corner of the field.
        QVERIFY(!empty->hintText()->isVisible());
        empty->showText(true);
        QVERIFY(empty->hintText()->isVisible());
        QCOMPARE(empty->hintText()->pos(), QPointF(250, 300));

        // The hover events go through the scene to the item, so no view or real pointer is needed.
        // Leaving must bring back the brush from before, here none at all.
        QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
        scene.sendEvent(empty, &enter);
        QCOMPARE(empty->brush().color(), QColor(0, 255, 255, 155));
        QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
        scene.sendEvent(empty, &leave);
        QCOMPARE(empty->brush().style(), Qt::NoBrush);
    }

    void highlightField()
    {
        PdfGraphicScene scene;
        QVERIFY(load(scene, five));
        // Visiting page 2 and going back leaves it rendered but hidden. Marks can then be added
        // without a wait, and highlighting can turn to the page at once.
        QVERIFY(show(scene, 2));
        QVERIFY(show(scene, 1));
        scene.addSignatureBlock(2, QRectF(100, 100, 200, 100));
        scene.addSignatureBlock(2, QRectF(150, 120, 200, 100));
        scene.addSignatureBlock(2, QRectF(400, 600, 100, 50), true, true);
        QSignalSpy loaded(&scene, &PdfGraphicScene::pageLoaded);
        // The small rectangle covers x 200 to 220 and y 140 to 160, which lies inside both
        // overlapping fields, so both light up. The third field is far away and must end up unlit,
        // although it was added with a last argument of true.
        scene.highligthSignatureBlock(2, QRectF(200, 140, 20, 20));
        QCOMPARE(scene.currentPage(), 2);
        QVERIFY(scene.pageItem(2)->isVisible());
        QVERIFY(!scene.pageItem(1)->isVisible());
        // The page changed because of the highlight and not on request, and pageLoaded stays
        // silent about it.
        QCOMPARE(loaded.count(), 0);
        const QList<PdfStaticSignature *> found = marks(scene.pageItem(2));
        QCOMPARE(found.size(), 3);
        QVERIFY(found.at(0)->isHighlighted());
        QVERIFY(found.at(1)->isHighlighted());
        QVERIFY(!found.at(2)->isHighlighted());
        QTest::ignoreMessage(QtWarningMsg, "Requested page index is out of bounds");
        scene.highligthSignatureBlock(9, QRectF());
        // Page 5 is a valid number but has no item, so it gives neither a warning nor a page
        // change, in contrast to page 9, which is out of range.
        scene.highligthSignatureBlock(5, QRectF(0, 0, 10, 10)); // never rendered: nothing
        QCOMPARE(scene.currentPage(), 2);
    }

    // Handles are numbered clockwise from 0 at the top left. A target is measured from the corner
    // of the box: (-25.5, -10.25) moves it to (149.5, 249.75) and adds as much to the size. The
    // page is the outer limit, so from (175, 260) there is room for 420 by 582.
    void handles_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<QPointF>("to"); // in the box's coordinates
        QTest::addColumn<QRectF>("box"); // position and size afterwards
        // The box is 250 x 80 at (175, 260) on a 595 x 842 page.
        QTest::newRow("bottom-right beyond the page")
            << 4 << QPointF(2000, 2000) << QRectF(175, 260, 420, 582);
        QTest::newRow("top-left") << 0 << QPointF(-25.5, -10.25)
                                  << QRectF(149.5, 249.75, 275.5, 90.25);
        QTest::newRow("top-left beyond the page")
            << 0 << QPointF(-500, -500) << QRectF(0, 0, 425, 340);
        // The target would leave a width of 250 - 240 = 10, below the minimum of 30. The width
        // stops at 30 and the corner keeps its place, although it is the left edge that is being
        // dragged.
        QTest::newRow("left until too narrow") << 7 << QPointF(240, 40) << QRectF(175, 260, 30, 80);
        QTest::newRow("top until too low") << 1 << QPointF(100, 70) << QRectF(175, 260, 250, 30);
        QTest::newRow("past the opposite edge")
            << 4 << QPointF(-20, -20) << QRectF(175, 260, 30, 30);
        QTest::newRow("exactly the minimum") << 3 << QPointF(30, 40) << QRectF(175, 260, 30, 80);
        // The middle handle on the right cuts the width to whole units, 200.7 to 200, while the
        // corner handle in the next row keeps the fraction.
        QTest::newRow("right-middle in whole units")
            << 3 << QPointF(200.7, 40.3) << QRectF(175, 260, 200, 80);
        QTest::newRow("right-top follows exactly")
            << 2 << QPointF(200.7, 10.5) << QRectF(175, 270.5, 200.7, 69.5);
        QTest::newRow("bottom-left") << 6 << QPointF(20, 100) << QRectF(195, 260, 230, 100);
    }
    void handles()
    {
        QFETCH(int, handle);
        QFETCH(QPointF, to);
        QFETCH(QRectF, box);
        auto scene = sceneWithBox(five, QPointF(300, 300));
        QVERIFY(scene);
        PdfSignatureAppearance *item = scene->signatureItem();
        GraphicsItemSizer *sizer = item->sizer();
        sizer->show();
        // Handle rectangles exist once the sizer has been painted, so this comes before they are
        // read.
        paintItem(sizer);
        // A handle is a square of 15 that sticks out of the corner by 3: from 238 to 253 across
        // and from 68 to 83 down, around a corner at (250, 80).
        QCOMPARE(sizer->handles()[4], QRectF(238, 68, 15, 15));
        const QPointF grip = sizer->handles()[handle].center();
        sendMouse(sizer, QEvent::GraphicsSceneMousePress, grip);
        QCOMPARE(sizer->draggingHandleIndex(), handle);
        sendMouse(sizer, QEvent::GraphicsSceneMouseMove, to);
        sendMouse(sizer, QEvent::GraphicsSceneMouseRelease, to);
        QCOMPARE(sizer->draggingHandleIndex(), -1);
        QCOMPARE(scene->signatureOriginalRect(), box);
        // The box's own rectangle keeps its origin at (0, 0). A change at the top or left goes
        // into the item's position, which the other coordinate calculations rely on.
        QCOMPARE(item->rect(), QRectF(QPointF(0, 0), box.size()));
    }

    void handlePresses()
    {
        auto scene = sceneWithBox(five, QPointF(300, 300));
        QVERIFY(scene);
        GraphicsItemSizer *sizer = scene->signatureItem()->sizer();
        sizer->show();
        // Nothing painted yet: no handle can be hit.
        sendMouse(sizer, QEvent::GraphicsSceneMousePress, QPointF(245, 75));
        // The point (245, 75) lies within the bottom-right handle, but without a paint there is no
        // handle rectangle to hit.
        QCOMPARE(sizer->draggingHandleIndex(), -1);
        sendMouse(sizer, QEvent::GraphicsSceneMouseRelease, QPointF(245, 75));
        paintItem(sizer);
        // The right button never starts a resize.
        sendMouse(sizer, QEvent::GraphicsSceneMousePress, QPointF(245, 75), Qt::RightButton);
        QCOMPARE(sizer->draggingHandleIndex(), -1);
        // With no handle taken the move has nothing to drag, and the box keeps its 250 by 80 at
        // (175, 260).
        sendMouse(sizer, QEvent::GraphicsSceneMouseMove, QPointF(400, 200), Qt::RightButton);
        QCOMPARE(scene->signatureOriginalRect(), QRectF(175, 260, 250, 80));
        // A press between the handles is no handle either.
        sendMouse(sizer, QEvent::GraphicsSceneMousePress, QPointF(100, 40));
        QCOMPARE(sizer->draggingHandleIndex(), -1);
    }

    // Resizing over an empty field takes the size dragged, never the field's.
    void resizeNeverSnaps()
    {
        auto scene = sceneWithBox(five, QPointF(300, 300));
        QVERIFY(scene);
        // The field starts at y = 380, below the bottom edge of the box at 260 + 80 = 340, so the
        // two do not touch until the drag.
        scene->addSignatureBlock(1, QRectF(300, 380, 200, 60), false);
        GraphicsItemSizer *sizer = scene->signatureItem()->sizer();
        sizer->show();
        paintItem(sizer);
        QSignalSpy placed(scene.get(), &PdfGraphicScene::signaturePlaced);
        sendMouse(sizer, QEvent::GraphicsSceneMousePress, sizer->handles()[4].center());
        // The box now reaches (435, 410) and overlaps the empty field, the situation in which a
        // move would snap. No release follows, so the checks see the box while it is still being
        // dragged.
        sendMouse(sizer, QEvent::GraphicsSceneMouseMove, QPointF(260, 150));
        QCOMPARE(scene->signatureOriginalRect(), QRectF(175, 260, 260, 150));
        QVERIFY(!placed.isEmpty());
        QCOMPARE(placed.last().at(4).toBool(), false);
        // In PDF coordinates the top edge of the box is at 842 - 260 = 582. The signal sent during
        // the drag already carries the new size.
        QCOMPARE(placed.last().at(1).toRectF(), QRectF(175, 582, 260, 150));
    }

    // The rectangle anchored in a corner of its parent moves only the free edges.
    void anchoredRectangle_data()
    {
        // Anchors 0 to 3 are top left, top right, bottom left and bottom right of a 400 by 300
        // parent. The edges on the anchored corner stay put: with anchor 1, dragging the left edge
        // to -50 moves x from 300 to 250 and widens 100 to 150. A handle on held edges changes
        // nothing.
        QTest::addColumn<int>("anchor");
        QTest::addColumn<QPointF>("corner");
        QTest::addColumn<int>("handle");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<QRectF>("result");
        QTest::newRow("top-left") << 0 << QPointF(0, 0) << 4 << QPointF(150, 80)
                                  << QRectF(0, 0, 150, 80);
        QTest::newRow("top-left, held edge")
            << 0 << QPointF(0, 0) << 0 << QPointF(20, 20) << QRectF(0, 0, 100, 50);
        QTest::newRow("top-left, past the parent")
            << 0 << QPointF(0, 0) << 4 << QPointF(1000, 1000) << QRectF(0, 0, 400, 300);
        QTest::newRow("top-right")
            << 1 << QPointF(300, 0) << 7 << QPointF(-50, 10) << QRectF(250, 0, 150, 50);
        QTest::newRow("bottom-left")
            << 2 << QPointF(0, 250) << 2 << QPointF(120, 10) << QRectF(0, 260, 120, 40);
        QTest::newRow("bottom-right")
            << 3 << QPointF(300, 250) << 0 << QPointF(-20, -10) << QRectF(280, 240, 120, 60);
        // Dragging the left edge to 90 would leave a width of 10, so the minimum of 30 applies; as
        // in handles(), the corner stays where it was.
        QTest::newRow("bottom-right, too narrow")
            << 3 << QPointF(300, 250) << 7 << QPointF(90, 10) << QRectF(300, 250, 30, 50);
        QTest::newRow("bottom-right, held edge")
            << 3 << QPointF(300, 250) << 4 << QPointF(20, 20) << QRectF(300, 250, 100, 50);
    }
    void anchoredRectangle()
    {
        QFETCH(int, anchor);
        QFETCH(QPointF, corner);
        QFETCH(int, handle);
        QFETCH(QPointF, to);
        QFETCH(QRectF, result);
        QGraphicsScene scene;
        // The scene owns the outer rectangle, which in turn owns the inner one. Both go with the
        // scene at the end of the test.
        auto *outer = new QGraphicsRectItem(0, 0, 400, 300);
        scene.addItem(outer);
        auto *inner = new GraphicResizableRect(outer);
        inner->setRect(0, 0, 100, 50);
        // The position follows from the anchor and both sizes: at 100 by 50, anchor 3 gives (400 -
        // 100, 300 - 50) = (300, 250). The sizer must hold the same anchor, because it decides
        // which edges may move.
        inner->setAnchor(QSignTypes::PdfSignaturePosition(anchor));
        QCOMPARE(inner->pos(), corner);
        QCOMPARE(inner->sizer()->m_anchor, QSignTypes::PdfSignaturePosition(anchor));
        inner->sizer()->show();
        paintItem(inner->sizer());
        sendMouse(inner->sizer(), QEvent::GraphicsSceneMousePress,
                  inner->sizer()->handles()[handle].center());
        QCOMPARE(inner->sizer()->draggingHandleIndex(), handle);
        sendMouse(inner->sizer(), QEvent::GraphicsSceneMouseMove, to);
        QCOMPARE(QRectF(inner->pos(), inner->rect().size()), result);
        QCOMPARE(inner->rect().topLeft(), QPointF(0, 0));
    }
};

// The class is declared in a .cpp file, so the code that moc generates for it has to be included
// after the class definition.
QTEST_MAIN(TestPdfScene)
#include "tst_pdfscene.moc"
