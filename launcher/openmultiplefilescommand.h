#pragma once

// Asks for several files and runs the program with "--massive-input" and the files.

#include "command.h"

class OpenMultipleFilesCommand : public ICommand {
public:
    static ICommand *Create();
    ICommand *execute() override;
};
