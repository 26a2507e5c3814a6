// timestamp.exe FILE: one time stamp of FILE from a service of the user's list. Without
// a file it ends at once. The window shows once the engine's configuration has arrived.

#include "qtimestamp.h"
#include "qtimestampthread.h"
#include "windowprobe.h"

#include "bootstrap.h"
#include "fileopener.h"
#include "folders.h"
#include "loadcertiticatethread.h"
#include "pythoninterfacelink.h"
#include "qsigntypes.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    Bootstrap bootstrap(QStringLiteral("timestamp"),
                        Bootstrap::Resources | Bootstrap::HoldsSecrets);
    QApplication app(argc, argv);
    bootstrap.start(app);
    setPathExpansion(PathExpansion::KeepExePath);
    FileOpener::setVerifyFolder(FileOpener::VerifyFolder::Inherited);
    // The one-time password is asked in a plain password box.
    setOtpPromptForm(OtpPromptForm::InputBox);
    // The identity of a signed request is listed by the signing engine.
    g_certInfo.moduleName = QStringLiteral("_signModule_");

    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2)
        return 0;

    QTimestamp window;
    window.inputFilename = arguments.at(1);
    installWindowProbe(window);
    QTimestampThread thread(&window, window.inputFilename);
    // The window shows once the engine's configuration has arrived: nothing to wait for.
    thread.launch(QTimestampThread::Start::AtOnce);
    return bootstrap.exec();
}
