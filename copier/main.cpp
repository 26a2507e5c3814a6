// Ferrish.exe: applies a downloaded update by carrying out its copy script.

#include "ferrish.h"
#include "fileopener.h"
#include "folders.h"
#include "raisewindow.h"
#include "startupprobe.h"
#include "terminationquit.h"
#include "translation.h"

#include <QApplication>

#include <csignal>

int main(int argc, char *argv[])
{
    // Started by the updater, which ends at once: a write to its gone output must not end
    // the copy half way.
    std::signal(SIGPIPE, SIG_IGN);
    QApplication app(argc, argv);
    FileOpener::setVerifyFolder(FileOpener::VerifyFolder::Inherited);
    installStartupProbe(app);
    // Ended by a signal, the dialog closes as with "Fine", after the line in progress.
    quitOnTerminationSignals(app);
    installTranslator(app, QStringLiteral("Ferrish"));
    const QStringList args = app.arguments();
    const QString script =
        args.size() > 1 ? args.at(1)
                        : resourcesDirPath(false).absoluteFilePath(QStringLiteral("index.bat"));
    auto *dialog = new Ferrish(script);
    dialog->show();
    raiseWindow(*dialog);
    app.exec();
    delete dialog;
    return 0;
}
