// Ferrish.exe: applies a downloaded update by carrying out its copy script.

#include "bootstrap.h"
#include "ferrish.h"
#include "fileopener.h"
#include "folders.h"
#include "processes.h"
#include "qsigntypes.h"
#include "raisewindow.h"

#include <QApplication>

#include <csignal>

int main(int argc, char *argv[])
{
    // Started by the updater, which ends at once: a write to its gone output must not end
    // the copy half way.
    std::signal(SIGPIPE, SIG_IGN);
    Bootstrap bootstrap(QStringLiteral("Ferrish"), Bootstrap::NoOption);
    QApplication app(argc, argv);
    // Ended by a signal, the dialog closes as with "Fine", after the line in progress.
    bootstrap.start(app);
    FileOpener::setVerifyFolder(FileOpener::VerifyFolder::Inherited);
    const QStringList args = app.arguments();
    const QString script =
        args.size() > 1 ? args.at(1)
                        : resourcesDirPath(false).absoluteFilePath(QStringLiteral("index.bat"));
    auto *dialog = new Ferrish(script);
    dialog->show();
    raiseWindow(*dialog);
    bootstrap.exec();
    delete dialog;
    return 0;
}
