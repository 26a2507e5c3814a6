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
    // limit, gives up after `limitMs` and returns false: the engine is stuck in a call
    // and its prompts stay cancelled. While the program quits (Shutdown), the wait ends
    // with the quit's bound, and the process ends there without this thread.
    bool stopEngine(int limitMs = -1);

    // The stop of an engine bridge's thread: the window goes at once, the thread ends,
    // then the bridge is deleted (its interpreter went down on the thread).
    template<class Bridge> void stopBridge(QObject *window, Bridge *&bridge)
    {
        hideAtOnce(window);
        if (!stopEngine())
            return;
        delete bridge;
        bridge = nullptr;
    }

protected:
    // Asks the engine thread to end; the default ends its event loop.
    virtual void requestEnd();

private:
    static void hideAtOnce(QObject *window);
};
