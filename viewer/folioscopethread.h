#pragma once

// The viewer's engine worker: the signature fields of a PDF file from "_signModule_".
// It has no built-in modules, so the engine cannot call back into the viewer.

#include "pythonworker.h"

#include <QList>
#include <QVariant>

class FolioscopeThread : public PythonWorker {
    Q_OBJECT

public:
    // The one worker of the process, made on first use; it lives until the process ends.
    static FolioscopeThread *getInstance();

    void getPdfSignatures(const QString &path);

Q_SIGNALS:
    void getPdfSignaturesEnd(QList<QVariant> result);

private:
    FolioscopeThread();
};
