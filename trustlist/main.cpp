// Listkeeper.exe: brings the user's copy of the trusted list up to date, one instance at a time.

#include "bootstrap.h"
#include "folders.h"
#include "listkeeper.h"
#include "processes.h"
#include "raisewindow.h"
#include "shutdown.h"
#include "singleapplication.h"

#include <QMessageBox>

int main(int argc, char *argv[])
{
    // The engine may ask for a one-time password or proxy credentials.
    Bootstrap bootstrap(QStringLiteral("listkeeper"),
                        Bootstrap::DiscardDebug | Bootstrap::HoldsSecrets);
    SingleApplication app(argc, argv);
    bootstrap.start(app);
    const QStringList args = app.arguments().mid(1);

    if (app.isRunning()) {
        bool wait = args.contains(QStringLiteral("--nomessage"));
        if (!wait) {
            const auto answer = QMessageBox::warning(
                nullptr, QObject::tr("Attenzione"),
                QObject::tr("E' gia' in corso l'aggiornatore dello store. Vuoi attendere il "
                            "completamento delle operazioni?"),
                QMessageBox::Ok | QMessageBox::No, QMessageBox::Ok);
            wait = answer == QMessageBox::Ok;
        }
        // Events between the waits, so that a termination signal still ends the wait.
        while (wait && app.isRunning() && !Shutdown::quitRequested()) {
            sleepEverywhere(1000);
            QCoreApplication::processEvents();
        }
        return 1;
    }

    app.setQuitOnLastWindowClosed(false);
    auto *window = new Listkeeper(nullptr, args.contains(QStringLiteral("--nosilent")));
    window->loadApplication();
    const int code = bootstrap.exec();
    delete window;
    return code;
}
