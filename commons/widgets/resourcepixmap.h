#pragma once

// A picture from the program's compiled resources, read by its own format's decoder.
// QPixmap(path) and QIcon(path) ask every image plugin whether it reads the format before using the
// built-in PNG decoder, which loads them all (the SVG one with its library): at start-up
// that is most of the cost of the first picture.

#include <QIcon>
#include <QPixmap>
#include <QString>

class QLabel;
class QMovie;
class QWidget;

// The picture at `path` (its suffix names the format), cached as QPixmap(path) caches
// it; a null pixmap when it cannot be read.
QPixmap resourcePixmap(const QString &path);

// An icon of that picture, for the same reason, with every size the file holds (.ico).
QIcon resourceIcon(const QString &path);

// Shows `movie` on `label` from `window`'s first frame on (call it before that frame).
// Until then the label shows the movie's first picture as a still, read as resourcePixmap
// reads it: the decoder of an animation's format is a plugin, looked for and loaded when
// the movie starts. Nothing starts if the label shows something else by then.
void startMovieAfterFirstFrame(QWidget &window, QLabel &label, QMovie &movie);

// Qt's styles read some pictures of Qt's own resources with QPixmap(path) (Fusion's group
// box frame), which asks every image plugin first. Read here while no plugin can be
// found, by the format's decoder alone, the picture is in QPixmap's cache under the key
// the style's QPixmap(path) looks for. Call it before anything reads an image.
void preloadStylePixmap(const QString &path);
