#pragma once

// Asks the dock to rebuild itself from the links folder named by the first argument.

#include "command.h"

class ReloadCommand : public ICommand {
public:
    static ICommand *Create();
    ICommand *execute() override;
};
