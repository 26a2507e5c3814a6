#pragma once

// Where a visible signature's stamp image lives, as the settings store it: "?" stands
// for the root volume and "%flash%" for the signing device's flash volume, so the
// setting stays right when the device is mounted elsewhere. Shared by the signing
// program's PDF pages and the settings program's PDF form.

#include <QString>

// A leading "?" becomes the root volume, a leading "%flash%" (any case) the flash volume
// when known; a "?" further on is part of a name. Values of earlier settings, where the
// root "/" lost its "/" or every "/" became "?", read as the same paths.
QString expandStampPath(QString path, const QString &root, const QString &flash);
// The reverse: a path on the root volume starts with "?", one on the flash volume with
// "%flash%", each followed by the rest of the path from its "/".
QString portableStampPath(QString path, const QString &root, const QString &flash);
// Copies a stamp that lies on neither volume into `dataFolder` (relative to the flash
// volume) and points `path` at the copy. The same bytes already there are reused;
// another file of that name makes the copy take a free name ("name (n).ext"); the copy
// is compared with its source. False when the copy failed: `path` is left as it was.
bool copyStampToDataFolder(QString &path, const QString &dataFolder, const QString &root,
                           const QString &flash);
