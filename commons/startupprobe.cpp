/*
 * When SUITE_STARTUP_PROBE is set, an application-wide event filter waits for the first paint
 * event of a top-level widget and prints the monotonic time and the resident memory to stderr. It
 * then removes itself, so one line is printed, and with the value "quit" it ends the program too.
 */
#include "startupprobe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace {

long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    while (!status.atEnd()) {
        const QByteArray line = status.readLine();
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

class StartupProbe : public QObject
{
public:
    StartupProbe(QCoreApplication &app, bool quit) : QObject(&app), quit(quit) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow()) {
            // The filter runs before the widget gets the event, so this is the time just before
            // the window paints.
            timespec now;
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::fprintf(stderr, "startup-probe: first-paint-ns %lld rss-kb %ld\n",
                         static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                         residentKilobytes());
            qApp->removeEventFilter(this);
            if (quit)
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    bool quit;
};

} // namespace

void installStartupProbe(QCoreApplication &app)
{
    if (!qEnvironmentVariableIsSet("SUITE_STARTUP_PROBE"))
        return;
    app.installEventFilter(
        new StartupProbe(app, qEnvironmentVariable("SUITE_STARTUP_PROBE") == QLatin1String("quit")));
}
