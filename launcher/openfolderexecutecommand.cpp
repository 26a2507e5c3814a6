/*
 * Works out a start folder, asks for a folder and passes it on as the last argument through
 * handOver(); a cancelled dialog returns null, so nothing starts.
 */
#include "openfolderexecutecommand.h"

#include "customfiledialog.h"

#include <QFileInfo>
#include <QSettings>

ICommand *OpenFolderExecuteCommand::Create()
{
    return new OpenFolderExecuteCommand;
}

ICommand *OpenFolderExecuteCommand::execute()
{
    QStringList arguments = list(PROPERTY_ARGUMENTS);
    // Read only: the start folder changes when another program writes the key.
    QString start = QDir::home().absolutePath();
    // An empty profile makes this the current folder's "default.conf".
    const QString settings = QDir(text(PROPERTY_PROFILE)).filePath(QStringLiteral("default.conf"));
    // Home is used in two cases: the file is missing, or it exists without the key.
    if (QFileInfo::exists(settings))
        start = QSettings(settings, QSettings::IniFormat)
                    .value(text(PROPERTY_PROFILEKEY), start)
                    .toString();

    CustomFileDialog dialog(nullptr);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setDirectory(start);
    if (!dialog.exec() || dialog.selectedFiles().isEmpty())
        return nullptr;
    arguments.append(QDir::toNativeSeparators(dialog.selectedFiles().first()));
    map.insert(PROPERTY_ARGUMENTS, arguments);
    map.insert(PROPERTY_PREVCOMMAND, int(RUNFOLDER));
    return handOver();
}
