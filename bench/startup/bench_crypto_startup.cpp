// The decryption wizard's and the time-stamp tool's first painted windows against a bare Qt
// window with a label, each started on the benchmark's X server with the start-up probe: decrypt's
// card page, and timestamp's window, which shows once the engine's configuration has arrived.
// Prints the medians and their ratio to the bare window (target: within 1.5 times). Asserts
// nothing.

#include "firstpaint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

Startup startup(const QString &program, const QStringList &arguments, const QString &home)
{
    return measureStartup(program, arguments,
                          isolatedEnvironment(home, QStringLiteral(SUITE_COMMONS "/engine")), 9);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    const QString input = work.filePath(QStringLiteral("lettera.txt.p7e"));
    QFile file(input);
    if (file.open(QIODevice::WriteOnly))
        file.write("not opened before the first paint");
    file.close();
    const QDir bin(QStringLiteral(SUITE_BIN));
    const Startup bare = startup(QStringLiteral(BARE_WINDOW), {}, work.path());
    const Startup decrypt =
        startup(bin.absoluteFilePath(QStringLiteral("decrypt.exe")), {input}, work.path());
    const Startup timestamp =
        startup(bin.absoluteFilePath(QStringLiteral("timestamp.exe")), {input}, work.path());
    const auto ratio = [&](const Startup &s) {
        return bare.median() > 0 ? s.median() / bare.median() : 0;
    };
    std::printf("bare label window         %6.1f ms\n", bare.median());
    std::printf("decrypt card page         %6.1f ms  (%.2fx)  %ld kB\n", decrypt.median(),
                ratio(decrypt), decrypt.rssKb);
    std::printf("timestamp, configured     %6.1f ms  (%.2fx)  %ld kB\n", timestamp.median(),
                ratio(timestamp), timestamp.rssKb);
    return finishBenchmark();
}
