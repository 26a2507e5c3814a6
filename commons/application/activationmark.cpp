// The X property that tells a driver outside the program which window Qt has made
// active. Kept apart from Qt code because Xlib's macros clash with Qt's names.

#include "startupprobe.h"

#include <QGuiApplication>
#include <QWidget>

#include <mutex>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

void markActivation(QWidget &window, bool active)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *display = x11 ? x11->display() : nullptr;
    // A window without a native one yet has nothing to mark; one is never made for it.
    const WId id = window.internalWinId();
    if (!display || !id)
        return;

    static Atom mark = 0;
    static std::once_flag interned;
    std::call_once(interned, [display]() { mark = XInternAtom(display, "_SUITE_ACTIVE", False); });

    const long value = active ? 1 : 0;
    XChangeProperty(display, static_cast<Window>(id), mark, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&value), 1);
    XFlush(display);
}

void syncWithDisplay()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (Display *display = x11 ? x11->display() : nullptr)
        XSync(display, False);
}
