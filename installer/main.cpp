// Gearloft.exe: installs the card reader's drivers and utilities with root rights.

#include "folders.h"
#include "gearloftthread.h"
#include "gearloftwindow.h"
#include "raisewindow.h"
#include "startupprobe.h"
#include "terminationquit.h"
#include "translation.h"

#include <QApplication>
#include <QResource>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString resources = resourcesDirPath(true).filePath(QStringLiteral("rcc/Gearloft.rcc"));
    QResource::registerResource(resources);
    installTranslator(app, QStringLiteral("Gearloft"));
    installStartupProbe(app);
    quitOnTerminationSignals(app);

    int code = 1;
    {
        GearloftWindow window;
        if (window.loadApplication()) {
            window.show();
            raiseWindow(window);
            code = app.exec();
        } else {
            window.close();
        }
    }
    // The window is gone at once; a step still running is left to return, so that no
    // installation is cut in the middle, and the process ends after it.
    GearloftThread::getInstance()->stopEngine();
    QResource::unregisterResource(resources);
    return code;
}
