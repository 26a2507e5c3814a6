// The X11 request that brings a window to the front. Kept apart from Qt code because
// Xlib's macros (None, Bool, Status) clash with Qt's names.

#include "raisewindow.h"

#include <QGuiApplication>
#include <QWidget>

#include <mutex>

#include <X11/Xlib.h>

void sendNetActiveWindow(QWidget &window)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *display = x11 ? x11->display() : nullptr;
    if (!display)
        return; // not on X11 (offscreen, Wayland)

    static Atom activeWindow = 0;
    static std::once_flag interned;
    std::call_once(interned, [display]() {
        activeWindow = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    });

    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(window.winId());
    event.xclient.message_type = activeWindow;
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // the request comes from a pager or task bar
    event.xclient.data.l[1] = 0;
    event.xclient.data.l[2] = 0;
    event.xclient.data.l[3] = 0;
    event.xclient.data.l[4] = 0;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}
