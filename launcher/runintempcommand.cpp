#include "runintempcommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

ICommand *RunInTempCommand::Create()
{
    return new RunInTempCommand;
}

ICommand *RunInTempCommand::execute()
{
    const QFileInfo program(text(PROPERTY_CMDLINE));
    if (text(PROPERTY_CMDLINE).isEmpty() || !program.exists())
        return nullptr;
    // A fresh folder of our own per launch: nobody else can plant or swap the copy.
    QByteArray folderName = QFile::encodeName(
        QDir(QDir::tempPath()).absoluteFilePath(QStringLiteral("Trellin-XXXXXX")));
    if (!mkdtemp(folderName.data()))
        return nullptr;
    const QString folder = QFile::decodeName(folderName);
    const QString target = QDir(folder).absoluteFilePath(program.fileName());
    if (!QFile::copy(program.absoluteFilePath(), target)
        || !QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                              | QFileDevice::ExeOwner)) {
        QDir(folder).removeRecursively();
        return nullptr;
    }
    map.insert(PROPERTY_CMDLINE, target);
    map.insert(PROPERTY_TEMPPATH, folder);
    map.insert(PROPERTY_PREVCOMMAND, int(RUNINTEMP));
    return handOver();
}
