#pragma once

// The process-wide table from command kind to creator.

#include "command.h"

#include <QMap>

class CommandFactory {
public:
    using Creator = ICommand *(*)();

    static CommandFactory *get();

    // A new command of that kind, the caller's; null when no creator is registered.
    ICommand *createCommand(CommandType type) const;
    void registerCommand(CommandType type, Creator creator);

private:
    CommandFactory();
    CommandFactory(const CommandFactory &) = delete;
    CommandFactory &operator=(const CommandFactory &) = delete;

    QMap<CommandType, Creator> creators;
};
