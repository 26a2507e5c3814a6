#pragma once

// Tumbrel's engine interpreter on a thread of its own: it starts there while the dialog's
// form is built, and goes down there when the host is destroyed. The dialog calls the
// engine from the GUI thread, which takes the interpreter's lock for each call.

#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class EngineSession;

class EngineHost {
public:
    explicit EngineHost(const QString &moduleName);
    // Shuts the interpreter down on its thread and waits for it.
    ~EngineHost();
    EngineHost(const EngineHost &) = delete;
    EngineHost &operator=(const EngineHost &) = delete;

    // Waits until the interpreter has started and the module is imported (or failed to).
    EngineSession &session();

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::unique_ptr<EngineSession> engine;
    bool started = false;
    bool released = false;
    std::thread owner;
};
