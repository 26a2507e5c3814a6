// A batch of 1000 files through the verification window's chain of engine calls, with an
// engine that answers at once: the time a file costs outside the engine, and the longest
// time the window's event loop went without turning.

#include "inputfile.h"
#include "verifythread.h"
#include "verifywindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QResource>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    const int files = 1000;
    QTemporaryDir folder;
    const QString timeFile = folder.filePath(QStringLiteral("engine-time"));
    qputenv("PYTHONPATH", FAST_ENGINE);
    qputenv("BENCH_ENGINE_TIME", QFile::encodeName(timeFile));
    QApplication app(argc, argv);
    QResource::registerResource(QStringLiteral(VERIFY_RCC));

    QStringList paths;
    for (int i = 0; i < files; ++i) {
        paths << folder.filePath(
            QStringLiteral("documento-%1.p7m").arg(i, 4, 10, QLatin1Char('0')));
        QFile(paths.last()).open(QIODevice::WriteOnly);
    }

    // The longest gap between two turns of the event loop, past the timer's own 1 ms.
    qint64 longestStall = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&]() {
        longestStall = std::max(longestStall, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });

    auto *window = new VerifyWindow();
    window->setInputFiles(paths);
    QElapsedTimer run;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&]() {
        if (window->findChild<QLabel *>(QStringLiteral("statusLabel"))->text()
            == QLatin1String("Operazione completata")) {
            watch.stop();
            const qint64 total = run.nsecsElapsed();
            ticker.stop();
            QObject::connect(window->property("workerThread").value<VerifyThread *>(),
                             &VerifyThread::handlesClosed, &app, [&, total]() {
                                 QFile time(timeFile);
                                 time.open(QIODevice::ReadOnly);
                                 const double engine = time.readAll().trimmed().toDouble() * 1e9;
                                 std::printf("verify batch: %d files in %.1f ms, engine %.1f ms\n",
                                             files, total / 1e6, engine / 1e6);
                                 std::printf("time per file outside the engine: %.3f ms\n",
                                             (total - engine) / files / 1e6);
                                 std::printf("longest event-loop stall: %.1f ms\n",
                                             std::max<qint64>(0, longestStall - 1000000) / 1e6);
                                 QTimer::singleShot(0, &app, &QCoreApplication::quit);
                             });
            window->close();
        }
    });
    run.start();
    sinceTick.start();
    ticker.start();
    watch.start(5);
    window->show();
    const int code = app.exec();
    delete window;
    VerifyThread::release();
    return code;
}
