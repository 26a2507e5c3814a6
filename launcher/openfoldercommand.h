#pragma once

// Creates the folder when missing and opens it on the desktop.

#include "command.h"

class OpenFolderCommand : public ICommand {
public:
    static ICommand *Create();
    ICommand *execute() override;
};
