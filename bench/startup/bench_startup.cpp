// Starts every program of the installation under the benchmark's own X server with the
// start-up probe and prints the time from process start to its first frame on the server,
// and its resident memory right after that frame and once settled (at exit, for a program
// that ends before settling), beside a bare Qt window with a label measured the same way
// (targets: within 1.5x and under 60 MB on the stand-in engine). A program whose window
// waits for the engine's first answer is also measured on an engine of that one function
// answering at once, so that its ratio to that peer is our code's, not the stand-in's
// imports. Each program gets the file it needs to show a window. Runs are interleaved
// round by round, so that a change in the machine's load falls on every program alike.
// Arguments name the programs to measure (all without). Asserts nothing; a program that shows no window or does not quit under
// the probe fails the benchmark.

#include "firstpaint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

namespace {

constexpr int Rounds = 7;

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

// The engine module of each program whose window waits for the engine's first answer:
// only that function, answering at once with the configuration the window needs. Not the
// decryption wizard: its first page shows before its engine thread starts, so on any
// engine it paints the same first frame and its yardstick is the bare window.
const std::map<QString, QByteArray> &instantEngines()
{
    static const std::map<QString, QByteArray> modules{
        {QStringLiteral("timestamp.exe"),
         "_tsModule_.py\n"
         "def load_application(resources, resource_file):\n"
         "    return (0, {'profile_path': '$RESOURCEDIR/profile',\n"
         "                'sign_pkcs11': '/usr/lib/softhsm/libsofthsm2.so',\n"
         "                'sign_pkcs11_path': 'absolute', 'timestamp_algorithm': '-1',\n"
         "                'timestamp_enabledformats': 'date', 'timestamp_force_m7m': '0',\n"
         "                'timestamp_disable_modify': '0', 'timestamp_enable_pades': '1',\n"
         "                'timestamp_default_format': 'tsd',\n"
         "                'timestamp_save_tsq_enabled': '1'})\n"},
        {QStringLiteral("Listkeeper.exe"),
         "_listkeeper_.py\n"
         "def load_application(conf_path):\n"
         "    return (0, {'profile_path': '$RESOURCEDIR/profile',\n"
         "                'tsl_server_url': 'https://tsl.invalid/update'})\n"},
        {QStringLiteral("Tumbrel.exe"),
         "pin_management.py\n"
         "def read_configuration(conf_path):\n"
         "    return (0, {'profile_path': '$RESOURCEDIR/profile',\n"
         "                'sign_pkcs11': '/usr/lib/softhsm/libsofthsm2.so',\n"
         "                'sign_pkcs11_path': 'absolute'})\n"},
    };
    return modules;
}

// Writes the instant engine modules (file name on the first line) into `folder`.
bool writeInstantEngine(const QString &folder)
{
    QDir().mkpath(folder);
    for (const auto &[program, text] : instantEngines()) {
        const int newline = text.indexOf('\n');
        QFile module(folder + QLatin1Char('/') + QString::fromLatin1(text.left(newline)));
        if (!module.open(QIODevice::WriteOnly) || module.write(text.mid(newline + 1)) < 0)
            return false;
    }
    return true;
}

// Prints the median first frame with its ratio to each peer that has one.
void report(const QString &label, const Startup &startup, double bareMs = -1,
            double instantMs = -1)
{
    const double median = startup.median();
    if (median < 0) {
        std::printf("%-32s FAILED: %s\n", qPrintable(label),
                    qPrintable(startup.failure.isEmpty() ? QStringLiteral("showed no window")
                                                         : startup.failure));
        return;
    }
    std::printf("%-32s first frame %6.1f ms (median of %zu), rss %5.1f MB at it", qPrintable(label),
                median, startup.ms.size(), startup.paintRssKb / 1024.0);
    if (startup.rssKb > 0)
        std::printf(", %5.1f MB settled", startup.rssKb / 1024.0);
    // A program that ended before the probe's settle time has no settled figure.
    if (startup.exitRuns > 0)
        std::printf(", %5.1f MB at exit (%d run%s ended before settling)",
                    startup.exitRssKb / 1024.0, startup.exitRuns, startup.exitRuns > 1 ? "s" : "");
    if (startup.rssKb <= 0 && startup.exitRuns == 0)
        std::printf(", no memory reported after it");
    if (bareMs > 0)
        std::printf(", %.2fx the bare window", median / bareMs);
    if (instantMs > 0)
        std::printf(", %.2fx on the instant engine", median / instantMs);
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList wanted = app.arguments().mid(1);
    const QDir bin(QStringLiteral(SUITE_BIN));
    QTemporaryDir work;
    const QString document = QStringLiteral(SAMPLE_DOCUMENT);
    const QString envelope = work.filePath(QStringLiteral("documento.pdf.p7e"));
    QFile file(envelope);
    if (file.open(QIODevice::WriteOnly))
        file.write("0");
    file.close();
    const QString instantFolder = work.filePath(QStringLiteral("instant-engine"));
    if (!writeInstantEngine(instantFolder)) {
        std::printf("cannot write the instant engine\n");
        return 1;
    }
    // The same way the tests point a program at another engine: its module path.
    QProcessEnvironment instant;
    instant.insert(QStringLiteral("PYTHONPATH"), instantFolder);

    // Outside tools and their stand-ins show no window.
    const QStringList tools{QStringLiteral("Inkrill.exe"), QStringLiteral("Brackwen.exe"),
                            QStringLiteral("Quillby.exe"), QStringLiteral("mkisofs.exe")};
    QStringList programs;
    for (const QString &name : bin.entryList({QStringLiteral("*.exe")}, QDir::Files, QDir::Name)) {
        if (!tools.contains(name) && (wanted.isEmpty() || wanted.contains(name)))
            programs << name;
    }
    // The yardstick: a bare Qt window with a label, in every round.
    Startup bare;
    std::map<QString, Startup> own, onInstant;
    for (int round = 0; round < Rounds; ++round) {
        measureRun(bare, QStringLiteral(BARE_WINDOW), {}, {});
        for (const QString &name : programs) {
            const QStringList arguments = argumentsFor(name, document, envelope);
            measureRun(own[name], bin.absoluteFilePath(name), arguments, {});
            if (instantEngines().count(name))
                measureRun(onInstant[name], bin.absoluteFilePath(name), arguments, instant);
        }
    }
    report(QStringLiteral("bare Qt window"), bare);
    const double bareMs = bare.median();
    for (const QString &name : programs) {
        const bool waits = onInstant.count(name) > 0;
        if (waits)
            report(name + QStringLiteral(" (instant engine)"), onInstant[name], bareMs);
        report(name, own[name], bareMs, waits ? onInstant[name].median() : -1);
    }
    return finishBenchmark();
}
