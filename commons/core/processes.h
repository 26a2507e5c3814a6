#pragma once

// Process-level services: the environment, tools started detached, the help, sleeping,
// and the message handler that silences a program.

#include <QString>
#include <QtGlobal>

class QObject;

void setEnvVariable(const QString &name, const QString &value);
void unsetEnvVariable(const QString &name);

// Starts a tool detached, without the embedded interpreter's environment. Removes
// PYTHONHOME and PYTHONPATH from this process for good.
void callHistoryProcess(const QString &program, const QString &first, const QString &second,
                        const QString &third);
// Starts "helpo.bat" of the program folder with the topic; the process is the parent's.
void startHelp(QObject *parent, const QString &topic);
void sleepEverywhere(int milliseconds);

// Message handler that discards everything; a fatal message aborts.
void qDebugBlackHole(QtMsgType type, const QMessageLogContext &context, const QString &message);
