#pragma once

// For tests of the engine bridge alone: the wizard's own answers to the bridge (message
// boxes, page moves, further requests) are cut off; the wizard only keeps the
// configuration's status and map, as a window that does nothing else would.

#include "qsignthread.h"
#include "qsignwizard.h"
#include "receiver.h"

inline void keepWizardQuiet(QSignThread *thread, QSignWizard *wizard)
{
    QObject::disconnect(thread->receiver, nullptr, wizard, nullptr);
    QObject::connect(thread->receiver, &ReceiverObject::applicationLoaded, wizard,
                     [wizard](QHash<QString, QString> *configuration, int status) {
                         wizard->lastResult = status;
                         if (status == 0)
                             wizard->configuration = configuration;
                     });
}
