/*
 * Turns the engine's answer for each input into a record and derives the rest of the run from the
 * records. makeOutcome settles the state and the file to tidy once; deletePartialOutput and
 * signedOutputs read those fields without judging again, and reportToHistoryTool walks the signed
 * outputs.
 */
#include "fileoutcome.h"

#include "enginestatus.h"
#include "outputnaming.h"
#include "processes.h"

#include <QDir>
#include <QFile>

FileOutcome makeOutcome(const QString &input, const QString &output, const SignError &result,
                        bool existedBefore)
{
    FileOutcome outcome;
    outcome.input = input;
    outcome.output = output;
    outcome.result = result;
    // The mark is tested before the code, so a skipped file counts as not signed whatever result
    // comes with it.
    if (isNotSignedMark(output))
        outcome.state = FileOutcome::NotSigned;
    else
        outcome.state = result.code == EngineStatus::Ok ? FileOutcome::Signed : FileOutcome::Failed;
    // deletePartialOutput removes whatever is named here without a further check, so these tests
    // are what keeps the input and older files from deletion.
    if (outcome.state == FileOutcome::Failed && !output.isEmpty() && output != input
        && !existedBefore)
        outcome.partialOutput = output;
    return outcome;
}

void deletePartialOutput(const QList<FileOutcome> &outcomes)
{
    for (const FileOutcome &outcome : outcomes)
        if (!outcome.partialOutput.isEmpty())
            QFile::remove(QDir::toNativeSeparators(outcome.partialOutput));
}

QStringList signedOutputs(const QList<FileOutcome> &outcomes)
{
    QStringList outputs;
    for (const FileOutcome &outcome : outcomes)
        if (outcome.state == FileOutcome::Signed)
            outputs.append(outcome.output);
    return outputs;
}

void reportToHistoryTool(const QString &toolPath, const QString &keyLabel,
                         const QString &tokenLabel, const QList<FileOutcome> &outcomes)
{
    if (toolPath.isEmpty() || !keyLabel.startsWith(QLatin1String("pkcs11")))
        return;
    // The token is the part next to last: "pkcs11/T/K" splits into three parts and gives "T".
    const QStringList parts = keyLabel.split(QLatin1Char('/'));
    // A label of one part has no token part before the key: the whole label stands in.
    const QString token = parts.size() >= 2 ? parts.at(parts.size() - 2) : keyLabel;
    const QString info = token + QLatin1Char(':') + tokenLabel;
    for (const QString &output : signedOutputs(outcomes))
        callHistoryProcess(toolPath, QStringLiteral("sign"), info, output);
}
