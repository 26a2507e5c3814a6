/*
 * Starts a bridge's worker thread, at once or after the window's first frame, and ties its stop to
 * the application's end.
 */
#include "bridgethread.h"

#include "firstframe.h"

#include <QCoreApplication>
#include <QPointer>

BridgeThreadBase::BridgeThreadBase() : EngineThread(nullptr)
{
}

void BridgeThreadBase::launchWith(QObject *window, Start when)
{
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            &BridgeThreadBase::stop);
    if (when == Start::AtOnce || !window)
        start(QThread::InheritPriority);
    else
        afterFirstFrame(*window, [thread = QPointer<BridgeThreadBase>(this)]() {
            // Null if the thread object was deleted before the frame came.
            if (thread)
                thread->start(QThread::InheritPriority);
        });
}
