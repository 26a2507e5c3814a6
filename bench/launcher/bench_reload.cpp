// The dock's rebuild from a links folder of 10, 100 and 1000 links (reading the link
// files, building the buttons of the first screen, laying out the dock and painting it;
// the buttons beyond the screen follow in later turns of the event loop), offscreen.
// Prints the median of five rebuilds and its ratio to the 10-link one; asserts nothing.

#include "mainwindow.h"

#include "processes.h"
#include "qsigntypes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QResource>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler(qDebugBlackHole);
    QResource::registerResource(QStringLiteral(SUITE_COMMONS "/rcc/Trellin.rcc"));
    QTemporaryDir work;
    MainWindow window;
    window.show();
    for (int count : {10, 100, 1000}) {
        const QString folder = work.filePath(QStringLiteral("links-%1").arg(count));
        QDir().mkpath(folder);
        for (int i = 0; i < count; ++i) {
            QSettings link(
                QStringLiteral("%1/button%2.link").arg(folder).arg(i, 4, 10, QLatin1Char('0')),
                QSettings::IniFormat);
            link.setValue(QStringLiteral("button/title"), QStringLiteral("Pulsante %1").arg(i));
            link.setValue(QStringLiteral("button/tooltip"),
                          QStringLiteral("Avvia il programma %1").arg(i));
            link.setValue(QStringLiteral("button/icon"), QStringLiteral(":/trellin/sign.svg"));
            link.setValue(QStringLiteral("button/wpath"), QStringLiteral("%respath%"));
            link.setValue(QStringLiteral("click/type"), QStringLiteral("OPENFILE"));
            link.setValue(QStringLiteral("click/path"), QStringLiteral("%exepath%/sign.exe"));
            link.setValue(QStringLiteral("drop/type"), QStringLiteral("RUN"));
            link.setValue(QStringLiteral("drop/path"), QStringLiteral("%exepath%/sign.exe"));
        }
    }
    double ten = 0;
    for (int count : {10, 100, 1000}) {
        std::vector<double> ms;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer clock;
            clock.start();
            window.init(work.filePath(QStringLiteral("links-%1").arg(count)));
            QApplication::processEvents(); // the layout and the first paint of the new dock
            ms.push_back(clock.nsecsElapsed() / 1e6);
        }
        std::sort(ms.begin(), ms.end());
        if (count == 10)
            ten = ms[2];
        std::printf("reload of %4d links  %8.1f ms (median of 5), %.2fx the 10-link reload\n",
                    count, ms[2], ten > 0 ? ms[2] / ten : 0);
    }
    return 0;
}
