#pragma once

// The encryption program's command line: [--signandencrypt] (--rootdir SRC DST | file...).

#include <QString>
#include <QStringList>

#include <functional>

struct EncryptCommandLine {
    bool signAndEncrypt = false;
    bool rootDir = false;
    QString sourceRoot;
    QString destinationRoot;
    QStringList files; // the files given, unchanged (not with --rootdir)

    // `arguments` include the program name. False when the line cannot start a run
    // (the program then ends with 1).
    static bool parse(const QStringList &arguments, EncryptCommandLine &line);

    // Whether the run has a first file that is a regular file (the others are checked
    // as they come). False, with the cause on standard error, when not.
    static bool acceptsInputs(const QStringList &inputFiles);

    // Every file of the tree, depth first, each folder's entries in the order the file
    // system lists them, hidden ones left out. Links count as what they lead to; a
    // folder already entered (through a link back into the tree) is not entered again.
    static void walk(const QString &folder, const std::function<void(const QString &)> &add);
};
