// Inkrill.exe against pdftoppm, as whole processes: page 1 of several PDFs at 72, 150 and
// 300 dpi, each run read from a pipe into memory as the driver reads it, the two tools
// taking turns so that both see the same machine. Prints per resolution the ratio of the
// median times and of the peak memory (geometric means over the files), and whether the
// sizes and the pixels are the same. Then the growth of the driver's own peak memory
// while it receives one 300 dpi page. Prints figures; asserts nothing.
//
//   bench_inkrill [FILE.pdf ...]   without files: a generated 12-page document and the
//                                  PDFs of /usr/share/doc (gzipped ones unpacked)

#include "inkrill.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

extern char **environ;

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

// Debian's documentation PDFs, page 1 of each; the gzipped ones unpacked into `dir`.
QStringList documentationPdfs(const QString &dir, int most)
{
    QStringList found;
    QDirIterator it(QStringLiteral("/usr/share/doc"),
                    {QStringLiteral("*.pdf"), QStringLiteral("*.pdf.gz")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QStringList names;
    while (it.hasNext())
        names.append(it.next());
    names.sort();
    for (const QString &name : std::as_const(names)) {
        if (found.size() >= most)
            break;
        QString pdf = name;
        if (name.endsWith(QLatin1String(".gz"))) {
            pdf = QDir(dir).filePath(QFileInfo(name).completeBaseName());
            QProcess gunzip;
            gunzip.setStandardOutputFile(pdf);
            gunzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), name});
            if (!gunzip.waitForFinished(30000) || gunzip.exitCode() != 0)
                continue;
        }
        // Only files both tools can read take part.
        QProcess probe;
        probe.start(QStringLiteral("pdfinfo"), {pdf});
        if (probe.waitForFinished(30000) && probe.exitCode() == 0)
            found.append(pdf);
    }
    return found;
}

struct Run {
    double ms = 0;
    int status = -1;
    std::string output;
};

// One whole process, its standard output read into memory; time from spawn to reaped.
Run runProcess(const std::vector<std::string> &arguments)
{
    Run run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return run;
    }
    std::vector<char> chunk(1 << 20);
    for (;;) {
        const ssize_t got = read(pipeEnds[0], chunk.data(), chunk.size());
        if (got > 0)
            run.output.append(chunk.data(), size_t(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.ms = clock.nsecsElapsed() / 1e6;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Peak memory of one whole process, in KiB. The parent's own size would leak into a
// child it spawns directly (the child's peak counts the memory it started from), so
// /usr/bin/time, a small process, starts the tool and reports the tool's peak alone.
long peakOf(const std::vector<std::string> &arguments, const std::string &report)
{
    std::vector<std::string> timed{"/usr/bin/time", "-f", "%M", "-o", report};
    timed.insert(timed.end(), arguments.begin(), arguments.end());
    if (runProcess(timed).status != 0)
        return 0;
    QFile file(QString::fromStdString(report));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLong() : 0;
}

std::string ppmSize(const std::string &ppm)
{
    const size_t first = ppm.find('\n');
    const size_t second = first == std::string::npos ? first : ppm.find('\n', first + 1);
    return second == std::string::npos ? std::string("?")
                                       : ppm.substr(first + 1, second - first - 1);
}

struct Comparison {
    double timeRatio = 0;
    double memoryRatio = 0;
    bool sameSize = false;
    bool samePixels = false;
};

Comparison compare(const std::string &inkrill, const std::string &file, int resolution, int runs,
                   const std::string &report)
{
    const std::vector<std::string> ours{inkrill, "-r " + std::to_string(resolution) + " ", file,
                                        "1"};
    const std::vector<std::string> theirs{
        "pdftoppm", "-r", std::to_string(resolution), "-f", "1", "-l", "1", file};
    std::vector<double> ourTimes, theirTimes, ourPeaks, theirPeaks;
    Comparison result;
    runProcess(ours); // warm the caches for both
    runProcess(theirs);
    for (int i = 0; i < runs; ++i) {
        // Alternate which goes first, so neither always follows the other.
        Run a, b;
        if (i % 2 == 0) {
            a = runProcess(ours);
            b = runProcess(theirs);
        } else {
            b = runProcess(theirs);
            a = runProcess(ours);
        }
        if (i == 0) {
            result.sameSize =
                a.status == 0 && b.status == 0 && ppmSize(a.output) == ppmSize(b.output);
            result.samePixels = result.sameSize && a.output == b.output;
        }
        ourTimes.push_back(a.ms);
        theirTimes.push_back(b.ms);
    }
    for (int i = 0; i < 3; ++i) {
        ourPeaks.push_back(peakOf(ours, report));
        theirPeaks.push_back(peakOf(theirs, report));
    }
    result.timeRatio = median(ourTimes) / median(theirTimes);
    result.memoryRatio = median(ourPeaks) / median(theirPeaks);
    std::printf("  %-28s %3d dpi: Inkrill %7.1f ms %6.1f MB, pdftoppm %7.1f ms %6.1f MB, %s%s\n",
                QFileInfo(QString::fromStdString(file)).fileName().left(28).toUtf8().constData(),
                resolution, median(ourTimes), median(ourPeaks) / 1024, median(theirTimes),
                median(theirPeaks) / 1024, result.sameSize ? "same size" : "SIZE DIFFERS",
                result.samePixels ? ", same pixels" : (result.sameSize ? ", PIXELS DIFFER" : ""));
    return result;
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

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The driver's launch lines would bury the figures.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    QTemporaryDir dir;
    QStringList files = app.arguments().mid(1);
    if (files.isEmpty()) {
        const QString generated = QDir(dir.path()).filePath(QStringLiteral("bench.pdf"));
        if (!writeDocument(generated, 12)) {
            std::printf("could not write the benchmark document\n");
            return 1;
        }
        files = QStringList{generated} + documentationPdfs(dir.path(), 7);
    }
    const std::string inkrill =
        QDir(QCoreApplication::applicationDirPath()).filePath(DEFAULT_TOOL).toStdString();

    // Memory of the driver first, before anything else has grown this process's heap.
    Inkrill driver(nullptr, DEFAULT_TOOL);
    QByteArray page;
    const long before = peakKilobytes();
    driverMs(driver, files.first(), 300, &page);
    const long growth = peakKilobytes() - before;

    std::printf("Inkrill.exe against pdftoppm, page 1, whole processes, medians of paired runs\n");
    std::vector<double> timeRatios, memoryRatios;
    bool allSame = true;
    for (int resolution : {72, 150, 300}) {
        const int runs = resolution == 300 ? 11 : 21;
        double logTime = 0, logMemory = 0;
        for (const QString &file : std::as_const(files)) {
            const Comparison c =
                compare(inkrill, file.toStdString(), resolution, runs,
                        QDir(dir.path()).filePath(QStringLiteral("peak")).toStdString());
            logTime += std::log(c.timeRatio);
            logMemory += std::log(c.memoryRatio);
            allSame = allSame && c.samePixels;
        }
        timeRatios.push_back(std::exp(logTime / files.size()));
        memoryRatios.push_back(std::exp(logMemory / files.size()));
    }
    std::printf(
        "\ntime ratio Inkrill/pdftoppm (target <= 1.05): 72 dpi %.3f, 150 dpi %.3f, 300 dpi "
        "%.3f\n",
        timeRatios[0], timeRatios[1], timeRatios[2]);
    std::printf("peak memory ratio (target <= 1.10): 72 dpi %.3f, 150 dpi %.3f, 300 dpi %.3f\n",
                memoryRatios[0], memoryRatios[1], memoryRatios[2]);
    std::printf("sizes and pixels: %s\n",
                allSame ? "the same for every page" : "DIFFERENT (above)");
    std::printf("driver: 300 dpi page of %.1f MB; its peak memory grew by %.1f MB while receiving "
                "it (target < 2 pages)\n",
                page.size() / 1048576.0, growth / 1024.0);
    return 0;
}
