// A window with a label under the start-up probe, as the benchmarks see a program: with a
// number on its command line it quits that many milliseconds after its first paint, as a
// program with nothing to do does; without, it runs until the probe or a signal ends it.

#include "bootstrap.h"
#include "firstframe.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char *argv[])
{
    Bootstrap bootstrap(QStringLiteral("startupprobewindow"), Bootstrap::NoOption);
    QApplication app(argc, argv);
    bootstrap.start(app);
    bool timed = false;
    const int quitAfterMs = QApplication::arguments().value(1).toInt(&timed);
    QLabel label(QStringLiteral("Trellin"));
    label.show();
    if (timed)
        afterFirstFrame(label, [quitAfterMs]() {
            QTimer::singleShot(quitAfterMs, qApp, &QCoreApplication::quit);
        });
    return bootstrap.exec();
}
