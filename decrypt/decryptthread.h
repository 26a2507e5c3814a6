#pragma once

// The decryption program's worker thread: it creates the engine bridge inside itself,
// wires it to the wizard, reports ready and runs its own event loop until stop().

#include "enginethread.h"

#include <QString>

class DecryptWizard;
class ReceiverObject;

class DecryptThread : public EngineThread {
    Q_OBJECT

public:
    explicit DecryptThread(DecryptWizard *wizard);
    ~DecryptThread() override;

    bool stopped = false;
    QString filename;
    DecryptWizard *wizard;
    ReceiverObject *receiver = nullptr;

Q_SIGNALS:
    void ready();

public Q_SLOTS:
    // Hides the wizard, ends the event loop and waits for a running engine call; the
    // interpreter goes down on the thread; then the bridge is deleted.
    void stop();

protected:
    void run() override;
};

// Registers, under their exact names, the types that cross the worker thread.
void registerDecryptMetaTypes();
