#include "enginethread.h"

#include "pythoninterfacelink.h"

#include <QDeadlineTimer>

EngineThread::EngineThread(QObject *parent) : QThread(parent)
{
}

EngineThread::~EngineThread()
{
    stopEngine();
}

bool EngineThread::stopEngine(int limitMs)
{
    if (!isRunning()) {
        wait();
        return true;
    }
    // A prompt left waiting would keep the engine thread, and so this wait, for ever.
    PythonInterfaceLink::setPromptsCancelled(true);
    requestEnd();
    if (!wait(limitMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(limitMs)))
        return false;
    PythonInterfaceLink::setPromptsCancelled(false);
    return true;
}

void EngineThread::requestEnd()
{
    quit();
}
