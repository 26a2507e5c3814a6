#pragma once

// The user's profile folder: made from the installation's defaults the first time,
// brought up to date with them (the time-stamp service list) every time after. The
// engine's configuration names it; the programs open it through Bootstrap::profileFolder,
// which also tells the user when it cannot be made.

#include <QDir>
#include <QHash>
#include <QString>
#include <QVariantMap>

// The configuration key that names the profile folder, and the folder it names when
// the configuration has no such key. Keys are matched as the program holds them.
extern const QString ProfileKey;
extern const QString ProfileDefault;

QString profileSetting(const QHash<QString, QString> &configuration);
QString profileSetting(const QVariantMap &configuration);

// The installation's defaults: "default" in the shared resources folder.
QDir profileDefaults();

struct ProfileFolder {
    // The folder to use: the profile, or the home folder when the profile cannot be made.
    QDir folder;
    // The profile folder asked for, expanded and absolute.
    QString wanted;
    bool made = true;
};

// Expands the setting; an existing folder gets the defaults' time-stamp list merged, a
// missing one is made (owner-only) and filled from the defaults. When it cannot be made
// nothing is copied anywhere and the home folder stands in.
ProfileFolder openProfile(const QString &setting, const QDir &defaults = profileDefaults());
QDir getProfilePath(const QString &path);
bool mergeConf(const QDir &defaults, const QDir &profile);
