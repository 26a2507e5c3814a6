/*
 * Runs engine calls one after another on a thread of its own. call() leaves a request in a single
 * slot guarded by the mutex, then starts or wakes the thread; run() copies the request out, makes
 * the call with the mutex free and posts the result back as a queued signal. The pending flag
 * marks a request not yet taken, and stop ends the loop, after which the session is destroyed on
 * the worker thread.
 */
#include "pythonworker.h"

#include "enginesession.h"
#include "pyembed.h"

#include <QDebug>

PythonWorker::PythonWorker(const QString &moduleName, QObject *parent)
    : EngineThread(parent), moduleName(moduleName)
{
}

PythonWorker::~PythonWorker()
{
    // The thread uses the mutex, the condition and the request, which are destroyed after this
    // body, so it has to end here.
    stopAndWait();
}

void PythonWorker::stopAndWait()
{
    stopEngine();
}

void PythonWorker::requestEnd()
{
    // Setting the flag under the mutex keeps the wake-up from falling between the worker's test of
    // it and its wait. A running call is not interrupted by this; the loop sees the flag
    // afterwards.
    QMutexLocker lock(&mutex);
    stop = true;
    condition.wakeAll();
}

void PythonWorker::call(const QString &function, const QList<QVariant> &arguments,
                        const QString &resultSignal, bool releaseLock, QThread::Priority priority)
{
    // The signal is looked up here, on the caller's thread, while the object is whole.
    const QByteArray signature =
        QMetaObject::normalizedSignature(resultSignal.toLatin1().constData());
    // An unknown signal gives -1 and so an invalid method. The call still runs; emitResult() then
    // warns and drops the result.
    const int index = metaObject()->indexOfSignal(signature.constData());

    QMutexLocker lock(&mutex);
    request = Request{function, arguments, signature,
                      index < 0 ? QMetaMethod() : metaObject()->method(index)};
    this->releaseLock = releaseLock;
    // A fresh thread takes the request on its first pass without waiting, so pending is needed
    // only for a running one. An earlier end leaves stop set, hence the reset before start().
    if (isRunning()) {
        pending = true;
        condition.wakeAll();
    } else {
        stop = false;
        start(priority);
    }
}

void PythonWorker::py_initialize_embedded()
{
}

void PythonWorker::run()
{
    // One interpreter per process: a second worker gets no module and empty results.
    EngineSession session(moduleName, [this]() { py_initialize_embedded(); });
    if (session.module().isNull())
        qDebug().noquote() << "NON SONO RIUSCITO AD IMPORTARE IL MODULO " + moduleName;
    for (;;) {
        Request taken;
        {
            QMutexLocker lock(&mutex);
            taken = request;
            request.arguments.clear();
            pending = false;
            // Tested after the slot is emptied, so the arguments are cleared from it even when the
            // thread ends without running them.
            if (stop)
                break;
        }
        const QList<QVariant> result =
            call_pyfunc(session.module(), taken.function, taken.arguments);
        // Arguments may hold a password: none outlives its call.
        taken.arguments.clear();
        // Held from the test to the wait, so no request can slip in between. If B arrives while A
        // runs, pending is true: A's result is dropped, the wait is skipped and B is taken next.
        QMutexLocker lock(&mutex);
        if (!pending)
            emitResult(taken, result);
        while (!pending && !stop)
            condition.wait(&mutex);
    }
}

void PythonWorker::emitResult(const Request &taken, const QList<QVariant> &result)
{
    if (!taken.signal.isValid()) {
        qWarning().noquote() << "Signal " + QLatin1Char('"') + QString::fromLatin1(taken.signature)
                                    + QLatin1Char('"') + " was not defined";
        return;
    }
    // Queued: the signal is emitted in the thread that owns this object, the GUI thread.
    taken.signal.invoke(this, Qt::QueuedConnection, Q_ARG(QList<QVariant>, result));
}

QList<QVariant> PythonWorker::call_pyfunc(const PyEmbed::Object &module, const QString &function,
                                          const QList<QVariant> &arguments)
{
    const PyEmbed::CallResult result = PyEmbed::call(module, function, arguments);
    // A missing function, an exception or an answer that is not a tuple: no result.
    if (!result.returned() || !result.tuple)
        return QList<QVariant>();
    return result.items();
}

void PythonWorker::requireArguments(const QVariantList &arguments, int count, const char *usage)
{
    if (arguments.size() != count)
        PyEmbed::raiseTypeError(usage);
}

QStringList PythonWorker::reportArguments(const QVariantList &arguments, int leading,
                                          const char *usage)
{
    // The size tests come first, so at(leading) stays in range. With leading 2, two arguments
    // pass, and three pass only if the third is a list.
    if (arguments.size() < leading || arguments.size() > leading + 1
        || (arguments.size() == leading + 1
            && arguments.at(leading).typeId() != QMetaType::QVariantList))
        PyEmbed::raiseTypeError(usage);
    QStringList texts;
    if (arguments.size() == leading + 1)
        for (const QVariant &text : arguments.at(leading).toList())
            texts.append(text.toString());
    return texts;
}
