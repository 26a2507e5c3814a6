/*
 * Hands the launch over as a RUN command that is told to wait.
 */
#include "checkbuttoncommand.h"

ICommand *CheckButtonCommand::Create()
{
    return new CheckButtonCommand;
}

ICommand *CheckButtonCommand::execute()
{
    ICommand *run = handOver();
    if (run)
        run->setValue(PROPERTY_RUNANDWAIT, true);
    return run;
}
