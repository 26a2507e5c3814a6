#pragma once

// Test fixtures of the launcher: a recording stand-in program (a shell script that
// writes its arguments, folder, the six launch variables and the pid file's content
// to RECORD_DIR/record-PID, then waits for RECORD_HOLD when set and creates
// RECORD_TOUCH when set) and link files.

#include <QMap>
#include <QString>
#include <QStringList>

struct Record {
    QString pid;
    QString cwd;
    QStringList arguments;
    QMap<QString, QString> variables; // the six, empty when unset
    QString pidFileContent; // of RECORD_PIDFILE while the program ran
};

// Writes the stand-in as `path`, executable.
bool writeRecorder(const QString &path);
// The records in `folder`, oldest first.
QList<Record> readRecords(const QString &folder);

// A ".link" file from "group/key" = value pairs.
bool writeLink(const QString &path, const QMap<QString, QVariant> &values);
