#pragma once

// The application's style as it is, but for the two pictures Fusion reads from files
// while a window is built and first painted: the tool bar's extension arrow and the group
// box frame. Read as QIcon(path) and QPixmap(path), each asks every image plugin about
// PNG first, which loads them all (the SVG one with its library) before the first frame.
// Here the frame is read ahead by the PNG decoder alone (preloadStylePixmap) and the
// arrow only once it is drawn.

class QApplication;

void usePluginFreeStyle(QApplication &app);
