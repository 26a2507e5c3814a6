/*
 * Appends the picked file's path, base64-encoded, after the existing arguments and hands over. A
 * cancelled dialog or an empty selection returns null before the map is changed.
 */
#include "win64openfilecommand.h"

#include "customfiledialog.h"

#include <QCoreApplication>

ICommand *Win64OpenFileCommand::Create()
{
    return new Win64OpenFileCommand;
}

ICommand *Win64OpenFileCommand::execute()
{
    QStringList arguments = list(PROPERTY_ARGUMENTS);
    CustomFileDialog dialog(nullptr);
    dialog.setNameFilters({QCoreApplication::translate("Win64OpenFileCommand", "All files (*)")});
    if (!dialog.exec() || dialog.selectedFiles().isEmpty())
        return nullptr;
    arguments.append(base64Argument(dialog.selectedFiles().first()));
    map.insert(PROPERTY_ARGUMENTS, arguments);
    map.insert(PROPERTY_PREVCOMMAND, int(WINOPENFILEBASE64));
    return handOver();
}
