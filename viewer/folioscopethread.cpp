/*
 * Runs the engine's signature listing through the base class's call() at low thread priority and
 * names the signal that carries the answer, from one lazily made worker.
 */
#include "folioscopethread.h"

namespace {
FolioscopeThread *FolioscopeThreadInstance = nullptr;
}

FolioscopeThread::FolioscopeThread() : PythonWorker(QStringLiteral("_signModule_"), nullptr)
{
}

FolioscopeThread *FolioscopeThread::getInstance()
{
    if (!FolioscopeThreadInstance)
        FolioscopeThreadInstance = new FolioscopeThread;
    return FolioscopeThreadInstance;
}

void FolioscopeThread::getPdfSignatures(const QString &path)
{
    call(QStringLiteral("get_pades_signatures"), {path},
         QStringLiteral("getPdfSignaturesEnd(QList<QVariant>)"), false, QThread::LowPriority);
}
