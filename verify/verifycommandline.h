#pragma once

// verify.exe's command line: the ordered list of files to verify, or the exit code of
// a line that names none.

#include <QString>
#include <QStringList>

struct VerifyCommandLine {
    int exitCode = 0; // 0: go on with `files`
    QStringList files;

    // Whether the trusted-list updater runs before anything else.
    static bool asksTrustListUpdate(const QStringList &arguments);
    // `arguments` with the program path first.
    static VerifyCommandLine parse(const QStringList &arguments);
};

// Appends the canonical paths of every file below `folder`, by name ignoring case, a
// folder's files at its place; links and names starting with "." are skipped.
void loadFiles(const QString &folder, QStringList &list);
