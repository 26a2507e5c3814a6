#include "runintempcommand.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

ICommand *RunInTempCommand::Create()
{
    return new RunInTempCommand;
}

namespace {

const char folderPrefix[] = "Trellin-";

// Whether a process of the user runs from the folder: its program lies there, or its
// working folder is (or is below) it.
bool inUse(const QString &folder)
{
    const QString inside = folder + QLatin1Char('/');
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &pid : processes) {
        if (pid.isEmpty() || !pid.at(0).isDigit())
            continue;
        for (const char *link : {"exe", "cwd"}) {
            const QString target =
                QFile::symLinkTarget(QStringLiteral("/proc/%1/%2").arg(pid, QLatin1String(link)));
            if (target == folder || target.startsWith(inside))
                return true;
        }
    }
    return false;
}

} // namespace

void RunInTempCommand::removeStaleFolders()
{
    const QDir temporary(QDir::tempPath());
    const QFileInfoList folders = temporary.entryInfoList(
        {QLatin1String(folderPrefix) + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::System);
    for (const QFileInfo &folder : folders) {
        // Only the user's own private folders of this form, never a link to elsewhere.
        // A folder of the last minute may be one another launch is still filling.
        if (folder.isSymLink() || folder.fileName().size() != int(sizeof folderPrefix) - 1 + 6
            || folder.ownerId() != ::getuid()
            || folder.lastModified().secsTo(QDateTime::currentDateTime()) < 60
            || inUse(folder.absoluteFilePath()))
            continue;
        QDir(folder.absoluteFilePath()).removeRecursively();
    }
}

ICommand *RunInTempCommand::execute()
{
    const QString cmdline = text(PROPERTY_CMDLINE);
    const QFileInfo program(cmdline);
    if (cmdline.isEmpty() || !program.exists()) {
        Q_EMIT failed(
            cmdline.isEmpty()
                ? QCoreApplication::translate("Trellin",
                                              "Il collegamento non indica alcun programma")
                : QCoreApplication::translate("Trellin", "Programma non trovato: %1").arg(cmdline));
        return nullptr;
    }
    // A fresh folder of our own per launch: nobody else can plant or swap the copy.
    QByteArray folderName = QFile::encodeName(
        QDir(QDir::tempPath())
            .absoluteFilePath(QLatin1String(folderPrefix) + QStringLiteral("XXXXXX")));
    if (!mkdtemp(folderName.data())) {
        Q_EMIT failed(
            QCoreApplication::translate("Trellin", "Impossibile creare una cartella in %1: %2")
                .arg(QDir::tempPath(), QString::fromLocal8Bit(std::strerror(errno))));
        return nullptr;
    }
    const QString folder = QFile::decodeName(folderName);
    const QString target = QDir(folder).absoluteFilePath(program.fileName());
    if (!QFile::copy(program.absoluteFilePath(), target)
        || !QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                              | QFileDevice::ExeOwner)) {
        QDir(folder).removeRecursively();
        Q_EMIT failed(QCoreApplication::translate("Trellin", "Impossibile copiare %1 in %2")
                          .arg(program.absoluteFilePath(), folder));
        return nullptr;
    }
    map.insert(PROPERTY_CMDLINE, target);
    map.insert(PROPERTY_TEMPPATH, folder);
    map.insert(PROPERTY_PREVCOMMAND, int(RUNINTEMP));
    return handOver();
}
