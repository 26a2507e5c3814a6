#pragma once

// What the start-up benchmarks share: a program started under the benchmark's own X
// server, timed to the first frame of its window that reaches the server, with the
// start-up probe switched on for its resident memory once settled and its milestones.

#include "xfirstframe.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

inline long long monotonicNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct Startup {
    std::vector<double> ms; // from process start to the first frame on the X server, per run
    long rssKb = 0; // the largest settled resident memory
    // Runs that ended before settling report their memory at exit instead: the largest.
    long exitRssKb = 0;
    int exitRuns = 0;
    long paintRssKb = 0; // the largest resident memory right after the first paint
    std::vector<double> markMs; // from process start to the program's own milestone, if asked
    QString failure; // why the series stopped, when it did

    // -1 when no run showed a frame.
    double median() const { return failure.isEmpty() ? medianOf(ms) : -1; }
    double markMedian() const { return medianOf(markMs); }

    static double medianOf(std::vector<double> values)
    {
        if (values.empty())
            return -1;
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }
};

// The X server every measurement of this benchmark runs on, started at first use.
struct BenchmarkDisplay {
    QProcess server;
    QString name;
    XFirstFrame frames;
    bool ready = false;
    bool failed = false; // some measurement failed: the benchmark exits non-zero

    ~BenchmarkDisplay()
    {
        frames.close();
        server.terminate();
        if (!server.waitForFinished(5000))
            server.kill();
        server.waitForFinished(5000);
    }
};

inline BenchmarkDisplay &benchmarkDisplay()
{
    static BenchmarkDisplay display;
    static bool started = false;
    if (!started) {
        started = true;
        display.name = startBenchmarkXServer(display.server);
        display.ready = !display.name.isEmpty() && display.frames.open(display.name);
        if (!display.ready)
            std::printf("no X server with the DAMAGE extension: nothing can be measured\n");
    }
    return display;
}

// The exit code of a benchmark: 1 when any measurement failed.
inline int finishBenchmark()
{
    return benchmarkDisplay().failed ? 1 : 0;
}

// `environment` on top of this process's, on the benchmark's X server, with the start-up
// probe in `probe` mode.
inline QProcessEnvironment probedEnvironment(const QProcessEnvironment &environment,
                                             const BenchmarkDisplay &display, const QString &probe)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &key : environment.keys())
        env.insert(key, environment.value(key));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display.name);
    env.insert(QStringLiteral("SUITE_STARTUP_PROBE"), probe);
    return env;
}

// One run of `program` with `environment` on top of this process's, on the benchmark's X
// server, with the probe switched on, added to `result`. A run that shows no frame, or
// that does not end by itself within `timeoutMs` (the probe quits it once it has
// settled), fails the series and the benchmark; a failed series runs no more. `mark`
// names a milestone the program reports through reportNextPaint().
inline void measureRun(Startup &result, const QString &program, const QStringList &arguments,
                       const QProcessEnvironment &environment, int timeoutMs = 15000,
                       const QString &mark = QString())
{
    const QRegularExpression marked(mark + QStringLiteral("-ns (\\d+)"));
    static const QRegularExpression settled(QStringLiteral("settled-rss-kb (-?\\d+)"));
    static const QRegularExpression painted(QStringLiteral("first-paint-rss-kb (-?\\d+)"));
    static const QRegularExpression atExit(QStringLiteral("exit-rss-kb (-?\\d+)"));
    BenchmarkDisplay &display = benchmarkDisplay();
    if (!result.failure.isEmpty())
        return;
    if (!display.ready) {
        result.failure = QStringLiteral("no X server");
        display.failed = true;
        return;
    }
    QProcess process;
    process.setProcessEnvironment(probedEnvironment(environment, display, QStringLiteral("quit")));
    display.frames.arm();
    const long long start = monotonicNs();
    process.start(program, arguments);
    const long long frame = display.frames.wait(timeoutMs);
    const bool ended = process.waitForFinished(timeoutMs);
    if (!ended) {
        process.kill();
        process.waitForFinished(5000);
    }
    const QString output = QString::fromLocal8Bit(process.readAllStandardError());
    if (frame < 0 || !ended) {
        result.failure = frame < 0 ? QStringLiteral("showed no window")
                                   : QStringLiteral("did not quit under the probe");
        display.failed = true;
        return;
    }
    result.ms.push_back((frame - start) / 1e6);
    const auto settledRss = settled.match(output);
    const auto exitRss = atExit.match(output);
    if (settledRss.hasMatch()) {
        result.rssKb = std::max(result.rssKb, settledRss.captured(1).toLong());
    } else if (exitRss.hasMatch()) {
        result.exitRssKb = std::max(result.exitRssKb, exitRss.captured(1).toLong());
        ++result.exitRuns;
    }
    result.paintRssKb = std::max(result.paintRssKb, painted.match(output).captured(1).toLong());
    const auto milestone = marked.match(output);
    if (!mark.isEmpty() && milestone.hasMatch())
        result.markMs.push_back((milestone.captured(1).toLongLong() - start) / 1e6);
}

// The spread of a series of ratios, each of a run to its peer run of the same pair.
struct RatioSpread {
    double min = -1, median = -1, max = -1;
};

inline RatioSpread spreadOf(std::vector<double> ratios)
{
    RatioSpread spread;
    if (ratios.empty())
        return spread;
    std::sort(ratios.begin(), ratios.end());
    spread.min = ratios.front();
    spread.median = ratios[ratios.size() / 2];
    spread.max = ratios.back();
    return spread;
}

// Prints "RATIOx (min-max)" of a series, or nothing without one.
inline void printSpread(const char *label, const RatioSpread &spread)
{
    if (spread.median > 0)
        std::printf(", %.2fx %s (%.2f-%.2f)", spread.median, label, spread.min, spread.max);
}

// Instructions `program` runs, every thread counted, until its first frame is painted,
// under callgrind with the probe ending it there: the same figure whatever the load.
// -1 without valgrind, or when the program painted nothing.
inline long long instructionsToFirstPaint(const QString &program, const QStringList &arguments,
                                          const QProcessEnvironment &environment,
                                          const QString &outputFile)
{
    static const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    BenchmarkDisplay &display = benchmarkDisplay();
    if (valgrind.isEmpty() || !display.ready)
        return -1;
    QProcess process;
    process.setProcessEnvironment(
        probedEnvironment(environment, display, QStringLiteral("exit-at-paint")));
    process.setStandardOutputFile(QProcess::nullDevice());
    QFile::remove(outputFile);
    process.start(valgrind,
                  QStringList{QStringLiteral("-q"), QStringLiteral("--tool=callgrind"),
                              QStringLiteral("--callgrind-out-file=") + outputFile, program}
                      + arguments);
    if (!process.waitForFinished(300000)) {
        process.kill();
        process.waitForFinished(5000);
        return -1;
    }
    if (!process.readAllStandardError().contains("first-paint-ns"))
        return -1;
    QFile profile(outputFile);
    if (!profile.open(QIODevice::ReadOnly))
        return -1;
    long long total = -1;
    while (!profile.atEnd()) {
        const QByteArray line = profile.readLine().trimmed();
        if (line.startsWith("summary:") || line.startsWith("totals:"))
            total = std::max(
                total, line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLongLong());
    }
    return total;
}

// `runs` runs of `program` in a row (measureRun()).
inline Startup measureStartup(const QString &program, const QStringList &arguments,
                              const QProcessEnvironment &environment, int runs = 5,
                              int timeoutMs = 15000, const QString &mark = QString())
{
    Startup result;
    for (int run = 0; run < runs && result.failure.isEmpty(); ++run)
        measureRun(result, program, arguments, environment, timeoutMs, mark);
    return result;
}

// In a home and resources folder of its own, on the installation's engine.
inline QProcessEnvironment isolatedEnvironment(const QString &home, const QString &engineDir)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("RESOURCEDIR"), home);
    env.insert(QStringLiteral("PYTHONPATH"), engineDir);
    env.insert(QStringLiteral("PYTHONDONTWRITEBYTECODE"), QStringLiteral("1"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    return env;
}
