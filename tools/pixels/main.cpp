// pixels RESOURCES FOLDER PATH...
// For each PATH of the compiled resource collection RESOURCES, reads the picture as
// resourcePixmap does (its suffix's decoder, no asking the plugins) and writes its pixels
// to FOLDER/PATH.pixels. Fails on a picture it cannot read or whose pixmap the companion
// would not give back.

#include "resourcepixmapfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QResource>
#include <QSaveFile>

#include <cstdio>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "pixels: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() < 3)
        return fail(QStringLiteral("usage: pixels RESOURCES FOLDER PATH..."));
    if (!QResource::registerResource(arguments.at(0)))
        return fail(QStringLiteral("%1: not a resource collection").arg(arguments.at(0)));
    const QDir folder(arguments.at(1));
    for (const QString &path : arguments.mid(2)) {
        const QString resource = QStringLiteral(":/") + path;
        const QByteArray format = QFileInfo(path).suffix().toLatin1();
        QImageReader reader(resource, format);
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (image.isNull())
            return fail(QStringLiteral("%1: %2").arg(path, reader.errorString()));
        QImageReader counter(resource, format);
        counter.setAutoDetectImageFormat(false);
        QString refusal;
        const QByteArray pixels =
            ResourcePixmapFile::encode(image, qMax(1, counter.imageCount()), &refusal);
        if (pixels.isEmpty())
            return fail(QStringLiteral("%1: %2").arg(path, refusal));
        const QString output = folder.filePath(path + QStringLiteral(".pixels"));
        QDir().mkpath(QFileInfo(output).path());
        QSaveFile file(output);
        if (!file.open(QIODevice::WriteOnly) || file.write(pixels) != pixels.size()
            || !file.commit())
            return fail(QStringLiteral("%1: %2").arg(output, file.errorString()));
    }
    return 0;
}
