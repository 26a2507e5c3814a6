// Starts every program of the installation offscreen with the start-up probe and prints
// the time from process start to its first painted window, and its resident memory then.
// Then sign.exe once more on the sample document under an X server of its own (Xvfb), as
// a user sees it. Targets: about 150 ms and under 60 MB on the stand-in engine; each
// program within 1.5x a bare Qt window with a label, which is measured first. Asserts
// nothing.

#include "firstpaint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Programs that need arguments to show a window get them here: a document to work on.
QStringList argumentsFor(const QString &program, const QString &document)
{
    if (program == QLatin1String("sign.exe") || program == QLatin1String("verify.exe"))
        return {document};
    return {};
}

// Prints the median first paint; returns it, or -1 when no window was painted.
double report(const QString &label, const Startup &startup, double bareMs = -1)
{
    const double median = startup.median();
    if (median < 0) {
        std::printf("%-16s painted no window\n", qPrintable(label));
        return -1;
    }
    std::printf("%-16s first paint %6.1f ms (median of %zu), rss %5.1f MB", qPrintable(label),
                median, startup.ms.size(), startup.rssKb / 1024.0);
    if (bareMs > 0)
        std::printf(", %.2fx the bare window", median / bareMs);
    std::printf("\n");
    return median;
}

// An X server on a free display for this benchmark alone; the display number it chose
// is read from the descriptor it writes it to. Empty when Xvfb cannot start.
QString startXvfb(QProcess &server)
{
    server.setProcessChannelMode(QProcess::SeparateChannels);
    server.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp")});
    if (!server.waitForStarted(5000))
        return QString();
    QByteArray number;
    while (!number.contains('\n') && server.waitForReadyRead(10000))
        number += server.readAllStandardOutput();
    number = number.trimmed();
    return number.isEmpty() ? QString() : QStringLiteral(":") + QString::fromLatin1(number);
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
    QProcessEnvironment offscreen;
    offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The yardstick: a bare Qt window with a label.
    const double bare = report(QStringLiteral("bare Qt window"),
                               measureStartup(QStringLiteral(BARE_WINDOW), {}, offscreen));
    for (const QString &name : bin.entryList({QStringLiteral("*.exe")}, QDir::Files, QDir::Name)) {
        if (!tools.contains(name))
            report(
                name,
                measureStartup(bin.absoluteFilePath(name), argumentsFor(name, document), offscreen),
                bare);
    }

    QProcess server;
    const QString display = startXvfb(server);
    if (display.isEmpty()) {
        std::printf("sign.exe under Xvfb: Xvfb did not start\n");
    } else {
        QProcessEnvironment x11;
        x11.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        x11.insert(QStringLiteral("DISPLAY"), display);
        std::printf("sign.exe on %s under Xvfb:\n", SAMPLE_DOCUMENT);
        report(QStringLiteral("sign.exe"),
               measureStartup(bin.absoluteFilePath(QStringLiteral("sign.exe")),
                              {QStringLiteral(SAMPLE_DOCUMENT)}, x11));
        server.terminate();
        if (!server.waitForFinished(5000))
            server.kill();
        server.waitForFinished(5000);
    }
    return 0;
}
