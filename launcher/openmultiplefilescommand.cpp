/*
 * Appends a marker and then the chosen files, in the dialog's order, to the configured arguments
 * and hands over; a cancelled dialog returns null, so nothing starts.
 */
#include "openmultiplefilescommand.h"

#include "customfiledialog.h"

#include <QCoreApplication>

ICommand *OpenMultipleFilesCommand::Create()
{
    return new OpenMultipleFilesCommand;
}

ICommand *OpenMultipleFilesCommand::execute()
{
    QStringList arguments = list(PROPERTY_ARGUMENTS);
    CustomFileDialog dialog(nullptr);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(
        {QCoreApplication::translate("OpenMultipleFilesCommand", "All files (*)")});
    if (!dialog.exec() || dialog.selectedFiles().isEmpty())
        return nullptr;
    // The marker separates the two groups: A B becomes A B --massive-input uno.pdf due.pdf.
    arguments.append(QStringLiteral("--massive-input"));
    for (const QString &file : dialog.selectedFiles())
        arguments.append(QDir::toNativeSeparators(file));
    map.insert(PROPERTY_ARGUMENTS, arguments);
    map.insert(PROPERTY_PREVCOMMAND, int(OPENMULTIPLEFILES));
    return handOver();
}
