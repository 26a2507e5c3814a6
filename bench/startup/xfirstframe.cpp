/*
 * Times the first drawing in any new top-level window of an X display, using the DAMAGE extension.
 * open() connects and subscribes to window events on the root, arm() discards what the last run
 * left, and wait() puts a damage watch on each window created and returns at the first damage
 * event. They share the connection in x, so arm() and wait() need an open() that returned true.
 */
#include "xfirstframe.h"

#include <QProcess>

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>

#include <ctime>
#include <vector>

namespace {

// A window may be gone, or be input-only, by the time it is watched: not a failure.
int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

long long nowNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

} // namespace

struct XFirstFrame::Connection {
    Display *display = nullptr;
    int damageEvent = 0;
    std::vector<Damage> damages;
};

void XFirstFrame::close()
{
    if (!x)
        return;
    arm();
    XCloseDisplay(x->display);
    delete x;
    x = nullptr;
}

bool XFirstFrame::open(const QString &display)
{
    Display *connection = XOpenDisplay(display.toLocal8Bit().constData());
    if (!connection)
        return false;
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(connection, &damageEvent, &damageError)) {
        XCloseDisplay(connection);
        return false;
    }
    // Process-wide in Xlib: it replaces the default handler, which would end the program on an
    // error such as watching a vanished window.
    XSetErrorHandler(ignoreErrors);
    x = new Connection{connection, damageEvent, {}};
    // Top-level windows are the root's children: their mapping is reported here.
    XSelectInput(connection, DefaultRootWindow(connection), SubstructureNotifyMask);
    XSync(connection, False);
    return true;
}

void XFirstFrame::arm()
{
    for (Damage damage : x->damages)
        XDamageDestroy(x->display, damage);
    x->damages.clear();
    XSync(x->display, False);
    // XSync has brought in the events of the last run; left queued, one of its damage events would
    // end the next wait() at once.
    while (XPending(x->display)) {
        XEvent event;
        XNextEvent(x->display, &event);
    }
}

long long XFirstFrame::wait(int timeoutMs)
{
    const long long deadline = nowNs() + timeoutMs * 1000000LL;
    for (;;) {
        while (XPending(x->display)) {
            XEvent event;
            XNextEvent(x->display, &event);
            if (event.type == CreateNotify) {
                // Watched from its creation, before anything can be drawn in it.
                x->damages.push_back(
                    XDamageCreate(x->display, event.xcreatewindow.window, XDamageReportNonEmpty));
            } else if (event.type == x->damageEvent + XDamageNotify) {
                return nowNs();
            }
        }
        // Rounds down: with 999999 ns left this is 0, so less than one millisecond counts as timed
        // out.
        const long long left = (deadline - nowNs()) / 1000000LL;
        if (left <= 0)
            return -1;
        pollfd wanted{ConnectionNumber(x->display), POLLIN, 0};
        poll(&wanted, 1, int(left));
    }
}

QString startBenchmarkXServer(QProcess &server)
{
    server.setProcessChannelMode(QProcess::SeparateChannels);
    server.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp")});
    if (!server.waitForStarted(5000))
        return QString();
    QByteArray number;
    // The number can arrive in pieces, so reading goes on to the newline; a 99 then gives ":99".
    while (!number.contains('\n') && server.waitForReadyRead(10000))
        number += server.readAllStandardOutput();
    number = number.trimmed();
    return number.isEmpty() ? QString() : QStringLiteral(":") + QString::fromLatin1(number);
}
