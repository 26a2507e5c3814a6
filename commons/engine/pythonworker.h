#pragma once

// The worker thread that owns a program's engine interpreter: one engine call at a
// time, each result delivered to the GUI thread through a signal named by the caller.
// Subclasses declare their result signals, each with one QList<QVariant> parameter.

#include "pyembed.h"

#include <QList>
#include <QMutex>
#include <QThread>
#include <QVariant>
#include <QWaitCondition>

class PythonWorker : public QThread {
    Q_OBJECT

public:
    PythonWorker(const QString &moduleName, QObject *parent = nullptr);
    ~PythonWorker() override;

    // Posts a request; a newer request replaces one not yet taken, and the result of
    // a call overtaken by a newer request is dropped.
    void call(const QString &function, const QList<QVariant> &arguments,
              const QString &resultSignal, bool releaseLock = false,
              QThread::Priority priority = QThread::LowPriority);

protected:
    void run() override;
    // Runs after the interpreter starts and before the module is imported: the place
    // for a subclass to register its built-in modules.
    virtual void py_initialize_embedded();
    // Stops the thread and waits for it. A subclass whose built-in modules use its own
    // members calls this from its destructor, before those members go.
    void stopAndWait();

private:
    void py_initialize();
    void py_finalize();
    QList<QVariant> call_pyfunc(const QString &function, QList<QVariant> arguments);
    void emitResult(const QString &signature, const QList<QVariant> &result);

    QString moduleName;
    PyEmbed::Object module;

    QMutex mutex;
    QWaitCondition condition;
    QString functionName;
    QList<QVariant> arguments;
    QString resultSignal;
    // Kept for callers that ask for it; the interpreter lock is released whenever the
    // worker is not inside a call anyway.
    bool releaseLock = false;
    bool pending = false;
    bool stop = false;
};
