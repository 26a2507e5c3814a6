// Starts every program of the installation offscreen with the start-up probe and prints
// the time from process start to its first painted window, and its resident memory then.
// Targets: about 150 ms and under 60 MB on the stand-in engine. Asserts nothing.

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
    const QRegularExpression painted(QStringLiteral("first-paint-ns (\\d+)"));
    const QRegularExpression settled(QStringLiteral("settled-rss-kb (-?\\d+)"));
    for (const QString &name : bin.entryList({QStringLiteral("*.exe")}, QDir::Files, QDir::Name)) {
        if (tools.contains(name))
            continue;
        std::vector<double> ms;
        long rss = 0;
        for (int run = 0; run < 5; ++run) {
            QProcess process;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("SUITE_STARTUP_PROBE"), QStringLiteral("quit"));
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            process.setProcessEnvironment(env);
            const long long start = monotonicNs();
            process.start(bin.absoluteFilePath(name), argumentsFor(name, document));
            if (!process.waitForFinished(15000))
                process.kill();
            const QString output = QString::fromLocal8Bit(process.readAllStandardError());
            const auto paint = painted.match(output);
            if (!paint.hasMatch())
                break;
            ms.push_back((paint.captured(1).toLongLong() - start) / 1e6);
            rss = std::max(rss, settled.match(output).captured(1).toLong());
        }
        if (ms.empty()) {
            std::printf("%-16s painted no window\n", qPrintable(name));
            continue;
        }
        std::sort(ms.begin(), ms.end());
        std::printf("%-16s first paint %6.1f ms (median of %zu), rss %5.1f MB\n", qPrintable(name),
                    ms[ms.size() / 2], ms.size(), rss / 1024.0);
    }
    return 0;
}
