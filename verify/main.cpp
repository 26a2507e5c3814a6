// verify.exe: verifies signed files and folders and shows every signature found.

#include "folders.h"
#include "processes.h"
#include "raisewindow.h"
#include "verifycommandline.h"
#include "verifythread.h"
#include "verifywindow.h"
#include "windowprobe.h"

#include "pyembed.h"
#include "qsigntypes.h"
#include "startupprobe.h"
#include "terminationquit.h"
#include "translation.h"

#include <QApplication>
#include <QProcess>
#include <QResource>

#include <memory>

int main(int argc, char *argv[])
{
    qInstallMessageHandler(qDebugBlackHole);
    QApplication app(argc, argv);
    installStartupProbe(app);
    quitOnTerminationSignals(app);
    PyEmbed::setCStringCodec(PyEmbed::CStringCodec::System);
    QResource::registerResource(
        resourcesDirPath(true).absoluteFilePath(QStringLiteral("rcc/verify.rcc")));
    installTranslator(app, QStringLiteral("verify"));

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
    const int code = app.exec();
    window.reset();
    VerifyThread::release();
    return code;
}
