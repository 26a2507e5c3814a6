// Folioscope's and Listkeeper's first painted windows against a bare Qt window with a
// label, through the start-up probe. Prints the medians and their ratio to the bare
// window (target: within 1.5x).

#include "firstpaint.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {

double firstPaint(const QString &program, const QStringList &arguments, const QString &home)
{
    return measureStartup(program, arguments,
                          isolatedOffscreen(home, QStringLiteral(SUITE_COMMONS "/engine")), 9,
                          30000)
        .median();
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
