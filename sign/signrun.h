#pragma once

// The signing run's state outside the wizard's pages: the engine call under way (its
// output, for the quit and for a partial an earlier killed run left), the stop question
// that holds the next file until it is answered, and whether the run is still going
// when the program quits.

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

    bool isRunning() const { return running; }
    bool isHeld() const { return held; }

private:
    std::function<void()> advance;
    bool running = false;
    bool questionOpen = false;
    bool held = false;
};
