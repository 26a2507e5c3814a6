#pragma once

// Bringing a window to the front.

class QWidget;

// Activates and raises the window, and asks the X11 window manager to do the same.
void raiseWindow(QWidget &window);
// The "_NET_ACTIVE_WINDOW" request alone; does nothing off X11.
void sendNetActiveWindow(QWidget &window);
