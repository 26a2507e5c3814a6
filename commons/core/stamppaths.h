#pragma once

// Where a visible signature's stamp image lives, as the settings store it: "?" stands
// for the root volume and "%flash%" for the signing device's flash volume, so the
// setting stays right when the device is mounted elsewhere. Shared by the signing
// program's PDF pages and the settings program's PDF form.

#include <QString>

// "?" becomes the root volume; "%flash%" (any case) the flash volume when known.
QString expandStampPath(QString path, const QString &root, const QString &flash);
// The reverse: the root volume becomes "?", else the flash volume "%flash%".
QString portableStampPath(QString path, const QString &root, const QString &flash);
// Copies a stamp that lies on neither volume into `dataFolder` (relative to the flash
// volume) and points `path` at the copy. The same bytes already there are reused;
// another file of that name makes the copy take a free name ("name (n).ext"); the copy
// is compared with its source. False when the copy failed: `path` is left as it was.
bool copyStampToDataFolder(QString &path, const QString &dataFolder, const QString &root,
                           const QString &flash);
