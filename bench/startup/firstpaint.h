#pragma once

// What the start-up benchmarks share: a program started with the start-up probe, which
// prints when its first window was painted and its resident memory once settled.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <ctime>
#include <vector>

inline long long monotonicNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct Startup {
    std::vector<double> ms; // from process start to the first painted window, per run
    long rssKb = 0; // the largest settled resident memory
    std::vector<double> markMs; // from process start to the program's own milestone, if asked


    // -1 when no run painted a window.
    double median() const { return medianOf(ms); }
    double markMedian() const { return medianOf(markMs); }

    static double medianOf(std::vector<double> values)
    {
        if (values.empty())
            return -1;
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }
};

// Starts `program` `runs` times with `environment` on top of this process's and the probe
// switched on; a run that paints nothing ends the series. `mark` names a milestone the
// program reports through reportNextPaint().
inline Startup measureStartup(const QString &program, const QStringList &arguments,
                              const QProcessEnvironment &environment, int runs = 5,
                              int timeoutMs = 15000, const QString &mark = QString())
{
    const QRegularExpression marked(mark + QStringLiteral("-ns (\\d+)"));
    static const QRegularExpression painted(QStringLiteral("first-paint-ns (\\d+)"));
    static const QRegularExpression settled(QStringLiteral("settled-rss-kb (-?\\d+)"));
    Startup result;
    for (int run = 0; run < runs; ++run) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString &key : environment.keys())
            env.insert(key, environment.value(key));
        env.insert(QStringLiteral("SUITE_STARTUP_PROBE"), QStringLiteral("quit"));
        process.setProcessEnvironment(env);
        const long long start = monotonicNs();
        process.start(program, arguments);
        if (!process.waitForFinished(timeoutMs))
            process.kill();
        const QString output = QString::fromLocal8Bit(process.readAllStandardError());
        const auto paint = painted.match(output);
        if (!paint.hasMatch())
            break;
        result.ms.push_back((paint.captured(1).toLongLong() - start) / 1e6);
        result.rssKb = std::max(result.rssKb, settled.match(output).captured(1).toLong());
        const auto milestone = marked.match(output);
        if (!mark.isEmpty() && milestone.hasMatch())
            result.markMs.push_back((milestone.captured(1).toLongLong() - start) / 1e6);
    }
    return result;
}

// Offscreen, in a home and resources folder of its own, on the installation's engine.
inline QProcessEnvironment isolatedOffscreen(const QString &home, const QString &engineDir)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("RESOURCEDIR"), home);
    env.insert(QStringLiteral("PYTHONPATH"), engineDir);
    env.insert(QStringLiteral("PYTHONDONTWRITEBYTECODE"), QStringLiteral("1"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    return env;
}
