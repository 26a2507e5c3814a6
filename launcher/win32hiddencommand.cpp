/*
 * Records WIN32RUNHIDDEN as the previous command, then hands the map over.
 */
#include "win32hiddencommand.h"

ICommand *Win32HiddenCommand::Create()
{
    return new Win32HiddenCommand;
}

ICommand *Win32HiddenCommand::execute()
{
    map.insert(PROPERTY_PREVCOMMAND, int(WIN32RUNHIDDEN));
    return handOver();
}
