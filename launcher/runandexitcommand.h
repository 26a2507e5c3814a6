#pragma once

// Runs the program; the launcher then quits.

#include "command.h"

class RunAndExitCommand : public ICommand {
public:
    static ICommand *Create();
    ICommand *execute() override;
};
