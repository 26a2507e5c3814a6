// The dock's first frame with 10 and with 1000 links, against a bare Qt window with a
// label, each started on the benchmark's X server with the start-up probe. Every link
// names the same image, as an installation's buttons share a few. The rounds interleave:
// bare window, 10 links, 1000 links, nine times, so that a change in the machine's load
// falls on all three alike. Prints the medians and the median and spread of each round's
// ratios to the bare window and to the 10-link dock. Asserts nothing.

#include "firstpaint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A home whose "Trellin/links.conf" names a links folder of `count` buttons.
bool prepareHome(const QString &home, int count)
{
    const QString links = home + QStringLiteral("/links");
    if (!QDir().mkpath(links) || !QDir().mkpath(home + QStringLiteral("/Trellin"))
        || !QDir().mkpath(home + QStringLiteral("/runtime")))
        return false;
    QFile::setPermissions(home + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!writeFile(home + QStringLiteral("/Trellin/links.conf"),
                   "[load]\nconfpath=" + QFile::encodeName(links) + "\n"))
        return false;
    for (int i = 0; i < count; ++i) {
        const QByteArray number = QByteArray::number(i);
        const QByteArray link = "[button]\ntitle=Pulsante " + number
                                + "\ntooltip=\"Avvia il programma " + number
                                + ", con i file scelti\"\nicon=:/trellin/sign.svg\n"
                                  "wpath=%respath%\n\n[click]\ntype=OPENFILE\n"
                                  "path=%exepath%/sign.exe\n\n[drop]\ntype=RUN\n"
                                  "path=%exepath%/sign.exe\narguments=--massive-input\n";
        if (!writeFile(QStringLiteral("%1/b%2.link").arg(links).arg(i, 4, 10, QLatin1Char('0')),
                       link))
            return false;
    }
    return true;
}

constexpr int Rounds = 9;

QProcessEnvironment environmentFor(const QString &home)
{
    QProcessEnvironment env = isolatedEnvironment(home, QStringLiteral(SUITE_COMMONS "/engine"));
    // A dock of another session must not take this one's single-instance lock.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    return env;
}

// Each round's ratio of `runs` to `peer`, over the rounds both have.
RatioSpread ratios(const Startup &runs, const Startup &peer)
{
    std::vector<double> values;
    for (size_t i = 0; i < std::min(runs.ms.size(), peer.ms.size()); ++i)
        values.push_back(runs.ms[i] / peer.ms[i]);
    return spreadOf(values);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    const QString few = work.filePath(QStringLiteral("few"));
    const QString many = work.filePath(QStringLiteral("many"));
    if (!prepareHome(few, 10) || !prepareHome(many, 1000)) {
        std::printf("cannot write the links folders in %s\n", qPrintable(work.path()));
        return 1;
    }
    const QString trellin =
        QDir(QStringLiteral(SUITE_BIN)).absoluteFilePath(QStringLiteral("Trellin.exe"));
    Startup bare, ten, thousand;
    const QProcessEnvironment fewEnv = environmentFor(few), manyEnv = environmentFor(many);
    for (int round = 0; round < Rounds; ++round) {
        measureRun(bare, QStringLiteral(BARE_WINDOW), {}, fewEnv);
        measureRun(ten, trellin, {}, fewEnv);
        measureRun(thousand, trellin, {}, manyEnv);
    }
    std::printf("bare label window         %6.1f ms\n", bare.median());
    std::printf("Trellin, 10 links         %6.1f ms, %ld kB", ten.median(), ten.rssKb);
    printSpread("the bare window", ratios(ten, bare));
    std::printf("\nTrellin, 1000 links       %6.1f ms, %ld kB", thousand.median(), thousand.rssKb);
    printSpread("the bare window", ratios(thousand, bare));
    printSpread("10 links", ratios(thousand, ten));
    std::printf("\n");
    return finishBenchmark();
}
