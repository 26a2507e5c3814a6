// The settings program's first window against a bare Qt window with a label: the
// wizard's loading page and the document window, each started on the benchmark's X server with the
// start-up probe. Prints the medians and their ratio to the bare window (target: within
// 1.5 times). Asserts nothing.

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
                          isolatedEnvironment(home, QStringLiteral(SUITE_COMMONS "/engine")), 9)
        .median();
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
    return finishBenchmark();
}
