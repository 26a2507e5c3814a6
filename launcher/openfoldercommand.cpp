#include "openfoldercommand.h"

#include "desktopopener.h"

#include <QDir>
#include <QUrl>

ICommand *OpenFolderCommand::Create()
{
    return new OpenFolderCommand;
}

ICommand *OpenFolderCommand::execute()
{
    const QString folder = text(PROPERTY_CMDLINE);
    if (!folder.isEmpty() && !QDir(folder).exists())
        QDir().mkpath(folder); // opened all the same when this fails
    // An empty path opens the root of the file system.
    const QString absolute = folder.isEmpty() ? QStringLiteral("/") : QDir(folder).absolutePath();
    openWithDesktop(QUrl::fromLocalFile(absolute));
    return nullptr;
}
