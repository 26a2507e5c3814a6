// Gearloft's and Tumbrel's first painted windows against a bare Qt window with a label,
// through the start-up probe. Gearloft runs with the privilege runner in place (no
// password dialog); Tumbrel's figure includes its interpreter and its configuration,
// which it reads before it shows. Prints the medians and their ratio to the bare window
// (target: within 1.5x).

#include "firstpaint.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

bool copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target))
            return false;
    }
    return true;
}

double firstPaint(const QString &program, const QStringList &arguments, const QString &home,
                  const QString &engine)
{
    return measureStartup(program, arguments, isolatedEnvironment(home, engine), 9, 30000).median();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    // An installation of its own: the runner stand-in beside a copy of the shared folder.
    const QString commons = work.filePath(QStringLiteral("inst/Commons"));
    const QString bin = work.filePath(QStringLiteral("inst/bin"));
    if (!copyTree(QStringLiteral(SUITE_COMMONS), commons) || !QDir().mkpath(bin)
        || !QDir().mkpath(commons + QStringLiteral("/linux/hutils/bin"))) {
        std::fprintf(stderr, "cannot build the installation\n");
        return 1;
    }
    QFile runner(commons + QStringLiteral("/linux/hutils/bin/pysudo.exe"));
    if (!runner.open(QIODevice::WriteOnly))
        return 1;
    runner.close();
    for (const char *name : {"Gearloft.exe", "Tumbrel.exe"})
        QFile::copy(QStringLiteral(SUITE_BIN "/") + QLatin1String(name),
                    bin + QLatin1Char('/') + QLatin1String(name));

    const QString engine = commons + QStringLiteral("/engine");
    const QString home = work.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    const double bare = firstPaint(QStringLiteral(BARE_WINDOW), {}, home, engine);
    const double installer = firstPaint(bin + QStringLiteral("/Gearloft.exe"), {}, home, engine);
    const double pins =
        firstPaint(bin + QStringLiteral("/Tumbrel.exe"), {QStringLiteral("-cpin")}, home, engine);
    // The stand-in's own imports (its steering: json, inspect, re) weigh on Tumbrel, which
    // reads its configuration before it shows: the same start over a one-function engine
    // tells the program's share from the stand-in's.
    const QString minimal = work.filePath(QStringLiteral("minimal"));
    QDir().mkpath(minimal);
    QFile module(minimal + QStringLiteral("/pin_management.py"));
    if (!module.open(QIODevice::WriteOnly))
        return 1;
    module.write("def read_configuration(path):\n    return (0, {})\n");
    module.close();
    const double lean =
        firstPaint(bin + QStringLiteral("/Tumbrel.exe"), {QStringLiteral("-cpin")}, home, minimal);
    std::printf("bare label window      %6.1f ms\n", bare);
    std::printf("Gearloft               %6.1f ms  (%.2fx)\n", installer,
                bare > 0 ? installer / bare : 0);
    std::printf("Tumbrel -cpin          %6.1f ms  (%.2fx)\n", pins, bare > 0 ? pins / bare : 0);
    std::printf("  over a bare engine   %6.1f ms  (%.2fx)\n", lean, bare > 0 ? lean / bare : 0);
    return finishBenchmark();
}
