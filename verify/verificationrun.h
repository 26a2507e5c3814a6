#pragma once

// The state of a verification run, apart from the window that shows it: why the engine's
// verify runs (verificationMode), what its answer makes of the file (fileResultState),
// and what comes after each file. The window asks it at each step and does what it says;
// it tells the window when a run begins and when it ends.

#include "engineanswers.h"

#include <QObject>

class VerificationRun : public QObject {
    Q_OBJECT

public:
    // Why the current verify runs.
    enum VerificationMode {
        NormalRun = 0, // a file of the command line or of a batch
        InnerContentRun = 1, // the signed content extracted from the file before it
        AtDateRun = 2, // one signature again, at a chosen date
        AgainRun = 3 // the file again, with every check
    };
    Q_ENUM(VerificationMode)

    // What the document's integrity codes make of the file.
    enum FileResultState {
        FileVerified = 0,
        FileWithWarnings = 1, // long-term data not stamped, several time references
        FileUnverifiable = 2
    };
    Q_ENUM(FileResultState)

    // Where the answer to verify leads.
    enum AnswerStep {
        EngineFailed, // the engine's status: the program ends
        ModuleMissing, // the engine cannot verify at all: the program ends
        ContentVanishes, // extracted content that holds no signature: no row
        FailureRow, // the file's row says why it cannot be verified
        SignerSteps // each signer in turn
    };
    Q_ENUM(AnswerStep)

    // What follows the end of a file's run.
    enum NextStep {
        ExtractContent, // its signed content, verified next as a file of its own
        NextFile, // the next file of the batch
        EndAtDate, // a verification at a date ends with its file
        EndOfRun
    };
    Q_ENUM(NextStep)

    // What the end of a file's run depends on, as the window knows it.
    struct FileEnd {
        bool contentWanted = false; // content verification on, and the file may hold some
        bool moreFiles = false; // a batch with files after the current one
    };

    explicit VerificationRun(QObject *parent = nullptr);

    VerificationMode mode() const { return verificationMode; }
    FileResultState resultState() const { return fileResultState; }
    bool isRunning() const { return running; }
    // Modes 2 and 3 verify a file that has its row already.
    bool reusesFileRow() const;

    // A run begins for that reason; a run already going on goes on in that mode.
    void begin(VerificationMode mode);
    // Reads the answer of verify: fileResultState, and the codes a failure row is made of
    // (an answer without signers fails with the code -1 added).
    AnswerStep takeAnswer(EngineAnswers::Verify &answer);
    // The end of the current file's run; the mode of what follows is set.
    NextStep fileDone(const FileEnd &end);
    // The run has ended, however it ended.
    void finish();

Q_SIGNALS:
    void started();
    void finished();

private:
    VerificationMode verificationMode = NormalRun;
    FileResultState fileResultState = FileVerified;
    bool running = false;
};
