#pragma once

// Trellin's command line: nothing for the dock, or
//   --run LINK [--pidfile PATH] [-- ARGUMENT...]
// to start the program of one link (a ".link" file, or a button name of the
// configured links folder) with the suite's environment, without a dock.

#include <QString>
#include <QStringList>

struct TrellinCommandLine {
    enum class Mode { Dock, Run, Invalid };

    Mode mode = Mode::Dock;
    QString link;
    QString pidFile;
    QStringList arguments;
    QString error; // Italian, for Invalid

    // `arguments` without the program itself.
    static TrellinCommandLine parse(const QStringList &arguments);
    // Empties the pid file, when one is named, before anything else can fail: a caller
    // that reads it after a failed run must find no id, above all not an old one.
    bool emptyPidFile(QString *error) const;
    // The link file LINK names: an existing file as given, else NAME.link of the
    // configured links folder.
    static QString linkFile(const QString &link);
};

// Runs the link of the command line; 0 when a program was started, else 1.
int runLink(const TrellinCommandLine &commandLine);
