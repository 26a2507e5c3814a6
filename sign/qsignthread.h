#pragma once

// The worker thread of the signing program: it creates the engine bridge inside
// itself, wires it to the wizard and runs its own event loop until stop(). An engine
// thread of the common kind: stopping cancels the engine's prompts before it waits.

#include "enginethread.h"

#include <QString>

class QSignWizard;
class ReceiverObject;

class QSignThread : public EngineThread {
    Q_OBJECT

public:
    explicit QSignThread(QSignWizard *wizard);
    ~QSignThread() override;

    QSignWizard *wizard;
    QString filename;
    ReceiverObject *receiver = nullptr;

Q_SIGNALS:
    void ready();

public Q_SLOTS:
    // Hides the wizard, answers the engine's prompts as cancelled, ends the event loop,
    // waits for a running engine call and the thread, then deletes the bridge. The
    // interpreter has gone down on the worker thread by then.
    void stop();

protected:
    void run() override;
};

// Registers, under their exact names, the types that cross the worker thread.
void registerMetaTypes();
