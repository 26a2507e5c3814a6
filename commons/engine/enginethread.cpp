#include "enginethread.h"

#include "enginestop.h"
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
    // A prompt left waiting would keep the engine thread, and so this wait, for ever; a
    // long call is asked to stop at its next progress callback.
    PythonInterfaceLink::setPromptsCancelled(true);
    EngineStop::request();
    requestEnd();
    const QDeadlineTimer given =
        limitMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(limitMs);
    for (;;) {
        // While the program quits, the wait has what is left of the quit's bound, which a
        // call that calls back renews once.
        const int quitLeft = Shutdown::remainingQuitMs();
        const qint64 givenLeft = given.remainingTime();
        const qint64 limit =
            quitLeft >= 0 && (givenLeft < 0 || quitLeft < givenLeft) ? quitLeft : givenLeft;
        if (wait(limit < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(limit)))
            break;
        if (quitLeft >= 0 && Shutdown::remainingQuitMs() > 0 && !given.hasExpired())
            continue;
        if (quitLeft >= 0)
            Shutdown::endWithout("an engine call that does not return");
        return false;
    }
    PythonInterfaceLink::setPromptsCancelled(false);
    EngineStop::clear();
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
