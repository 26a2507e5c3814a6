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

Q_SIGNALS:
    void ready();

public Q_SLOTS:
    // Hides the wizard, ends the event loop and waits for the thread, which shuts the
    // interpreter down on its way out; then deletes the bridge. While the program quits
    // the wait is bounded (EngineThread).
    void stop();

protected:
    void run() override;
};
