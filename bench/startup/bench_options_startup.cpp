// The settings program's first window against a bare Qt window with a label: the
// wizard's loading page and the document window, each started offscreen with the
// start-up probe. Prints the medians and their ratio to the bare window (target: within
// 1.5 times). Asserts nothing.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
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
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
        process.setProcessEnvironment(env);
        const long long start = monotonicNs();
        process.start(program, arguments);
        if (!process.waitForFinished(15000))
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
    const QString document = work.filePath(QStringLiteral("about.html"));
    QFile file(document);
    if (file.open(QIODevice::WriteOnly))
        file.write("<p>Versione $version=none$</p>");
    file.close();
    const QDir bin(QStringLiteral(SUITE_BIN));
    const double bare = firstPaint(QStringLiteral(BARE_WINDOW), {}, work.path());
    const double loading =
        firstPaint(bin.absoluteFilePath(QStringLiteral("options.exe")), {}, work.path());
    const double viewer = firstPaint(bin.absoluteFilePath(QStringLiteral("options.exe")),
                                     {document, QStringLiteral("Licenza")}, work.path());
    std::printf("bare label window      %6.1f ms\n", bare);
    std::printf("options loading page   %6.1f ms  (%.2fx)\n", loading,
                bare > 0 ? loading / bare : 0);
    std::printf("options document       %6.1f ms  (%.2fx)\n", viewer, bare > 0 ? viewer / bare : 0);
    return 0;
}
