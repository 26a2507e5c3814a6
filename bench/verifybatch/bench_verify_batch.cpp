// The verification window over a batch of files, measured twice:
// - with an engine that answers at once: the time a file costs outside the engine, and the
//   longest time the window's event loop went without turning;
// - with the stand-in engine over demo-signed envelopes: the whole batch, beside a loop of
//   `openssl cms -verify -crl_check` over the same files, in interleaved rounds.
// The second runs in a child process of this program (one interpreter a process, and its
// engine path is read when it starts). BENCH_VERIFY_FILES (1000) and BENCH_VERIFY_ROUNDS
// (3) change the sizes.

#include "verifytexts.h"
#include "verifythread.h"
#include "verifywindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QResource>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

struct BatchRun {
    qint64 total = 0; // ns from the window's show to "Operazione completata"
    qint64 longestStall = 0; // ns, past the ticker's own interval
    int validSigners = 0; // signer rows shown in the colour of a valid verdict
};

int setting(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

int countValid(const QTreeWidgetItem *row)
{
    int count = 0;
    for (int i = 0; i < row->childCount(); ++i) {
        const QTreeWidgetItem *child = row->child(i);
        // File rows ("N|d") and separators ("N|b") are not signers.
        const QString kind =
            child->data(0, Qt::UserRole).toString().section(QLatin1Char('|'), 1, 1);
        if (kind != QLatin1String("d") && kind != QLatin1String("b")
            && child->foreground(1).color() == VerifyTexts::levelColour(0))
            count += 1;
        count += countValid(child);
    }
    return count;
}

// Runs the window over `paths` until the run completes and the engine's handles are closed;
// `closed` is called then, before the event loop ends.
BatchRun runWindow(QApplication &app, const QStringList &paths,
                   const std::function<void()> &closed = {})
{
    BatchRun result;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&]() {
        result.longestStall = std::max(result.longestStall, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });

    auto *window = new VerifyWindow();
    window->setInputFiles(paths);
    QElapsedTimer run;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&]() {
        if (window->findChild<QLabel *>(QStringLiteral("statusLabel"))->text()
            != QLatin1String("Operazione completata"))
            return;
        watch.stop();
        result.total = run.nsecsElapsed();
        ticker.stop();
        result.longestStall = std::max<qint64>(0, result.longestStall - 1000000);
        result.validSigners =
            countValid(window->findChild<QTreeWidget *>(QStringLiteral("certificateTree"))
                           ->invisibleRootItem());
        QObject::connect(window->property("workerThread").value<VerifyThread *>(),
                         &VerifyThread::handlesClosed, &app, [&]() {
                             if (closed)
                                 closed();
                             QTimer::singleShot(0, &app, &QCoreApplication::quit);
                         });
        window->close();
    });
    run.start();
    sinceTick.start();
    ticker.start();
    watch.start(5);
    window->show();
    app.exec();
    delete window;
    VerifyThread::release();
    return result;
}

// The child: the window and the stand-in engine over the envelopes of `folder`.
int standInBatch(QApplication &app, const QString &folder)
{
    QStringList paths;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.p7m")}, QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    const BatchRun run = runWindow(app, paths);
    std::printf("%lld %lld %d %lld\n", run.total, run.longestStall, run.validSigners,
                qlonglong(paths.size()));
    return 0;
}

qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.value(values.size() / 2);
}

bool runPython(const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess python;
    python.setProcessEnvironment(environment);
    python.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    python.start(QStringLiteral(PYTHON_EXECUTABLE), arguments);
    return python.waitForFinished(-1) && python.exitStatus() == QProcess::NormalExit
           && python.exitCode() == 0;
}

// ns for the whole loop, or -1 when a file does not verify.
qint64 opensslLoop(const QStringList &paths, const QString &trust)
{
    QElapsedTimer clock;
    clock.start();
    for (const QString &path : paths) {
        QProcess openssl;
        openssl.setStandardOutputFile(QProcess::nullDevice());
        openssl.setStandardErrorFile(QProcess::nullDevice());
        openssl.start(
            QStringLiteral("openssl"),
            {QStringLiteral("cms"), QStringLiteral("-verify"), QStringLiteral("-crl_check"),
             QStringLiteral("-inform"), QStringLiteral("DER"), QStringLiteral("-in"), path,
             QStringLiteral("-CAfile"), trust, QStringLiteral("-out"), QProcess::nullDevice()});
        if (!openssl.waitForFinished(-1) || openssl.exitCode() != 0) {
            std::fprintf(stderr, "openssl does not verify %s\n", qPrintable(path));
            return -1;
        }
    }
    return clock.nsecsElapsed();
}

// The whole batch with the stand-in engine beside the openssl loop; false on a failure.
bool compareWithOpenssl(int files, int rounds)
{
    QTemporaryDir work;
    const QString resources = work.filePath(QStringLiteral("Commons"));
    const QString batch = work.filePath(QStringLiteral("batch"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The system interpreter, not the installation's embedded one.
    environment.remove(QStringLiteral("PYTHONHOME"));
    environment.insert(QStringLiteral("PYTHONPATH"), QStringLiteral(STANDIN_ENGINE));
    environment.insert(QStringLiteral("RESOURCEDIR"), resources);
    if (!runPython({QStringLiteral(MAKE_BATCH), resources, batch, QString::number(files)},
                   environment)) {
        std::fprintf(stderr, "the demo-signed batch could not be made\n");
        return false;
    }
    QStringList paths;
    const QDir dir(batch);
    for (const QString &name : dir.entryList({QStringLiteral("*.p7m")}, QDir::Files, QDir::Name))
        paths << dir.filePath(name);

    // The stand-in answers the window's configuration with batch mode on, as a profile that
    // enables it would.
    const QString scenario = work.filePath(QStringLiteral("scenario.json"));
    QFile scenarioFile(scenario);
    scenarioFile.open(QIODevice::WriteOnly);
    scenarioFile.write(R"({"verify_module.initialize_module": {"result": [0, )"
                       R"({"verify_tsl_check": "0", "verify_massive_verification": "1"}]}})");
    scenarioFile.close();
    QProcessEnvironment child = environment;
    child.insert(QStringLiteral("ENGINE_SCENARIO"), scenario);

    QList<qint64> opensslTimes, standInTimes, standInStalls;
    for (int round = 0; round < rounds; ++round) {
        const qint64 loop = opensslLoop(paths, dir.filePath(QStringLiteral("trust.pem")));
        if (loop < 0)
            return false;
        opensslTimes << loop;

        QProcess standIn;
        standIn.setProcessEnvironment(child);
        standIn.setProcessChannelMode(QProcess::SeparateChannels);
        standIn.setStandardErrorFile(QProcess::nullDevice());
        standIn.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--stand-in"), batch});
        standIn.waitForFinished(-1);
        const QList<QByteArray> figures = standIn.readAllStandardOutput().trimmed().split(' ');
        if (standIn.exitCode() != 0 || figures.size() != 4 || figures.at(2).toInt() != paths.size()
            || figures.at(3).toInt() != paths.size()) {
            std::fprintf(stderr, "the stand-in batch did not show %lld valid signers: %s\n",
                         qlonglong(paths.size()), figures.join(' ').constData());
            return false;
        }
        standInTimes << figures.at(0).toLongLong();
        standInStalls << figures.at(1).toLongLong();
    }
    const double perFileStandIn = median(standInTimes) / 1e6 / paths.size();
    const double perFileOpenssl = median(opensslTimes) / 1e6 / paths.size();
    std::printf("stand-in batch of %lld demo-signed files, whole: %.2f ms a file "
                "(median of %d rounds), longest event-loop stall %.1f ms\n",
                qlonglong(paths.size()), perFileStandIn, rounds,
                *std::max_element(standInStalls.begin(), standInStalls.end()) / 1e6);
    std::printf("openssl cms -verify -crl_check loop, same files: %.2f ms a file\n",
                perFileOpenssl);
    std::printf("stand-in / openssl: %.2fx (goal at most 2x)\n", perFileStandIn / perFileOpenssl);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    const int files = setting("BENCH_VERIFY_FILES", 1000);
    if (argc == 3 && qstrcmp(argv[1], "--stand-in") == 0) {
        QApplication app(argc, argv);
        QResource::registerResource(QStringLiteral(VERIFY_RCC));
        return standInBatch(app, QString::fromLocal8Bit(argv[2]));
    }

    QTemporaryDir folder;
    const QString timeFile = folder.filePath(QStringLiteral("engine-time"));
    qputenv("PYTHONPATH", FAST_ENGINE);
    qputenv("BENCH_ENGINE_TIME", QFile::encodeName(timeFile));
    QApplication app(argc, argv);
    QResource::registerResource(QStringLiteral(VERIFY_RCC));

    QStringList paths;
    for (int i = 0; i < files; ++i) {
        paths << folder.filePath(
            QStringLiteral("documento-%1.p7m").arg(i, 4, 10, QLatin1Char('0')));
        QFile(paths.last()).open(QIODevice::WriteOnly);
    }
    double engine = 0;
    const BatchRun run = runWindow(app, paths, [&]() {
        QFile time(timeFile);
        time.open(QIODevice::ReadOnly);
        engine = time.readAll().trimmed().toDouble() * 1e9;
    });
    std::printf("verify batch: %d files in %.1f ms, engine %.1f ms\n", files, run.total / 1e6,
                engine / 1e6);
    std::printf("time per file outside the engine: %.3f ms (goal at most 1.5 ms)\n",
                (run.total - engine) / files / 1e6);
    std::printf("longest event-loop stall: %.1f ms (goal at most 50 ms)\n", run.longestStall / 1e6);
    std::fflush(stdout);

    return compareWithOpenssl(files, setting("BENCH_VERIFY_ROUNDS", 3)) ? 0 : 1;
}
