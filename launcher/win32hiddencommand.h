#pragma once

// Runs the program, exactly as RUN does (hidden windows are a matter of other systems).

#include "command.h"

class Win32HiddenCommand : public ICommand {
public:
    static ICommand *Create();
    ICommand *execute() override;
};
