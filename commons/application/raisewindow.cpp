/*
 * Goes through Qt first, then sends the X11 request directly.
 */
#include "raisewindow.h"

#include <QWidget>

void raiseWindow(QWidget &window)
{
    window.activateWindow();
    window.raise();
    sendNetActiveWindow(window);
}
