#pragma once

// The time-stamp service list "tsaConf.ini": reading one service and merging the
// installation's defaults into a profile.

#include "qsigntypes.h"

class QSettings;

// Names of the time-stamp service list file and its keys.
extern const QString TSACONF_FILENAME;
extern const QString TSACONF_NAME_KEY;
extern const QString TSACONF_ADDRESS_KEY;
extern const QString TSACONF_USERNAME_KEY;
extern const QString TSACONF_PASSWORD_KEY;
extern const QString TSACONF_PWDTYPE_KEY;
extern const QString TSACONF_OID_KEY;

// One service of the group. A password found in the clear is stored back scrambled
// (the change reaches the disk when the caller's settings are synchronised).
QSignTypes::TimestampRequest readTimestampConfiguration(QSettings &settings, const QString &group);

// Brings the default services into the profile's list; always true.
bool mergeTSAConf(const QString &defaultsFile, const QString &profileFile);
