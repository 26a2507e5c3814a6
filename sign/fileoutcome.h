#pragma once

// What became of each input file of a signing run: the loop writes one record per file
// as the engine answers, and the result page and the tidying after the run read them.

#include <QList>
#include <QString>
#include <QStringList>

// The engine's answer for one file.
struct SignError {
    int code = 0;
    QString message;
    int messageCode = 0;
};

struct FileOutcome {
    enum State { Signed, Failed, NotSigned };

    QString input;
    QString output;
    SignError result;
    State state = NotSigned;
    // Not signed because the user stopped the run before its turn.
    bool stopped = false;
    // Not signed because an error stopped the run before its turn.
    bool afterError = false;
    // What a failure may have left that the run wrote itself; empty when nothing of the
    // run's own can be there (a signed file, the input itself, an older file).
    QString partialOutput;
};

// The record of `input`; `output` is the name planned for it (the not-signed mark when
// it was skipped) and `existedBefore` whether that file was there before the run.
FileOutcome makeOutcome(const QString &input, const QString &output, const SignError &result,
                        bool existedBefore);

// After a run that ended in an error: the partial output of every file that failed goes
// (the files an error left unsigned follow the one it stopped at).
void deletePartialOutput(const QList<FileOutcome> &outcomes);

// The outputs of the signed files, in order.
QStringList signedOutputs(const QList<FileOutcome> &outcomes);

// Each signed file goes to the outside history tool with the token it was signed with;
// only a PKCS#11 key is reported, and nothing without a tool.
void reportToHistoryTool(const QString &toolPath, const QString &keyLabel,
                         const QString &tokenLabel, const QList<FileOutcome> &outcomes);
