// A picture's decoded pixels beside it in the resources: written and read back as the
// same QImage, refused when the pixmap would differ, ignored when not whole; every
// companion the build writes gives the picture its decoder reads; a wait animation shown
// as its still until the window's first frame.

#include "firstframe.h"
#include "resourcepixmap.h"
#include "resourcepixmapfile.h"

#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QPixmapCache>
#include <QProcess>
#include <QResource>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "testsupport.h"

namespace {

// 7x5, transparent but for one red pixel at (3, 2).
const char picturePng[] = "iVBORw0KGgoAAAANSUhEUgAAAAcAAAAFCAYAAACJmvbYAAAAE0lEQVR4nGNgoAo4wSX3nzom"
                          "AQCMZAHw03VK5AAAAABJRU5E"
                          "rkJggg==";
// 1x1, one frame.
const char stillGif[] = "R0lGODlhAQABAIAAAP///wAAACwAAAAAAQABAAACAkQBADs=";

// A picture of the format whose every pixel tells its place, channel by channel.
QImage patterned(QImage::Format format, int width, int height)
{
    QImage image(width, height, format);
    if (format == QImage::Format_Mono || format == QImage::Format_MonoLSB) {
        image.setColorTable({qRgb(10, 20, 30), qRgb(200, 150, 100)});
    } else if (format == QImage::Format_Indexed8) {
        QList<QRgb> table;
        for (int i = 0; i < 7; ++i)
            table << qRgba(30 * i, 255 - 20 * i, 7 * i, 255 - 10 * i);
        image.setColorTable(table);
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (image.colorCount() > 0)
                image.setPixel(x, y, uint((x + 3 * y) % image.colorCount()));
            else
                image.setPixelColor(x, y, QColor(20 * x, 40 * y, 255 - 10 * x, 255 - 30 * y));
        }
    return image;
}

// The little-endian 32-bit field at `offset` replaced.
QByteArray withField(QByteArray data, int offset, qint32 value)
{
    qToLittleEndian(value, data.data() + offset);
    return data;
}

QImage decoded(const QByteArray &data, int *frames = nullptr)
{
    return ResourcePixmapFile::decode(reinterpret_cast<const uchar *>(data.constData()),
                                      data.size(), frames);
}

// The companion a good picture gets, and its malformed copies: none may be read.
QList<std::pair<QByteArray, QByteArray>> malformedCompanions()
{
    const QByteArray good = ResourcePixmapFile::encode(
        patterned(QImage::Format_ARGB32, 7, 5).convertToFormat(QImage::Format_RGB32), 1, nullptr);
    // Fields after the 8-byte magic: width, height, format, stride, colours, frames.
    return {
        {"empty", QByteArray()},
        {"magic only", good.left(8)},
        {"header only", good.left(32)},
        {"one byte short", good.chopped(1)},
        {"one byte more", good + '\0'},
        {"another magic", QByteArray(good).replace(0, 8, "PIXELS02")},
        {"wider", withField(good, 8, 8)},
        {"no width", withField(good, 8, 0)},
        {"negative height", withField(good, 12, -5)},
        {"huge height", withField(good, 12, 1 << 30)},
        {"invalid format", withField(good, 16, QImage::Format_Invalid)},
        {"unknown format", withField(good, 16, 9999)},
        {"other stride", withField(good, 20, 32)},
        {"colours of a true-colour picture", withField(good, 24, 1)},
        {"no frame", withField(good, 28, 0)},
    };
}

} // namespace

class TestResourcePixmapFile : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString fixture;

    // Compiles FILES (name to content) into a collection under ":/fixture" and registers it.
    bool registerFixture(const QList<std::pair<QString, QByteArray>> &files)
    {
        QString qrc = QStringLiteral("<RCC><qresource prefix=\"/fixture\">\n");
        for (const auto &[name, content] : files) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
                return false;
            // The zipped one tests a collection built without the build's attribute.
            const bool zipped = name.startsWith(QLatin1String("zipped"));
            qrc += QStringLiteral("<file compression-algorithm=\"%1\">%2</file>\n")
                       .arg(zipped ? QStringLiteral("zlib") : QStringLiteral("none"), name);
        }
        qrc += QStringLiteral("</qresource></RCC>\n");
        QFile file(dir.filePath(QStringLiteral("fixture.qrc")));
        if (!file.open(QIODevice::WriteOnly) || file.write(qrc.toUtf8()) < 0)
            return false;
        file.close();
        fixture = dir.filePath(QStringLiteral("fixture.rcc"));
        QProcess rcc;
        rcc.setWorkingDirectory(dir.path());
        rcc.start(QStringLiteral(RCC_TOOL),
                  {QStringLiteral("--binary"), QStringLiteral("--threshold"), QStringLiteral("0"),
                   file.fileName(), QStringLiteral("-o"), fixture});
        if (!rcc.waitForFinished(60000) || rcc.exitCode() != 0) {
            qWarning() << rcc.readAllStandardError();
            return false;
        }
        return QResource::registerResource(fixture);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        const QByteArray png = QByteArray::fromBase64(picturePng);
        const QByteArray gif = QByteArray::fromBase64(stillGif);
        // A companion unlike its picture shows which of the two was read.
        QImage blue(7, 5, QImage::Format_RGB32);
        blue.fill(qRgb(30, 10, 200));
        const QByteArray other = ResourcePixmapFile::encode(blue, 1, nullptr);
        QVERIFY(!other.isEmpty());
        QBuffer buffer;
        buffer.setData(gif);
        QImageReader reader(&buffer, "gif");
        const QByteArray still = ResourcePixmapFile::encode(reader.read(), 1, nullptr);
        QVERIFY(!still.isEmpty());
        QList<std::pair<QString, QByteArray>> files{
            {"used.png", png},   {"used.png.pixels", other},
            {"zipped.png", png}, {"zipped.png.pixels", other},
            {"wait.gif", gif},   {"wait.gif.pixels", still}};
        int i = 0;
        for (const auto &[name, content] : malformedCompanions()) {
            Q_UNUSED(name);
            const QString picture = QStringLiteral("bad-%1.png").arg(i++);
            files.append({picture, png});
            files.append({picture + QStringLiteral(".pixels"), content});
        }
        QVERIFY(registerFixture(files));
        QCOMPARE(QResource(QStringLiteral(":/fixture/zipped.png.pixels")).compressionAlgorithm(),
                 QResource::ZlibCompression);
    }

    void cleanupTestCase() { QResource::unregisterResource(fixture); }

    void init() { QPixmapCache::clear(); }

    // Format, pixels, colour table and stride padding come back as written.
    void readsBackWhatItWrote_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<int>("frames");
        const std::pair<const char *, QImage::Format> formats[] = {
            {"mono", QImage::Format_Mono},
            {"mono lsb", QImage::Format_MonoLSB},
            {"indexed", QImage::Format_Indexed8},
            {"grey", QImage::Format_Grayscale8},
            {"rgb888", QImage::Format_RGB888},
            {"rgb32", QImage::Format_RGB32},
            {"argb32", QImage::Format_ARGB32},
            {"premultiplied", QImage::Format_ARGB32_Premultiplied},
            {"rgba64", QImage::Format_RGBA64},
        };
        // Widths that leave rows padded to 32 bits in the narrow formats.
        for (const auto &[name, format] : formats)
            for (const int width : {13, 16})
                QTest::addRow("%s %d", name, width) << patterned(format, width, 5) << 1;
        QTest::newRow("first of several frames") << patterned(QImage::Format_ARGB32, 3, 3) << 12;
    }
    void readsBackWhatItWrote()
    {
        QFETCH(QImage, image);
        QFETCH(int, frames);
        QString refusal;
        const QByteArray data = ResourcePixmapFile::encode(image, frames, &refusal);
        QVERIFY2(!data.isEmpty(), qPrintable(refusal));
        int count = 0;
        const QImage back = decoded(data, &count);
        QCOMPARE(back.format(), image.format());
        QCOMPARE(back, image);
        QCOMPARE(back.colorTable(), image.colorTable());
        QCOMPARE(count, frames);
        QCOMPARE(ResourcePixmapFile::frameCount(reinterpret_cast<const uchar *>(data.constData()),
                                                data.size()),
                 frames);
        // The same picture written twice is the same file: padding is not left as found.
        QCOMPARE(ResourcePixmapFile::encode(back, frames, nullptr), data);
    }

    // What the file would not carry is refused, not dropped.
    void refusesWhatItCannotCarry_data()
    {
        QTest::addColumn<QImage>("image");
        const QImage plain = patterned(QImage::Format_ARGB32, 4, 4);
        QImage spaced = plain;
        spaced.setColorSpace(QColorSpace::SRgb);
        QImage texts = plain;
        texts.setText(QStringLiteral("Software"), QStringLiteral("a painter"));
        QImage resolved = plain;
        resolved.setDotsPerMeterX(plain.dotsPerMeterX() + 1);
        QImage doubled = plain;
        doubled.setDevicePixelRatio(2);
        QTest::newRow("colour space") << spaced;
        QTest::newRow("texts") << texts;
        QTest::newRow("resolution") << resolved;
        QTest::newRow("device pixel ratio") << doubled;
        QTest::newRow("null") << QImage();
    }
    void refusesWhatItCannotCarry()
    {
        QFETCH(QImage, image);
        QString refusal;
        QVERIFY(ResourcePixmapFile::encode(image, 1, &refusal).isEmpty());
        QVERIFY(!refusal.isEmpty());
    }

    // A companion that is not whole and consistent is not read; in the resources, the
    // picture beside it is decoded instead.
    void malformedIsIgnored_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("picture");
        int i = 0;
        for (const auto &[name, content] : malformedCompanions())
            QTest::newRow(name.constData())
                << content << QStringLiteral(":/fixture/bad-%1.png").arg(i++);
    }
    void malformedIsIgnored()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, picture);
        QVERIFY(decoded(data).isNull());
        const QPixmap pixmap = resourcePixmap(picture);
        QCOMPARE(pixmap.size(), QSize(7, 5));
        QCOMPARE(pixmap.toImage().pixel(3, 2), qRgba(200, 10, 30, 255));
    }

    // A companion is what resourcePixmap reads, compressed or not, under the picture's key.
    void companionIsRead_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::newRow("stored") << QStringLiteral(":/fixture/used.png");
        QTest::newRow("compressed") << QStringLiteral(":/fixture/zipped.png");
        QTest::newRow("without the slash") << QStringLiteral(":fixture/used.png");
    }
    void companionIsRead()
    {
        QFETCH(QString, picture);
        const QPixmap pixmap = resourcePixmap(picture);
        QCOMPARE(pixmap.size(), QSize(7, 5));
        QCOMPARE(pixmap.toImage().pixel(3, 2), qRgb(30, 10, 200));
        QCOMPARE(resourcePixmap(picture).cacheKey(), pixmap.cacheKey());
        QCOMPARE(resourceIcon(picture).availableSizes(), QList<QSize>{QSize(7, 5)});
    }

    // Every companion of the suite's collections, stored as it is read: the picture its
    // decoder reads, and the same pixmap.
    void everyCompanionIsItsPicture_data()
    {
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QString>("picture");
        const QDir folder(TestSupport::suiteDir() + QStringLiteral("/Commons/rcc"));
        int count = 0;
        for (const QString &name : folder.entryList({QStringLiteral("*.rcc")}, QDir::Files)) {
            const QString collection = folder.filePath(name);
            QVERIFY(QResource::registerResource(collection, QStringLiteral("/suite")));
            QStringList paths;
            for (QDirIterator files(QStringLiteral(":/suite"), QDirIterator::Subdirectories);
                 files.hasNext();)
                paths << files.next();
            for (const QString &path : std::as_const(paths)) {
                if (!path.endsWith(QLatin1String(".pixels")))
                    continue;
                const QString picture = path.chopped(7);
                QTest::addRow("%s %s", qPrintable(name), qPrintable(picture.mid(8)))
                    << collection << picture;
                ++count;
            }
            QVERIFY(QResource::unregisterResource(collection, QStringLiteral("/suite")));
        }
        QVERIFY(count > 0);
    }
    void everyCompanionIsItsPicture()
    {
        QFETCH(QString, collection);
        QFETCH(QString, picture);
        QVERIFY(QResource::registerResource(collection, QStringLiteral("/suite")));
        const auto unregister = qScopeGuard(
            [&] { QResource::unregisterResource(collection, QStringLiteral("/suite")); });
        const QResource companion(picture + QStringLiteral(".pixels"));
        QCOMPARE(companion.compressionAlgorithm(), QResource::NoCompression);
        QImageReader reader(picture, QFileInfo(picture).suffix().toLatin1());
        reader.setAutoDetectImageFormat(false);
        const QImage expected = reader.read();
        QVERIFY(!expected.isNull());
        const QImage image = ResourcePixmapFile::decode(companion.data(), companion.size());
        QCOMPARE(image.format(), expected.format());
        QCOMPARE(image, expected);
        QCOMPARE(image.dotsPerMeterX(), expected.dotsPerMeterX());
        QCOMPARE(image.dotsPerMeterY(), expected.dotsPerMeterY());
        const QImage pixmap = resourcePixmap(picture).toImage();
        const QImage fromPicture = QPixmap::fromImage(expected).toImage();
        QCOMPARE(pixmap.format(), fromPicture.format());
        QCOMPARE(pixmap, fromPicture);
    }

    // Until the window's first frame the label shows the movie's first picture, and the
    // movie runs from then on; a label given other contents meanwhile keeps them.
    void movieStartsAfterTheFirstFrame_data()
    {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("waiting") << false;
        QTest::newRow("replaced before the frame") << true;
    }
    void movieStartsAfterTheFirstFrame()
    {
        QFETCH(bool, replaced);
        QWidget window;
        auto *label = new QLabel(&window);
        QMovie movie(QStringLiteral(":/fixture/wait.gif"), "gif");
        // Installed before the helper's: filters see a paint last-installed first, so the
        // helper's work is queued, and done, before this.
        bool painted = false;
        afterFirstFrame(window, [&painted] { painted = true; });
        startMovieAfterFirstFrame(window, *label, movie);
        QImageReader reader(QStringLiteral(":/fixture/wait.gif"), "gif");
        QCOMPARE(label->pixmap().toImage(), QPixmap::fromImage(reader.read()).toImage());
        QCOMPARE(movie.state(), QMovie::NotRunning);
        QVERIFY(!label->movie());
        if (replaced)
            label->setText(QStringLiteral("fatto"));
        window.show();
        QTRY_VERIFY(painted);
        if (replaced) {
            QCOMPARE(movie.state(), QMovie::NotRunning);
            QCOMPARE(label->text(), QStringLiteral("fatto"));
        } else {
            QCOMPARE(movie.state(), QMovie::Running);
            QCOMPARE(label->movie(), &movie);
        }
    }
};

QTEST_MAIN(TestResourcePixmapFile)
#include "tst_resourcepixmapfile.moc"
