/*
 * Finds the profile folder from the configuration and gets it ready for use. An existing folder
 * only has its time-stamp list merged; a missing one is created, closed to others and then filled
 * from the defaults. If creation fails, the home folder is returned with made set to false.
 */
#include "profile.h"

#include "folders.h"
#include "tsautils.h"

#include <QFile>
#include <QFileInfo>

const QString ProfileKey = QStringLiteral("profile_path");
const QString ProfileDefault = QStringLiteral("$RESOURCEDIR/profile");

QString profileSetting(const QHash<QString, QString> &configuration)
{
    return configuration.value(ProfileKey, ProfileDefault);
}

QString profileSetting(const QVariantMap &configuration)
{
    return configuration.value(ProfileKey, ProfileDefault).toString();
}

QDir profileDefaults()
{
    return QDir(resourcesDirPath(true).absoluteFilePath(QStringLiteral("default")));
}

ProfileFolder openProfile(const QString &setting, const QDir &defaults)
{
    ProfileFolder result;
    const QDir profile = expandPath(setting);
    result.folder = profile;
    result.wanted = profile.absolutePath();
    if (profile.exists()) {
        mergeConf(defaults, profile);
        return result;
    }
    if (!QDir().mkpath(result.wanted)) {
        result.folder = QDir::home();
        result.made = false;
        return result;
    }
    // The profile keeps stored passwords and PINs: nobody else may read it.
    QFile::setPermissions(result.wanted, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (defaults.exists())
        copyDirOwnerOnly(defaults, QDir(result.wanted), false);
    return result;
}

QDir getProfilePath(const QString &path)
{
    // Drops the made flag: a caller that must tell the profile from the home folder needs
    // openProfile().
    return openProfile(path).folder;
}

bool mergeConf(const QDir &defaults, const QDir &profile)
{
    const QFileInfoList entries = defaults.entryInfoList(
        QDir::Files | QDir::Dirs | QDir::Drives | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        // The name matches in any case, but the target always gets the constant's spelling.
        if (entry.fileName().compare(TSACONF_FILENAME, Qt::CaseInsensitive) == 0)
            mergeTSAConf(entry.canonicalFilePath(), profile.absoluteFilePath(TSACONF_FILENAME));
    }
    return true;
}
