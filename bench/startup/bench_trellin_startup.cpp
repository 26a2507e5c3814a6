// The dock's first frame with 10 and with 1000 links, against a bare Qt window with a
// label, each started on the benchmark's X server with the start-up probe. Every link
// names the same image, as an installation's buttons share a few. Prints the medians
// and their ratios to the bare window and to the 10-link dock. Asserts nothing.

#include "firstpaint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
    QFile::setPermissions(home + QStringLiteral("/runtime"), QFileDevice::ReadOwner
                                                                 | QFileDevice::WriteOwner
                                                                 | QFileDevice::ExeOwner);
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

Startup startup(const QString &program, const QString &home)
{
    QProcessEnvironment env = isolatedEnvironment(home, QStringLiteral(SUITE_COMMONS "/engine"));
    // A dock of another session must not take this one's single-instance lock.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    return measureStartup(program, {}, env, 9);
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
    const QString trellin = QDir(QStringLiteral(SUITE_BIN)).absoluteFilePath(QStringLiteral("Trellin.exe"));
    const Startup bare = startup(QStringLiteral(BARE_WINDOW), few);
    const Startup ten = startup(trellin, few);
    const Startup thousand = startup(trellin, many);
    const auto ratio = [](const Startup &s, const Startup &peer) {
        return peer.median() > 0 ? s.median() / peer.median() : 0;
    };
    std::printf("bare label window         %6.1f ms\n", bare.median());
    std::printf("Trellin, 10 links         %6.1f ms  (%.2fx the bare window)  %ld kB\n",
                ten.median(), ratio(ten, bare), ten.rssKb);
    std::printf("Trellin, 1000 links       %6.1f ms  (%.2fx the bare window, %.2fx 10 links)  "
                "%ld kB\n",
                thousand.median(), ratio(thousand, bare), ratio(thousand, ten), thousand.rssKb);
    return finishBenchmark();
}
