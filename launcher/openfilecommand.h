#pragma once

// Asks for one file and runs the program with it appended to the arguments.

#include "command.h"

class OpenFileCommand : public ICommand {
public:
    static ICommand *Create();
    ICommand *execute() override;
};
