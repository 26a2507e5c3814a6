#pragma once

// Opens a web address, or a file, with the desktop.

#include "command.h"

class OpenLinkCommand : public ICommand {
public:
    static ICommand *Create();
    ICommand *execute() override;
};
