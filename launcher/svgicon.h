#pragma once

// The dock's button images. Qt's own SVG icon engine parses the file again for every
// size and every size question (the window icon alone asks four sizes), and comes as a
// plugin found by scanning the plugin folders: before the first frame that was a sixth
// of the dock's start-up. Here an SVG file is parsed once and drawn at each size asked,
// with the same renderer, so the pixels are those of Qt's engine.

#include <QIcon>
#include <QString>

// An icon of the image file at `path`: SVG (".svg", ".svgz") through the renderer kept
// for it, any other format as QIcon(path) loads it. A file that cannot be read is a
// null icon, as with QIcon(path).
QIcon imageIcon(const QString &path);
