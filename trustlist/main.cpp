// Listkeeper.exe: brings the user's copy of the trusted list up to date, one instance at a time.

#include "listkeeper.h"
#include "processes.h"
#include "pyembed.h"
#include "qsigntypes.h"
#include "singleapplication.h"
#include "startupprobe.h"
#include "translation.h"

#include <QMessageBox>

int main(int argc, char *argv[])
{
    // Set before the application object, so that messages from its construction go through the
    // handler too.
    qInstallMessageHandler(qDebugBlackHole);
    SingleApplication app(argc, argv);
    PyEmbed::setCStringCodec(PyEmbed::CStringCodec::System);
    installStartupProbe(app);
    const QStringList args = app.arguments().mid(1);

    if (app.isRunning()) {
        // With --nomessage the second instance waits without asking, for callers that have nobody
        // to answer a box.
        bool wait = args.contains(QStringLiteral("--nomessage"));
        if (!wait) {
            const auto answer = QMessageBox::warning(
                nullptr, QObject::tr("Attenzione"),
                QObject::tr("E' gia' in corso l'aggiornatore dello store. Vuoi attendere il "
                            "completamento delle operazioni?"),
                QMessageBox::Ok | QMessageBox::No, QMessageBox::Ok);
            wait = answer == QMessageBox::Ok;
        }
        // Waiting only delays the end: this instance returns 1 afterwards and runs no update of
        // its own.
        while (wait && app.isRunning())
            sleepEverywhere(1000);
        return 1;
    }

    // Closing hides the window while an engine call may still run, so a hidden last window must
    // not end the event loop.
    app.setQuitOnLastWindowClosed(false);
    installTranslator(app, QStringLiteral("listkeeper"));
    auto *window = new Listkeeper(nullptr, args.contains(QStringLiteral("--nosilent")));
    window->loadApplication();
    const int code = app.exec();
    // Deleted while app still exists, because a widget may not outlive the application object.
    delete window;
    return code;
}
