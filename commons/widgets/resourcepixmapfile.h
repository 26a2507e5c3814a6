#pragma once

// A picture's decoded pixels beside it in the program's resources ("<picture>.pixels"),
// written at build time from what its decoder reads, so that a first frame's pictures are
// copied into place instead of decoded. Uses QtGui only: the build tool compiles it too.
//
// The file, little-endian: the magic "PIXELS01", then width, height, QImage::Format, bytes
// per line, colour count and the number of frames the source holds (32 bits each); the
// colour table; the rows, each padded with zeros to its bytes per line.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace ResourcePixmapFile {

// The companion's bytes for `image`, the first of `frames` of its source; empty, with the
// reason in `refusal`, when the picture carries what the file does not (a colour space,
// texts, a resolution of its own, a device pixel ratio other than 1).
QByteArray encode(const QImage &image, int frames, QString *refusal);

// The picture those bytes hold, and the frame count of its source in `frames`; a null
// image unless they are one whole, consistent companion.
QImage decode(const uchar *data, qsizetype size, int *frames = nullptr);

// Only the frame count those bytes give, without copying the picture; 0 when they are
// no companion.
int frameCount(const uchar *data, qsizetype size);

} // namespace ResourcePixmapFile
