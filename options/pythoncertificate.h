#pragma once

// One entry of the engine's certificate store: its engine handle, name, identifier and
// tags ("other_people", "trusted", "chain", "tsa", "read_only").

#include "pyobject.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

struct PythonCertificate {
    PyEmbed::Object handle;
    QString name;
    QString id;
    QStringList tags;
};

Q_DECLARE_METATYPE(PythonCertificate)
