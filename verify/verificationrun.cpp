/*
 * Keeps the mode and file result of a verification run and turns each engine answer and each file
 * end into the next step for the caller. begin opens the run, takeAnswer and fileDone steer it by
 * the mode, and finish resets the mode and closes it.
 */
#include "verificationrun.h"

#include "enginestatus.h"

VerificationRun::VerificationRun(QObject *parent) : QObject(parent)
{
}

bool VerificationRun::reusesFileRow() const
{
    return verificationMode == AtDateRun || verificationMode == AgainRun;
}

void VerificationRun::begin(VerificationMode mode)
{
    verificationMode = mode;
    if (running)
        return;
    running = true;
    Q_EMIT started();
}

VerificationRun::AnswerStep VerificationRun::takeAnswer(EngineAnswers::Verify &answer)
{
    // Reset before the status test, so an engine failure does not leave the previous file's result
    // behind.
    fileResultState = FileVerified;
    if (answer.status != EngineStatus::Ok)
        return EngineFailed;
    fileResultState = FileResultState(answer.resultState());
    if (fileResultState != FileUnverifiable && answer.keys.isEmpty()) {
        // An answer without signers cannot go on signer by signer: the file fails.
        answer.codes.append(-1);
        fileResultState = FileUnverifiable;
    }
    if (fileResultState != FileUnverifiable)
        return SignerSteps;
    if (verificationMode == InnerContentRun && answer.isUnverifiableContent())
        return ContentVanishes;
    if (answer.isModuleMissing())
        return ModuleMissing;
    return FailureRow;
}

VerificationRun::NextStep VerificationRun::fileDone(const FileEnd &end)
{
    // Returns with the mode still AtDateRun; finish or the next begin changes it.
    if (verificationMode == AtDateRun)
        return EndAtDate;
    if (end.contentWanted) {
        verificationMode = InnerContentRun;
        return ExtractContent;
    }
    verificationMode = NormalRun;
    return end.moreFiles ? NextFile : EndOfRun;
}

void VerificationRun::finish()
{
    verificationMode = NormalRun;
    // A second finish stops here, so finished is emitted once per run.
    if (!running)
        return;
    running = false;
    Q_EMIT finished();
}
