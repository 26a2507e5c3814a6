// Starts every program of the installation under the benchmark's own X server with the
// start-up probe and prints the time from process start to its first frame on the server,
// and its resident memory right after that frame and once settled (at exit, for a program
// that ends before settling). Each run is paired with a run of a bare Qt window with a
// label just before it, and the ratio of each pair is kept: the median and the spread of
// those ratios are printed (targets: within 1.5x and under 60 MB on the stand-in engine),
// with the instructions to the first paint counted once under callgrind beside the bare
// window's (target 1.35x), a figure the machine's load does not move. A program whose window
// waits for the engine's first answer is also measured on an engine of that one function
// answering at once, so that its ratio to that peer is our code's, not the stand-in's
// imports. Each program gets the file it needs to show a window; verify also a file
// signed in the demo token, for its memory once it has verified a signature. Rounds are
// interleaved: every case once a round, BENCH_STARTUP_ROUNDS rounds (9 at least);
// BENCH_STARTUP_INSTRUCTIONS=0 counts no instructions. Arguments name the programs to
// measure (all without). Asserts nothing; a program that shows no window or does not quit
// under the probe fails the benchmark.

#include "firstpaint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr int Rounds = 9;

// Programs that need a file to show a window get one: the sample document, or an
// envelope for the decryption wizard (any bytes: its first page shows before reading it).
QStringList argumentsFor(const QString &program, const QString &document, const QString &envelope)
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

// One measured case: a program with its arguments and environment, its runs, each run's
// ratio to the bare window run just before it and to its instant-engine run of the round.
struct Case {
    Case(QString label, QString program, QStringList arguments, QProcessEnvironment environment)
        : label(std::move(label)),
          program(std::move(program)),
          arguments(std::move(arguments)),
          environment(std::move(environment))
    {
    }

    QString label;
    QString program;
    QStringList arguments;
    QProcessEnvironment environment;
    Startup runs;
    std::vector<double> toBare, toInstant;
    long long instructions = -1;
};

// Prints the median first frame with the spread of its ratios to each peer that has one,
// and its instructions to the first paint beside the bare window's.
void report(const Case &c, long long bareInstructions)
{
    const Startup &startup = c.runs;
    const double median = startup.median();
    if (median < 0) {
        std::printf("%-34s FAILED: %s\n", qPrintable(c.label),
                    qPrintable(startup.failure.isEmpty() ? QStringLiteral("showed no window")
                                                         : startup.failure));
        return;
    }
    std::printf("%-34s first frame %6.1f ms (median of %zu), rss %5.1f MB at it",
                qPrintable(c.label), median, startup.ms.size(), startup.paintRssKb / 1024.0);
    if (startup.rssKb > 0)
        std::printf(", %5.1f MB settled", startup.rssKb / 1024.0);
    // A program that ended before the probe's settle time has no settled figure.
    if (startup.exitRuns > 0)
        std::printf(", %5.1f MB at exit (%d run%s ended before settling)",
                    startup.exitRssKb / 1024.0, startup.exitRuns, startup.exitRuns > 1 ? "s" : "");
    if (startup.rssKb <= 0 && startup.exitRuns == 0)
        std::printf(", no memory reported after it");
    printSpread("the bare window", spreadOf(c.toBare));
    printSpread("on the instant engine", spreadOf(c.toInstant));
    if (c.instructions > 0) {
        std::printf(", %.1f M instructions to it", c.instructions / 1e6);
        if (bareInstructions > 0 && c.program != QLatin1String(BARE_WINDOW))
            std::printf(" (%.2fx the bare window)",
                        static_cast<double>(c.instructions) / bareInstructions);
    }
    std::printf("\n");
}

// Writes one envelope signed in the installation's demo token into `folder`; its path, or
// an empty string.
QString demoSignedFile(const QString &folder)
{
    QProcess python;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The system interpreter, not the installation's embedded one.
    environment.remove(QStringLiteral("PYTHONHOME"));
    environment.insert(QStringLiteral("PYTHONPATH"), QStringLiteral(SUITE_COMMONS "/engine"));
    python.setProcessEnvironment(environment);
    python.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    python.start(
        QStringLiteral(PYTHON_EXECUTABLE),
        {QStringLiteral(MAKE_BATCH), QStringLiteral(SUITE_COMMONS), folder, QStringLiteral("1")});
    if (!python.waitForFinished(120000) || python.exitStatus() != QProcess::NormalExit
        || python.exitCode() != 0)
        return {};
    const QString path = folder + QStringLiteral("/documento-0000.txt.p7m");
    return QFile::exists(path) ? path : QString();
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
    std::vector<Case> cases;
    for (const QString &name : programs) {
        const QStringList arguments = argumentsFor(name, document, envelope);
        if (instantEngines().count(name))
            cases.push_back({name + QStringLiteral(" (instant engine)"), bin.absoluteFilePath(name),
                             arguments, instant});
        cases.push_back({name, bin.absoluteFilePath(name), arguments, {}});
        // The verification window's memory once it has verified a signature.
        if (name == QLatin1String("verify.exe")) {
            const QString signedFile = demoSignedFile(work.filePath(QStringLiteral("signed")));
            if (signedFile.isEmpty()) {
                std::printf("cannot write a demo-signed file\n");
                return 1;
            }
            cases.push_back({name + QStringLiteral(" (demo-signed)"),
                             bin.absoluteFilePath(name),
                             {signedFile},
                             {}});
        }
    }
    const int rounds = std::max(Rounds, qEnvironmentVariableIntValue("BENCH_STARTUP_ROUNDS"));
    // Each run is paired with a bare Qt window with a label started just before it, so a
    // change in the machine's load falls on both of a pair; the ratio is the pair's.
    Case bare{QStringLiteral("bare Qt window"), QStringLiteral(BARE_WINDOW), {}, {}};
    for (int round = 0; round < rounds; ++round) {
        const Case *instantCase = nullptr;
        for (Case &c : cases) {
            measureRun(bare.runs, bare.program, {}, {});
            measureRun(c.runs, c.program, c.arguments, c.environment);
            if (bare.runs.ms.empty() || c.runs.ms.size() != static_cast<size_t>(round) + 1)
                continue;
            c.toBare.push_back(c.runs.ms.back() / bare.runs.ms.back());
            if (instantCase && instantCase->program == c.program
                && instantCase->runs.ms.size() == c.runs.ms.size())
                c.toInstant.push_back(c.runs.ms.back() / instantCase->runs.ms.back());
            instantCase = c.label.endsWith(QLatin1String("(instant engine)")) ? &c : nullptr;
        }
    }
    // Instructions do not move with the load: one count each is enough.
    const bool count = qEnvironmentVariable("BENCH_STARTUP_INSTRUCTIONS") != QLatin1String("0");
    if (count) {
        const QString profile = work.filePath(QStringLiteral("callgrind.out"));
        bare.instructions = instructionsToFirstPaint(bare.program, {}, {}, profile);
        for (Case &c : cases)
            c.instructions =
                instructionsToFirstPaint(c.program, c.arguments, c.environment, profile);
        if (bare.instructions < 0)
            std::printf("(no instruction counts: valgrind is missing or the bare window did not "
                        "paint under it)\n");
    }
    report(bare, bare.instructions);
    for (const Case &c : cases)
        report(c, bare.instructions);
    return finishBenchmark();
}
