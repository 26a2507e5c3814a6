#pragma once

// Starts the program with the suite's environment, detached or waiting for its end.

#include "command.h"

class RunCommand : public ICommand {
public:
    static ICommand *Create();
    ICommand *execute() override;

private:
    void fail(const QString &reason);
};
