#include "resourcepixmap.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>

QPixmap resourcePixmap(const QString &path)
{
    const QString key = QStringLiteral("resourcePixmap:") + path;
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    const QFileInfo file(path);
    // A missing picture is a null pixmap, as QPixmap(path) gives, without the reader's
    // warnings about a device it could not open.
    if (!file.exists())
        return pixmap;
    QImageReader reader(path, file.suffix().toLatin1());
    // No asking the plugins: the named format's decoder reads it.
    reader.setAutoDetectImageFormat(false);
    pixmap = QPixmap::fromImage(reader.read());
    if (!pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon resourceIcon(const QString &path)
{
    return QIcon(resourcePixmap(path));
}

QIcon resourceIconOfSizes(const QStringList &paths)
{
    QIcon icon;
    for (const QString &path : paths) {
        const QPixmap pixmap = resourcePixmap(path);
        if (!pixmap.isNull())
            icon.addPixmap(pixmap);
    }
    return icon;
}
