// The software updater's and the copier's first painted windows against a bare Qt window
// with a label, through the start-up probe. Prints the medians and their ratio to the
// bare window (target: within 1.5x).

#include "firstpaint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

double firstPaint(const QString &program, const QStringList &arguments, const QString &home)
{
    return measureStartup(program, arguments,
                          isolatedEnvironment(home, QStringLiteral(SUITE_COMMONS "/engine")), 9,
                          30000)
        .median();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    QFile::setPermissions(work.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The copier over an empty script of its owner's: it ends at once with its final text.
    const QString script = work.filePath(QStringLiteral("index.bat"));
    QFile file(script);
    file.open(QIODevice::WriteOnly);
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    const QDir bin(QStringLiteral(SUITE_BIN));
    const double bare = firstPaint(QStringLiteral(BARE_WINDOW), {}, work.path());
    const double updater = firstPaint(bin.absoluteFilePath(QStringLiteral("updater.exe")),
                                      {QStringLiteral("--show")}, work.path());
    // As the suite starts it in the background: minimized.
    const double minimized =
        firstPaint(bin.absoluteFilePath(QStringLiteral("updater.exe")), {}, work.path());
    const double ferrish =
        firstPaint(bin.absoluteFilePath(QStringLiteral("Ferrish.exe")), {script}, work.path());
    std::printf("bare label window      %6.1f ms\n", bare);
    std::printf("updater                %6.1f ms  (%.2fx)\n", updater,
                bare > 0 ? updater / bare : 0);
    std::printf("updater, minimized     %6.1f ms  (%.2fx)\n", minimized,
                bare > 0 ? minimized / bare : 0);
    std::printf("Ferrish                %6.1f ms  (%.2fx)\n", ferrish,
                bare > 0 ? ferrish / bare : 0);
    return finishBenchmark();
}
