/*
 * Chooses between two ways of running from the parsed command line. With arguments, it empties the
 * pid file, reports a mistake or launches one link, and returns an exit code without entering an
 * event loop here. Without them, the first instance shows the dock and stays in the event loop,
 * while a later one only sends it a message and ends.
 */
#include "trellin.h"

#include "desktopopener.h"
#include "mainwindow.h"
#include "runintempcommand.h"
#include "trellincommandline.h"
#include "trellinlog.h"

#include "bootstrap.h"
#include "firstframe.h"
#include "folders.h"
#include "raisewindow.h"
#include "singleapplication.h"

#include <QApplication>
#include <QDebug>

#include <cstdio>

namespace {

// Sender and receiver compare this same text; any other message leaves the window alone.
const QString wakeUp = QStringLiteral("Wake up!");

// Works from argv, skipping the program name, because parsing happens before an application object
// exists.
QStringList commandLineArguments(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

int Trellin::main(int argc, char **argv)
{
    // Before RUN changes anything: the desktop opener gets these values back.
    rememberStartEnvironment();
    const TrellinCommandLine commandLine =
        TrellinCommandLine::parse(commandLineArguments(argc, argv));
    Bootstrap bootstrap(QStringLiteral("Trellin"), Bootstrap::Resources);

    if (commandLine.mode != TrellinCommandLine::Mode::Dock) {
        // No dock and no single-instance lock: an outside caller starts one program.
        QApplication app(argc, argv);
        bootstrap.start(app);
        QString pidError;
        // Done before the mode is judged, so that even a refused command line leaves no earlier
        // pid behind for the caller to read.
        const bool pidEmptied = commandLine.emptyPidFile(&pidError);
        if (commandLine.mode == TrellinCommandLine::Mode::Invalid) {
            std::fprintf(stderr, "Trellin: %s\n%s\n", qPrintable(commandLine.error),
                         "Trellin.exe [--run COLLEGAMENTO [--pidfile FILE] [-- ARGOMENTO...]]");
            return 1;
        }
        if (!pidEmptied) {
            std::fprintf(stderr, "Trellin: %s\n", qPrintable(pidError));
            return 1;
        }
        return runLink(commandLine);
    }

    SingleApplication app(argc, argv);
    // A second launch ends here, before the bootstrap starts or a window is built; it returns 1
    // when the message could not be sent.
    if (app.isRunning())
        return app.sendMessage(wakeUp) ? 0 : 1;
    bootstrap.start(app);

    MainWindow window;
    window.init();
    app.setActivationWindow(&window, false);
    QObject::connect(&app, &SingleApplication::messageReceived, &window,
                     [&window](const QString &message) {
                         if (message != wakeUp)
                             return;
                         qCDebug(trellinLog, "Trellin: woken up");
                         window.showNormal();
                         raiseWindow(window);
                     });
    // Nothing on screen needs the earlier launches' folders gone: the search through the
    // running processes waits until the dock has been painted.
    afterFirstFrame(window, &RunInTempCommand::removeStaleFolders);
    window.show();
    raiseWindow(window);
    return bootstrap.exec();
}
