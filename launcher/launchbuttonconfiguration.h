#pragma once

// One button of the dock, read from its ".link" file (an INI file): its texts and
// images, its working and profile folders, its check file, and the kind, program and
// arguments of its click and of a drop on it.

#include "command.h"

#include <QHash>
#include <QString>
#include <QStringList>

struct LaunchAction {
    CommandType type = RUN;
    QString path;
    QStringList arguments;
};

class LaunchButtonConfiguration {
public:
    static QHash<QString, CommandType> commandMap;
    // Upper-cases the word; anything that is no keyword is RUN.
    static CommandType getCommandType(const QString &word);
    // A decimal number is the kind itself, whether or not a kind has it; else a keyword.
    static CommandType readCommandType(const QString &value);

    // Reads the link file; relative names are taken from the links folder beside it.
    static LaunchButtonConfiguration read(const QString &linkFile);

    bool isValid() const { return valid; }

    QString name; // the file name without ".link"
    QString title;
    QString tooltip;
    QString icon; // absolute file or ":/" resource; empty for none
    QString checkIcon;
    QString workingDir; // absolute, placeholders expanded
    QString profile; // as written: the chain runner expands it
    QString profileKey;
    QString checkFile; // absolute, placeholders expanded
    QString checkKey;
    LaunchAction click;
    LaunchAction drop;
    bool hasDrop = false;
    QString error; // why the file gave no link, for the log

private:
    bool valid = false;
};

QHash<QString, CommandType> createCommandMap();
