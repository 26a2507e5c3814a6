/*
 * Emits reload() with the first argument and ignores further ones; without arguments nothing
 * happens.
 */
#include "reloadcommand.h"

ICommand *ReloadCommand::Create()
{
    return new ReloadCommand;
}

ICommand *ReloadCommand::execute()
{
    const QStringList arguments = list(PROPERTY_ARGUMENTS);
    if (!arguments.isEmpty())
        Q_EMIT reload(arguments.first());
    return nullptr;
}
