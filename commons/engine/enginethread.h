#pragma once

// The base of every engine thread: stopping is its job, in the one safe order. First
// every prompt of the engine, open or to come, is answered as cancelled; then the thread
// is asked to end and waited for; the interpreter goes down on the thread itself (its
// EngineSession), and shutdown waits only a bounded time for threads the engine left
// running. So quitting ends the process whatever the engine was doing.

#include <QThread>

class EngineThread : public QThread {
    Q_OBJECT

public:
    explicit EngineThread(QObject *parent = nullptr);
    // Stops the thread, as stopEngine() does.
    ~EngineThread() override;

    // On the thread that owns this object (the GUI thread). Returns once the engine
    // thread has ended: after the running engine call, if any, has returned. With a
    // limit, gives up after `limitMs` and returns false: the engine is stuck in a call,
    // its prompts stay cancelled, and the caller ends the process without this thread.
    bool stopEngine(int limitMs = -1);

protected:
    // Asks the engine thread to end; the default ends its event loop.
    virtual void requestEnd();
};
