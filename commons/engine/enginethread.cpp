#include "enginethread.h"

#include "pythoninterfacelink.h"

EngineThread::EngineThread(QObject *parent) : QThread(parent)
{
}

EngineThread::~EngineThread()
{
    stopEngine();
}

void EngineThread::stopEngine()
{
    if (!isRunning()) {
        wait();
        return;
    }
    // A prompt left waiting would keep the engine thread, and so this wait, for ever.
    PythonInterfaceLink::setPromptsCancelled(true);
    requestEnd();
    wait();
    PythonInterfaceLink::setPromptsCancelled(false);
}

void EngineThread::requestEnd()
{
    quit();
}
