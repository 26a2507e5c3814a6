#include "startupprobe.h"

#include "screenshotprobe.h"
#include "shutdown.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long monotonicNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long residentKilobytes()
{
    // Files of /proc report no size: read them whole, never up to atEnd().
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

constexpr int settleMs = 1500;

class StartupProbe : public QObject {
public:
    StartupProbe(QCoreApplication &app, const QString &mode)
        : QObject(&app),
          quit(mode == QLatin1String("quit")),
          exitAtPaint(mode == QLatin1String("exit-at-paint")),
          stopAtPaint(mode == QLatin1String("stop-at-paint"))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow()) {
            std::fprintf(stderr, "startup-probe: first-paint-ns %lld\n", monotonicNs());
            qApp->removeEventFilter(this);
            // For counting instructions to the first frame: end once it is painted.
            if (exitAtPaint) {
                QTimer::singleShot(0, qApp, []() {
                    std::fflush(stderr);
                    std::_Exit(0);
                });
                return false;
            }
            // For pictures of the first frame itself (scripts/first-frames): the process
            // stops with that frame on the server, before any work queued after it.
            if (stopAtPaint) {
                QTimer::singleShot(0, qApp, []() {
                    std::fflush(stderr);
                    syncWithDisplay();
                    std::raise(SIGSTOP);
                });
                return false;
            }
            // Read once the frame has gone out, so the read does not delay it.
            QTimer::singleShot(0, qApp, []() {
                std::fprintf(stderr, "startup-probe: first-paint-rss-kb %ld\n",
                             residentKilobytes());
            });
            // Memory is read once the start-up's engine work has settled.
            QTimer::singleShot(settleMs, this, [this]() {
                settled = true;
                std::fprintf(stderr, "startup-probe: settled-rss-kb %ld\n", residentKilobytes());
                // As a termination signal quits: a box or dialog before the event loop
                // ends too.
                if (quit)
                    Shutdown::requestQuit();
            });
            // A program that ends before settling (the updater with nothing to do) still
            // tells its memory, read as its event loop ends, under its own name.
            connect(qApp, &QCoreApplication::aboutToQuit, this, [this]() {
                if (!settled)
                    std::fprintf(stderr, "startup-probe: exit-rss-kb %ld\n", residentKilobytes());
                settled = true;
            });
        }
        return false;
    }

private:
    bool quit;
    bool exitAtPaint;
    bool stopAtPaint;
    bool settled = false;
};

class PaintMark : public QObject {
public:
    PaintMark(QWidget *widget, const char *name) : QObject(widget), name(name) { }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !reported) {
            reported = true;
            std::fprintf(stderr, "startup-probe: %s-ns %lld\n", name, monotonicNs());
            deleteLater();
        }
        return false;
    }

private:
    const char *name;
    bool reported = false;
};

// Qt activates a window from its own event queue some time after the X server gave it
// the focus; the mark is set here, when Qt has.
class ActivationMark : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool activate = event->type() == QEvent::WindowActivate;
        if ((activate || event->type() == QEvent::WindowDeactivate) && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow())
            markActivation(*static_cast<QWidget *>(watched), activate);
        return false;
    }
};

} // namespace

void installStartupProbe(QCoreApplication &app)
{
    // The pictures of the windows ride on the same start-up call.
    installScreenshotProbe();
    if (!qEnvironmentVariableIsSet("SUITE_STARTUP_PROBE"))
        return;
    app.installEventFilter(new StartupProbe(app, qEnvironmentVariable("SUITE_STARTUP_PROBE")));
    app.installEventFilter(new ActivationMark(&app));
}

void reportNextPaint(QWidget *widget, const char *name)
{
    if (!widget || !qEnvironmentVariableIsSet("SUITE_STARTUP_PROBE"))
        return;
    widget->installEventFilter(new PaintMark(widget, name));
}
