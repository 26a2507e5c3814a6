#pragma once

// A picture from the program's compiled resources, read by its own format's decoder.
// QPixmap(path) and QIcon(path) ask every image plugin whether it reads the format before using the
// built-in PNG decoder, which loads them all (the SVG one with its library): at start-up
// that is most of the cost of the first picture.

#include <QIcon>
#include <QPixmap>
#include <QString>

// The picture at `path` (its suffix names the format), cached as QPixmap(path) caches
// it; a null pixmap when it cannot be read.
QPixmap resourcePixmap(const QString &path);

// An icon of that picture, for the same reason, with every size the file holds (.ico).
QIcon resourceIcon(const QString &path);
