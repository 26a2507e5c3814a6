// Page 1 of a multi-page PDF at 72 and at 300 dpi through the driver (Inkrill.exe behind
// it), side by side with pdftoppm on the same file, both read from a pipe into memory.
// Also the growth of this process's peak memory while the driver receives one 300 dpi
// page, against the size of that page. Prints figures; asserts nothing.
//
//   bench_inkrill [FILE.pdf]   a 12-page document is written first when FILE does not exist
//                              (or is not given)

#include "inkrill.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Text, curves and a photo-like image on every page.
bool writeDocument(const QString &path, int pages)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QImage photo(800, 600, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x) {
            const int noise = random.bounded(40);
            photo.setPixel(x, y,
                           qRgb((x / 4 + noise) % 256, (y / 3 + noise) % 256, (x + y) / 6 % 256));
        }
    }
    QString paragraph;
    for (int i = 0; i < 40; ++i)
        paragraph += QStringLiteral("Il documento firmato digitalmente ha valore legale. ");
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1 && !writer.newPage())
            return false;
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 20, QFont::Bold));
        painter.drawText(QPointF(50, 60), QStringLiteral("Pagina %1").arg(page));
        painter.setFont(QFont(QStringLiteral("DejaVu Serif"), 10));
        painter.drawText(QRectF(50, 80, 495, 300), Qt::TextWordWrap, paragraph);
        painter.drawImage(QRectF(50, 400, 300, 225), photo);
        QPainterPath curve;
        curve.moveTo(380, 420);
        for (int i = 0; i < 12; ++i)
            curve.cubicTo(380 + i * 14, 400 + i * 20, 540 - i * 9, 520 - i * 7, 400 + i * 11,
                          600 - i * 3);
        painter.setPen(QPen(Qt::darkBlue, 1.2));
        painter.setBrush(QColor(200, 60, 60, 120));
        painter.drawPath(curve);
        painter.drawEllipse(QRectF(60, 660, 480, 140));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(Qt::black);
    }
    return painter.end();
}

double driverMs(Inkrill &driver, const QString &file, int resolution, QByteArray *image = nullptr)
{
    QEventLoop loop;
    QByteArray received;
    const auto connection =
        QObject::connect(&driver, &Inkrill::pageDataRead, &loop, [&](const QByteArray &data, int) {
            received = data;
            loop.quit();
        });
    QElapsedTimer clock;
    clock.start();
    driver.rasterizeFile(file, 1, resolution);
    loop.exec();
    const double ms = clock.nsecsElapsed() / 1e6;
    QObject::disconnect(connection);
    if (received.isEmpty())
        std::printf("the driver delivered no page\n");
    if (image)
        *image = received;
    return ms;
}

double pdftoppmMs(const QString &file, int resolution)
{
    QProcess process;
    QByteArray received;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &process,
                     [&] { received += process.readAllStandardOutput(); });
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(resolution), QStringLiteral("-f"),
                   QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), file});
    process.waitForFinished(-1);
    received += process.readAllStandardOutput();
    const double ms = clock.nsecsElapsed() / 1e6;
    if (process.exitCode() != 0 || received.isEmpty())
        std::printf("pdftoppm delivered no page: is poppler-utils installed?\n");
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The driver's launch lines would bury the figures.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    QTemporaryDir dir;
    QString file = app.arguments().value(1);
    if (file.isEmpty())
        file = QDir(dir.path()).filePath(QStringLiteral("bench.pdf"));
    if (!QFile::exists(file)) {
        if (!writeDocument(file, 12)) {
            std::printf("could not write the benchmark document\n");
            return 1;
        }
    }
    std::printf("file: %s\n", qPrintable(file));
    Inkrill driver(nullptr, DEFAULT_TOOL);

    // Memory first, before anything else has grown the heap.
    QByteArray page;
    const long before = peakKilobytes();
    driverMs(driver, file, 300, &page);
    const long growth = peakKilobytes() - before;
    std::printf("300 dpi page: %.1f MB; peak memory grew by %.1f MB while receiving it (target < 2 "
                "pages)\n",
                page.size() / 1048576.0, growth / 1024.0);
    page.clear();

    for (int resolution : {72, 300}) {
        const int runs = resolution == 72 ? 21 : 11;
        std::vector<double> ours;
        std::vector<double> theirs;
        driverMs(driver, file, resolution); // warm the caches for both
        pdftoppmMs(file, resolution);
        for (int i = 0; i < runs; ++i) {
            ours.push_back(driverMs(driver, file, resolution));
            theirs.push_back(pdftoppmMs(file, resolution));
        }
        const double a = median(ours);
        const double b = median(theirs);
        std::printf(
            "page 1 at %3d dpi: driver %7.1f ms, pdftoppm %7.1f ms, ratio %.2f (target <= 1.30)\n",
            resolution, a, b, a / b);
    }
    return 0;
}
