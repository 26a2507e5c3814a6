#pragma once

// The first call of every bridge: the engine's load_application with the resources folder
// and the program's resource file, its dictionary read as text with lower-cased keys.

#include "pyobject.h"

#include <QHash>
#include <QString>

// The status, 2 when the function is missing or raises; on 0 the configuration holds
// every entry, a later key that differs only in case replacing an earlier one.
int loadEngineConfiguration(const PyEmbed::Object &module, const QString &configurationFilename,
                            const QString &resourcesFilename,
                            QHash<QString, QString> &configuration);
