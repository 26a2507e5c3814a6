#pragma once

// Files that hold a credential (the profile's "default.conf" with its proxy password and
// tokens, "rmConf.ini", the time-stamp services' "tsaConf.ini") are the owner's alone.

#include <QString>

// Call before the file is written through QSettings or QSaveFile, which keep the mode of
// the file they replace: a missing file is created empty with mode 0600 when its folder
// exists, an existing one (older versions wrote 0644) is set to 0600. A link is left as
// it is.
void keepOwnerOnly(const QString &path);
