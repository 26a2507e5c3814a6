// timestamp.exe FILE: one time stamp of FILE from a service of the user's list. Without
// a file it ends at once. The window shows once the engine's configuration has arrived.

#include "fileopener.h"
#include "folders.h"
#include "qtimestamp.h"
#include "qtimestampthread.h"

#include "loadcertiticatethread.h"
#include "pyembed.h"
#include "pythoninterfacelink.h"
#include "startupprobe.h"
#include "terminationquit.h"
#include "translation.h"

#include <QApplication>
#include <QResource>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installStartupProbe(app);
    quitOnTerminationSignals(app);
    PyEmbed::setCStringCodec(PyEmbed::CStringCodec::System);
    setPathExpansion(PathExpansion::KeepExePath);
    FileOpener::setVerifyFolder(FileOpener::VerifyFolder::Inherited);
    QResource::registerResource(
        resourcesDirPath(true).absoluteFilePath(QStringLiteral("rcc/timestamp.rcc")));
    installTranslator(app, QStringLiteral("timestamp"));
    // The one-time password is asked in a plain password box.
    setOtpPromptForm(OtpPromptForm::InputBox);
    // The identity of a signed request is listed by the signing engine.
    g_certInfo.moduleName = QStringLiteral("_signModule_");

    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2)
        return 0;

    QTimestamp window;
    window.inputFilename = arguments.at(1);
    registerTimestampMetaTypes();
    QTimestampThread thread(&window);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &thread, &QTimestampThread::stop);
    thread.start(QThread::InheritPriority);
    return app.exec();
}
