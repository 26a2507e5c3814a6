// sign.exe: the signing wizard. After the shared start-up: the trusted-list update when
// asked, the command line, the wizard, then the worker thread that hosts the engine bridge.

#include "qsignthread.h"
#include "qsignwizard.h"
#include "signcommandline.h"
#include "signrunreport.h"
#include "windowprobe.h"

#include "bootstrap.h"
#include "folders.h"
#include "processes.h"
#include "pythoninterfacelink.h"
#include "qsigntypes.h"
#include "raisewindow.h"

#include <QApplication>
#include <QProcess>

#include <memory>

int main(int argc, char *argv[])
{
    Bootstrap bootstrap(QStringLiteral("sign"),
                        Bootstrap::DiscardDebug | Bootstrap::Resources | Bootstrap::HoldsSecrets);
    QApplication app(argc, argv);
    bootstrap.start(app);
    // The engine asks for a one-time password in the dialog with the SMS button.
    setOtpPromptForm(OtpPromptForm::Dialog);

    const QStringList commandLine = QApplication::arguments();
    QStringList arguments = commandLine;
    if (SignCommandLine::takeTrustListUpdate(arguments))
        QProcess::execute(applicationPath(QStringLiteral("Brackwen")),
                          {QStringLiteral("--nointeractive")});
    auto wizard = std::make_unique<QSignWizard>();
    SignCommand run;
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

    auto thread = std::make_unique<QSignThread>(wizard.get(), wizard->inputFiles.value(0));
    thread->launch();
    raiseWindow(*wizard);

    // A way out the user chose may end the run with a code of its own.
    const int code = bootstrap.exec();
    thread.reset();
    return code;
}
