// Starts every program of the installation offscreen with the start-up probe and prints
// the time from process start to its first painted window, and its resident memory then.
// Then sign.exe once more on the sample document under an X server of its own (Xvfb), as
// a user sees it. Targets: about 150 ms and under 60 MB on the stand-in engine; each
// program within 1.5x a bare Qt window with a label, which is measured first. Asserts
// nothing.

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

// Programs that need arguments to show a window get them here: a document to work on.
QStringList argumentsFor(const QString &program, const QString &document)
{
    if (program == QLatin1String("sign.exe"))
        return {document};
    return {};
}

struct Startup {
    std::vector<double> ms;
    long rss = 0;
};

Startup measure(const QString &program, const QStringList &arguments,
                const QProcessEnvironment &platform)
{
    static const QRegularExpression painted(QStringLiteral("first-paint-ns (\\d+)"));
    static const QRegularExpression settled(QStringLiteral("settled-rss-kb (-?\\d+)"));
    Startup result;
    for (int run = 0; run < 5; ++run) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString &key : platform.keys())
            env.insert(key, platform.value(key));
        env.insert(QStringLiteral("SUITE_STARTUP_PROBE"), QStringLiteral("quit"));
        process.setProcessEnvironment(env);
        const long long start = monotonicNs();
        process.start(program, arguments);
        if (!process.waitForFinished(15000))
            process.kill();
        const QString output = QString::fromLocal8Bit(process.readAllStandardError());
        const auto paint = painted.match(output);
        if (!paint.hasMatch())
            break;
        result.ms.push_back((paint.captured(1).toLongLong() - start) / 1e6);
        result.rss = std::max(result.rss, settled.match(output).captured(1).toLong());
    }
    return result;
}

// Prints the median first paint; returns it, or -1 when no window was painted.
double report(const QString &label, Startup startup, double bareMs = -1)
{
    if (startup.ms.empty()) {
        std::printf("%-16s painted no window\n", qPrintable(label));
        return -1;
    }
    std::sort(startup.ms.begin(), startup.ms.end());
    const double median = startup.ms[startup.ms.size() / 2];
    std::printf("%-16s first paint %6.1f ms (median of %zu), rss %5.1f MB", qPrintable(label),
                median, startup.ms.size(), startup.rss / 1024.0);
    if (bareMs > 0)
        std::printf(", %.2fx the bare window", median / bareMs);
    std::printf("\n");
    return median;
}

// An X server on a free display for this benchmark alone; the display number it chose
// is read from the descriptor it writes it to. Empty when Xvfb cannot start.
QString startXvfb(QProcess &server)
{
    server.setProcessChannelMode(QProcess::SeparateChannels);
    server.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp")});
    if (!server.waitForStarted(5000))
        return QString();
    QByteArray number;
    while (!number.contains('\n') && server.waitForReadyRead(10000))
        number += server.readAllStandardOutput();
    number = number.trimmed();
    return number.isEmpty() ? QString() : QStringLiteral(":") + QString::fromLatin1(number);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QDir bin(QStringLiteral(SUITE_BIN));
    QTemporaryDir work;
    const QString document = work.filePath(QStringLiteral("documento.pdf"));
    QFile file(document);
    if (file.open(QIODevice::WriteOnly))
        file.write("%PDF-1.4\n");
    file.close();
    // Outside tools of the platform folder paint nothing.
    const QStringList tools{QStringLiteral("Inkrill.exe"), QStringLiteral("Brackwen.exe")};
    QProcessEnvironment offscreen;
    offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The yardstick: a bare Qt window with a label.
    const double bare =
        report(QStringLiteral("bare Qt window"), measure(QStringLiteral(BARE_WINDOW), {}, offscreen));
    for (const QString &name : bin.entryList({QStringLiteral("*.exe")}, QDir::Files, QDir::Name)) {
        if (!tools.contains(name))
            report(name,
                   measure(bin.absoluteFilePath(name), argumentsFor(name, document), offscreen),
                   bare);
    }

    QProcess server;
    const QString display = startXvfb(server);
    if (display.isEmpty()) {
        std::printf("sign.exe under Xvfb: Xvfb did not start\n");
    } else {
        QProcessEnvironment x11;
        x11.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        x11.insert(QStringLiteral("DISPLAY"), display);
        std::printf("sign.exe on %s under Xvfb:\n", SAMPLE_DOCUMENT);
        report(QStringLiteral("sign.exe"), measure(bin.absoluteFilePath(QStringLiteral("sign.exe")),
                                                   {QStringLiteral(SAMPLE_DOCUMENT)}, x11));
        server.terminate();
        if (!server.waitForFinished(5000))
            server.kill();
        server.waitForFinished(5000);
    }
    return 0;
}
