// Starts every program of the installation under the benchmark's own X server with the
// start-up probe and prints the time from process start to its first frame on the server,
// and its resident memory once settled, beside a bare Qt window with a label measured the
// same way (targets: within 1.5x and under 60 MB on the stand-in engine). Each program gets
// the file it needs to show a window. Asserts nothing; a program that shows no window or
// does not quit under the probe fails the benchmark.

#include "firstpaint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Programs that need a file to show a window get one: the sample document, or an
// envelope for the decryption wizard (any bytes: its first page shows before reading it).
QStringList argumentsFor(const QString &program, const QString &document,
                         const QString &envelope)
{
    static const QStringList withDocument{
        QStringLiteral("sign.exe"), QStringLiteral("verify.exe"), QStringLiteral("encrypt.exe"),
        QStringLiteral("timestamp.exe"), QStringLiteral("Folioscope.exe")};
    if (withDocument.contains(program))
        return {document};
    if (program == QLatin1String("decrypt.exe"))
        return {envelope};
    return {};
}

// Prints the median first frame; returns it, or -1 when the series failed.
double report(const QString &label, const Startup &startup, double bareMs = -1)
{
    const double median = startup.median();
    if (median < 0) {
        std::printf("%-16s FAILED: %s\n", qPrintable(label),
                    qPrintable(startup.failure.isEmpty() ? QStringLiteral("showed no window")
                                                         : startup.failure));
        return -1;
    }
    std::printf("%-16s first frame %6.1f ms (median of %zu), rss %5.1f MB", qPrintable(label),
                median, startup.ms.size(), startup.rssKb / 1024.0);
    if (bareMs > 0)
        std::printf(", %.2fx the bare window", median / bareMs);
    std::printf("\n");
    return median;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QDir bin(QStringLiteral(SUITE_BIN));
    QTemporaryDir work;
    const QString document = QStringLiteral(SAMPLE_DOCUMENT);
    const QString envelope = work.filePath(QStringLiteral("documento.pdf.p7e"));
    QFile file(envelope);
    if (file.open(QIODevice::WriteOnly))
        file.write("0");
    file.close();
    // Outside tools and their stand-ins show no window.
    const QStringList tools{QStringLiteral("Inkrill.exe"), QStringLiteral("Brackwen.exe"),
                            QStringLiteral("Quillby.exe"), QStringLiteral("mkisofs.exe")};
    // The yardstick: a bare Qt window with a label.
    const double bare = report(QStringLiteral("bare Qt window"),
                               measureStartup(QStringLiteral(BARE_WINDOW), {}, {}));
    for (const QString &name : bin.entryList({QStringLiteral("*.exe")}, QDir::Files, QDir::Name)) {
        if (!tools.contains(name))
            report(name,
                   measureStartup(bin.absoluteFilePath(name),
                                  argumentsFor(name, document, envelope), {}),
                   bare);
    }
    return finishBenchmark();
}
