// updater.exe: brings the installed suite up to date, one instance at a time, and hands
// the downloaded update to the copier.

#include "bootstrap.h"
#include "debuglog.h"
#include "fileopener.h"
#include "folders.h"
#include "pluginfreestyle.h"
#include "pyembed.h"
#include "pythoninterfacelink.h"
#include "raisewindow.h"
#include "singleapplication.h"
#include "updater.h"

#include <QDebug>

#include <syslog.h>

int main(int argc, char *argv[])
{
    // The engine may ask for a one-time password or proxy credentials.
    Bootstrap bootstrap(QStringLiteral("updater"), Bootstrap::HoldsSecrets);
    SingleApplication app(argc, argv);
    bootstrap.start(app);
    // Its group boxes would load every image plugin first.
    usePluginFreeStyle(app);
    // The updater sets no codec for C strings: text for the engine is Latin-1.
    PyEmbed::setCStringCodec(PyEmbed::CStringCodec::Latin1);
    setOtpPromptForm(OtpPromptForm::InputBox);
    setPathExpansion(PathExpansion::KeepExePath);
    FileOpener::setVerifyFolder(FileOpener::VerifyFolder::Inherited);
    if (app.isRunning())
        return 1;

    const QStringList args = app.arguments();
    const bool startMinimized =
        args.size() < 2 || args.at(1).compare(QLatin1String("--show"), Qt::CaseInsensitive) != 0;
    bool isNumber = false;
    int parentPid = args.size() > 2 ? args.at(2).toInt(&isNumber) : 0;
    if (!isNumber)
        parentPid = 0;
    qCDebug(updaterLog) << "updater:" << (startMinimized ? "true" : "false") << parentPid;
    syslog(LOG_NOTICE, "updater args: %d %d", startMinimized ? 1 : 0, parentPid);

    // The window ends the program itself, once the engine call in progress has returned.
    app.setQuitOnLastWindowClosed(false);
    auto *window = new Updater(nullptr, startMinimized);
    window->setParentPid(parentPid);
    if (!startMinimized) {
        window->show();
        raiseWindow(*window);
    } else {
        window->showMinimized();
    }
    window->startUpdater();
    const int code = bootstrap.exec();
    delete window;
    return code;
}
