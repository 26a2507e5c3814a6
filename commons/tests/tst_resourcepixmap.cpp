// A picture read by its own format's decoder: the same pixels as QPixmap reads, cached,
// null when unreadable, and without loading the image plugins that QPixmap(path) loads;
// a picture read ahead for a style's own QPixmap(path).

#include "resourcepixmap.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool imagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

} // namespace

class TestResourcePixmap : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString png;
    QString smallPng;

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
        smallPng = dir.filePath(QStringLiteral("small.png"));
        // 3x2, opaque.
        QFile small(smallPng);
        QVERIFY(small.open(QIODevice::WriteOnly));
        small.write(QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAMAAAACCAYAAACddGYaAAAAEUlEQV"
                                           "R42mMQqbjzH4YZkDkAsg0Oa8dXsOwAAAAASUVORK5CYII="));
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
        QVERIFY(!resourceIconOfSizes({png, smallPng}).isNull());
        QVERIFY(!imagePluginLoaded());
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
            plugins = plugins || !QDir(folder + QStringLiteral("/imageformats")).isEmpty(QDir::Files);
        if (!plugins)
            QSKIP("no image plugin installed");
        // Qt's own decoders: BMP, PNG, PBM/PGM/PPM, XBM, XPM.
        const QList<QByteArray> own{"bmp", "png", "pbm", "pgm", "ppm", "xbm", "xpm"};
        bool more = false;
        for (const QByteArray &format : QImageReader::supportedImageFormats())
            more = more || !own.contains(format);
        QVERIFY(more);
    }

    // One size per picture as given, so that a window icon offers the sizes the .ico did;
    // an unreadable picture adds none.
    void iconOfSizes()
    {
        const QIcon icon =
            resourceIconOfSizes({png, dir.filePath(QStringLiteral("missing.png")), smallPng});
        QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(7, 5), QSize(3, 2)}));
        QCOMPARE(icon.pixmap(QSize(3, 2)).toImage().pixel(1, 1), qRgba(20, 120, 220, 255));
        QCOMPARE(icon.pixmap(QSize(7, 5)).toImage().pixel(3, 2), qRgba(200, 10, 30, 255));
        QVERIFY(resourceIconOfSizes({dir.filePath(QStringLiteral("missing.png"))}).isNull());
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
