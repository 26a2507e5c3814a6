#pragma once

// The volumes of the signing device the suite may run from.

#include <QString>

// The top folder of the volume that holds the shared resources folder.
QString rootVolume();

// Fills the mount folders of the device's flash and CD-ROM partitions, or empty strings.
void DetectDeviceMountPoints(QString &flash, QString &cdrom);
void DetectDeviceMountPoints(QString &flash, QString &cdrom, const QString &programFolder,
                             const QString &searchBase);
