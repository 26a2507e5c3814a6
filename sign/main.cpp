// sign.exe: the signing wizard. Start-up order: message handler, application,
// resources, translator, the trusted-list update when asked, the command line, the
// wizard, then the worker thread that hosts the engine bridge.

#include "folders.h"
#include "processes.h"
#include "qsignthread.h"
#include "qsignwizard.h"
#include "raisewindow.h"
#include "signcommandline.h"
#include "signrunreport.h"
#include "windowprobe.h"

#include "pyembed.h"
#include "pythoninterfacelink.h"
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
    // Qt 6 reads translations as UTF-8; text for the engine goes through the system codec.
    PyEmbed::setCStringCodec(PyEmbed::CStringCodec::System);
    QResource::registerResource(
        resourcesDirPath(true).absoluteFilePath(QStringLiteral("rcc/sign.rcc")));
    installTranslator(app, QStringLiteral("sign"));
    // The engine asks for a one-time password in the dialog with the SMS button.
    setOtpPromptForm(OtpPromptForm::Dialog);

    const QStringList commandLine = QApplication::arguments();
    QStringList arguments = commandLine;
    if (SignCommandLine::takeTrustListUpdate(arguments))
        QProcess::execute(applicationPath(QStringLiteral("Brackwen")),
                          {QStringLiteral("--nointeractive")});
    auto wizard = std::make_unique<QSignWizard>();
    SignRun run;
    if (!SignCommandLine::parse(arguments, commandLine, run))
        return 1;
    wizard->inputFiles = run.inputFiles;
    wizard->rootDir = run.rootDir;
    wizard->outputDir = run.outputDir;
    wizard->eraseInput = run.eraseInput;
    wizard->signRequest.mode = run.mode;
    wizard->signRequest.target = run.target;
    wizard->signType = run.signType;
    writeSignRunReport(run);
    installWindowProbe(*wizard);
    wizard->show();

    auto thread = std::make_unique<QSignThread>(wizard.get());
    registerMetaTypes();
    QObject::connect(&app, &QCoreApplication::aboutToQuit, thread.get(), &QSignThread::stop);
    thread->start(QThread::InheritPriority);
    raiseWindow(*wizard);

    // A way out the user chose may end the run with a code of its own.
    const int code = app.exec();
    thread.reset();
    return code;
}
