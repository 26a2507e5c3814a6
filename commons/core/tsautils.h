#pragma once

// The time-stamp service list "tsaConf.ini": reading one service and merging the
// installation's defaults into a profile.

#include "qsigntypes.h"

class QSettings;

// One service of the group. A password found in the clear is stored back scrambled
// (the change reaches the disk when the caller's settings are synchronised).
QSignTypes::TimestampRequest readTimestampConfiguration(QSettings &settings, const QString &group);

// Brings the default services into the profile's list; always true.
bool mergeTSAConf(const QString &defaultsFile, const QString &profileFile);
