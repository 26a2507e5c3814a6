#pragma once

// The worker thread of a program's engine bridge (sign, options, encrypt, decrypt,
// timestamp). It owns what every such thread does alike: the registration of the types
// that cross it, its start with the program, the program's one bridge, made on the
// thread itself, and the stop (EngineThread). A program writes only its own part: the
// connections between its window and its bridge, and the list of crossing types, as
// specializations of connectBridge() and registerTypes().

#include "enginethread.h"

#include <QPointer>
#include <QString>

class BridgeThreadBase : public EngineThread {
    Q_OBJECT

public:
    enum class Start {
        // Once the window's first frame is out: the interpreter's start would otherwise
        // compete with it for the processor.
        AfterFirstFrame,
        AtOnce,
    };

    // Hides the window at once, answers the engine's prompts as cancelled, ends the event
    // loop and waits for a running engine call and the thread, then deletes the bridge;
    // the interpreter has gone down on the worker thread by then.
    virtual void stop() = 0;

Q_SIGNALS:
    // On the worker thread, once the bridge is there and connected.
    void ready();

protected:
    BridgeThreadBase();
    // The thread stops when the application quits, and starts as `when` says.
    void launchWith(QObject *window, Start when);
};

template<class Window, class Bridge> class BridgeThread : public BridgeThreadBase {
public:
    // `filename` is the input the bridge starts with, read while the window is still
    // the GUI thread's alone.
    explicit BridgeThread(Window *window, const QString &filename = QString())
        : window(window), filename(filename)
    {
        registerTypes();
    }
    ~BridgeThread() override { stop(); }

    // The program's own: registers, under their exact names, the types that cross the
    // thread. The constructor calls it; a test without a thread may too.
    static void registerTypes();

    void launch(Start when = Start::AfterFirstFrame) { launchWith(window, when); }
    void stop() override { stopBridge(window, receiver); }

    const QPointer<Window> window;
    const QString filename;
    // The program's one bridge: made on the worker thread when it first runs, deleted by
    // stop() once the thread has ended.
    Bridge *receiver = nullptr;

protected:
    void run() override
    {
        if (!receiver)
            receiver = new Bridge();
        connectBridge();
        connect(this, &BridgeThreadBase::ready, window.data(), &Window::onThreadReady);
        Q_EMIT ready();
        exec();
        // The interpreter belongs to this thread: it goes down here, not where the bridge
        // is deleted.
        receiver->shutdownEngine();
    }

private:
    // The program's own: connects the window and the bridge both ways and hands the
    // bridge what it needs of the window, on the worker thread before ready().
    void connectBridge();
};
