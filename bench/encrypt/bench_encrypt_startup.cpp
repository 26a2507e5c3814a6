// encrypt.exe's first painted window against a bare Qt window with a label, through the
// start-up probe, the two started in turn so that both see the same machine. Prints the
// medians and their ratio (target: within 1.5x).

#include "firstpaint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    const QString input = work.filePath(QStringLiteral("documento.txt"));
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write("dati") != 4)
        return 1;
    file.close();
    const QProcessEnvironment env =
        isolatedEnvironment(work.path(), QStringLiteral(SUITE_COMMONS "/engine"));
    const QString program = QDir(QStringLiteral(SUITE_BIN)).absoluteFilePath("encrypt.exe");

    Startup bare, encrypt;
    for (int run = 0; run < 9; ++run) {
        const Startup one = measureStartup(QStringLiteral(BARE_WINDOW), {}, env, 1, 30000);
        const Startup two = measureStartup(program, {input}, env, 1, 30000);
        if (one.ms.empty() || two.ms.empty())
            break;
        bare.ms.push_back(one.ms.front());
        encrypt.ms.push_back(two.ms.front());
        encrypt.rssKb = std::max(encrypt.rssKb, two.rssKb);
    }
    std::printf("bare label window      %6.1f ms\n", bare.median());
    std::printf("encrypt.exe            %6.1f ms  (%.2fx), %ld kB settled\n", encrypt.median(),
                bare.median() > 0 ? encrypt.median() / bare.median() : 0, encrypt.rssKb);
    return finishBenchmark();
}
