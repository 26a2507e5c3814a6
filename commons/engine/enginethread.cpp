#include "enginethread.h"

#include "pythoninterfacelink.h"
#include "shutdown.h"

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
    // While the program quits, the wait has what is left of the quit's bound.
    const int quitLeft = Shutdown::remainingQuitMs();
    const int limit = quitLeft >= 0 && (limitMs < 0 || quitLeft < limitMs) ? quitLeft : limitMs;
    if (!wait(limit < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(limit))) {
        if (quitLeft >= 0)
            Shutdown::endWithout("an engine call that does not return");
        return false;
    }
    PythonInterfaceLink::setPromptsCancelled(false);
    return true;
}

void EngineThread::requestEnd()
{
    quit();
}

void EngineThread::hideAtOnce(QObject *window)
{
    // The window goes at once, even when the engine call still runs for a while. This
    // layer knows no widgets: the window's slot is called by name.
    if (window)
        QMetaObject::invokeMethod(window, "hide", Qt::DirectConnection);
}
