#pragma once

#include "qsigntypes.h"

#include <QString>
#include <QStringList>

// What the command line asks of a signing run; it goes into the wizard before it shows.
struct SignCommand {
    QStringList inputFiles;
    QString rootDir;
    QString outputDir;
    bool eraseInput = false;
    int mode = QSignTypes::SignModeSign; // a SignMode
    QString target;
    int signType = -1; // -1 leaves the format to the input page
};

class SignCommandLine {
public:
    // Removes the first "--tsl" from the arguments; true when there was one.
    static bool takeTrustListUpdate(QStringList &arguments);

    // Reads the options of `arguments` (the program path first, "--tsl" already taken
    // out) and collects the files to sign. `commandLine` is the list as the program got
    // it. False when the command line is refused: the program then ends with code 1.
    static bool parse(const QStringList &arguments, const QStringList &commandLine,
                      SignCommand &run);
};

// Appends the files found below `root`: the entries of `root` matching `filters`, and
// below those every entry matching "*.*". A folder already on the current path (a
// symbolic link loop) is not entered again.
void appendDir(const QString &root, QStringList &files, const QStringList &filters);
