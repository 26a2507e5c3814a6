#include "fileoutcome.h"

#include "outputnaming.h"

#include <QDir>
#include <QFile>

FileOutcome makeOutcome(const QString &input, const QString &output, const SignError &result,
                        bool existedBefore)
{
    FileOutcome outcome;
    outcome.input = input;
    outcome.output = output;
    outcome.result = result;
    if (isNotSignedMark(output))
        outcome.state = FileOutcome::NotSigned;
    else
        outcome.state = result.code == 0 ? FileOutcome::Signed : FileOutcome::Failed;
    if (outcome.state == FileOutcome::Failed && !output.isEmpty() && output != input
        && !existedBefore)
        outcome.partialOutput = output;
    return outcome;
}

void deletePartialOutput(const QList<FileOutcome> &outcomes)
{
    if (!outcomes.isEmpty() && !outcomes.last().partialOutput.isEmpty())
        QFile::remove(QDir::toNativeSeparators(outcomes.last().partialOutput));
}

QStringList signedOutputs(const QList<FileOutcome> &outcomes)
{
    QStringList outputs;
    for (const FileOutcome &outcome : outcomes)
        if (outcome.state == FileOutcome::Signed)
            outputs.append(outcome.output);
    return outputs;
}
