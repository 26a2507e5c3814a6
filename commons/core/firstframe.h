#pragma once

// Work that can wait until a window's first frame is out (it needs only the window's
// paint events, so the engine layer can use it too): starting an engine thread whose
// interpreter would compete with the window for the processor, or a listener nothing
// needs before the user sees the window.

#include <functional>

class QObject;

// Runs `work` once on the GUI thread right after `window` first paints; if the window
// paints nothing within `fallbackMs` of the event loop's next turn (hidden, or minimized
// under a window manager), then.
void afterFirstFrame(QObject &window, std::function<void()> work, int fallbackMs = 1000);
