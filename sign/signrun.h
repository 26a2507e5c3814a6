#pragma once

// The signing run's state outside the wizard's pages: the engine call under way (its
// output, for the quit and for a partial an earlier killed run left), the stop question
// that holds the next file until it is answered, whether the run is still going when
// the program quits, and the work on the files once it is over.

#include "fileoutcome.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class SignRun : public QObject {
    Q_OBJECT

public:
    // `advance` starts the next file (or ends the run); it runs when a held file end
    // is released.
    SignRun(QObject *parent, std::function<void()> advance);

    // Before the engine signs into `output`: a partial an earlier killed run left under
    // that name goes, and the quit knows what the call writes.
    void fileStarting(const QString &output);
    // The engine answered for the file under way.
    void fileEnded();
    // The run is over: nothing under way, nothing held.
    void finished();

    // While the stop question is open, the next file waits for the answer: true when
    // the end just recorded is held.
    bool holdNext();
    void questionOpened();
    // The answer came: a held end goes on (the wizard's stop flag is set by then).
    void questionClosed();

    // The work after the run, on its records, before the result page shows them.
    struct AfterRun {
        bool error = false;
        // A further signature on a file just signed: `output` is that file, `aside` the
        // copy the run worked on.
        bool addRun = false;
        QString output;
        QString aside;
        // The user asked to erase the inputs once they are signed.
        bool eraseInput = false;
        // The history tool and the key the files were signed with (no key: no report).
        QString historyTool;
        bool haveKey = false;
        QString keyLabel;
        QString tokenLabel;
    };
    // A failed run's partials go; an add-signature run puts the earlier signed file back
    // after a failure and drops its copy after a success.
    static void tidyFiles(const QList<FileOutcome> &outcomes, const AfterRun &after);
    // The signed files go to the history tool, then the inputs the user asked to erase;
    // an input that cannot be erased is retried while `retry(input)` says so.
    static void finishFiles(const QList<FileOutcome> &outcomes, const AfterRun &after,
                            const std::function<bool(const QString &)> &retry);

    bool isRunning() const { return running; }
    bool isHeld() const { return held; }

private:
    std::function<void()> advance;
    bool running = false;
    bool questionOpen = false;
    bool held = false;
};
