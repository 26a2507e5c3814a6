#include "testsupport.h"

#include "../pdf/tests/testpdf.h"
#include "pdfgraphicscene.h"
#include "pdfsignaturewidget.h"
#include "qpagepdfdefaultsettings.h"
#include "qpagepdfview.h"
#include "qsignwizard.h"
#include "visiblesignature.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Config = QHash<QString, QString>;
using TestSupport::findByName;
using VS = VisibleSignature;

namespace {

bool near(const QRectF &a, const QRectF &b)
{
    return qAbs(a.x() - b.x()) < 0.01 && qAbs(a.y() - b.y()) < 0.01
           && qAbs(a.width() - b.width()) < 0.01 && qAbs(a.height() - b.height()) < 0.01;
}

QString show(const QRectF &r)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

// The two PAdES pages: the rules they share as tables, then each page on a wizard with no
// engine behind it (its requests read from signal spies), over the real rasterizer.
class TestPdfPages : public QObject {
    Q_OBJECT

    QTemporaryDir resources; // RESOURCEDIR: the profile lies below it
    QString pdf;

    QString profileDir() const { return resources.filePath(QStringLiteral("profile")); }

    void writeProfile(const QVariantMap &values)
    {
        QSettings settings(QDir(profileDir()).filePath("default.conf"), QSettings::IniFormat);
        for (auto it = values.begin(); it != values.end(); ++it)
            settings.setValue(it.key(), it.value());
    }

    std::unique_ptr<QSignWizard> loaded(const Config &config)
    {
        auto w = std::make_unique<QSignWizard>();
        w->inputFiles = {pdf};
        w->restart();
        w->onApplicationLoaded(new Config(config), 0);
        w->rootVolumePath = QStringLiteral("/nonexistent-root");
        w->flashMountPoint.clear();
        return w;
    }

    template<typename T = QWidget> static T *child(QWidget *root, const char *name)
    {
        T *found = findByName<T>(root, QLatin1String(name));
        if (!found)
            qFatal("no %s", name);
        return found;
    }

    // Page 10 up to its proposal, with the given fields of the document.
    static bool proposed(QPagePdfView *page, QList<PdfSignature *> fields = {})
    {
        QSignalSpy ready(page, &QPagePdfView::documentLoaded);
        page->initializePage();
        page->onPdfSignaturesReceived(fields);
        return ready.wait(60000);
    }

    QString stampFile(const QString &name, const QColor &color)
    {
        const QString path = resources.filePath(name);
        QImage image(4, 2, QImage::Format_ARGB32);
        image.fill(color);
        return image.save(path) ? path : QString();
    }

private Q_SLOTS:
    void initMain() { TestSupport::pinEnvironment(); }

    void initTestCase()
    {
        QVERIFY(resources.isValid());
        qputenv("RESOURCEDIR", resources.path().toLocal8Bit());
        pdf = resources.filePath(QStringLiteral("three.pdf"));
        QVERIFY(TestPdf::writeA4(pdf, 3));
    }

    void init()
    {
        QDir(profileDir()).removeRecursively();
        QDir().mkpath(profileDir());
    }

    // A box on the model page (left, top from the bottom, w, h) to the stored keys.
    void storedBox_data()
    {
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<QList<int>>("stored"); // width, heigth, pos, borderX, borderY
        QTest::newRow("top left") << QRectF(50, 792, 100, 50) << QList<int>{16, 5, 0, 8, 5};
        QTest::newRow("bottom right") << QRectF(400, 150, 150, 100) << QList<int>{25, 11, 3, 7, 5};
        QTest::newRow("top right") << QRectF(400, 800, 150, 100) << QList<int>{25, 11, 1, 7, 4};
        QTest::newRow("bottom left") << QRectF(30, 150, 150, 100) << QList<int>{25, 11, 2, 5, 5};
        QTest::newRow("no box") << QRectF() << QList<int>{0, 0, 2, 0, 0};
        // On the middle lines: the nearest corner, never a jump to the top left.
        QTest::newRow("left edge on the middle")
            << QRectF(297, 150, 100, 100) << QList<int>{16, 11, 2, 49, 5};
        QTest::newRow("just right of the middle")
            << QRectF(297.5, 150, 100, 100) << QList<int>{16, 11, 3, 33, 5};
        QTest::newRow("top edge on the middle")
            << QRectF(400, 421, 150, 100) << QList<int>{25, 11, 1, 7, 50};
    }
    void storedBox()
    {
        QFETCH(QRectF, box);
        QFETCH(QList<int>, stored);
        const VS::Stored s = VS::storedBox(box, 595, 842);
        QCOMPARE((QList<int>{s.width, s.heigth, s.pos, s.borderX, s.borderY}), stored);
    }

    // Stored percentages back to a box on the model page; a stored box reads back within
    // a percent of where it was.
    void boxFromStored_data()
    {
        QTest::addColumn<QList<double>>("stored"); // width, heigth, borderX, borderY, pos
        QTest::addColumn<QRectF>("box");
        QTest::newRow("stored top left")
            << QList<double>{16, 5, 8, 5, 0} << QRectF(47.6, 799.9, 95.2, 42.1);
        QTest::newRow("all zero: the top-left corner")
            << QList<double>{0, 0, 0, 0, 0} << QRectF(0, 842, 0, 0);
        QTest::newRow("corner 7 is bottom right")
            << QList<double>{20, 10, 5, 5, 7} << QRectF(446.25, 126.3, 119, 84.2);
        QTest::newRow("corner -1 is top left")
            << QList<double>{20, 10, 5, 5, -1} << QRectF(29.75, 799.9, 119, 84.2);
        QTest::newRow("bottom left")
            << QList<double>{20, 10, 5, 5, 2} << QRectF(29.75, 126.3, 119, 84.2);
        QTest::newRow("top right")
            << QList<double>{20, 10, 5, 5, 1} << QRectF(446.25, 799.9, 119, 84.2);
    }
    void boxFromStored()
    {
        QFETCH(QList<double>, stored);
        QFETCH(QRectF, box);
        const QRectF got =
            VS::boxFromStored(stored[0], stored[1], stored[2], stored[3], int(stored[4]), 595, 842);
        QVERIFY2(near(got, box), qPrintable(show(got)));
    }

    // The centre page 10 proposes, in page-image coordinates.
    void proposedCentre_data()
    {
        QTest::addColumn<int>("pos");
        QTest::addColumn<QPointF>("centre");
        QTest::newRow("bottom right") << 3 << QPointF(510, 720);
        QTest::newRow("top right") << 1 << QPointF(510, 80);
        QTest::newRow("bottom left") << 2 << QPointF(90, 720);
        QTest::newRow("top left") << 0 << QPointF(90, 80);
        QTest::newRow("corner 7 is top left") << 7 << QPointF(90, 80);
    }
    void proposedCentre()
    {
        QFETCH(int, pos);
        QFETCH(QPointF, centre);
        QCOMPARE(VS::proposedCentre(120, 80, 30, 40, pos, 600, 800), centre);
    }

    void stampPathMarkers_data()
    {
        QTest::addColumn<bool>("expand");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("flash");
        QTest::addColumn<QString>("expected");
        QTest::newRow("root marker") << true << "?stamps/s.png"
                                     << "/media/root/"
                                     << ""
                                     << "/media/root/stamps/s.png";
        QTest::newRow("flash marker in capitals") << true << "%FLASH%/s.png"
                                                  << "/r"
                                                  << "/mnt/usb"
                                                  << "/mnt/usb/s.png";
        QTest::newRow("no flash volume: the marker stays") << true << "%flash%/s.png"
                                                           << "/r"
                                                           << ""
                                                           << "%flash%/s.png";
        QTest::newRow("root volume stored as ?") << false << "/media/root/a/s.png"
                                                 << "/media/root"
                                                 << "/mnt/usb"
                                                 << "?/a/s.png";
        QTest::newRow("root /: every slash") << false << "/a/s.png"
                                             << "/"
                                             << ""
                                             << "?a?s.png";
        QTest::newRow("flash in another case") << false << "/MNT/Usb/s.png"
                                               << "/r"
                                               << "/mnt/usb"
                                               << "%flash%/s.png";
        QTest::newRow("neither volume") << false << "/other/s.png"
                                        << "/r"
                                        << "/mnt/usb"
                                        << "/other/s.png";
    }
    void stampPathMarkers()
    {
        QFETCH(bool, expand);
        QFETCH(QString, path);
        QFETCH(QString, root);
        QFETCH(QString, flash);
        QFETCH(QString, expected);
        QCOMPARE(expand ? VS::expandStampPath(path, root, flash)
                        : VS::portableStampPath(path, root, flash),
                 expected);
    }

    // The copy into the data folder below the flash volume.
    void stampCopy()
    {
        QTemporaryDir dir;
        const QString flash = dir.filePath("usb");
        QVERIFY(QDir().mkpath(flash));
        const QString blue = stampFile("s.png", Qt::blue);
        const QString red = dir.filePath("other/s.png");
        QVERIFY(QDir().mkpath(dir.filePath("other")));
        QImage image(3, 3, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(red));

        QString path = blue;
        QVERIFY(VS::copyStampToDataFolder(path, "data/stamps", "/nonexistent-root", flash));
        const QString copy = flash + "/data/stamps/s.png";
        QCOMPARE(path, copy);
        QCOMPARE(VS::portableStampPath(path, "/nonexistent-root", flash),
                 QString("%flash%/data/stamps/s.png"));
        // The same image again: the copy is reused.
        path = blue;
        QVERIFY(VS::copyStampToDataFolder(path, "data/stamps", "/nonexistent-root", flash));
        QCOMPARE(path, copy);
        // Another image of the same name: a free name, the first copy untouched.
        path = red;
        QVERIFY(VS::copyStampToDataFolder(path, "data/stamps", "/nonexistent-root", flash));
        QCOMPARE(path, flash + "/data/stamps/s (1).png");
        QCOMPARE(QImage(copy).pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(QImage(path).pixelColor(0, 0), QColor(Qt::red));
        // A data folder that cannot be made: the chosen path stays.
        QFile blocker(flash + "/blocked");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        path = blue;
        QVERIFY(!VS::copyStampToDataFolder(path, "blocked/stamps", "/nonexistent-root", flash));
        QCOMPARE(path, blue);
        // On the root volume, or without a flash volume, nothing is copied.
        path = blue;
        QVERIFY(VS::copyStampToDataFolder(path, "data", "/", flash));
        QCOMPARE(path, blue);
        QVERIFY(VS::copyStampToDataFolder(path, "data", "/nonexistent-root", QString()));
        QCOMPARE(path, blue);
    }

    void templateFilling_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("expected");
        const QString id = QStringLiteral("Firma $CUSTOM_ID");
        QTest::newRow("key and value")
            << id << QStringList{"Matricola::123", "::", "::"} << "Firma Matricola: 123";
        QTest::newRow("value only") << id << QStringList{"::123", "::", "::"} << "Firma 123";
        QTest::newRow("key only") << id << QStringList{"Matricola::", "::", "::"} << "Firma ";
        QTest::newRow("the name runs on over blanks and words")
            << "Firma $CUSTOM_ID altre parole, fine" << QStringList{"::X", "::", "::"}
            << "Firma X, fine";
        QTest::newRow("a line break belongs to the name")
            << "A $CUSTOM_ID\nB\"q" << QStringList{"::X", "::", "::"} << "A X\"q";
        QTest::newRow("percent and ampersand") << id << QStringList{"::50% & more", "::", "::"}
                                               << "Firma 50_PERCENT_ _AMPERSAND_ more";
        QTest::newRow("quote and backslash, backslash first")
            << id << QStringList{"::\"\\", "::", "::"} << "Firma \\\"\\\\";
        QTest::newRow("dollar") << id << QStringList{"::$5", "::", "::"} << "Firma _DOLLAR_5";
        QTest::newRow("the same name twice takes row 1")
            << "$CUSTOM_A,$CUSTOM_A" << QStringList{"::1", "::2", "::"} << "1,1";
        QTest::newRow("three names, three rows")
            << "$CUSTOM_A,$CUSTOM_B,$CUSTOM_C" << QStringList{"::1", "k::2", "::3"} << "1,k: 2,3";
        QTest::newRow("a fourth name gets nothing") << "$CUSTOM_A,$CUSTOM_B,$CUSTOM_C,$CUSTOM_D"
                                                    << QStringList{"::1", "::2", "::3"} << "1,2,3,";
        QTest::newRow("rows missing or without separator")
            << "$CUSTOM_A,$CUSTOM_B" << QStringList{"solo"} << ",";
        QTest::newRow("two separators: the first two parts")
            << id << QStringList{"a::b::c", "::", "::"} << "Firma a: b";
        QTest::newRow("no names") << "Firma" << QStringList{"::1", "::", "::"} << "Firma";
    }
    void templateFilling()
    {
        QFETCH(QString, format);
        QFETCH(QStringList, rows);
        QFETCH(QString, expected);
        QCOMPARE(VS::fillCustomFields(format, rows), expected);
    }

    void rdnFormat_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("showKeys");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << QStringList{} << true << "\" \"";
        QTest::newRow("plain") << QStringList{"commonName", "O"} << false
                               << "\"$(commonName)s\" ,\"$(O)s\"";
        QTest::newRow("labelled")
            << QStringList{"commonName", "serialNumber", "email", "C"} << true
            << "\"CN = $(commonName)s\" ,\"SerialNumber = $(serialNumber)s\" ,"
               "\"e-mail = $(email)s\" ,\"C = $(C)s\"";
    }
    void rdnFormat()
    {
        QFETCH(QStringList, keys);
        QFETCH(bool, showKeys);
        QFETCH(QString, expected);
        QCOMPARE(QSignWizard::buildRdnFormat(keys, showKeys), expected);
    }
};

QTEST_MAIN(TestPdfPages)
#include "tst_pdfpages.moc"
