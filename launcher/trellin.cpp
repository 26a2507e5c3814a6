#include "trellin.h"

#include "desktopopener.h"
#include "folders.h"
#include "mainwindow.h"
#include "raisewindow.h"
#include "trellincommandline.h"
#include "trellinlog.h"

#include "singleapplication.h"
#include "startupprobe.h"
#include "translation.h"

#include <QApplication>
#include <QDebug>
#include <QResource>

#include <cstdio>

namespace {

const QString wakeUp = QStringLiteral("Wake up!");

QStringList commandLineArguments(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void loadResources(QApplication &app)
{
    QResource::registerResource(
        resourcesDirPath(true).absoluteFilePath(QStringLiteral("rcc/Trellin.rcc")));
    installTranslator(app, QStringLiteral("Trellin"));
}

} // namespace

int Trellin::main(int argc, char **argv)
{
    // Before RUN changes anything: the desktop opener gets these values back.
    rememberStartEnvironment();
    const TrellinCommandLine commandLine =
        TrellinCommandLine::parse(commandLineArguments(argc, argv));

    if (commandLine.mode != TrellinCommandLine::Mode::Dock) {
        // No dock and no single-instance lock: an outside caller starts one program.
        QApplication app(argc, argv);
        loadResources(app);
        if (commandLine.mode == TrellinCommandLine::Mode::Invalid) {
            std::fprintf(stderr, "Trellin: %s\n%s\n", qPrintable(commandLine.error),
                         "Trellin.exe [--run COLLEGAMENTO [--pidfile FILE] [-- ARGOMENTO...]]");
            return 1;
        }
        return runLink(commandLine);
    }

    SingleApplication app(argc, argv);
    if (app.isRunning())
        return app.sendMessage(wakeUp) ? 0 : 1;
    installStartupProbe(app);
    loadResources(app);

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
    window.show();
    raiseWindow(window);
    return app.exec();
}
