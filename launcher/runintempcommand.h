#pragma once

// Runs a copy of the program from a private temporary folder; the launcher then quits.

#include "command.h"

class RunInTempCommand : public ICommand {
public:
    static ICommand *Create();
    ICommand *execute() override;

    // Removes the private folders of earlier launches that no process runs from.
    static void removeStaleFolders();
};
