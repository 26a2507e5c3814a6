/*
 * Turns a command kind into a fresh command object through a map of creator functions. The
 * constructor fills the map on the first get(), and both LaunchButton::startProcess() and
 * ICommand::handOver() draw their commands from it.
 */
#include "commandfactory.h"

#include "checkbuttoncommand.h"
#include "openfilecommand.h"
#include "openfoldercommand.h"
#include "openfolderexecutecommand.h"
#include "openlinkcommand.h"
#include "openmultiplefilescommand.h"
#include "reloadcommand.h"
#include "runandexitcommand.h"
#include "runcommand.h"
#include "runintempcommand.h"
#include "win32hiddencommand.h"
#include "win64openfilecommand.h"

CommandFactory *CommandFactory::get()
{
    static CommandFactory factory;
    return &factory;
}

CommandFactory::CommandFactory()
{
    // WINRUNBASE64 and PROCESSCOMUNICATE have no entry here, so createCommand() yields null for
    // them; a drop of kind WINRUNBASE64 is turned into RUN before it gets here.
    registerCommand(RUN, &RunCommand::Create);
    registerCommand(OPENFILE, &OpenFileCommand::Create);
    registerCommand(RUNINTEMP, &RunInTempCommand::Create);
    registerCommand(RUNANDEXIT, &RunAndExitCommand::Create);
    registerCommand(OPENFOLDER, &OpenFolderCommand::Create);
    registerCommand(OPENLINK, &OpenLinkCommand::Create);
    registerCommand(WIN32RUNHIDDEN, &Win32HiddenCommand::Create);
    registerCommand(CHECKBUTTON, &CheckButtonCommand::Create);
    registerCommand(WINOPENFILEBASE64, &Win64OpenFileCommand::Create);
    registerCommand(OPENMULTIPLEFILES, &OpenMultipleFilesCommand::Create);
    registerCommand(RELOAD, &ReloadCommand::Create);
    registerCommand(RUNFOLDER, &OpenFolderExecuteCommand::Create);
}

ICommand *CommandFactory::createCommand(CommandType type) const
{
    // find(), not value() or operator[]: an unknown kind must never add an entry.
    const auto creator = creators.constFind(type);
    return creator == creators.constEnd() ? nullptr : (*creator)();
}

void CommandFactory::registerCommand(CommandType type, Creator creator)
{
    // insert() replaces, so a second registration of a kind wins over the first.
    creators.insert(type, creator);
}
