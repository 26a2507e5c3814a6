#pragma once

// Asks for a folder, starting where the profile says, and runs the program with it.

#include "command.h"

class OpenFolderExecuteCommand : public ICommand {
public:
    static ICommand *Create();
    ICommand *execute() override;
};
