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
    QIcon icon(resourcePixmap(path));
    if (icon.isNull())
        return icon;
    // A file of several sizes (a Windows icon often is) gives the icon each of them.
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    for (int i = 1; i < reader.imageCount() && reader.jumpToImage(i); ++i) {
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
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
