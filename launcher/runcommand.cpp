/*
 * Ends a launch chain: it reads the properties that earlier commands left in the map, expands the
 * arguments, picks the working folder, sets the launch variables in the launcher's own process and
 * starts the program. The variables must be set before the start, because the child inherits them.
 * Failures up to the start go through fail(), which also removes a temporary copy. After a good
 * start the launcher quits for RUNINTEMP and RUNANDEXIT; otherwise done() is emitted.
 */
#include "runcommand.h"

#include "detectdevice.h"
#include "expandstring.h"
#include "folders.h"
#include "processes.h"
#include "trellinlog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <memory>

namespace {

// The canonical path of an existing folder with native separators, else empty.
QString workingFolderText(const QString &folder)
{
    // isDir() follows symbolic links and canonicalFilePath() resolves them, so a link to a folder
    // gives the real folder's path.
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return {};
    return QDir::toNativeSeparators(info.canonicalFilePath());
}

// The values are set in the launcher itself, not for one child, so they stay after the launch and
// after a failed one.
void setSuiteEnvironment(const QString &workingFolder, const QString &flash)
{
    const QDir programFolder = resourcesDirPath(false);
    // canonicalFilePath() is empty when the file does not exist; PYTHONPATH is then given an empty
    // value.
    const QString blob =
        QFileInfo(resourcesDirPath(true).absoluteFilePath(QStringLiteral("blob.bin")))
            .canonicalFilePath();
    qCDebug(trellinLog).noquote() << "blob.bin:" << blob;
    setEnvVariable(QStringLiteral("LD_LIBRARY_PATH"),
                   programFolder.absolutePath() + QLatin1Char(':')
                       + programFolder.absoluteFilePath(QStringLiteral("lib")));
    qCDebug(trellinLog).noquote() << QStringLiteral("PYTHONPATH ") + blob;
    setEnvVariable(QStringLiteral("PYTHONPATH"), blob);
    qCDebug(trellinLog).noquote() << QStringLiteral("PYTHONHOME ") + programFolder.absolutePath();
    setEnvVariable(QStringLiteral("PYTHONHOME"), programFolder.absolutePath());
    setEnvVariable(QStringLiteral("INTPLAT"), QStringLiteral("linux"));
    setEnvVariable(QStringLiteral("RESOURCEDIR"), workingFolder);
    setEnvVariable(QStringLiteral("RWROOT"), flash);
}

// The id reaches the file whole, or the caller learns why not.
bool writePid(QFile *file, qint64 pid)
{
    // No pid file asked for counts as written, so the callers need no case of their own.
    if (!file)
        return true;
    const QByteArray digits = QByteArray::number(pid);
    // write() may only fill the buffer; flush() brings out an error such as a full disk while it
    // can still be reported.
    const bool written = file->write(digits) == digits.size() && file->flush();
    file->close();
    return written;
}

} // namespace

// Reports only: each caller still has to return null itself.
void RunCommand::fail(const QString &reason)
{
    // A copy made for this launch alone is of no use once the launch failed.
    if (value(PROPERTY_PREVCOMMAND).toInt() == RUNINTEMP && !text(PROPERTY_TEMPPATH).isEmpty())
        QDir(text(PROPERTY_TEMPPATH)).removeRecursively();
    Q_EMIT failed(reason);
}

ICommand *RunCommand::Create()
{
    return new RunCommand;
}

ICommand *RunCommand::execute()
{
    const QStringList given = list(PROPERTY_ARGUMENTS);
    const QString cmdline = text(PROPERTY_CMDLINE);
    const QString workingdir = text(PROPERTY_WORKINGDIR);
    const QString temppath = text(PROPERTY_TEMPPATH);
    const QString pidpath = text(PROPERTY_PIDPATH);
    const int previous = value(PROPERTY_PREVCOMMAND).toInt();
    const bool wait = value(PROPERTY_RUNANDWAIT).toBool();

    QString flash, cdrom;
    DetectDeviceMountPoints(flash, cdrom);
    QStringList arguments;
    for (const QString &argument : given)
        arguments.append(expandString(argument));

    // The later assignment wins: the current folder, then the configured one, then the temporary
    // one, so RUNINTEMP ignores the configured folder.
    QString folder = QDir::currentPath();
    if (!workingdir.isEmpty())
        folder = workingdir;
    if (previous == RUNINTEMP)
        folder = temppath;
    const QString workingFolder = workingFolderText(folder);
    // Empty for a file that does not exist, which the check below reports. A relative path counts
    // from the launcher's current folder, not from the working folder.
    const QString program = cmdline.isEmpty() ? QString() : QFileInfo(cmdline).canonicalFilePath();

    setSuiteEnvironment(workingFolder, flash);
    qCDebug(trellinLog).noquote() << "Launching command line:" << program
                                  << "Arguments:" << arguments << "WD:" << workingFolder;
    if (program.isEmpty()) {
        fail(
            cmdline.isEmpty()
                ? QCoreApplication::translate("Trellin",
                                              "Il collegamento non indica alcun programma")
                : QCoreApplication::translate("Trellin", "Programma non trovato: %1").arg(cmdline));
        return nullptr;
    }
    // The system would only say that permission is denied.
    if (QFileInfo(program).isDir()) {
        fail(QCoreApplication::translate("Trellin", "%1 è una cartella, non un programma")
                 .arg(program));
        return nullptr;
    }

    // The file is emptied before the start, so it never shows an old id, nor one of a
    // start that the system refused; one that cannot be written stops the start.
    std::unique_ptr<QFile> pidFile;
    if (!pidpath.isEmpty()) {
        pidFile = std::make_unique<QFile>(pidpath);
        if (!pidFile->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            fail(QCoreApplication::translate("Trellin", "Impossibile scrivere il file %1: %2")
                     .arg(pidpath, pidFile->errorString()));
            return nullptr;
        }
    }
    bool started = false;
    QString refusal;
    bool pidWritten = true;
    if (wait) {
        QProcess child;
        // Nobody reads the child's output: a pipe would fill up and block it for ever.
        child.setStandardInputFile(QProcess::nullDevice());
        child.setStandardOutputFile(QProcess::nullDevice());
        child.setStandardErrorFile(QProcess::nullDevice());
        child.setWorkingDirectory(workingFolder);
        child.start(program, arguments);
        // Both waits have no time limit and block the caller until the program ends, so what the
        // program leaves behind can be read as soon as execute() returns.
        started = child.waitForStarted(-1);
        refusal = child.errorString();
        if (started) {
            // Written between start and wait: processId() is 0 once the program has ended.
            pidWritten = writePid(pidFile.get(), child.processId());
            child.waitForFinished(-1);
        }
    } else {
        QProcess child;
        child.setProgram(program);
        child.setArguments(arguments);
        child.setWorkingDirectory(workingFolder);
        qint64 pid = 0;
        started = child.startDetached(&pid);
        refusal = child.errorString();
        if (started)
            pidWritten = writePid(pidFile.get(), pid);
    }
    if (!started) {
        qCDebug(trellinLog).noquote() << "Start refused:" << program;
        fail(QCoreApplication::translate("Trellin", "Impossibile avviare %1: %2")
                 .arg(program, refusal));
        return nullptr;
    }
    if (!pidWritten) {
        // Started: its folder stays, whatever the file.
        Q_EMIT failed(QCoreApplication::translate(
                          "Trellin",
                          "Il programma %1 è stato avviato, ma non è stato possibile scrivere il "
                          "file %2")
                          .arg(program, pidpath));
        return nullptr;
    }
    if (previous == RUNINTEMP || previous == RUNANDEXIT)
        QCoreApplication::quit();
    else
        Q_EMIT done();
    return nullptr;
}
