// encrypt.exe: the encryption wizard. After the shared start-up: the command line, the
// wizard, then the worker thread that hosts the engine bridge.

#include "encryptcommandline.h"
#include "encryptthread.h"
#include "encryptwizard.h"

#include "bootstrap.h"
#include "folders.h"
#include "pluginfreestyle.h"
#include "processes.h"
#include "qsigntypes.h"
#include "raisewindow.h"

#include <QApplication>
#include <QFileInfo>

#include <memory>

int main(int argc, char *argv[])
{
    // The directory search takes a password.
    Bootstrap bootstrap(QStringLiteral("encrypt"), Bootstrap::Resources | Bootstrap::HoldsSecrets);
    QApplication app(argc, argv);
    bootstrap.start(app);
    // Its group boxes would load every image plugin first.
    usePluginFreeStyle(app);

    EncryptCommandLine line;
    if (!EncryptCommandLine::parse(QApplication::arguments(), line))
        return 1;
    auto wizard = std::make_unique<EncryptWizard>();
    wizard->signAndEncrypt = line.signAndEncrypt;
    if (line.rootDir) {
        wizard->sourceRoot = line.sourceRoot;
        wizard->destinationRoot = line.destinationRoot;
        EncryptCommandLine::walk(line.sourceRoot,
                                 [&](const QString &file) { wizard->addInputFile(file); });
    } else {
        for (const QString &file : std::as_const(line.files))
            wizard->addInputFile(file);
    }
    if (!EncryptCommandLine::acceptsInputs(wizard->inputFiles))
        return 1;

    auto thread = std::make_unique<EncryptThread>(wizard.get(), wizard->inputFiles.value(0));
    wizard->show();
    // The engine's answers are queued to the wizard whenever they come.
    thread->launch();
    raiseWindow(*wizard);
    const int code = bootstrap.exec();
    thread.reset();
    wizard.reset();
    return code;
}
