#pragma once

// The time-stamp program's worker thread: it creates the engine bridge inside itself and
// runs its own event loop until stop(). Once both the bridge and the window exist, the
// GUI thread wires them together and reports ready.

#include "enginethread.h"

#include <QPointer>
#include <QString>

#include <atomic>

class QTimestamp;
class ReceiverObject;

class QTimestampThread : public EngineThread {
    Q_OBJECT

public:
    explicit QTimestampThread(QTimestamp *window);
    // The engine starts while the window is still being built (attach() it then), so the
    // interpreter's start and imports overlap the window's construction.
    explicit QTimestampThread(const QString &filename);
    ~QTimestampThread() override;

    // On the GUI thread, once the window is built.
    void attach(QTimestamp *window);

    QString filename;
    QPointer<QTimestamp> window;
    ReceiverObject *receiver = nullptr;

Q_SIGNALS:
    // On the GUI thread, once the bridge and the window are wired together.
    void ready();

public Q_SLOTS:
    // Hides the window at once, answers the engine's prompts as cancelled, ends the event
    // loop and waits for a running engine call; the interpreter goes down on the thread.
    void stop();

protected:
    void run() override;

private:
    void wire();

    std::atomic<bool> opened{false};
    bool wired = false;
};

// Registers, under their exact names, the types that cross the worker thread.
void registerTimestampMetaTypes();
