#pragma once

// A picture from the program's compiled resources, read by its own format's decoder.
// QPixmap(path) and QIcon(path) ask every image plugin whether it reads the format before using the
// built-in PNG decoder, which loads them all (the SVG one with its library): at start-up
// that is most of the cost of the first picture.

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The picture at `path` (its suffix names the format), cached as QPixmap(path) caches
// it; a null pixmap when it cannot be read.
QPixmap resourcePixmap(const QString &path);

// An icon of that picture, for the same reason.
QIcon resourceIcon(const QString &path);

// An icon with one picture per size, in the order given (each read as above); pictures
// that cannot be read are left out. A window icon kept as an .ico file would load the
// ICO plugin with the image plugins' list before the first frame.
QIcon resourceIconOfSizes(const QStringList &paths);
