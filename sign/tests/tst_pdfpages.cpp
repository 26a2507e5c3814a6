/*
 * Tests the two visible signature pages from the arithmetic up to the widgets. The first tables
 * check pure functions: boxes to stored percentages and back, stamp path markers and template
 * filling. The later tests write a profile, build a wizard with loaded, enter a page, change its
 * box or fields and call validatePage, then compare the stored keys with the options carried by
 * setPadesPar. Page 10 needs an extra step: the test answers its request for existing signatures
 * itself, and only then does the document load. The profile has to be written before the wizard is
 * built.
 */
#include "folders.h"
#include "testsupport.h"

#include "../pdf/tests/testpdf.h"
#include "graphicsitemsizer.h"
#include "pdfgraphicscene.h"
#include "pdfpreviewdialog.h"
#include "pdfsignatureappearance.h"
#include "pdfsignaturewidget.h"
#include "qpagepdfdefaultsettings.h"
#include "qpagepdfview.h"
#include "qsignwizard.h"
#include "stamppaths.h"
#include "visiblesignature.h"

#include <QApplication>
#include <QCheckBox>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QResource>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QTranslator>

#include <memory>

using Config = QHash<QString, QString>;
using TestSupport::findByName;
using VS = VisibleSignature;

namespace {

// The tolerance is absolute, a hundredth of a point per component, so zero sizes compare as well;
// a relative comparison breaks down at 0. It is still fine enough to tell 126.2 from 126.3, a
// difference the proposal rows rely on.
bool near(const QRectF &a, const QRectF &b)
{
    return qAbs(a.x() - b.x()) < 0.01 && qAbs(a.y() - b.y()) < 0.01
           && qAbs(a.width() - b.width()) < 0.01 && qAbs(a.height() - b.height()) < 0.01;
}

// Used for the failure texts, where the four numbers say more than a false condition.
QString show(const QRectF &r)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

// The two PAdES pages: the rules they share as tables, then each page on a wizard with no
// engine behind it (its requests read from signal spies), over the real rasterizer.
class TestPdfPages : public QObject {
    Q_OBJECT

    QTemporaryDir resources; // RESOURCEDIR: the profile lies below it
    // A three-page A4 document, written once in initTestCase and given to each wizard as its only
    // input.
    QString pdf;

    QString profileDir() const { return resources.filePath(QStringLiteral("profile")); }

    // The local QSettings writes its pending values when it is destroyed, so they are on disk by
    // the time this returns. Tests call it before loaded, so that the new wizard starts from them.
    void writeProfile(const QVariantMap &values)
    {
        QSettings settings(QDir(profileDir()).filePath("default.conf"), QSettings::IniFormat);
        for (auto it = values.begin(); it != values.end(); ++it)
            settings.setValue(it.key(), it.value());
    }

    // Builds a wizard that has been told, with status 0, that the engine is ready. The root volume
    // is set to a path that does not exist and the flash volume to none, so that the machine's own
    // mounts cannot change how stamp paths are stored. Tests that need a volume set one
    // afterwards.
    std::unique_ptr<QSignWizard> loaded(const Config &config)
    {
        auto w = std::make_unique<QSignWizard>();
        w->inputFiles = {pdf};
        w->restart();
        w->onApplicationLoaded(new Config(config), 0);
        w->rootVolumePath = QStringLiteral("/nonexistent-root");
        w->flashMountPoint.clear();
        return w;
    }

    // A name that is not found ends the whole program through qFatal, so callers may use the
    // result without a null check.
    template<typename T = QWidget> static T *child(QWidget *root, const char *name)
    {
        T *found = findByName<T>(root, QLatin1String(name));
        if (!found)
            qFatal("no %s", name);
        return found;
    }

    // Page 10 up to its proposal, with the given fields of the document.
    static bool proposed(QPagePdfView *page, QList<PdfSignature *> fields = {})
    {
        // The spy is attached before the page is entered. wait counts only signals that arrive
        // while it is waiting, so this relies on documentLoaded coming later from the event loop,
        // not from within the call that hands over the fields.
        QSignalSpy ready(page, &QPagePdfView::documentLoaded);
        page->initializePage();
        page->onPdfSignaturesReceived(fields);
        return ready.wait(60000);
    }

    // Writes an image of 4 by 2 pixels, the size the tests expect again in stampSize. The result
    // is empty when saving fails, for instance because a sub-folder in the name does not exist:
    // QImage::save creates none.
    QString stampFile(const QString &name, const QColor &color)
    {
        const QString path = resources.filePath(name);
        QImage image(4, 2, QImage::Format_ARGB32);
        image.fill(color);
        return image.save(path) ? path : QString();
    }

    // The program's resources and, for English, its catalogue, while the guard lives.
    static std::shared_ptr<void> programLook(const QString &language)
    {
        const QString commons = TestSupport::suiteDir() + "/Commons";
        if (!QResource::registerResource(commons + "/rcc/sign.rcc"))
            qFatal("no sign.rcc");
        auto translator = std::make_shared<QTranslator>();
        // The texts in the source are Italian, so that language needs no catalogue.
        if (language != "it") {
            if (!translator->load("sign_" + language, commons))
                qFatal("no sign_%s", qPrintable(language));
            QCoreApplication::installTranslator(translator.get());
        }
        // The pointer is null but the shared_ptr still owns its deleter, which runs when the last
        // copy goes. The deleter holds the translator by value and so keeps it alive until it has
        // been removed. Callers must keep the result in a named variable declared before the
        // wizard, so that the resources outlast the widgets.
        return std::shared_ptr<void>(nullptr, [=](void *) {
            QCoreApplication::removeTranslator(translator.get());
            QResource::unregisterResource(commons + "/rcc/sign.rcc");
        });
    }

    // The wizard shown at its own size on page 10 (its document loaded) or 11; null when
    // the page did not come.
    std::unique_ptr<QSignWizard> shownOn(int id)
    {
        // loaded has already started the wizard once, so the new start id takes effect only with
        // the second restart below.
        auto w = loaded({});
        w->setStartId(id);
        w->show();
        // Attached before the restart, which is what enters the page. It is waited on only for
        // page 10.
        QSignalSpy ready(static_cast<QPagePdfView *>(w->page(QSignWizard::PagePdfView)),
                         &QPagePdfView::documentLoaded);
        w->restart();
        if (!QTest::qWaitForWindowExposed(w.get())
            || !QTest::qWaitFor([&] { return w->currentId() == id; }, 10000))
            return nullptr;
        if (id == QSignWizard::PagePdfView) {
            // Page 10 loads its document only after hearing about existing signatures; the empty
            // list stands for a document without any.
            static_cast<QPagePdfView *>(w->currentPage())->onPdfSignaturesReceived({});
            if (!ready.wait(60000))
                return nullptr;
        }
        return w;
    }

    struct ViewFit {
        QRect page; // the page as shown, in viewport pixels
        QRect room; // the viewport
        bool bars; // a scroll bar shows
    };
    static ViewFit pageView(QWidget *root)
    {
        auto *view = root->findChild<QGraphicsView *>();
        // While there is no page item yet, the rectangle is a null one, far too small to fill the
        // view. A polling caller then simply tries again.
        const auto *scene = qobject_cast<PdfGraphicScene *>(view->scene());
        const QRectF page = scene && scene->currentPageItem()
                                ? scene->currentPageItem()->sceneBoundingRect()
                                : QRectF();
        // mapFromScene returns a polygon in whole pixels; its bounding rectangle can be off by one
        // from the exact edge, which wholePage allows for.
        return {view->mapFromScene(page).boundingRect(), view->viewport()->rect(),
                view->horizontalScrollBar()->isVisible() || view->verticalScrollBar()->isVisible()};
    }
    // The words of a text item that its lines break inside.
    static QStringList brokenWords(const QGraphicsTextItem *item)
    {
        QStringList broken;
        item->document()->size(); // lays the text out
        for (QTextBlock block = item->document()->begin(); block.isValid(); block = block.next()) {
            const QString text = block.text();
            const QTextLayout *layout = block.layout();
            // The last line of a block is left out, as it ends with the block and not with a wrap.
            for (int i = 0; i + 1 < layout->lineCount(); ++i) {
                // Positions count from the start of the block. If "da Firmato" wraps after six
                // characters, end is 6, the characters on both sides are r and m, and the entry
                // reads "da Fir|mato". A wrap after a hyphen is reported too, since only blanks
                // count as word borders.
                const int end = layout->lineAt(i).textStart() + layout->lineAt(i).textLength();
                if (end > 0 && end < text.size() && !text.at(end - 1).isSpace()
                    && !text.at(end).isSpace())
                    broken << text.mid(layout->lineAt(i).textStart(),
                                       layout->lineAt(i).textLength())
                                  + QLatin1Char('|')
                                  + text.mid(end).section(QLatin1Char(' '), 0, 0);
            }
        }
        return broken;
    }

    // Inside the view, touching two of its sides, without scroll bars.
    static bool wholePage(const ViewFit &f)
    {
        // One pixel of overlap is allowed for rounding. The page keeps its proportions, so it can
        // fill the view in one direction only: in a view of 400 by 300 a page of 212 by 300 passes
        // by its height, while one of 170 by 240 fails both comparisons, being smaller than it
        // could be.
        return !f.page.isEmpty() && f.room.adjusted(-1, -1, 1, 1).contains(f.page)
               && (f.page.width() >= f.room.width() - 4 || f.page.height() >= f.room.height() - 4)
               && !f.bars;
    }
    static QString describe(const ViewFit &f)
    {
        return QStringLiteral("page %1x%2 at %3,%4 in %5x%6%7")
            .arg(f.page.width())
            .arg(f.page.height())
            .arg(f.page.x())
            .arg(f.page.y())
            .arg(f.room.width())
            .arg(f.room.height())
            .arg(f.bars ? QStringLiteral(", scroll bar") : QString());
    }

private Q_SLOTS:
    void initMain() { TestSupport::pinEnvironment(); }

    void initTestCase()
    {
        QVERIFY(resources.isValid());
        // Set before the first wizard is built; the profile folder and the stamps are looked up
        // below this path.
        qputenv("RESOURCEDIR", resources.path().toLocal8Bit());
        pdf = resources.filePath(QStringLiteral("three.pdf"));
        QVERIFY(TestPdf::writeA4(pdf, 3));
    }

    void init()
    {
        // Runs before each test and each row of a table, so no stored key carries over from one to
        // the next.
        QDir(profileDir()).removeRecursively();
        QDir().mkpath(profileDir());
    }

    // A box on the model page (left, top from the bottom, w, h) to the stored keys.
    void storedBox_data()
    {
        // The page is 595 by 842 points, and fractions are cut, not rounded. Top left: 100/595 is
        // 16.8% and stored as 16, 50/842 is 5.9% and stored as 5, the left margin 50/595 gives 8,
        // and the top margin 842 - 792 = 50 gives 5.
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<QList<int>>("stored"); // width, heigth, pos, borderX, borderY
        QTest::newRow("top left") << QRectF(50, 792, 100, 50) << QList<int>{16, 5, 0, 8, 5};
        // Margins are measured from the nearest corner. On the right 595 - 550 = 45 points remain,
        // 7.6%, stored as 7; the bottom edge is at 150 - 100 = 50, stored as 5.
        QTest::newRow("bottom right") << QRectF(400, 150, 150, 100) << QList<int>{25, 11, 3, 7, 5};
        QTest::newRow("top right") << QRectF(400, 800, 150, 100) << QList<int>{25, 11, 1, 7, 4};
        QTest::newRow("bottom left") << QRectF(30, 150, 150, 100) << QList<int>{25, 11, 2, 5, 5};
        // A null box has its top at 0 from below and its left at 0, so it counts as bottom left
        // with no margins.
        QTest::newRow("no box") << QRectF() << QList<int>{0, 0, 2, 0, 0};
        // On the middle lines: the nearest corner, never a jump to the top left.
        QTest::newRow("left edge on the middle")
            << QRectF(297, 150, 100, 100) << QList<int>{16, 11, 2, 49, 5};
        // The box's left edge decides between left and right, not its centre. The middle is 297.5:
        // 297 is still left, with a margin of 49%, while 297.5 is right, with 595 - 397.5 = 197.5
        // points or 33%.
        QTest::newRow("just right of the middle")
            << QRectF(297.5, 150, 100, 100) << QList<int>{16, 11, 3, 33, 5};
        // The top edge decides the same way: exactly 421, half of 842, still counts as top, with a
        // margin of 50%.
        QTest::newRow("top edge on the middle")
            << QRectF(400, 421, 150, 100) << QList<int>{25, 11, 1, 7, 50};
    }
    void storedBox()
    {
        QFETCH(QRectF, box);
        QFETCH(QList<int>, stored);
        const VS::Stored s = VS::storedBox(box, 595, 842);
        QCOMPARE((QList<int>{s.width, s.heigth, s.pos, s.borderX, s.borderY}), stored);
    }

    // Stored percentages back to a box on the model page; a stored box reads back within
    // a percent of where it was.
    void boxFromStored_data()
    {
        // All five are doubles so that one list holds them; the corner is cast back to int in the
        // call.
        QTest::addColumn<QList<double>>("stored"); // width, heigth, borderX, borderY, pos
        QTest::addColumn<QRectF>("box");
        // 16% and 8% of 595 are 95.2 and 47.6; 5% of 842 is 42.1, so the top edge is 842 - 42.1 =
        // 799.9 from below.
        QTest::newRow("stored top left")
            << QList<double>{16, 5, 8, 5, 0} << QRectF(47.6, 799.9, 95.2, 42.1);
        QTest::newRow("all zero: the top-left corner")
            << QList<double>{0, 0, 0, 0, 0} << QRectF(0, 842, 0, 0);
        // A corner outside 0 to 3 still gives a box. Here 7 behaves as 3: the left is 595 - 29.75
        // - 119 = 446.25 and the top 42.1 + 84.2 = 126.3. proposedCentre treats 7 as top left
        // instead, so the two functions must not be merged without care.
        QTest::newRow("corner 7 is bottom right")
            << QList<double>{20, 10, 5, 5, 7} << QRectF(446.25, 126.3, 119, 84.2);
        QTest::newRow("corner -1 is top left")
            << QList<double>{20, 10, 5, 5, -1} << QRectF(29.75, 799.9, 119, 84.2);
        QTest::newRow("bottom left")
            << QList<double>{20, 10, 5, 5, 2} << QRectF(29.75, 126.3, 119, 84.2);
        QTest::newRow("top right")
            << QList<double>{20, 10, 5, 5, 1} << QRectF(446.25, 799.9, 119, 84.2);
    }
    void boxFromStored()
    {
        QFETCH(QList<double>, stored);
        QFETCH(QRectF, box);
        const QRectF got =
            VS::boxFromStored(stored[0], stored[1], stored[2], stored[3], int(stored[4]), 595, 842);
        QVERIFY2(near(got, box), qPrintable(show(got)));
    }

    // The centre page 10 proposes, in page-image coordinates.
    void proposedCentre_data()
    {
        // Here y runs downwards, as in the page image. A box of 120 by 80 with margins 30 and 40
        // on a page of 600 by 800 has its bottom right centre at 600 - 30 - 60 = 510 and 800 - 40
        // - 40 = 720.
        QTest::addColumn<int>("pos");
        QTest::addColumn<QPointF>("centre");
        QTest::newRow("bottom right") << 3 << QPointF(510, 720);
        QTest::newRow("top right") << 1 << QPointF(510, 80);
        QTest::newRow("bottom left") << 2 << QPointF(90, 720);
        QTest::newRow("top left") << 0 << QPointF(90, 80);
        QTest::newRow("corner 7 is top left") << 7 << QPointF(90, 80);
    }
    void proposedCentre()
    {
        QFETCH(int, pos);
        QFETCH(QPointF, centre);
        QCOMPARE(VS::proposedCentre(120, 80, 30, 40, pos, 600, 800), centre);
    }

    void stampPathMarkers_data()
    {
        // true reads a stored path with expandStampPath, false turns a real path into its stored
        // form with portableStampPath.
        QTest::addColumn<bool>("expand");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("flash");
        QTest::addColumn<QString>("expected");
        // The root is given with a slash at its end and the marker has none after it; the result
        // must have exactly one between them.
        QTest::newRow("root marker") << true << "?stamps/s.png"
                                     << "/media/root/"
                                     << ""
                                     << "/media/root/stamps/s.png";
        QTest::newRow("flash marker in capitals") << true << "%FLASH%/s.png"
                                                  << "/r"
                                                  << "/mnt/usb"
                                                  << "/mnt/usb/s.png";
        // With no flash volume there is nothing to put in the marker's place, so the path is
        // returned unchanged instead of turning into one at the root.
        QTest::newRow("no flash volume: the marker stays") << true << "%flash%/s.png"
                                                           << "/r"
                                                           << ""
                                                           << "%flash%/s.png";
        QTest::newRow("root volume stored as ?") << false << "/media/root/a/s.png"
                                                 << "/media/root"
                                                 << "/mnt/usb"
                                                 << "?/a/s.png";
        // With / as the root, replacing each occurrence of the root would turn all slashes into
        // question marks, and a real ? in a name could no longer be told apart.
        QTest::newRow("root /: only the leading slash") << false << "/a?b/s.png"
                                                        << "/"
                                                        << ""
                                                        << "?/a?b/s.png";
        QTest::newRow("root /: read back with its ?") << true << "?/a?b/s.png"
                                                      << "/"
                                                      << ""
                                                      << "/a?b/s.png";
        // The character after the first ? tells the two forms apart. In ?/a?b/s.png a slash
        // follows, so only the leading mark is dropped; in ?a?s.png none does, so each ? becomes a
        // slash.
        QTest::newRow("root /: the earlier form, every slash a ?") << true << "?a?s.png"
                                                                   << "/"
                                                                   << ""
                                                                   << "/a/s.png";
        QTest::newRow("a ? further on is a name") << true << "/x/?/s.png"
                                                  << "/media/root"
                                                  << ""
                                                  << "/x/?/s.png";
        // The volume has to end at a path separator, otherwise /media/rootx would be stored as if
        // it lay on /media/root.
        QTest::newRow("a longer name is not the volume") << false << "/media/rootx/s.png"
                                                         << "/media/root"
                                                         << ""
                                                         << "/media/rootx/s.png";
        QTest::newRow("the volume further on stays") << false << "/other/media/root/s.png"
                                                     << "/media/root"
                                                     << ""
                                                     << "/other/media/root/s.png";
        // The flash volume is matched without regard to case.
        QTest::newRow("flash in another case") << false << "/MNT/Usb/s.png"
                                               << "/r"
                                               << "/mnt/usb"
                                               << "%flash%/s.png";
        QTest::newRow("neither volume") << false << "/other/s.png"
                                        << "/r"
                                        << "/mnt/usb"
                                        << "/other/s.png";
    }
    void stampPathMarkers()
    {
        QFETCH(bool, expand);
        QFETCH(QString, path);
        QFETCH(QString, root);
        QFETCH(QString, flash);
        QFETCH(QString, expected);
        QCOMPARE(expand ? expandStampPath(path, root, flash) : portableStampPath(path, root, flash),
                 expected);
    }

    // The copy into the data folder below the flash volume.
    void stampCopy()
    {
        QTemporaryDir dir;
        const QString flash = dir.filePath("usb");
        QVERIFY(QDir().mkpath(flash));
        // The blue and the red image share the name s.png but lie in different folders, so only
        // their contents can tell them apart.
        const QString blue = stampFile("s.png", Qt::blue);
        const QString red = dir.filePath("other/s.png");
        QVERIFY(QDir().mkpath(dir.filePath("other")));
        QImage image(3, 3, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(red));

        // The path is passed by reference: on success it names the copy, and on failure it keeps
        // the chosen file. It is therefore set anew before the later calls.
        QString path = blue;
        QVERIFY(copyStampToDataFolder(path, "data/stamps", "/nonexistent-root", flash));
        const QString copy = flash + "/data/stamps/s.png";
        QCOMPARE(path, copy);
        QCOMPARE(portableStampPath(path, "/nonexistent-root", flash),
                 QString("%flash%/data/stamps/s.png"));
        // The same image again: the copy is reused.
        path = blue;
        // Were the copy not recognised as the same image, the data folder would gain another file
        // with each run.
        QVERIFY(copyStampToDataFolder(path, "data/stamps", "/nonexistent-root", flash));
        QCOMPARE(path, copy);
        // Another image of the same name: a free name, the first copy untouched.
        path = red;
        QVERIFY(copyStampToDataFolder(path, "data/stamps", "/nonexistent-root", flash));
        // The free name has a blank before the number, unlike the numbering of signed files.
        QCOMPARE(path, flash + "/data/stamps/s (1).png");
        QCOMPARE(QImage(copy).pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(QImage(path).pixelColor(0, 0), QColor(Qt::red));
        // A data folder that cannot be made: the chosen path stays.
        QFile blocker(flash + "/blocked");
        // A regular file where a folder is needed makes mkpath fail whatever the user's rights
        // are; a folder without write permission would not stop a test run as root.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        path = blue;
        QVERIFY(!copyStampToDataFolder(path, "blocked/stamps", "/nonexistent-root", flash));
        QCOMPARE(path, blue);
        // On the root volume, or without a flash volume, nothing is copied.
        path = blue;
        // Any absolute path lies on the root volume /, so the file is reachable as it is. The
        // result is true because nothing went wrong, not because a copy was made.
        QVERIFY(copyStampToDataFolder(path, "data", "/", flash));
        QCOMPARE(path, blue);
        QVERIFY(copyStampToDataFolder(path, "data", "/nonexistent-root", QString()));
        QCOMPARE(path, blue);
    }

    void templateFilling_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("expected");
        // The rows below are written as key::value, and the first different name in the template
        // takes row 1.
        const QString id = QStringLiteral("Firma $CUSTOM_ID");
        QTest::newRow("key and value")
            << id << QStringList{"Matricola::123", "::", "::"} << "Firma Matricola: 123";
        QTest::newRow("value only") << id << QStringList{"::123", "::", "::"} << "Firma 123";
        // A key without a value prints nothing at all, not even the key.
        QTest::newRow("key only") << id << QStringList{"Matricola::", "::", "::"} << "Firma ";
        // Blanks and letters both belong to the name, so it ends only at the comma, and the words
        // "altre parole" vanish with it.
        QTest::newRow("the name runs on over blanks and words")
            << "Firma $CUSTOM_ID altre parole, fine" << QStringList{"::X", "::", "::"}
            << "Firma X, fine";
        QTest::newRow("a line break belongs to the name")
            << "A $CUSTOM_ID\nB\"q" << QStringList{"::X", "::", "::"} << "A X\"q";
        // The characters %, & and $ are replaced by words in the value, so they cannot be read as
        // part of the format later on.
        QTest::newRow("percent and ampersand") << id << QStringList{"::50% & more", "::", "::"}
                                               << "Firma 50_PERCENT_ _AMPERSAND_ more";
        // The order matters. With the backslash doubled first, a quote and a backslash become \"
        // and \\. With the quote first, the backslash just put before it would be doubled as well,
        // and the quote would no longer be escaped.
        QTest::newRow("quote and backslash, backslash first")
            << id << QStringList{"::\"\\", "::", "::"} << "Firma \\\"\\\\";
        QTest::newRow("dollar") << id << QStringList{"::$5", "::", "::"} << "Firma _DOLLAR_5";
        // Rows go to different names, not to occurrences: both places get 1, and row 2 stays
        // unused.
        QTest::newRow("the same name twice takes row 1")
            << "$CUSTOM_A,$CUSTOM_A" << QStringList{"::1", "::2", "::"} << "1,1";
        QTest::newRow("three names, three rows")
            << "$CUSTOM_A,$CUSTOM_B,$CUSTOM_C" << QStringList{"::1", "k::2", "::3"} << "1,k: 2,3";
        QTest::newRow("a fourth name gets nothing") << "$CUSTOM_A,$CUSTOM_B,$CUSTOM_C,$CUSTOM_D"
                                                    << QStringList{"::1", "::2", "::3"} << "1,2,3,";
        // A row without :: has no value part, and a missing row counts as empty, so a short list
        // from the profile does no harm.
        QTest::newRow("rows missing or without separator")
            << "$CUSTOM_A,$CUSTOM_B" << QStringList{"solo"} << ",";
        QTest::newRow("two separators: the first two parts")
            << id << QStringList{"a::b::c", "::", "::"} << "Firma a: b";
        QTest::newRow("no names") << "Firma" << QStringList{"::1", "::", "::"} << "Firma";
    }
    void templateFilling()
    {
        QFETCH(QString, format);
        QFETCH(QStringList, rows);
        QFETCH(QString, expected);
        QCOMPARE(VS::fillCustomFields(format, rows), expected);
    }

    void rdnFormat_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("showKeys");
        QTest::addColumn<QString>("expected");
        // Without keys the result is a quoted blank, not an empty string.
        QTest::newRow("none") << QStringList{} << true << "\" \"";
        // Each key becomes a quoted $(key)s, joined by a blank and a comma. With labels,
        // commonName is shown as CN and email as e-mail, while the key inside the brackets stays
        // as it is.
        QTest::newRow("plain") << QStringList{"commonName", "O"} << false
                               << "\"$(commonName)s\" ,\"$(O)s\"";
        QTest::newRow("labelled")
            << QStringList{"commonName", "serialNumber", "email", "C"} << true
            << "\"CN = $(commonName)s\" ,\"SerialNumber = $(serialNumber)s\" ,"
               "\"e-mail = $(email)s\" ,\"C = $(C)s\"";
    }
    void rdnFormat()
    {
        QFETCH(QStringList, keys);
        QFETCH(bool, showKeys);
        QFETCH(QString, expected);
        QCOMPARE(QSignWizard::buildRdnFormat(keys, showKeys), expected);
    }

    // Page 10: the proposal from the stored keys, on page 1 of a 595 x 842 document.
    void pdfViewProposal_data()
    {
        QTest::addColumn<QVariantMap>("profile");
        QTest::addColumn<QRectF>("box"); // as the widget holds it, PDF points
        QTest::newRow("no keys: the scene's default box at the top left")
            << QVariantMap{} << QRectF(0, 842, 250, 80);
        // The size is cut to whole points, 10% of 842 from 84.2 to 84. The numbers fit a centre
        // taken from the uncut height: 42.1 + 42.1 = 84.2 above the bottom, plus half of 84, gives
        // a top edge of 126.2 and not 126.1.
        QTest::newRow("bottom right, size truncated") << QVariantMap{{"pdfoptions/pos", 3},
                                                                     {"pdfoptions/width", 20},
                                                                     {"pdfoptions/heigth", 10},
                                                                     {"pdfoptions/borderX", 5},
                                                                     {"pdfoptions/borderY", 5}}
                                                      << QRectF(446.25, 126.2, 119, 84);
        // The page follows proposedCentre in taking an unknown corner for top left: 842 - 84.2 +
        // 42 = 799.8.
        QTest::newRow("corner 7 is top left") << QVariantMap{{"pdfoptions/pos", 7},
                                                             {"pdfoptions/width", 20},
                                                             {"pdfoptions/heigth", 10},
                                                             {"pdfoptions/borderX", 5},
                                                             {"pdfoptions/borderY", 5}}
                                              << QRectF(29.75, 799.8, 119, 84);
    }
    void pdfViewProposal()
    {
        QFETCH(QVariantMap, profile);
        QFETCH(QRectF, box);
        writeProfile(profile);
        auto w = loaded({});
        auto *page = static_cast<QPagePdfView *>(w->page(QSignWizard::PagePdfView));
        QWizardPage *warning = w->page(QSignWizard::PageSignWarning);
        QSignalSpy requested(page, &QPagePdfView::requestPdfSignatures);
        QSignalSpy ready(page, &QPagePdfView::documentLoaded);
        page->initializePage();
        // value gives an empty entry when no signal came, so a missing request fails the
        // comparison instead of reading past the list.
        QCOMPARE(requested.value(0).value(0).toString(), pdf);
        // While the document loads, Back is off behind the warning page.
        QVERIFY(!page->isComplete());
        // QWizard disables Back on the page that follows a commit page. The flag therefore sits on
        // the warning page, and it must be taken off again once the document is there.
        QVERIFY(warning->isCommitPage());
        page->onPdfSignaturesReceived({});
        QVERIFY(ready.wait(60000));
        QVERIFY(page->isComplete());
        QVERIFY(!warning->isCommitPage());
        PdfSignatureWidget *widget = page->signatureWidget();
        QCOMPARE(widget->page, 1);
        QVERIFY2(near(widget->rect, box), qPrintable(show(widget->rect)));
        if (profile.isEmpty())
            QCOMPARE(widget->imageFilename(),
                     resourcesDirPath(true).absoluteFilePath("stamps/default.png"));
    }

    // Page 10 on Next: the record, the filled template and the stored choices.
    void pdfViewRecord()
    {
        // stampFile cannot create the stamps folder itself.
        QDir().mkpath(resources.filePath("stamps"));
        QVERIFY(!stampFile("stamps/default.png", Qt::darkGreen).isEmpty());
        // The attributes are stored here as O, commonName; after Next the page must have put them
        // into its fixed order. The ? stands for the root volume, which is set to the resources
        // folder below.
        writeProfile({{"pdfoptions/stamp", "?/stamps/default.png"},
                      {"pdfoptions/rdn", QStringList{"O", "commonName"}},
                      {"pdfoptions/custom", QStringList{"Matricola::123", "::", "::"}}});
        auto w = loaded({{"sign_pades_subject_format", "Firmato da $rdn_user_defined$ $CUSTOM_ID"},
                         {"sign_padessubfilter", "1"}});
        w->rootVolumePath = resources.path();
        w->pdfOption.padesLevel = 2;
        auto *page = static_cast<QPagePdfView *>(w->page(QSignWizard::PagePdfView));
        QVERIFY(proposed(page));
        PdfSignatureWidget *widget = page->signatureWidget();
        // The lower-case marker still offers the attribute choice; the custom rows are
        // filled from the profile.
        QVERIFY(!child(widget, "scrollArea_rdn")->isHidden());
        QVERIFY(!child(widget, "groupBox_custom")->isHidden());
        QCOMPARE(child<QLineEdit>(widget, "lineEdit_customKey1")->text(), QString("Matricola"));
        QCOMPARE(widget->imageFilename(), resources.filePath("stamps/default.png"));
        widget->setReason("Approvo");
        widget->setLocality("Roma");
        // PDF coordinates: x is 100 from the left, and 700 is the top edge measured from below.
        widget->scene()->setSignatureRect(QRectF(100, 700, 200, 80));

        QSignalSpy emitted(page, &QPagePdfView::setPadesPar);
        QVERIFY(page->validatePage());
        QVERIFY(page->isCommitPage());
        QCOMPARE(emitted.size(), 1);
        const auto options = emitted.at(0).at(0).value<QSignTypes::PdfOption>();
        QCOMPARE(options.page, 1);
        QCOMPARE(options.rect, QRectF(100, 700, 200, 80));
        // -1 says that the rectangle holds exact points of this page. Page 11 instead sends a
        // corner from 0 to 3 with percentages.
        QCOMPARE(options.position, -1);
        QCOMPARE(options.reason, QString("Approvo"));
        QCOMPARE(options.locality, QString("Roma"));
        QCOMPARE(options.subFilter, 1);
        QCOMPARE(options.padesLevel, 2);
        QCOMPARE(options.existingField, -1);
        QCOMPARE(options.stampSize, QSize(4, 2));
        // 4 by 2 pixels with four bytes each make 32 bytes, with no padding between the rows.
        QCOMPARE(options.stamp.size(), 4 * 2 * 4);
        // The $rdn_user_defined$ marker is not in the exact case: it stays.
        QCOMPARE(options.subjectFormat, QString("Firmato da $rdn_user_defined$ Matricola: 123"));
        // The wizard keeps the template for a later visit.
        QCOMPARE(w->pdfOption.subjectFormat, QString("Firmato da $rdn_user_defined$ $CUSTOM_ID"));
        // The real stamp path shown in the widget goes back into the profile with its ? marker, so
        // it stays valid when the volume is mounted elsewhere.
        QSettings &settings = *w->profileSettings;
        QCOMPARE(settings.value("pdfoptions/stamp").toString(), QString("?/stamps/default.png"));
        QCOMPARE(settings.value("pdfoptions/rdn").toStringList(), (QStringList{"commonName", "O"}));
        QCOMPARE(settings.value("pdfoptions/custom").toStringList(),
                 (QStringList{"Matricola::123", "::", "::"}));

        // The placeholder in the exact case is filled with the chosen attributes.
        w->pdfOption.subjectFormat = "Firmato da $RDN_USER_DEFINED$";
        QVERIFY(page->validatePage());
        QCOMPARE(emitted.at(1).at(0).value<QSignTypes::PdfOption>().subjectFormat,
                 QString("Firmato da \"$(commonName)s\" ,\"$(O)s\""));
    }

    // The chosen empty field: its ordinal among the fields of its page.
    void pdfViewExistingField_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<int>("index");
        // The index counts from 0 within the page and includes signed fields. On page 2 the signed
        // B is 0 and the empty C is 1; counted over the whole document C would be 2.
        QTest::newRow("on an empty field after a signed one") << true << 1;
        QTest::newRow("not on an existing field") << false << -1;
    }
    void pdfViewExistingField()
    {
        QFETCH(bool, existing);
        QFETCH(int, index);
        auto w = loaded({});
        auto *page = static_cast<QPagePdfView *>(w->page(QSignWizard::PagePdfView));
        const QRectF all(0, 0, 595, 842);
        // The three fields share one rectangle, so only page and state can tell them apart. The
        // page is given pointers to these locals, which live until the test ends.
        PdfSignature a{1, all, false, "A"}, b{2, all, true, "B"}, c{2, all, false, "C"};
        QVERIFY(proposed(page, {&a, &b, &c}));
        QCOMPARE(page->existingFields().size(), 3);
        QCOMPARE(page->existingFields().at(1).name, QString("B"));
        PdfSignatureWidget *widget = page->signatureWidget();
        // Set directly on the widget in place of dragging the box onto the field.
        widget->page = 2;
        widget->existingSignature = existing;
        QSignalSpy emitted(page, &QPagePdfView::setPadesPar);
        QVERIFY(page->validatePage());
        QCOMPARE(emitted.at(0).at(0).value<QSignTypes::PdfOption>().existingField, index);
    }

    // Page 10's refusals and passes.
    void pdfViewValidation()
    {
        auto w = loaded({{"sign_pin_page", "2"}});
        auto *page = static_cast<QPagePdfView *>(w->page(QSignWizard::PagePdfView));
        QVERIFY(proposed(page));
        QSignalSpy emitted(page, &QPagePdfView::setPadesPar);
        // Page 0 stands for a box that has not been placed, since pages count from 1.
        page->signatureWidget()->page = 0;
        QVERIFY(!page->validatePage()); // no box placed
        QVERIFY(emitted.isEmpty());
        QVERIFY(!page->isCommitPage()); // the PIN page follows
        // A non-zero result means the run has already failed. Next must then work without a box,
        // or the user could not reach the message, and no parameters are sent.
        w->lastResult = 9;
        QVERIFY(page->validatePage()); // an engine error: on to the result page
        QVERIFY(emitted.isEmpty());
    }

    // Pages 10 and 11 (and page 10's enlarged preview) at the wizard's own size, in both
    // languages, with the program's style: the whole page in sight, as large as the view
    // allows, no scroll bar; again after the window grows and comes back; every text shows.
    void pagesShowTheWholePage_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QString>("language");
        for (const char *language : {"it", "en"}) {
            const QString l = QLatin1String(language);
            QTest::addRow("page 10, %s", language) << int(QSignWizard::PagePdfView) << false << l;
            QTest::addRow("preview, %s", language) << int(QSignWizard::PagePdfView) << true << l;
            QTest::addRow("page 11, %s", language)
                << int(QSignWizard::PagePdfDefaultSettings) << false << l;
        }
    }

    void pagesShowTheWholePage()
    {
        QFETCH(int, id);
        QFETCH(bool, preview);
        QFETCH(QString, language);
        // Declared before the wizard and so destroyed after it.
        const auto styled = programLook(language);
        // The suite's own stamp beside the box's text in a box of a fifth of the page's
        // width, as the program's first signature shows it.
        writeProfile({{"pdfoptions/stamp", TestSupport::suiteDir() + "/Commons/stamps/default.png"},
                      {"pdfoptions/width", 21},
                      {"pdfoptions/heigth", 5}});
        auto w = shownOn(id);
        QVERIFY(w);
        QWidget *page = w->currentPage();
        const QSize size = w->size();
        // The third round repeats the first size, which catches a view that enlarges its page with
        // the window but does not shrink it again.
        for (const QSize &shown : {size, size * 3 / 2, size}) {
            w->resize(shown);
            // A window system may apply a new size later, so the size is polled before the fit is
            // judged.
            QTRY_COMPARE(w->size(), shown);
            QTRY_VERIFY2(wholePage(pageView(page)), qPrintable(describe(pageView(page))));
        }
        QCOMPARE(TestSupport::clippedTexts(page), QStringList());
        // The box's text breaks its lines between words only.
        if (id == QSignWizard::PagePdfView) {
            // Only page 10 is checked for broken words. The preview shows the same scene and so
            // the same text item.
            const auto *scene = static_cast<QPagePdfView *>(page)->signatureWidget()->scene();
            const QGraphicsTextItem *text = scene->signatureItem()->textItem();
            QCOMPARE(brokenWords(text), QStringList());
        }
        if (!preview)
            return;

        // The preview, a dialog of its own over the same scene.
        QString inPreview;
        QStringList previewClipped;
        // The click further down does not return while the modal dialog is open. The checks
        // therefore run from a timer, which still fires inside the dialog's own event loop.
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, this, [&] {
            // Null until the dialog has opened; the next tick looks again.
            auto *dialog = qobject_cast<PdfPreviewDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // qWaitFor handles events while it waits, so a running timer would enter this function
            // a second time.
            poll.stop();
            const bool fits = QTest::qWaitFor([&] { return wholePage(pageView(dialog)); }, 10000);
            inPreview = fits ? QString() : describe(pageView(dialog));
            previewClipped = TestSupport::clippedTexts(dialog);
            // Closing the dialog lets the click return. The results go into locals and are
            // compared after that: a failing check in here would return early and leave the dialog
            // open for good.
            dialog->reject();
        });
        poll.start();
        child<QPushButton>(page, "maximizeButton")->click();
        QCOMPARE(inPreview, QString());
        QCOMPARE(previewClipped, QStringList());
    }

    // Dragging the box's lower right handle on page 11, inwards or past the page: the box
    // follows the pointer, the view keeps its scale, and the stored defaults and the
    // parameters of the run are those of the box drawn.
    void defaultsPageHandleDrag_data()
    {
        QTest::addColumn<QPointF>("by"); // page points
        QTest::newRow("inwards: the text wraps higher") << QPointF(-60, -20);
        // The box starts 1% from the corner, so 40 points go well beyond the page and the box has
        // to stop at its edges.
        QTest::newRow("past the page") << QPointF(40, 40);
    }
    void defaultsPageHandleDrag()
    {
        QFETCH(QPointF, by);
        const auto styled = programLook(QStringLiteral("it"));
        // A box a percent from the lower right corner, its handle dragged past the page.
        writeProfile(
            {{"pdfoptions/pos", 3},
             {"pdfoptions/width", 20},
             {"pdfoptions/heigth", 10},
             {"pdfoptions/borderX", 1},
             {"pdfoptions/borderY", 1},
             {"pdfoptions/stamp", TestSupport::suiteDir() + "/Commons/stamps/default.png"}});
        auto w = shownOn(QSignWizard::PagePdfDefaultSettings);
        QVERIFY(w);
        auto *page = static_cast<QPagePdfDefaultSettings *>(w->currentPage());
        auto *view = child<QGraphicsView>(page, "pdfView");
        QTRY_VERIFY(wholePage(pageView(page)));
        PdfGraphicScene *scene = page->signatureScene();
        GraphicsItemSizer *sizer = scene->signatureItem()->sizer();
        const QRectF before = scene->signatureRect();
        // Kept to show that the drag does not refit the view; a changed scale would move the box
        // away under the pointer.
        const QTransform scale = view->transform();
        // The handles show on the box under the pointer; they are where they were last painted.
        const QPoint inside =
            view->mapFromScene(scene->signatureItem()->sceneBoundingRect().center());
        // Events are sent straight to the viewport and handled before the call returns,
        // independent of the real pointer. A move carries no button of its own, only the state of
        // those held down.
        const auto send = [&](QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, view->viewport()->mapToGlobal(at),
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                              Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &event);
        };
        send(QEvent::MouseMove, inside, Qt::NoButton);
        QTRY_VERIFY(sizer->isVisible());
        // The handles get their rectangles while being painted, so a repaint is forced here;
        // without it they could still be empty.
        view->viewport()->repaint();
        // Handle 4 is the one at the lower right.
        QVERIFY(!sizer->handles()[4].isEmpty());
        const QPointF grip = sizer->mapToScene(sizer->handles()[4].center());
        const QPoint from = view->mapFromScene(grip);
        // The offset is in page points and is added in the scene before mapping, so the drag means
        // the same at any scale of the view.
        const QPoint to = view->mapFromScene(grip + by);
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // Several moves, as in a real drag, so that an error adding up from step to step would
        // show.
        for (int step = 1; step <= 6; ++step)
            send(QEvent::MouseMove, from + (to - from) * step / 6, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);

        QCOMPARE(view->transform(), scale);
        // The box's lower right corner went to the pointer, held on the page (PDF: y is
        // the top edge from below).
        const QPointF end = view->mapToScene(to);
        // The left and top edges stay, and y is turned around for the height. Inwards by 60 and 20
        // the size becomes about 59 by 64.2. Past the page, x stops at 595 and y at 842, giving
        // about 124.95 by 92.62.
        const QRectF drawn(before.x(), before.y(), qMin(end.x(), 595.0) - before.x(),
                           before.y() - (842 - qMin(end.y(), 842.0)));
        const QRectF after = scene->signatureRect();
        // The pointer moves in whole pixels, so one point of slack is given for the corner and two
        // for the size.
        QVERIFY2(qAbs(after.x() - drawn.x()) < 1 && qAbs(after.y() - drawn.y()) < 1
                     && qAbs(after.width() - drawn.width()) < 2
                     && qAbs(after.height() - drawn.height()) < 2,
                 qPrintable(show(before) + " -> " + show(after) + ", drawn " + show(drawn)));
        // Guards against a drag that did nothing. The smaller change is the one past the page,
        // where only the 1% margin of 5.95 points is gained, hence a limit of 4.
        QVERIFY(qAbs(after.width() - before.width()) > 4);

        QSignalSpy emitted(page, &QPagePdfDefaultSettings::setPadesPar);
        QVERIFY(page->validatePage());
        // The expected keys are computed from the box on the page, so this checks that page and
        // storedBox agree, whatever the exact pixels were.
        const VS::Stored stored = VS::storedBox(after, 595, 842);
        QSettings &s = *w->profileSettings;
        QCOMPARE(
            (QList<int>{s.value("pdfoptions/width").toInt(), s.value("pdfoptions/heigth").toInt(),
                        s.value("pdfoptions/pos").toInt(), s.value("pdfoptions/borderX").toInt(),
                        s.value("pdfoptions/borderY").toInt()}),
            (QList<int>{stored.width, stored.heigth, stored.pos, stored.borderX, stored.borderY}));
        // What the engine bridge turns into the box of an A4 page: the drawn box, within
        // the percent the defaults are stored in.
        QCOMPARE(emitted.size(), 1);
        const auto options = emitted.at(0).at(0).value<QSignTypes::PdfOption>();
        const QRectF engine =
            VS::boxFromStored(options.rect.width(), options.rect.height(), options.borderX,
                              options.borderY, options.position, 595, 842);
        // Cutting to whole percentages loses less than 1% per value: 5.95 points of the width and
        // 8.42 of the height, which the limits 6 and 9 just cover.
        QVERIFY2(qAbs(engine.x() - after.x()) < 6 && qAbs(engine.y() - after.y()) < 9
                     && qAbs(engine.width() - after.width()) < 6
                     && qAbs(engine.height() - after.height()) < 9,
                 qPrintable(show(engine) + " for " + show(after)));
    }

    // Page 11 from the stored defaults.
    void defaultsPageSetUp()
    {
        // Two rows where three are expected, the second with a part too many.
        writeProfile({{"pdfoptions/custom", QStringList{"Ufficio::Roma", "a::b::c"}}});
        auto w = loaded({{"sign_pades_subject_format", "$RDN_USER_DEFINED$ $CUSTOM_X"},
                         {"sign_pades_rdn_disabled", "commonName,O"}});
        QSignTypes::PdfOption &defaults = w->defaultPdfOption;
        // Only width and height matter here, as percentages of the page. With the margins 8 and 5
        // and corner 0 they give the box of the "stored top left" row above.
        defaults.rect = QRectF(0, 0, 16, 5);
        defaults.borderX = 8;
        defaults.borderY = 5;
        defaults.position = 0;
        // The third page from the end: the sign goes to the radio button and the 3 to the spin
        // box.
        defaults.page = -3;
        auto *page =
            static_cast<QPagePdfDefaultSettings *>(w->page(QSignWizard::PagePdfDefaultSettings));
        page->initializePage();
        const QRectF box = page->signatureScene()->signatureRect();
        QVERIFY2(near(box, QRectF(47.6, 799.9, 95.2, 42.1)), qPrintable(show(box)));
        QVERIFY(child<QRadioButton>(page, "radioButton_startFromLast")->isChecked());
        QCOMPARE(child<QSpinBox>(page, "signPage")->value(), 3);
        QVERIFY(child<QLineEdit>(page, "imagePath")->isReadOnly());
        // Only the hideable boxes go with the disabled list.
        QVERIFY(child(page, "checkBox_CN")->isHidden());
        // O is in the disabled list as well, yet its box stays; only some of the boxes may be
        // hidden.
        QVERIFY(!child(page, "checkBox_O")->isHidden());
        QVERIFY(!child(page, "scrollArea_rdn")->isHidden());
        // Short lists are read with bounds: missing rows and parts are empty.
        QVERIFY(!child(page, "groupBox_custom")->isHidden());
        QCOMPARE(page->customFieldsList(), (QStringList{"Ufficio::Roma", "a::b", "::"}));

        // 0 has no sign, so it is shown as counted from the first page.
        defaults.page = 0;
        // Without markers in the template, the attribute and custom field groups have nothing to
        // fill and disappear. Entering the page again has to update this.
        w->pdfOption.subjectFormat = "Firma";
        page->initializePage();
        QVERIFY(child<QRadioButton>(page, "radioButton_startFromFirst")->isChecked());
        QCOMPARE(child<QSpinBox>(page, "signPage")->value(), 0);
        for (const char *hidden :
             {"label_rdn", "scrollArea_rdn", "checkBox_date", "groupBox_custom"})
            QVERIFY2(child(page, hidden)->isHidden(), hidden);
    }

    // Page 11 on Next: the keys, the wizard's records and the emitted parameters.
    void defaultsPageStores_data()
    {
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<bool>("fromLast");
        QTest::addColumn<int>("spin");
        QTest::addColumn<QList<int>>("keys"); // width, heigth, pos, borderX, borderY, page
        QTest::newRow("top left, first page")
            << QRectF(50, 792, 100, 50) << false << 2 << QList<int>{16, 5, 0, 8, 5, 2};
        QTest::newRow("bottom right, last page")
            << QRectF(400, 150, 150, 100) << true << 1 << QList<int>{25, 11, 3, 7, 5, -1};
        // The sign is the only record of the counting direction, so 0 from the last page is stored
        // like 0 from the first.
        QTest::newRow("page 0 from the last is 0")
            << QRectF(400, 150, 150, 100) << true << 0 << QList<int>{25, 11, 3, 7, 5, 0};
    }
    void defaultsPageStores()
    {
        QFETCH(QRectF, box);
        QFETCH(bool, fromLast);
        QFETCH(int, spin);
        QFETCH(QList<int>, keys);
        // Stored beforehand to show that Next leaves the attribute list alone when the template
        // does not ask for attributes.
        writeProfile({{"pdfoptions/rdn", QStringList{"C"}}});
        const QString stamp = stampFile("mine.png", Qt::red);
        auto w = loaded({{"sign_pades_subject_format", "Firma $CUSTOM_ID"}});
        w->rootVolumePath = resources.path();
        w->pdfOption.subFilter = 1;
        auto *page =
            static_cast<QPagePdfDefaultSettings *>(w->page(QSignWizard::PagePdfDefaultSettings));
        page->initializePage();
        // Set after initializePage, which places the box from the defaults.
        page->signatureScene()->setSignatureRect(box);
        child<QRadioButton>(page,
                            fromLast ? "radioButton_startFromLast" : "radioButton_startFromFirst")
            ->setChecked(true);
        child<QSpinBox>(page, "signPage")->setValue(spin);
        child<QLineEdit>(page, "imagePath")->setText(stamp);
        child<QLineEdit>(page, "reason")->setText("Approvo");
        child<QLineEdit>(page, "lineEdit_customValue1")->setText("50%");

        QSignalSpy emitted(page, &QPagePdfDefaultSettings::setPadesPar);
        QVERIFY(page->validatePage());
        QVERIFY(page->isCommitPage());
        QSettings &s = *w->profileSettings;
        QCOMPARE(
            (QList<int>{s.value("pdfoptions/width").toInt(), s.value("pdfoptions/heigth").toInt(),
                        s.value("pdfoptions/pos").toInt(), s.value("pdfoptions/borderX").toInt(),
                        s.value("pdfoptions/borderY").toInt(), s.value("pdfoptions/page").toInt()}),
            keys);
        QCOMPARE(s.value("pdfoptions/stamp").toString(), QString("?/mine.png"));
        QCOMPARE(s.value("pdfoptions/reason").toString(), QString("Approvo"));
        // The profile keeps the text as typed. The replacement of % happens only in the emitted
        // format, otherwise it would be repeated on each visit.
        QCOMPARE(s.value("pdfoptions/custom").toStringList(), (QStringList{"::50%", "::", "::"}));
        // No attribute marker: the stored choice stays as it was.
        QCOMPARE(s.value("pdfoptions/rdn").toStringList(), QStringList{"C"});

        QCOMPARE(emitted.size(), 1);
        const auto options = emitted.at(0).at(0).value<QSignTypes::PdfOption>();
        QCOMPARE(options.position, keys[2]);
        // The rectangle carries the two percentages as width and height; its origin stays 0,
        // because corner and margins give the place.
        QCOMPARE(options.rect, QRectF(0, 0, keys[0], keys[1]));
        QCOMPARE(options.borderX, float(keys[3]));
        QCOMPARE(options.borderY, float(keys[4]));
        QCOMPARE(options.page, keys[5]);
        QCOMPARE(options.subFilter, 1);
        QCOMPARE(options.stampSize, QSize(4, 2));
        // An opaque red pixel as alpha, red, green, blue. The order is fixed in the bytes and does
        // not follow the machine's own order of a 32-bit value.
        QCOMPARE(options.stamp.left(4), QByteArray::fromHex("ffff0000"));
        QCOMPARE(options.subjectFormat, QString("Firma 50_PERCENT_"));
        // The wizard's records agree and keep the template.
        QCOMPARE(w->pdfOption.subjectFormat, QString("Firma $CUSTOM_ID"));
        QCOMPARE(w->defaultPdfOption.position, keys[2]);
        QCOMPARE(w->pdfOption.page, keys[5]);

        // Entering again puts the box back within a percent of the page per stored value
        // (the top edge of a bottom corner adds the margin and the height).
        page->initializePage();
        const QRectF back = page->signatureScene()->signatureRect();
        // For the bottom right box the margin is kept as 5% and the height as 11%, together 16% of
        // 842 or 134.72, against the original top of 150. The loss of 15.28 is more than one
        // percent but below two, hence the limit of 16.84.
        QVERIFY2(qAbs(back.x() - box.x()) < 6 && qAbs(back.y() - box.y()) < 2 * 8.42
                     && qAbs(back.width() - box.width()) < 6,
                 qPrintable(show(back)));
    }

    // The attribute keys are stored in their fixed order; hidden boxes count when checked.
    void defaultsPageAttributes()
    {
        auto w = loaded({{"sign_pades_subject_format", "$RDN_USER_DEFINED$"},
                         {"sign_pades_rdn_disabled", "date"},
                         {"sign_pin_page", "2"}});
        auto *page =
            static_cast<QPagePdfDefaultSettings *>(w->page(QSignWizard::PagePdfDefaultSettings));
        page->initializePage();
        // The names are searched for inside one string. This works because none of the other names
        // is part of it: checkBox_C is followed by a blank there, so checkBox_CN does not match.
        for (const char *name :
             {"checkBox_CN", "checkBox_O", "checkBox_OU", "checkBox_T", "checkBox_SerialNumber",
              "checkBox_E", "checkbox_sanEmail", "checkBox_C", "checkBox_date"})
            child<QCheckBox>(page, name)
                ->setChecked(QByteArray("checkBox_C checkBox_date checkBox_O").contains(name));
        // Hiding does not uncheck: date is hidden by the disabled list and still appears in the
        // stored keys.
        QVERIFY(child(page, "checkBox_date")->isHidden());
        QSignalSpy emitted(page, &QPagePdfDefaultSettings::setPadesPar);
        QVERIFY(page->validatePage());
        // With sign_pin_page set to 2 the PIN page comes next, so this Next is not the final step
        // and Back must stay available.
        QVERIFY(!page->isCommitPage());
        QCOMPARE(w->profileSettings->value("pdfoptions/rdn").toStringList(),
                 (QStringList{"O", "C", "date"}));
        QCOMPARE(emitted.at(0).at(0).value<QSignTypes::PdfOption>().subjectFormat,
                 QString("\"$(O)s\" ,\"$(C)s\" ,\"$(date)s\""));
    }

    // A stamp on neither volume is copied below the flash volume and stored with the
    // marker; a copy that fails keeps the chosen stamp and says so.
    void defaultsPageCopiesTheStamp()
    {
        QTemporaryDir flash;
        const QString stamp = stampFile("own.png", Qt::red);
        auto w = loaded({{"options_pdf_datapath", "dati"}});
        // Set after loaded, which clears it. The root volume stays at its non-existent path, so
        // the stamp lies on neither volume and has to be copied.
        w->flashMountPoint = flash.path();
        auto *page =
            static_cast<QPagePdfDefaultSettings *>(w->page(QSignWizard::PagePdfDefaultSettings));
        page->initializePage();
        child<QLineEdit>(page, "imagePath")->setText(stamp);
        QVERIFY(page->validatePage());
        QCOMPARE(w->profileSettings->value("pdfoptions/stamp").toString(),
                 QString("%flash%/dati/own.png"));
        QVERIFY(QFile::exists(flash.filePath("dati/own.png")));

        QFile blocker(flash.filePath("blocked"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The data folder is read from the configuration at each Next, so the second call already
        // uses the blocked path.
        w->configuration->insert("options_pdf_datapath", "blocked/dati");
        // The answer is prepared first, because validatePage does not return while its message is
        // open. The flag tells afterwards whether a message came at all.
        const auto warned = TestSupport::answerNextModal("OK");
        QVERIFY(page->validatePage());
        QVERIFY(*warned);
        QCOMPARE(w->profileSettings->value("pdfoptions/stamp").toString(), stamp);
    }

    // The stamp limits of the browse button, inclusive.
    void defaultsPageStampLimits_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("accepted");
        // 2097152 is 2 * 1024 * 1024 bytes. The following rows each exceed a single limit by one,
        // so a refusal can be traced to that limit.
        QTest::newRow("at the limits") << QSize(1024, 768) << qint64(2097152) << true;
        QTest::newRow("one byte more") << QSize(1024, 768) << qint64(2097153) << false;
        QTest::newRow("one pixel wider") << QSize(1025, 768) << qint64(4000) << false;
        QTest::newRow("one pixel higher") << QSize(1024, 769) << qint64(4000) << false;
    }
    void defaultsPageStampLimits()
    {
        QFETCH(QSize, size);
        QFETCH(qint64, bytes);
        QFETCH(bool, accepted);
        const QString path = resources.filePath("limit.png");
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::gray);
        // Quality 0 asks for the strongest compression, which leaves room to fill the file up to
        // the wanted size.
        QVERIFY(image.save(path, "PNG", 0));
        QFile file(path);
        // Without the size check a larger file would give a negative count below.
        QVERIFY(file.open(QIODevice::Append) && file.size() <= bytes);
        // The zeros follow the end of the PNG data, so the image keeps its width and height while
        // the file grows to the exact byte count.
        file.write(QByteArray(bytes - file.size(), '\0'));
        file.close();
        auto w = loaded({});
        auto *page =
            static_cast<QPagePdfDefaultSettings *>(w->page(QSignWizard::PagePdfDefaultSettings));
        page->initializePage();
        const QString before = child<QLineEdit>(page, "imagePath")->text();
        std::shared_ptr<bool> warned;
        // Prepared only for a refusal; an accepted file opens no message that could be answered.
        if (!accepted)
            warned = TestSupport::answerNextModal("OK");
        QCOMPARE(page->chooseStampFile(path), accepted);
        // A refused file must leave the earlier stamp path in place.
        QCOMPARE(child<QLineEdit>(page, "imagePath")->text(), accepted ? path : before);
        if (!accepted)
            QVERIFY(*warned);
    }
};

// The pages are widgets, so a full QApplication is needed, unlike in the naming tests.
QTEST_MAIN(TestPdfPages)
#include "tst_pdfpages.moc"
