#include "resourcepixmap.h"

#include <QCoreApplication>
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

void preloadStylePixmap(const QString &path)
{
    // The image plugins are looked for once, when the first image is read: with no
    // folder to look in, none is asked; the folders back, they are found for later reads.
    const QStringList folders = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    QPixmap pixmap(path);
    QCoreApplication::setLibraryPaths(folders);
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
