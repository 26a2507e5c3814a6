/*
 * Runs the rasterizer as a separate process on PDFs generated into a temporary folder, and holds
 * its page counts, image sizes and pixels against those of pdfinfo and pdftoppm. initTestCase
 * writes the PDFs first and records their paths in a shared map; the data tables name a PDF by its
 * key in that map, and the tests look the path up. Some tests go through the Inkrill driver and
 * wait for its signals, others start the tool directly and read its exit code and its two output
 * streams. The failing cases expect an error and no image, whether the cause is a bad argument, an
 * unreadable PDF, or a page too large or too slow to draw.
 */
#include "inkrill.h"
#include "testpdf.h"
#include "testsupport.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The real Inkrill.exe, through the driver and on its own command lines, on PDFs written
// here; what it renders is held against what poppler's own tools say of the same files.
class TestRasterizer : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Short key to full path, filled by initTestCase. An entry need not be a readable PDF: there
    // are also a folder, a device and a path where nothing was written.
    QMap<QString, QString> files;

    // Objects are numbered from 1 in list order, which the "2 0 R" style references in the
    // builders below rely on. Inserting an object in the middle of a list shifts the numbers after
    // it.
    static QByteArray pdf(const QList<QByteArray> &objects, const QByteArray &trailer = {})
    {
        return TestPdf::fromObjects(objects, trailer);
    }

    // One 300 x 200 page turned a quarter clockwise, a red square in its top-left corner.
    static QList<QByteArray> rotatedPage()
    {
        // PDF coordinates start at the bottom left, so y 150 to 200 is the top of the 200 point
        // high page. Turned clockwise the page is 200 x 300 and the square lies at its top right,
        // x 150 to 200 and y 0 to 50 from the top.
        const QByteArray content = "1 0 0 rg 0 150 50 50 re f";
        return {
            "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Rotate 90 /Contents 4 0 R >>",
            "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content
                + "\nendstream"};
    }

    // Pages with the given dictionary entries (boxes, rotation), each with a small mark on
    // a fill beyond every edge, so a last partly covered row or column has ink in it.
    static QList<QByteArray> pages(const QList<QByteArray> &entries)
    {
        // The fill runs from -50 to 8950, so it also covers the 6000 point page of the "huge"
        // file.
        const QByteArray content = "0.9 0.8 0.5 rg -50 -50 9000 9000 re f 0 0 1 rg 5 5 20 20 re f";
        QByteArray kids;
        // Objects 1 and 2 are the catalogue and the page tree, so page i (from 0) is object 3 + i.
        for (int i = 0; i < entries.size(); ++i)
            kids += QByteArray::number(3 + i) + " 0 R ";
        QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>",
                                  "<< /Type /Pages /Kids [" + kids + "] /Count "
                                      + QByteArray::number(entries.size()) + " >>"};
        // One content stream is shared by the pages and follows the last of them: with six entries
        // the pages are objects 3 to 8 and the stream is object 9.
        const QByteArray contents = QByteArray::number(3 + entries.size()) + " 0 R";
        for (const QByteArray &entry : entries)
            objects.append("<< /Type /Page /Parent 2 0 R " + entry + " /Contents " + contents
                           + " >>");
        // Has to be appended after the page loop, or the number in contents would point at a page.
        objects.append("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n"
                       + content + "\nendstream");
        return objects;
    }

    // Records the path under the key before opening the file, and gives false when the file cannot
    // be opened or takes fewer bytes than asked.
    bool write(const QString &key, const QByteArray &bytes)
    {
        files[key] = dir.filePath(key + QLatin1String(".pdf"));
        QFile file(files[key]);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    // Three pages of different sizes with text, vector graphics and an image.
    bool writeMixed()
    {
        files[QStringLiteral("mixed")] = dir.filePath(QStringLiteral("mixed.pdf"));
        QPdfWriter writer(files[QStringLiteral("mixed")]);
        // At 72 dots per inch one painter unit is one PDF point, so the rectangles drawn here can
        // be compared directly with the points listed in pages_data.
        writer.setResolution(72);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        painter.fillRect(QRectF(100, 100, 200, 150), Qt::red);
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 28));
        painter.drawText(QPointF(100, 400), QStringLiteral("Firma digitale"));
        painter.setPen(QPen(Qt::black, 1.5));
        painter.drawLine(QPointF(50, 700), QPointF(545, 760));
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(Qt::green);
        painter.drawImage(QRectF(350, 500, 120, 120), image);
        // A new layout takes effect with the next newPage(), so it is set before that call; the
        // page already drawn keeps its A4 size.
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF()));
        if (!writer.newPage())
            return false;
        painter.fillRect(QRectF(50, 50, 100, 100), Qt::blue);
        // ExactMatch keeps 200 x 300 points from being replaced by a standard size that is merely
        // close to it.
        const QPageSize small(QSizeF(200, 300), QPageSize::Point, QString(), QPageSize::ExactMatch);
        writer.setPageLayout(QPageLayout(small, QPageLayout::Portrait, QMarginsF()));
        if (!writer.newPage())
            return false;
        painter.fillRect(QRectF(20, 200, 60, 60), Qt::blue);
        // end() completes the PDF on disk. Before that the file has no usable ending and the tools
        // could not open it.
        return painter.end();
    }

    QString tool() const
    {
        return QDir(QCoreApplication::applicationDirPath()).filePath(DEFAULT_TOOL);
    }

    // pdftoppm's image of the page; the crop box is the page a viewer shows.
    static QByteArray reference(const QString &file, int page, const QString &resolution)
    {
        QProcess pdftoppm;
        // Without an output name pdftoppm writes the PPM to standard output. The same number for
        // -f and -l limits it to one page.
        pdftoppm.start(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-cropbox"), QStringLiteral("-r"), resolution,
                        QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                        QString::number(page), file});
        // A failed run gives an empty array. Callers compare the size line before the pixels or
        // against a fixed size, so a failure here does not pass for an image.
        if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0)
            return QByteArray();
        return pdftoppm.readAllStandardOutput();
    }

    QByteArray rasterize(const QString &file, int page, const QString &resolution) const
    {
        QProcess inkrill;
        // The option and its value travel as a single argument with a blank inside and one at the
        // end, "-r 150 ", the form the other command lines here use too.
        inkrill.start(tool(),
                      {QStringLiteral("-r %1 ").arg(resolution), file, QString::number(page)});
        if (!inkrill.waitForFinished(60000) || inkrill.exitCode() != 0)
            return QByteArray();
        return inkrill.readAllStandardOutput();
    }

    // A PPM starts "P6\n612 792\n255\n", so the second line holds width and height. Empty input
    // has no second line and yields an empty array, not an error.
    static QByteArray sizeLine(const QByteArray &ppm) { return ppm.split('\n').value(1); }

    // The page count from the "Pages:" line, or -1 when pdfinfo does not finish in time or prints
    // no such line. Callers must check for a positive number before using it.
    static int pdfinfoPages(const QString &file)
    {
        QProcess pdfinfo;
        pdfinfo.start(QStringLiteral("pdfinfo"), {file});
        if (!pdfinfo.waitForFinished(30000))
            return -1;
        for (const QByteArray &line : pdfinfo.readAllStandardOutput().split('\n')) {
            if (line.startsWith("Pages:"))
                return line.mid(6).trimmed().toInt();
        }
        return -1;
    }

    // Each channel may be off by up to 39, which leaves room for colour conversion: 30, 230, 10
    // still counts as green 0, 255, 0, while white does not.
    static bool near(QRgb a, const QColor &b)
    {
        return qAbs(qRed(a) - b.red()) < 40 && qAbs(qGreen(a) - b.green()) < 40
               && qAbs(qBlue(a) - b.blue()) < 40;
    }

private Q_SLOTS:
    // Qt Test calls this once before the tests, and a failed check here keeps them from running on
    // files that were not written.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY(QFile::exists(tool()));
        QVERIFY(writeMixed());
        QVERIFY(write(QStringLiteral("rotated"), pdf(rotatedPage())));
        // The position in this list is the page number used in sizes_data: page 4 is the 100.5 x
        // 33.3 one, page 6 the one with a crop box.
        QVERIFY(write(QStringLiteral("sizes"),
                      pdf(pages({"/MediaBox [0 0 612 792]", "/MediaBox [0 0 595.276 841.89]",
                                 "/MediaBox [0 0 300 200] /Rotate 90",
                                 "/MediaBox [0 0 100.5 33.3] /Rotate 270",
                                 "/MediaBox [0 0 250 250.4] /Rotate 180",
                                 "/MediaBox [0 0 300 200] /CropBox [10 10 210 160.5]"}))));
        QVERIFY(write(QStringLiteral("huge"), pdf(pages({"/MediaBox [0 0 6000 6000]"}))));
        files[QStringLiteral("nested")] = dir.filePath(QStringLiteral("nested.pdf"));
        QVERIFY(
            TestPdf::writeContent(files[QStringLiteral("nested")], TestPdf::nestedStates(300000)));
        files[QStringLiteral("fills")] = dir.filePath(QStringLiteral("fills.pdf"));
        QVERIFY(TestPdf::writeContent(files[QStringLiteral("fills")], TestPdf::pageFills(1000000)));
        files[QStringLiteral("folder")] = dir.path();
        files[QStringLiteral("device")] = QStringLiteral("/dev/null");
        // An owner and a user key that no empty password matches: poppler cannot open it.
        const QByteArray key = '<' + QByteArray(64, 'a') + '>';
        QList<QByteArray> encrypted = rotatedPage();
        // rotatedPage() gives four objects, so this dictionary becomes object 5, the number the
        // /Encrypt entry of the trailer names.
        encrypted.append("<< /Filter /Standard /V 1 /R 2 /O " + key + " /U " + key + " /P -4 >>");
        QVERIFY(write(QStringLiteral("encrypted"),
                      pdf(encrypted, "/Encrypt 5 0 R /ID [<0123456789abcdef0123456789abcdef> "
                                     "<0123456789abcdef0123456789abcdef>] ")));
        // The header is right but the text breaks off inside the first object, with no
        // cross-reference table or trailer after it.
        QVERIFY(write(QStringLiteral("damaged"), "%PDF-1.4\n1 0 obj\n<< /Type /Cat"));
        // The path is recorded and no file is written there.
        files[QStringLiteral("missing")] = dir.filePath(QStringLiteral("missing.pdf"));
    }

    void pageCount_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("three pages") << "mixed";
        QTest::newRow("one page") << "rotated";
        QTest::newRow("six pages") << "sizes";
    }
    void pageCount()
    {
        QFETCH(QString, file);
        const int expected = pdfinfoPages(files[file]);
        // Rules out the -1 of a failed pdfinfo before it serves as the expected count.
        QVERIFY(expected > 0);
        Inkrill driver(nullptr, DEFAULT_TOOL);
        QSignalSpy counts(&driver, &Inkrill::pageCountReceived);
        driver.getPageCount(files[file]);
        // wait() runs the event loop and counts signals emitted from then on, so the answer has to
        // come asynchronously, after getPageCount() has returned.
        QVERIFY(counts.wait(10000));
        QCOMPARE(counts.at(0).at(0).toInt(), expected);
    }

    // Points are on the page as shown (after its rotation), in PDF points from the top left.
    void pages_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("resolution");
        QTest::addColumn<QList<QPointF>>("points");
        QTest::addColumn<QList<QColor>>("colours");
        QTest::addColumn<QRectF>("antialiased");
        const QColor white(Qt::white);
        // The points are centres of the shapes writeMixed draws: the red rectangle from 100,100
        // with size 200 x 150 has its centre at 200,175, and the green image from 350,500 with
        // size 120 x 120 at 410,560. The last rectangle surrounds the text, whose baseline is at y
        // 400.
        QTest::newRow("A4 at 72 dpi")
            << "mixed" << 1 << 72 << QList<QPointF>{{200, 175}, {410, 560}, {10, 10}}
            << QList<QColor>{Qt::red, Qt::green, white} << QRectF(100, 370, 250, 40);
        // The rectangle follows the slanted line from 50,700 to 545,760. The point 580,830 lies
        // near the bottom right corner of the page, so an image cut short there would show.
        QTest::newRow("A4 at 150 dpi")
            << "mixed" << 1 << 150 << QList<QPointF>{{200, 175}, {410, 560}, {580, 830}}
            << QList<QColor>{Qt::red, Qt::green, white} << QRectF(50, 690, 495, 80);
        QTest::newRow("landscape Letter")
            << "mixed" << 2 << 72 << QList<QPointF>{{100, 100}, {700, 500}}
            << QList<QColor>{Qt::blue, white} << QRectF();
        QTest::newRow("small page at 300 dpi")
            << "mixed" << 3 << 300 << QList<QPointF>{{50, 230}, {150, 50}}
            << QList<QColor>{Qt::blue, white} << QRectF();
        // The red square has moved to the top right. Were the rotation ignored or turned the other
        // way, 175,25 would not be red.
        QTest::newRow("rotated page")
            << "rotated" << 1 << 72 << QList<QPointF>{{175, 25}, {25, 25}, {175, 275}}
            << QList<QColor>{Qt::red, white, white} << QRectF();
        QTest::newRow("rotated page at 200 dpi")
            << "rotated" << 1 << 200 << QList<QPointF>{{190, 10}, {10, 10}}
            << QList<QColor>{Qt::red, white} << QRectF();
    }
    void pages()
    {
        QFETCH(QString, file);
        QFETCH(int, page);
        QFETCH(int, resolution);
        QFETCH(QList<QPointF>, points);
        QFETCH(QList<QColor>, colours);
        QFETCH(QRectF, antialiased);

        Inkrill driver(nullptr, DEFAULT_TOOL);
        QSignalSpy images(&driver, &Inkrill::pageDataRead);
        driver.rasterizeFile(files[file], page, resolution);
        QVERIFY(images.wait(20000));
        // The signal carries the image bytes first and the page number second; a failed request
        // reports -1 as its page, as hostilePages checks.
        QCOMPARE(images.at(0).at(1).toInt(), page);
        const QByteArray ppm = images.at(0).at(0).toByteArray();
        QVERIFY(ppm.startsWith("P6\n"));
        const QImage image = QImage::fromData(ppm, "PPM").convertToFormat(QImage::Format_RGB32);
        QVERIFY(!image.isNull());

        // The image pdftoppm makes of the page: its size, its rotation and every pixel,
        // those of a last partly covered row or column included.
        const QByteArray theirs = reference(files[file], page, QString::number(resolution));
        // Compared before the pixels so that a wrong size is reported with both values instead of
        // as a plain difference.
        QCOMPARE(sizeLine(ppm), sizeLine(theirs));
        QVERIFY2(ppm == theirs, "the pixels differ from pdftoppm's");
        const double scale = resolution / 72.0;

        for (int i = 0; i < points.size(); ++i) {
            // A point is 1/72 inch. At 150 dpi the scale is 2.083, so 200,175 becomes
            // 416.67,364.58 and rounds to pixel 417,365.
            const QPoint pixel = (points.at(i) * scale).toPoint();
            QVERIFY2(near(image.pixel(pixel), colours.at(i)),
                     qPrintable(QStringLiteral("pixel %1,%2 is %3")
                                    .arg(pixel.x())
                                    .arg(pixel.y())
                                    .arg(QColor(image.pixel(pixel)).name())));
        }

        // Edges of text and slanted lines are smoothed: grey between ink and paper.
        if (!antialiased.isEmpty()) {
            // The rectangle must stay clear of the coloured shapes: qGray() gives 87 for pure red
            // and 127 for pure green, which would count as smoothed edges below.
            const QRect area(
                QRectF(antialiased.topLeft() * scale, antialiased.size() * scale).toRect());
            int grey = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    const int level = qGray(image.pixel(x, y));
                    // The condition adds 1 or 0. Near-black ink and near-white paper fall outside
                    // the range, so text drawn without smoothing would leave the count at zero.
                    grey += level > 40 && level < 215;
                }
            }
            QVERIFY2(grey > 50, qPrintable(QStringLiteral("%1 grey pixels").arg(grey)));
        }
    }

    // Page boxes, fractions of a point, rotations and resolutions where the rounding of
    // the size shows: Letter at 150 dpi is 1275 x 1650, not 1275 x 1651.
    void sizes_data()
    {
        QTest::addColumn<int>("page");
        // Kept as text so that "37.5" reaches both tools exactly as written.
        QTest::addColumn<QString>("resolution");
        QTest::addColumn<QByteArray>("size");
        QTest::newRow("Letter at 72 dpi") << 1 << "72" << QByteArray("612 792");
        QTest::newRow("Letter at 150 dpi") << 1 << "150" << QByteArray("1275 1650");
        QTest::newRow("Letter at 300 dpi") << 1 << "300" << QByteArray("2550 3300");
        // Sizes are points times resolution / 72, rounded up to whole pixels: 595.276 * 96 / 72 =
        // 793.7 gives 794, and 841.89 gives 1122.5 and so 1123.
        QTest::newRow("A4 at 96 dpi") << 2 << "96" << QByteArray("794 1123");
        QTest::newRow("A4 at 150 dpi") << 2 << "150" << QByteArray("1241 1754");
        QTest::newRow("A4 at 300 dpi") << 2 << "300" << QByteArray("2481 3508");
        // The turn swaps the sides: the 200 point side becomes the width, 416.67 rounded up to
        // 417, and the 300 point side the height, exactly 625.
        QTest::newRow("turned a quarter at 150 dpi") << 3 << "150" << QByteArray("417 625");
        QTest::newRow("turned three quarters at 300 dpi") << 4 << "300" << QByteArray("139 419");
        // 250 points come to 694.44 pixels and the expected width is 695, so rounding to the
        // nearest number would fail here.
        QTest::newRow("upside down at 200 dpi") << 5 << "200" << QByteArray("695 696");
        // The crop box, not the media box, sets the size: 210 - 10 = 200 points wide and 160.5 -
        // 10 = 150.5 high, or 416.67 x 313.54 pixels before rounding up.
        QTest::newRow("crop box at 150 dpi") << 6 << "150" << QByteArray("417 314");
        // 595.276 * 37.5 / 72 is 310.04, which still takes a 311th column.
        QTest::newRow("fractional resolution") << 2 << "37.5" << QByteArray("311 439");
    }
    void sizes()
    {
        QFETCH(int, page);
        QFETCH(QString, resolution);
        QFETCH(QByteArray, size);
        const QByteArray ours = rasterize(files[QStringLiteral("sizes")], page, resolution);
        const QByteArray theirs = reference(files[QStringLiteral("sizes")], page, resolution);
        // pdftoppm is checked against the table first, so a poppler that rounds differently shows
        // up as such and not as an error of the tool.
        QCOMPARE(sizeLine(theirs), size);
        QCOMPARE(sizeLine(ours), size);
        QVERIFY2(ours == theirs, "the pixels differ from pdftoppm's");
    }

    // A page image that cannot be had fails as a whole: no half image, no blank page.
    void pageBeyondTheMemory()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer needs more address space than the limit leaves");
#endif
        QProcess process;
        // ulimit counts in kilobytes, so the tool gets about 400 MB of address space, while 6000
        // points at 300 dpi make 25000 x 25000 pixels, some 1.9 GB at three bytes each. exec
        // replaces the shell, so the limit, exit status and output streams belong to the tool
        // itself; the quotes keep the blanks in "-r 300 ".
        process.start(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"), QStringLiteral("ulimit -v 400000; exec \"$0\" \"$@\""),
                       tool(), QStringLiteral("-r 300 "), files[QStringLiteral("huge")],
                       QStringLiteral("1")});
        QVERIFY(process.waitForFinished(60000));
        // Running out of memory has to end in an ordinary exit with an error code, not in a crash.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QVERIFY(process.exitCode() != 0);
        QCOMPARE(process.readAllStandardOutput(), QByteArray());
        const QByteArray error = process.readAllStandardError();
        QVERIFY2(error.contains("not enough memory") && error.count('\n') == 1, error.constData());
    }

    // Pages that would take the machine's memory or run for minutes: the tool is ended at
    // its bounds, the request fails as a page past them, and the next page is served.
    void hostilePages_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("seconds");
        // This row keeps the driver's default time limit; the row of fills gets one second, so its
        // time bound is reached soon.
        QTest::newRow("states nested 300000 deep") << "nested" << int(Inkrill::DefaultTimeLimit);
        QTest::newRow("a million fills of the page") << "fills" << 1;
    }
    void hostilePages()
    {
        QFETCH(QString, file);
        QFETCH(int, seconds);
#if defined(__SANITIZE_ADDRESS__)
        if (file == QLatin1String("nested"))
            QSKIP("the address sanitizer needs more address space than the limit leaves");
#endif
        Inkrill driver(nullptr, DEFAULT_TOOL);
        driver.setTimeLimit(seconds);
        QSignalSpy images(&driver, &Inkrill::pageDataRead);
        driver.rasterizeFile(files[file]);
        QVERIFY(images.wait(120000));
        // last() is used because the spy keeps its earlier signals: the second request below adds
        // another entry to the same list.
        QCOMPARE(images.last().at(1).toInt(), -1);
        QVERIFY(driver.overLimits());
        // The same driver object is used again on purpose, to show that an ended tool does not
        // block the next request and that overLimits() speaks of the latest request.
        driver.rasterizeFile(files[QStringLiteral("rotated")]);
        QVERIFY(images.wait(60000));
        QCOMPARE(images.last().at(1).toInt(), 1);
        QVERIFY(!driver.overLimits());
    }

    void commandLines_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QString>("message");
        QTest::newRow("count") << QStringList{"-n", "mixed"} << true << QByteArray("3\n")
                               << QString();
        QTest::newRow("count of a missing file")
            << QStringList{"-n", "missing"} << false << QByteArray() << "not found";
        QTest::newRow("count of a damaged PDF")
            << QStringList{"-n", "damaged"} << false << QByteArray() << "not a readable PDF";
        QTest::newRow("count of an encrypted PDF")
            << QStringList{"-n", "encrypted"} << false << QByteArray() << "encrypted";
        QTest::newRow("page of a missing file")
            << QStringList{"-r 72 ", "missing", "1"} << false << QByteArray() << "not found";
        QTest::newRow("page of a damaged PDF") << QStringList{"-r 72 ", "damaged", "1"} << false
                                               << QByteArray() << "not a readable PDF";
        QTest::newRow("page of an encrypted PDF")
            << QStringList{"-r 72 ", "encrypted", "1"} << false << QByteArray() << "encrypted";
        // "mixed" has three pages numbered from 1, so 0 and 4 are the nearest numbers outside the
        // range.
        QTest::newRow("page 0") << QStringList{"-r 72 ", "mixed", "0"} << false << QByteArray()
                                << "page out of range";
        QTest::newRow("page after the last")
            << QStringList{"-r 72 ", "mixed", "4"} << false << QByteArray() << "page out of range";
        QTest::newRow("page is no number") << QStringList{"-r 72 ", "mixed", "one"} << false
                                           << QByteArray() << "page out of range";
        QTest::newRow("resolution 0")
            << QStringList{"-r 0 ", "mixed", "1"} << false << QByteArray() << "resolution";
        QTest::newRow("negative resolution")
            << QStringList{"-r -72 ", "mixed", "1"} << false << QByteArray() << "resolution";
        QTest::newRow("resolution is no number")
            << QStringList{"-r dpi ", "mixed", "1"} << false << QByteArray() << "resolution";
        // 1e9 is a valid number, so it passes as a resolution; it is the size, about 8.3e10 pixels
        // a side, that has to be refused.
        QTest::newRow("page beyond the image limits")
            << QStringList{"-r 1e9 ", "huge", "1"} << false << QByteArray() << "does not fit";
        // 1e999 is larger than a double can hold, so it has to fail as a resolution and not as an
        // image size.
        QTest::newRow("resolution beyond a number")
            << QStringList{"-r 1e999 ", "mixed", "1"} << false << QByteArray() << "resolution";
        // The text begins with a valid number, so a parser that stops at the first letter would
        // accept it.
        QTest::newRow("resolution with trailing text")
            << QStringList{"-r 72dpi ", "mixed", "1"} << false << QByteArray() << "resolution";
        QTest::newRow("count of a folder")
            << QStringList{"-n", "folder"} << false << QByteArray() << "not a regular file";
        QTest::newRow("page of a device") << QStringList{"-r 72 ", "device", "1"} << false
                                          << QByteArray() << "not a regular file";
        QTest::newRow("no arguments") << QStringList{} << false << QByteArray() << "usage";
        QTest::newRow("unknown option")
            << QStringList{"-x", "mixed"} << false << QByteArray() << "usage";
    }
    void commandLines()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, succeeds);
        QFETCH(QByteArray, output);
        QFETCH(QString, message);
        // Arguments that are keys in files turn into paths, the rest stay as they are: "mixed"
        // becomes the full path, "-n" and "4" are not keys. A new key must therefore not equal a
        // literal argument used in the table.
        for (QString &argument : arguments)
            argument = files.value(argument, argument);
        QProcess process;
        process.start(tool(), arguments);
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode() == 0, succeeds);
        // Holds for failures too: their expected output is empty, so an error must not leave part
        // of a page on standard output.
        QCOMPARE(process.readAllStandardOutput(), output);
        const QString error = QString::fromLocal8Bit(process.readAllStandardError());
        // Success has to leave standard error empty. A failure prints exactly one line that
        // contains the expected words, so a second message, for instance from a library, also
        // fails the test.
        if (succeeds)
            QCOMPARE(error, QString());
        else
            QVERIFY2(error.contains(message) && error.count(QLatin1Char('\n')) == 1,
                     qPrintable(error));
    }
};

// Supplies main() with the application object that applicationDirPath(), the event loop behind the
// signal spies and the fonts in writeMixed need. The moc output is included below because the
// Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestRasterizer)
#include "tst_rasterizer.moc"
