/*
 * Keeps one EngineSession on one thread for its whole life. The thread builds the session,
 * publishes it under the mutex and sleeps until the destructor sets released; it then destroys the
 * session itself, and the destructor joins it.
 */
#include "enginehost.h"

#include "enginesession.h"

// The thread is the last member in the class, so the mutex, condition and flags exist before it
// uses them.
EngineHost::EngineHost(const QString &moduleName)
    : owner([this, moduleName]() {
          auto session = std::make_unique<EngineSession>(moduleName);
          std::unique_lock<std::mutex> lock(mutex);
          engine = std::move(session);
          started = true;
          changed.notify_all();
          changed.wait(lock, [this]() { return released; });
          // The interpreter goes down on the thread that started it.
          session = std::move(engine);
          // Unlocked first, so the teardown does not run under the mutex.
          lock.unlock();
          session.reset();
      })
{
}

EngineHost::~EngineHost()
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        released = true;
    }
    changed.notify_all();
    owner.join();
}

EngineSession &EngineHost::session()
{
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this]() { return started; });
    return *engine;
}
