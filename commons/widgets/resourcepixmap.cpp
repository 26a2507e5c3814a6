#include "resourcepixmap.h"

#include "firstframe.h"
#include "resourcepixmapfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QPixmapCache>
#include <QPointer>
#include <QResource>
#include <QtEndian>

#include <cstring>

namespace {

// The pictures of a Windows icon file whose entries are all 32-bit bitmaps with an alpha
// channel or PNG pictures (every window icon of the suite), in the file's order, read
// without Qt's plugin for the format: finding and loading it cost a window's first frame
// more than the reading. Empty for any other file, which the plugin then reads.
QList<QImage> iconImages(const QByteArray &data)
{
    const auto u16 = [&data](qsizetype at) {
        return qFromLittleEndian<quint16>(data.constData() + at);
    };
    const auto u32 = [&data](qsizetype at) {
        return qFromLittleEndian<quint32>(data.constData() + at);
    };
    if (data.size() < 6 || u16(0) != 0 || u16(2) != 1)
        return {};
    const int count = u16(4);
    if (count == 0 || data.size() < 6 + 16 * count)
        return {};
    QList<QImage> images;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = 6 + 16 * i;
        const quint32 size = u32(entry + 8);
        const quint32 offset = u32(entry + 12);
        if (offset > quint32(data.size()) || size > quint32(data.size()) - offset || size < 40)
            return {};
        const QByteArray picture = data.mid(offset, size);
        if (picture.startsWith("\x89PNG\r\n\x1a\n")) {
            QBuffer buffer;
            buffer.setData(picture);
            QImageReader reader(&buffer, "png");
            reader.setAutoDetectImageFormat(false);
            const QImage image = reader.read();
            if (image.isNull())
                return {};
            images << image;
            continue;
        }
        // A bitmap: its header, then the colour rows bottom up (then the mask, whose place
        // the alpha channel takes).
        const quint32 header = qFromLittleEndian<quint32>(picture.constData());
        const qint32 width = qFromLittleEndian<qint32>(picture.constData() + 4);
        const qint32 height = qFromLittleEndian<qint32>(picture.constData() + 8) / 2;
        const quint16 bits = qFromLittleEndian<quint16>(picture.constData() + 14);
        const quint32 compression = qFromLittleEndian<quint32>(picture.constData() + 16);
        if (header < 40 || bits != 32 || compression != 0 || width <= 0 || height <= 0
            || width > 256 || height > 256 || header + 4LL * width * height > size)
            return {};
        QImage image(width, height, QImage::Format_ARGB32);
        bool alpha = false;
        for (int y = 0; y < height; ++y) {
            const uchar *row = reinterpret_cast<const uchar *>(picture.constData()) + header
                               + 4LL * width * (height - 1 - y);
            if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
                // ARGB32 lies in memory as the bitmap's own blue, green, red, alpha bytes.
                std::memcpy(image.scanLine(y), row, 4 * size_t(width));
                for (int x = 0; !alpha && x < width; ++x)
                    alpha = row[4 * x + 3] != 0;
                continue;
            }
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const uchar *p = row + 4 * x;
                line[x] = qRgba(p[2], p[1], p[0], p[3]);
                alpha = alpha || p[3] != 0;
            }
        }
        // Without any alpha the mask would say what shows: the plugin's case.
        if (!alpha)
            return {};
        images << image;
    }
    return images;
}

// Reads the companion of the picture at `path` in place, when it lies in the resources.
template<typename Read>
auto readCompanion(const QString &path, Read read) -> decltype(read(nullptr, 0))
{
    if (!path.startsWith(u':') && !path.startsWith(QLatin1String("qrc:")))
        return {};
    const QResource companion(path + QLatin1String(".pixels"));
    if (!companion.isValid())
        return {};
    if (companion.compressionAlgorithm() == QResource::NoCompression)
        return read(companion.data(), companion.size());
    const QByteArray data = companion.uncompressedData();
    return read(reinterpret_cast<const uchar *>(data.constData()), data.size());
}

// The picture's pixels as its build wrote them beside it in the resources, read in place;
// a null image when there is no such companion or it is not whole, and the picture is
// decoded then.
QImage companionImage(const QString &path)
{
    return readCompanion(path, [](const uchar *data, qsizetype size) {
        return ResourcePixmapFile::decode(data, size);
    });
}

// How many pictures the source of a companion holds; 0 without one.
int companionFrames(const QString &path)
{
    return readCompanion(path, &ResourcePixmapFile::frameCount);
}

} // namespace

QPixmap resourcePixmap(const QString &path)
{
    const QString key = QStringLiteral("resourcePixmap:") + path;
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    const QImage companion = companionImage(path);
    if (!companion.isNull()) {
        pixmap = QPixmap::fromImage(companion);
        QPixmapCache::insert(key, pixmap);
        return pixmap;
    }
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
    if (path.endsWith(QLatin1String(".ico"))) {
        QFile file(path);
        const QList<QImage> images =
            file.open(QIODevice::ReadOnly) ? iconImages(file.readAll()) : QList<QImage>();
        if (!images.isEmpty()) {
            QIcon icon;
            for (const QImage &image : images)
                icon.addPixmap(QPixmap::fromImage(image));
            return icon;
        }
    }
    QIcon icon(resourcePixmap(path));
    if (icon.isNull())
        return icon;
    // A companion says how many pictures its source holds: one needs no second read.
    if (companionFrames(path) == 1)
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

void startMovieAfterFirstFrame(QWidget &window, QLabel &label, QMovie &movie)
{
    const QPixmap still = resourcePixmap(movie.fileName());
    label.setPixmap(still);
    afterFirstFrame(window, [shown = QPointer<QLabel>(&label), waiting = QPointer<QMovie>(&movie),
                             key = still.cacheKey()] {
        if (!shown || !waiting || shown->movie() || shown->pixmap().cacheKey() != key)
            return;
        shown->setMovie(waiting);
        waiting->start();
    });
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
