// Folioscope's and Listkeeper's first painted windows against a bare Qt window with a
// label, through the start-up probe. Prints the medians and their ratio to the bare
// window (target: within 1.5x).

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Median milliseconds from process start to the first painted window; -1 if none.
double firstPaint(const QString &program, const QStringList &arguments, const QString &home)
{
    const QRegularExpression painted(QStringLiteral("first-paint-ns (\\d+)"));
    std::vector<double> ms;
    for (int run = 0; run < 9; ++run) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SUITE_STARTUP_PROBE"), QStringLiteral("quit"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("RESOURCEDIR"), home);
        env.insert(QStringLiteral("PYTHONPATH"), QStringLiteral(SUITE_COMMONS "/engine"));
        env.insert(QStringLiteral("PYTHONDONTWRITEBYTECODE"), QStringLiteral("1"));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
        process.setProcessEnvironment(env);
        const long long start = monotonicNs();
        process.start(program, arguments);
        if (!process.waitForFinished(30000))
            process.kill();
        const auto match = painted.match(QString::fromLocal8Bit(process.readAllStandardError()));
        if (match.hasMatch())
            ms.push_back((match.captured(1).toLongLong() - start) / 1e6);
    }
    if (ms.empty())
        return -1;
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    const QDir bin(QStringLiteral(SUITE_BIN));
    const double bare = firstPaint(QStringLiteral(BARE_WINDOW), {}, work.path());
    const double viewer = firstPaint(bin.absoluteFilePath(QStringLiteral("Folioscope.exe")),
                                     {QStringLiteral(SAMPLE_DOCUMENT)}, work.path());
    const double keeper = firstPaint(bin.absoluteFilePath(QStringLiteral("Listkeeper.exe")),
                                     {QStringLiteral("--nosilent")}, work.path());
    std::printf("bare label window      %6.1f ms\n", bare);
    std::printf("Folioscope             %6.1f ms  (%.2fx)\n", viewer, bare > 0 ? viewer / bare : 0);
    std::printf("Listkeeper             %6.1f ms  (%.2fx)\n", keeper, bare > 0 ? keeper / bare : 0);
    return 0;
}
