#include "profile.h"

#include "folders.h"
#include "tsautils.h"

#include <QFile>
#include <QFileInfo>

QDir getProfilePath(const QString &path)
{
    const QDir profile = expandPath(path);
    const QDir defaults(resourcesDirPath(true).absoluteFilePath(QStringLiteral("default")));
    if (profile.exists()) {
        mergeConf(defaults, profile);
        return profile;
    }
    const QString absolute = profile.absolutePath();
    if (!QDir().mkpath(absolute))
        return QDir::home();
    // The profile keeps stored passwords and PINs: nobody else may read it.
    QFile::setPermissions(absolute, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (defaults.exists())
        copyDirOwnerOnly(defaults, QDir(absolute), false);
    return profile;
}

bool mergeConf(const QDir &defaults, const QDir &profile)
{
    const QFileInfoList entries = defaults.entryInfoList(
        QDir::Files | QDir::Dirs | QDir::Drives | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        if (entry.fileName().compare(TSACONF_FILENAME, Qt::CaseInsensitive) == 0)
            mergeTSAConf(entry.canonicalFilePath(), profile.absoluteFilePath(TSACONF_FILENAME));
    }
    return true;
}
