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

const QString flashMarker = QStringLiteral("%flash%");

// The volume's path as the marker stands for it: without a trailing "/", so the root
// volume "/" is the empty text and the marker is always followed by "/".
QString volumeStem(const QString &volume)
{
    QString stem = volume;
    while (stem.endsWith(QLatin1Char('/')))
        stem.chop(1);
    return stem;
}

// Whether the path lies on the volume: the volume itself or below it, folder by folder.
bool onVolume(const QString &path, const QString &volume, Qt::CaseSensitivity cs)
{
    // No path is on no volume: an empty stamp must stay empty, not become the root.
    if (volume.isEmpty() || path.isEmpty())
        return false;
    const QString stem = volumeStem(volume);
    return path.compare(stem, cs) == 0 || path.startsWith(stem + QLatin1Char('/'), cs);
}

} // namespace

QString expandStampPath(QString path, const QString &root, const QString &flash)
{
    if (path.startsWith(QLatin1Char('?'))) {
        QString rest = path.mid(1);
        // Earlier settings wrote every "/" as "?" under the root volume "/", or dropped
        // the root's "/" before the rest: both still read as a path below the root.
        if (!rest.isEmpty() && !rest.startsWith(QLatin1Char('/'))) {
            if (!rest.contains(QLatin1Char('/')))
                rest.replace(QLatin1Char('?'), QLatin1Char('/'));
            rest.prepend(QLatin1Char('/'));
        }
        const QString stem = volumeStem(root);
        return rest.isEmpty() ? (stem.isEmpty() ? QStringLiteral("/") : stem) : stem + rest;
    }
    if (!flash.isEmpty() && path.startsWith(flashMarker, Qt::CaseInsensitive))
        return volumeStem(flash) + path.mid(flashMarker.size());
    return path;
}

QString portableStampPath(QString path, const QString &root, const QString &flash)
{
    // Only the leading volume is a marker: a "?" or a volume's name further on is part
    // of a folder's name.
    if (onVolume(path, root, Qt::CaseSensitive))
        return QLatin1Char('?') + path.mid(volumeStem(root).size());
    if (onVolume(path, flash, Qt::CaseInsensitive))
        return flashMarker + path.mid(volumeStem(flash).size());
    return path;
}

bool copyStampToDataFolder(QString &path, const QString &dataFolder, const QString &root,
                           const QString &flash)
{
    if (path.trimmed().isEmpty() || dataFolder.isEmpty() || flash.isEmpty()
        || onVolume(path, root, Qt::CaseSensitive) || onVolume(path, flash, Qt::CaseInsensitive))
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
