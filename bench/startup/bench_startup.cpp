// Starts every program of the installation offscreen with the start-up probe and prints
// the time from process start to its first painted window, and its resident memory then.
// Targets: about 150 ms and under 60 MB on the stand-in engine; the launcher dock within
// 1.5x a bare Qt window with a label. Asserts nothing.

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

struct Figures {
    double medianMs = -1;
    std::size_t runs = 0;
    long rssKb = 0;
};

// Five starts offscreen with the probe; the median time to the first painted window.
Figures measure(const QString &path, const QStringList &arguments)
{
    const QRegularExpression painted(QStringLiteral("first-paint-ns (\\d+)"));
    const QRegularExpression settled(QStringLiteral("settled-rss-kb (-?\\d+)"));
    std::vector<double> ms;
    Figures figures;
    for (int run = 0; run < 5; ++run) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SUITE_STARTUP_PROBE"), QStringLiteral("quit"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        const long long start = monotonicNs();
        process.start(path, arguments);
        if (!process.waitForFinished(15000))
            process.kill();
        const QString output = QString::fromLocal8Bit(process.readAllStandardError());
        const auto paint = painted.match(output);
        if (!paint.hasMatch())
            break;
        ms.push_back((paint.captured(1).toLongLong() - start) / 1e6);
        figures.rssKb = std::max(figures.rssKb, settled.match(output).captured(1).toLong());
    }
    if (ms.empty())
        return figures;
    std::sort(ms.begin(), ms.end());
    figures.medianMs = ms[ms.size() / 2];
    figures.runs = ms.size();
    return figures;
}

void print(const QString &name, const Figures &figures)
{
    if (figures.runs == 0) {
        std::printf("%-16s painted no window\n", qPrintable(name));
        return;
    }
    std::printf("%-16s first paint %6.1f ms (median of %zu), rss %5.1f MB\n", qPrintable(name),
                figures.medianMs, figures.runs, figures.rssKb / 1024.0);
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
    // The yardstick: a bare Qt window with a label.
    const Figures bare = measure(QStringLiteral(BARE_WINDOW), {});
    print(QStringLiteral("bare Qt window"), bare);
    for (const QString &name : bin.entryList({QStringLiteral("*.exe")}, QDir::Files, QDir::Name)) {
        if (tools.contains(name))
            continue;
        const Figures figures = measure(bin.absoluteFilePath(name), argumentsFor(name, document));
        print(name, figures);
        if (figures.runs > 0 && bare.runs > 0)
            std::printf("%-16s %.2fx the bare window\n", "", figures.medianMs / bare.medianMs);
    }
    return 0;
}
