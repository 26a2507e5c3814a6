#pragma once

// The user's profile folder: made from the installation's defaults the first time,
// brought up to date with them (the time-stamp service list) every time after.

#include <QDir>
#include <QString>

QDir getProfilePath(const QString &path);
bool mergeConf(const QDir &defaults, const QDir &profile);
