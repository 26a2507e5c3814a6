// encrypt.exe: the encryption wizard. Start-up order: application, codecs, resources,
// translator, the command line, the wizard, then the worker thread that hosts the engine
// bridge.

#include "encryptcommandline.h"
#include "encryptthread.h"
#include "encryptwizard.h"

#include "folders.h"
#include "pyembed.h"
#include "raisewindow.h"
#include "startupprobe.h"
#include "terminationquit.h"
#include "translation.h"

#include <QApplication>
#include <QFileInfo>
#include <QResource>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installStartupProbe(app);
    quitOnTerminationSignals(app);
    // Qt 6 reads translations as UTF-8; text for the engine goes through the system codec.
    PyEmbed::setCStringCodec(PyEmbed::CStringCodec::System);
    QResource::registerResource(
        resourcesDirPath(true).absoluteFilePath(QStringLiteral("rcc/encrypt.rcc")));
    installTranslator(app, QStringLiteral("encrypt"));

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

    auto thread = std::make_unique<EncryptThread>(wizard.get());
    registerEncryptMetaTypes();
    QObject::connect(&app, &QCoreApplication::aboutToQuit, thread.get(), &EncryptThread::stop);
    // The window first: the interpreter's start would otherwise compete with its first
    // paint. The engine's answers are queued to the wizard whenever they come.
    wizard->show();
    thread->start(QThread::InheritPriority);
    raiseWindow(*wizard);
    const int code = app.exec();
    thread.reset();
    wizard.reset();
    return code;
}
