// Opens a 100-page PDF in the page scene shown in a view, shows page 1, then steps through
// 20 pages. For each page it prints the time from the request to the page shown, beside
// the time Inkrill.exe itself takes for the same page (process start to its last byte),
// and the longest stall of the event loop while the scene worked. The scene's request
// starts the tool itself (with its memory and time bounds) and reads it through the event
// loop, so its whole time is mostly the tool's; what the scene adds is its own share, from
// the driver's hand-over of the page to the page shown, which is held against the tool's
// time (target under 0.1 of it). Prints; asserts nothing.
//
//   bench_pdfscene [FILE.pdf]   a 100-page document is written first when not given

#include "pdfgraphicscene.h"
#include "testpdf.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Watches the event loop: the longest gap between two turns of a zero-interval timer.
class StallMeter : public QObject {
public:
    StallMeter()
    {
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
    }
    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    double longestMs()
    {
        m_timer.stop();
        return m_longest / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

double toolMs(const QString &file, int page)
{
    QProcess tool;
    QElapsedTimer clock;
    clock.start();
    tool.start(QDir(QCoreApplication::applicationDirPath()).filePath(DEFAULT_TOOL),
               {QStringLiteral("-r 72 "), file, QString::number(page)});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return -1;
    tool.readAllStandardOutput();
    return clock.nsecsElapsed() / 1e6;
}

bool waitFor(QObject *sender, const char *signal, int timeoutMs = 60000)
{
    QEventLoop loop;
    QObject::connect(sender, signal, &loop, SLOT(quit()));
    QTimer::singleShot(timeoutMs, &loop, [&loop] { loop.exit(1); });
    return loop.exec() == 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.warning=false"));
    QTemporaryDir dir;
    QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (file.isEmpty()) {
        file = dir.filePath(QStringLiteral("hundred.pdf"));
        if (!TestPdf::writeA4(file, 100)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }

    PdfGraphicScene scene;
    scene.m_placingEnabled = true;
    QGraphicsView view(&scene);
    view.resize(700, 900);
    view.show();
    StallMeter stall;

    std::vector<double> sceneTimes, toolTimes, stalls, ownShares;
    std::printf("%-6s %12s %14s %8s %14s\n", "page", "scene (ms)", "Inkrill (ms)", "ratio",
                "stall (ms)");
    QElapsedTimer clock;
    qint64 arrived = 0; // when the driver handed the page over
    QObject::connect(scene.rasterizer(), &Inkrill::pageDataRead, &scene,
                     [&] { arrived = clock.nsecsElapsed(); });
    stall.start();
    clock.start();
    scene.loadFile(file);
    if (!waitFor(&scene, SIGNAL(fileLoaded(bool))) || !scene.currentPageItem()) {
        std::fprintf(stderr, "the document did not open\n");
        return 1;
    }
    QCoreApplication::processEvents(); // the view paints the page
    double sceneMs = clock.nsecsElapsed() / 1e6;
    double stallMs = stall.longestMs();
    double tool = toolMs(file, 1);
    std::printf("%-6d %12.1f %14.1f %8.2f %14.1f   (page count and page 1)\n", 1, sceneMs, tool,
                sceneMs / tool, stallMs);
    scene.placeSignature(QPointF(300, 400));

    for (int page = 2; page <= 21; ++page) {
        const int number = page * 4 - 6; // spread over the document
        stall.start();
        clock.start();
        scene.setCurrentPage(number);
        if (!waitFor(&scene, SIGNAL(pageLoaded(int))) || scene.currentPage() != number) {
            std::fprintf(stderr, "page %d was not shown\n", number);
            return 1;
        }
        QCoreApplication::processEvents();
        sceneMs = clock.nsecsElapsed() / 1e6;
        stallMs = stall.longestMs();
        tool = toolMs(file, number);
        sceneTimes.push_back(sceneMs);
        ownShares.push_back(sceneMs - arrived / 1e6);
        toolTimes.push_back(tool);
        stalls.push_back(stallMs);
        std::printf("%-6d %12.1f %14.1f %8.2f %14.1f   (driver %.1f)\n", number, sceneMs, tool,
                    sceneMs / tool, stallMs, arrived / 1e6);
    }
    std::vector<double> ratios, ownRatios;
    for (size_t i = 0; i < sceneTimes.size(); ++i) {
        ratios.push_back(sceneTimes[i] / toolTimes[i]);
        ownRatios.push_back(ownShares[i] / toolTimes[i]);
    }
    const auto [low, high] = std::minmax_element(ownRatios.begin(), ownRatios.end());
    std::printf("median of 20 pages: scene %.1f ms, Inkrill %.1f ms, ratio %.2f (the tool's run "
                "included); the scene's own share %.1f ms, %.3f of the tool's time (%.3f-%.3f; "
                "target < 0.1); longest stall %.1f ms (target <= 50)\n",
                median(sceneTimes), median(toolTimes), median(ratios), median(ownShares),
                median(ownRatios), *low, *high, *std::max_element(stalls.begin(), stalls.end()));
    return 0;
}
