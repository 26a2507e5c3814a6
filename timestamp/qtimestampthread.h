#pragma once

// The time-stamp program's worker thread: it creates the engine bridge inside itself,
// wires it to the window, reports ready and runs its own event loop until stop().

#include "enginethread.h"

#include <QString>

class QTimestamp;
class ReceiverObject;

class QTimestampThread : public EngineThread {
    Q_OBJECT

public:
    explicit QTimestampThread(QTimestamp *window);
    ~QTimestampThread() override;

    QString filename;
    QTimestamp *window;
    ReceiverObject *receiver = nullptr;

Q_SIGNALS:
    void ready();

public Q_SLOTS:
    // Hides the window at once, answers the engine's prompts as cancelled, ends the event
    // loop and waits for a running engine call; the interpreter goes down on the thread.
    void stop();

protected:
    void run() override;
};

// Registers, under their exact names, the types that cross the worker thread.
void registerTimestampMetaTypes();
