// Folioscope's and Listkeeper's first painted windows against a bare Qt window with a
// label, through the start-up probe. Prints the medians and their ratio to the bare
// window (target: within 1.5x), and Folioscope's first page drawn beside pdftoppm
// rendering that page at the same resolution.

#include "firstpaint.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Runs = 9;

Startup startup(const QString &program, const QStringList &arguments, const QString &home,
                const QString &mark = QString())
{
    return measureStartup(program, arguments,
                          isolatedOffscreen(home, QStringLiteral(SUITE_COMMONS "/engine")), Runs,
                          30000, mark);
}

double firstPaint(const QString &program, const QStringList &arguments, const QString &home)
{
    return startup(program, arguments, home).median();
}

// The whole pdftoppm run, process start included, as the viewer's figure includes its own.
double pdftoppmFirstPage(const QString &document, const QString &folder)
{
    std::vector<double> ms;
    for (int run = 0; run < Runs; ++run) {
        QProcess process;
        const long long start = monotonicNs();
        process.start(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"),
                       QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), document,
                       folder + QStringLiteral("/page")});
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return -1;
        ms.push_back((monotonicNs() - start) / 1e6);
    }
    return Startup::medianOf(ms);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    const QDir bin(QStringLiteral(SUITE_BIN));
    const double bare = firstPaint(QStringLiteral(BARE_WINDOW), {}, work.path());
    const Startup folioscope =
        startup(bin.absoluteFilePath(QStringLiteral("Folioscope.exe")),
                {QStringLiteral(SAMPLE_DOCUMENT)}, work.path(), QStringLiteral("first-page"));
    const double viewer = folioscope.median();
    const double page = folioscope.markMedian();
    const double pdftoppm = pdftoppmFirstPage(QStringLiteral(SAMPLE_DOCUMENT), work.path());
    const double keeper = firstPaint(bin.absoluteFilePath(QStringLiteral("Listkeeper.exe")),
                                     {QStringLiteral("--nosilent")}, work.path());
    std::printf("bare label window      %6.1f ms\n", bare);
    std::printf("Folioscope             %6.1f ms  (%.2fx)\n", viewer, bare > 0 ? viewer / bare : 0);
    std::printf("Listkeeper             %6.1f ms  (%.2fx)\n", keeper, bare > 0 ? keeper / bare : 0);
    std::printf("Folioscope first page  %6.1f ms  (%.2fx pdftoppm -r 72 -f 1 -l 1: %.1f ms)\n",
                page, pdftoppm > 0 ? page / pdftoppm : 0, pdftoppm);
    return 0;
}
