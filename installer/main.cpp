// Gearloft.exe: installs the card reader's drivers and utilities with root rights.

#include "bootstrap.h"
#include "folders.h"
#include "gearloftthread.h"
#include "gearloftwindow.h"
#include "processes.h"
#include "raisewindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The administrator's password.
    Bootstrap bootstrap(QStringLiteral("Gearloft"), Bootstrap::Resources | Bootstrap::HoldsSecrets);
    QApplication app(argc, argv);
    bootstrap.start(app);

    int code = 1;
    {
        GearloftWindow window;
        if (window.loadApplication()) {
            window.show();
            raiseWindow(window);
            code = bootstrap.exec();
        } else {
            window.close();
        }
    }
    // The window is gone at once; a step still running is left to return within the
    // bound of the quit, and the process ends after it.
    GearloftThread::getInstance()->stopEngine();
    return code;
}
