#pragma once

// Asks for one file and runs the program with its path in base64 form.

#include "command.h"

class Win64OpenFileCommand : public ICommand {
public:
    static ICommand *Create();
    ICommand *execute() override;
};
