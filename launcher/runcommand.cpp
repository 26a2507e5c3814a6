#include "runcommand.h"

#include "detectdevice.h"
#include "expandstring.h"
#include "folders.h"
#include "processes.h"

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
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return {};
    return QDir::toNativeSeparators(info.canonicalFilePath());
}

void setSuiteEnvironment(const QString &workingFolder, const QString &flash)
{
    const QDir programFolder = resourcesDirPath(false);
    const QString blob =
        QFileInfo(resourcesDirPath(true).absoluteFilePath(QStringLiteral("blob.bin")))
            .canonicalFilePath();
    qDebug().noquote() << "blob.bin:" << blob;
    setEnvVariable(QStringLiteral("LD_LIBRARY_PATH"),
                   programFolder.absolutePath() + QLatin1Char(':')
                       + programFolder.absoluteFilePath(QStringLiteral("lib")));
    qDebug().noquote() << QStringLiteral("PYTHONPATH ") + blob;
    setEnvVariable(QStringLiteral("PYTHONPATH"), blob);
    qDebug().noquote() << QStringLiteral("PYTHONHOME ") + programFolder.absolutePath();
    setEnvVariable(QStringLiteral("PYTHONHOME"), programFolder.absolutePath());
    setEnvVariable(QStringLiteral("INTPLAT"), QStringLiteral("linux"));
    setEnvVariable(QStringLiteral("RESOURCEDIR"), workingFolder);
    setEnvVariable(QStringLiteral("RWROOT"), flash);
}

// The file is emptied before a start, so it never shows an old id, nor one of a start
// that the system refused.
std::unique_ptr<QFile> openPidFile(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        return nullptr;
    return file;
}

void writePid(QFile *file, qint64 pid)
{
    if (!file)
        return;
    file->write(QByteArray::number(pid));
    file->close();
}

} // namespace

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

    QString folder = QDir::currentPath();
    if (!workingdir.isEmpty())
        folder = workingdir;
    if (previous == RUNINTEMP)
        folder = temppath;
    const QString workingFolder = workingFolderText(folder);
    const QString program = cmdline.isEmpty() ? QString() : QFileInfo(cmdline).canonicalFilePath();

    setSuiteEnvironment(workingFolder, flash);
    qDebug().noquote() << "Launching command line:" << program << "Arguments:" << arguments
                       << "WD:" << workingFolder;
    if (program.isEmpty())
        return nullptr;

    bool started = false;
    std::unique_ptr<QFile> pidFile = openPidFile(pidpath);
    if (wait) {
        QProcess child;
        // Nobody reads the child's output: a pipe would fill up and block it for ever.
        child.setStandardInputFile(QProcess::nullDevice());
        child.setStandardOutputFile(QProcess::nullDevice());
        child.setStandardErrorFile(QProcess::nullDevice());
        child.setWorkingDirectory(workingFolder);
        child.start(program, arguments);
        started = child.waitForStarted(-1);
        if (started) {
            writePid(pidFile.get(), child.processId());
            child.waitForFinished(-1);
        }
    } else {
        QProcess child;
        child.setProgram(program);
        child.setArguments(arguments);
        child.setWorkingDirectory(workingFolder);
        qint64 pid = 0;
        started = child.startDetached(&pid);
        if (started)
            writePid(pidFile.get(), pid);
    }
    if (!started) {
        qDebug().noquote() << "Start refused:" << program;
        return nullptr;
    }
    if (previous == RUNINTEMP || previous == RUNANDEXIT)
        QCoreApplication::quit();
    else
        Q_EMIT done();
    return nullptr;
}
