/*
 * Appends one chosen file, in native separators, to the configured arguments, stores the list in
 * the map and hands over; a cancelled dialog returns null, so nothing starts.
 */
#include "openfilecommand.h"

#include "customfiledialog.h"

ICommand *OpenFileCommand::Create()
{
    return new OpenFileCommand;
}

ICommand *OpenFileCommand::execute()
{
    QStringList arguments = list(PROPERTY_ARGUMENTS);
    CustomFileDialog dialog(nullptr);
    if (!dialog.exec() || dialog.selectedFiles().isEmpty())
        return nullptr;
    arguments.append(QDir::toNativeSeparators(dialog.selectedFiles().first()));
    map.insert(PROPERTY_ARGUMENTS, arguments);
    map.insert(PROPERTY_PREVCOMMAND, int(OPENFILE));
    return handOver();
}
