#pragma once

// The worker thread of the encryption program: it creates the engine bridge inside
// itself, wires it to the wizard and runs its own event loop until stop().

#include "enginethread.h"

#include <QString>

class EncryptWizard;
class ReceiverObject;

class EncryptThread : public EngineThread {
    Q_OBJECT

public:
    explicit EncryptThread(EncryptWizard *wizard);
    ~EncryptThread() override;

    bool stopped = false;
    QString filename;
    EncryptWizard *window;
    ReceiverObject *receiver = nullptr;

Q_SIGNALS:
    void ready();

public Q_SLOTS:
    // Hides the wizard, ends the event loop, waits for a running engine call and the
    // thread, then deletes the bridge. The interpreter has gone down on the worker
    // thread by then.
    void stop();

protected:
    void run() override;
};

// Registers, under their exact names, the types that cross the worker thread.
void registerEncryptMetaTypes();
