/*
 * Marks the chain so that RunCommand quits the launcher after the start.
 */
#include "runandexitcommand.h"

ICommand *RunAndExitCommand::Create()
{
    return new RunAndExitCommand;
}

ICommand *RunAndExitCommand::execute()
{
    map.insert(PROPERTY_PREVCOMMAND, int(RUNANDEXIT));
    return handOver();
}
