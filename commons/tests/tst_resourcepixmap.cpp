// A picture read by its own format's decoder: the same pixels as QPixmap reads, cached,
// null when unreadable, and without loading the image plugins that QPixmap(path) loads;
// a picture read ahead for a style's own QPixmap(path).

#include "resourcepixmap.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "testsupport.h"

namespace {

QByteArray mappedFiles()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

bool imagePluginLoaded()
{
    return mappedFiles().contains("/imageformats/");
}

} // namespace

class TestResourcePixmap : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString png;
    QString ico;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        png = dir.filePath(QStringLiteral("picture.png"));
        // 7x5, transparent but for one red pixel at (3, 2). Written as bytes: saving a
        // picture through Qt would load the plugins this test looks for.
        QFile file(png);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromBase64(
            "iVBORw0KGgoAAAANSUhEUgAAAAcAAAAFCAYAAACJmvbYAAAAE0lEQVR4nGNgoAo4wSX3nzomAQCMZAHw03VK"
            "5AAAAABJRU5ErkJggg=="));
        file.close();
        // Two sizes: 2x2 red (200, 10, 30) and 3x3 blue (30, 10, 200).
        ico = dir.filePath(QStringLiteral("icon.ico"));
        QFile icon(ico);
        QVERIFY(icon.open(QIODevice::WriteOnly));
        icon.write(QByteArray::fromBase64(
            "AAABAAIAAgIAAAEAIABAAAAAJgAAAAMDAAABACAAWAAAAGYAAAAoAAAAAgAAAAQAAAABACAAAAAAAAAAAAAA"
            "AAAAAAAAAAAAAAAAAAAAHgrI/x4KyP8eCsj/HgrI/wAAAAAAAAAAKAAAAAMAAAAGAAAAAQAgAAAAAAAAAAAA"
            "AAAAAAAAAAAAAAAAAAAAAMgKHv/ICh7/yAoe/8gKHv/ICh7/yAoe/8gKHv/ICh7/yAoe/wAAAAAAAAAAAAAA"
            "AA=="));
    }

    // First: nothing in this process has looked for the image plugins yet. Read ahead, the
    // picture is what QPixmap(path) then finds, with no plugin loaded (a picture of its
    // own, so that the next test's QPixmap still reads one).
    void preloadsForQPixmap()
    {
        QVERIFY(!imagePluginLoaded());
        const QString style = dir.filePath(QStringLiteral("style.png"));
        QVERIFY(QFile::copy(png, style));
        const QStringList folders = QCoreApplication::libraryPaths();
        preloadStylePixmap(style);
        QCOMPARE(QCoreApplication::libraryPaths(), folders);
        const QPixmap pixmap(style);
        QCOMPARE(pixmap.size(), QSize(7, 5));
        QCOMPARE(pixmap.toImage().pixel(3, 2), qRgba(200, 10, 30, 255));
        QVERIFY(!imagePluginLoaded());
    }

    // The plugins are checked before anything else in this process loads one.
    void loadsNoImagePlugin()
    {
        QVERIFY(!imagePluginLoaded());
        QVERIFY(!resourcePixmap(png).isNull());
        QVERIFY(!imagePluginLoaded());
        // A Windows icon of 32-bit bitmaps: read here too, without the format's plugin.
        QVERIFY(!resourceIcon(ico).isNull());
        QVERIFY(!imagePluginLoaded());
        // Another picture of a format only a plugin reads: that one plugin only.
        const QString gif = dir.filePath(QStringLiteral("wait.gif"));
        QFile file(gif);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACwAAAAAAQABAAACAkQBADs="));
        file.close();
        QVERIFY(!resourceIcon(gif).isNull());
        const QByteArray maps = mappedFiles();
        QVERIFY(maps.contains("/imageformats/libqgif"));
        for (const char *other : {"libqsvg", "libqico", "libqjpeg", "/iconengines/"})
            QVERIFY2(!maps.contains(other), other);
        // What the helper avoids, seen by the same check.
        QVERIFY(!QPixmap(png).isNull());
        if (!imagePluginLoaded())
            QSKIP("QPixmap loads no image plugin here: nothing to compare with");
    }

    void readsTheSamePixelsAndCaches()
    {
        const QPixmap pixmap = resourcePixmap(png);
        QCOMPARE(pixmap.size(), QSize(7, 5));
        QCOMPARE(pixmap.toImage().pixel(3, 2), qRgba(200, 10, 30, 255));
        QCOMPARE(pixmap.toImage().convertToFormat(QImage::Format_ARGB32),
                 QPixmap(png).toImage().convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(resourcePixmap(png).cacheKey(), pixmap.cacheKey());
    }

    // After a read ahead the plugins are still found for the formats only they read.
    void pluginsFoundAfterPreload()
    {
        bool plugins = false;
        for (const QString &folder : QCoreApplication::libraryPaths())
            plugins =
                plugins || !QDir(folder + QStringLiteral("/imageformats")).isEmpty(QDir::Files);
        if (!plugins)
            QSKIP("no image plugin installed");
        // Qt's own decoders: BMP, PNG, PBM/PGM/PPM, XBM, XPM.
        const QList<QByteArray> own{"bmp", "png", "pbm", "pgm", "ppm", "xbm", "xpm"};
        bool more = false;
        for (const QByteArray &format : QImageReader::supportedImageFormats())
            more = more || !own.contains(format);
        QVERIFY(more);
    }

    // Every size the file holds, as QIcon(path) gives them.
    void iconHoldsEverySize()
    {
        const QIcon icon = resourceIcon(ico);
        QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(2, 2), QSize(3, 3)}));
        QCOMPARE(icon.pixmap(QSize(3, 3)).toImage().pixel(1, 1), qRgba(30, 10, 200, 255));
        QCOMPARE(icon.pixmap(QSize(2, 2)).toImage().pixel(0, 0), qRgba(200, 10, 30, 255));
        QVERIFY(resourceIcon(dir.filePath(QStringLiteral("missing.ico"))).isNull());
    }

    // Each window icon of the suite gives the pictures Qt's plugin for the format reads,
    // in the same order; a file it cannot read itself goes to the plugin.
    void iconsAsThePluginReadsThem_data()
    {
        QTest::addColumn<QString>("path");
        QDirIterator files(TestSupport::sourceDir(), {QStringLiteral("*.ico")}, QDir::Files,
                           QDirIterator::Subdirectories);
        int count = 0;
        while (files.hasNext()) {
            const QString path = files.next();
            if (path.contains(QLatin1String("/build")))
                continue;
            QTest::newRow(qPrintable(QDir(TestSupport::sourceDir()).relativeFilePath(path)))
                << path;
            ++count;
        }
        QVERIFY(count > 0);
        // One the plugin writes, of an opaque picture.
        const QString written = dir.filePath(QStringLiteral("written.ico"));
        QImage opaque(4, 4, QImage::Format_RGB32);
        opaque.fill(qRgb(10, 20, 30));
        QVERIFY(opaque.save(written, "ico"));
        QTest::newRow("written by the plugin") << written;
    }
    void iconsAsThePluginReadsThem()
    {
        QFETCH(QString, path);
        const QIcon icon = resourceIcon(path);
        QImageReader reader(path, "ico");
        QVERIFY(reader.imageCount() > 0);
        QList<QSize> sizes;
        for (int i = 0; i < reader.imageCount(); ++i) {
            QVERIFY(reader.jumpToImage(i));
            const QImage expected = reader.read();
            QVERIFY(!expected.isNull());
            sizes << expected.size();
            QCOMPARE(icon.pixmap(expected.size())
                         .toImage()
                         .convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     QPixmap::fromImage(expected).toImage().convertToFormat(
                         QImage::Format_ARGB32_Premultiplied));
        }
        QCOMPARE(icon.availableSizes(), sizes);
    }

    void unreadableIsNull_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing") << "missing.png" << QByteArray();
        QTest::newRow("not a picture") << "text.png" << QByteArray("not a picture");
    }
    void unreadableIsNull()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        const QString path = dir.filePath(name);
        if (content.isEmpty()) {
            // A missing picture says nothing: programs ask for optional ones.
            QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        QVERIFY(resourcePixmap(path).isNull());
    }
};

QTEST_MAIN(TestResourcePixmap)
#include "tst_resourcepixmap.moc"
