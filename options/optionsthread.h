#pragma once

// The settings program's worker thread: it creates the engine bridge inside itself,
// wires it to the wizard, reports ready and runs its own event loop until stop(). An
// engine thread of the common kind: stopping cancels the engine's prompts before it waits.

#include "enginethread.h"

class OptionsWizard;
class ReceiverObject;

class OptionsThread : public EngineThread {
    Q_OBJECT

public:
    explicit OptionsThread(OptionsWizard *wizard);

    OptionsWizard *wizard;
    ReceiverObject *receiver = nullptr;

    // How long stop() waits for an engine call that is still running.
    static constexpr int stopLimitMs = 3000;
    // True when stop() gave up waiting: the engine is inside a call that does not
    // return, and the process has to end without unwinding this thread.
    bool abandoned() const { return leftRunning; }

Q_SIGNALS:
    void ready();

public Q_SLOTS:
    // Hides the wizard, ends the event loop and waits, within stopLimitMs, for the thread,
    // which shuts the interpreter down on its way out; then deletes the bridge.
    void stop();

protected:
    void run() override;

private:
    bool leftRunning = false;
};
