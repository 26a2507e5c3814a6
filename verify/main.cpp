// verify.exe: verifies signed files and folders and shows every signature found.

#include "verifycommandline.h"
#include "verifythread.h"
#include "verifywindow.h"
#include "windowprobe.h"

#include "bootstrap.h"
#include "folders.h"
#include "pluginfreestyle.h"
#include "processes.h"
#include "qsigntypes.h"
#include "raisewindow.h"

#include <QApplication>
#include <QProcess>

#include <memory>

int main(int argc, char *argv[])
{
    // The engine may ask for a one-time password or proxy credentials.
    Bootstrap bootstrap(QStringLiteral("verify"),
                        Bootstrap::DiscardDebug | Bootstrap::Resources | Bootstrap::HoldsSecrets);
    QApplication app(argc, argv);
    bootstrap.start(app);
    // The window's tool bars and group boxes would load every image plugin first.
    usePluginFreeStyle(app);

    const QStringList arguments = QApplication::arguments();
    if (VerifyCommandLine::asksTrustListUpdate(arguments)) {
        QProcess brackwen;
        brackwen.start(applicationPath(QStringLiteral("Brackwen")),
                       {QStringLiteral("--nointeractive")});
        if (brackwen.waitForStarted())
            brackwen.waitForFinished(-1);
    }
    const VerifyCommandLine line = VerifyCommandLine::parse(arguments);
    if (line.exitCode != 0)
        return line.exitCode;

    auto window = std::make_unique<VerifyWindow>();
    window->setInputFiles(line.files);
    installWindowProbe(*window);
    window->show();
    raiseWindow(*window);
    const int code = bootstrap.exec();
    window.reset();
    VerifyThread::release();
    return code;
}
