/*
 * Turns the arguments into a mode, a link, a pid file and the program's own arguments, then
 * launches the link. Parsing only collects and notes mistakes; the caller empties the pid file
 * before it acts on the mode, and calls runLink() for a valid line only. A start or a failure
 * comes back through the button's signals and becomes the exit code.
 */
#include "trellincommandline.h"

#include "launchbutton.h"
#include "launchbuttonconfiguration.h"
#include "mainwindow.h"
#include "runintempcommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

TrellinCommandLine TrellinCommandLine::parse(const QStringList &arguments)
{
    TrellinCommandLine line;
    // Returns before the check for --run, so an empty line is no mistake and keeps the default
    // mode.
    if (arguments.isEmpty())
        return line;
    // The whole line is read even past a mistake: a pid file named anywhere in it is
    // emptied however the run ends.
    QString error;
    // Keeps the first mistake only: "--foo --run" reports --foo, not the missing value.
    auto invalid = [&error](const QString &text) {
        if (error.isEmpty())
            error = text;
    };
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--")) {
            line.arguments = arguments.mid(i + 1);
            break;
        }
        const bool withValue =
            argument == QLatin1String("--run") || argument == QLatin1String("--pidfile");
        if (!withValue) {
            invalid(
                QCoreApplication::translate("Trellin", "Argomento sconosciuto: %1").arg(argument));
            continue;
        }
        // An empty value counts as missing and is skipped with its option, so it is not read again
        // as an unknown argument.
        if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty()) {
            invalid(QCoreApplication::translate("Trellin", "Manca il valore di %1").arg(argument));
            ++i;
            continue;
        }
        (argument == QLatin1String("--run") ? line.link : line.pidFile) = arguments.at(++i);
    }
    if (line.link.isEmpty())
        invalid(QCoreApplication::translate("Trellin", "Manca --run COLLEGAMENTO"));
    line.mode = error.isEmpty() ? Mode::Run : Mode::Invalid;
    line.error = error;
    return line;
}

// Without a pid file there is nothing to do and the result is true. On failure the message is
// written through the pointer, which must not be null.
bool TrellinCommandLine::emptyPidFile(QString *error) const
{
    if (pidFile.isEmpty())
        return true;
    QFile file(pidFile);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return true;
    *error = QCoreApplication::translate("Trellin", "Impossibile scrivere il file %1: %2")
                 .arg(pidFile, file.errorString());
    return false;
}

// An existing file wins, relative to the current folder; otherwise "sign" becomes sign.link in the
// configured links folder. That path is not checked here: runLink() refuses it if the
// configuration read from it is invalid.
QString TrellinCommandLine::linkFile(const QString &link)
{
    if (QFileInfo(link).isFile())
        return QFileInfo(link).absoluteFilePath();
    return QDir(MainWindow::linksFolderPath(MainWindow::configuredLinksFolderName()))
        .absoluteFilePath(link + QStringLiteral(".link"));
}

int runLink(const TrellinCommandLine &commandLine)
{
    const LaunchButtonConfiguration configuration =
        LaunchButtonConfiguration::read(TrellinCommandLine::linkFile(commandLine.link));
    if (!configuration.isValid()) {
        std::fprintf(
            stderr, "Trellin: %s\n",
            qPrintable(QCoreApplication::translate("Trellin", "Collegamento non trovato: %1")
                           .arg(commandLine.link)));
        return 1;
    }
    RunInTempCommand::removeStaleFolders();
    LaunchButton button(configuration);
    bool started = false;
    // Connected before runProcess() so that no signal is missed; unless done() arrives, the flag
    // stays false and the exit code is 1.
    QObject::connect(&button, &LaunchButton::done, &button, [&started]() { started = true; });
    QObject::connect(&button, &LaunchButton::failed, &button, [](const QString &reason) {
        std::fprintf(stderr, "Trellin: %s\n", qPrintable(reason));
    });
    button.runProcess(commandLine.arguments, commandLine.pidFile);
    // RUN reports a start through a queued done().
    QCoreApplication::sendPostedEvents();
    return started ? 0 : 1;
}
