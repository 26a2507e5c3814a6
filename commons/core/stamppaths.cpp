#include "stamppaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QByteArray digest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return hash.addData(&file) ? hash.result() : QByteArray();
}

} // namespace

QString expandStampPath(QString path, const QString &root, const QString &flash)
{
    path.replace(QLatin1Char('?'), root);
    if (!flash.isEmpty())
        path.replace(QLatin1String("%flash%"), flash, Qt::CaseInsensitive);
    return path;
}

QString portableStampPath(QString path, const QString &root, const QString &flash)
{
    if (!root.isEmpty() && path.contains(root))
        path.replace(root, QStringLiteral("?"));
    else if (!flash.isEmpty() && path.contains(flash, Qt::CaseInsensitive))
        path.replace(flash, QStringLiteral("%flash%"), Qt::CaseInsensitive);
    return path;
}

bool copyStampToDataFolder(QString &path, const QString &dataFolder, const QString &root,
                           const QString &flash)
{
    if (path.trimmed().isEmpty() || dataFolder.isEmpty() || flash.isEmpty()
        || (!root.isEmpty() && path.contains(root)) || path.contains(flash, Qt::CaseInsensitive))
        return true;
    const QDir folder(QDir(flash).absoluteFilePath(dataFolder));
    if (!QDir().mkpath(folder.path()))
        return false;
    const QFileInfo source(path);
    const QByteArray sourceDigest = digest(path);
    if (sourceDigest.isEmpty())
        return false;
    QString target = folder.filePath(source.fileName());
    // The same stamp already there is reused; another image of that name is never taken
    // for it.
    for (int n = 1; QFileInfo::exists(target); ++n) {
        if (digest(target) == sourceDigest) {
            path = target;
            return true;
        }
        const QString suffix =
            source.suffix().isEmpty() ? QString() : QLatin1Char('.') + source.suffix();
        target = folder.filePath(
            QStringLiteral("%1 (%2)%3").arg(source.completeBaseName()).arg(n).arg(suffix));
    }
    if (!QFile::copy(path, target))
        return false;
    if (digest(target) != sourceDigest) {
        QFile::remove(target);
        return false;
    }
    path = target;
    return true;
}
