#pragma once

// Runs the program and waits for its end, so the button can show what it left behind.

#include "command.h"

class CheckButtonCommand : public ICommand {
public:
    static ICommand *Create();
    ICommand *execute() override;
};
