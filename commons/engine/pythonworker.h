#pragma once

// The worker thread that owns a program's engine interpreter: one engine call at a
// time, each result delivered to the GUI thread through a signal named by the caller.
// Subclasses declare their result signals, each with one QList<QVariant> parameter,
// and register their built-in modules in py_initialize_embedded().
//
// Destroying the worker stops it (the base does it, no subclass needs to): prompts are
// cancelled, the running call, if any, ends, and the interpreter goes down on the
// worker thread. The worker thread reaches the object only through what call() has
// fixed and queued signal emissions, never through its virtual functions once it runs
// requests, so a subclass destroyed during a call is not used while it is torn down.

#include "enginethread.h"
#include "pyobject.h"

#include <QList>
#include <QMetaMethod>
#include <QMutex>
#include <QStringList>
#include <QThread>
#include <QVariant>
#include <QWaitCondition>

class PythonWorker : public EngineThread {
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
    void requestEnd() override;
    // Runs on the worker thread after the interpreter starts and before the module is
    // imported: the place for a subclass to register its built-in modules.
    virtual void py_initialize_embedded();
    // Stops the thread and waits for it; the destructor does it as well.
    void stopAndWait();

    // The checks of a progress call in a built-in module's callback: a call of another
    // shape is the engine's mistake and raises a TypeError there, saying `usage`.
    static void requireArguments(const QVariantList &arguments, int count, const char *usage);
    // A report: `leading` arguments, then an optional list, returned as texts.
    static QStringList reportArguments(const QVariantList &arguments, int leading,
                                       const char *usage);

private:
    struct Request {
        QString function;
        QList<QVariant> arguments;
        QByteArray signature; // normalized
        QMetaMethod signal; // invalid when the signature names no signal
    };

    QList<QVariant> call_pyfunc(const PyEmbed::Object &module, const QString &function,
                                const QList<QVariant> &arguments);
    void emitResult(const Request &request, const QList<QVariant> &result);

    QString moduleName;

    QMutex mutex;
    QWaitCondition condition;
    Request request;
    // Kept for callers that ask for it; the interpreter lock is released whenever the
    // worker is not inside a call anyway.
    bool releaseLock = false;
    bool pending = false;
    bool stop = false;
};
