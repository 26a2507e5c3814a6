#pragma once

// The time-stamp service list "tsaConf.ini": reading one service and merging the
// installation's defaults into a profile.

#include "qsigntypes.h"

class QSettings;

// Brings the default services into the profile's list; always true.
bool mergeTSAConf(const QString &defaultsFile, const QString &profileFile);
