#include "pythonworker.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaMethod>

PythonWorker::PythonWorker(const QString &moduleName, QObject *parent)
    : QThread(parent), moduleName(moduleName)
{
}

PythonWorker::~PythonWorker()
{
    stopAndWait();
}

void PythonWorker::stopAndWait()
{
    {
        QMutexLocker lock(&mutex);
        stop = true;
        condition.wakeAll();
    }
    wait();
}

void PythonWorker::call(const QString &function, const QList<QVariant> &arguments,
                        const QString &resultSignal, bool releaseLock, QThread::Priority priority)
{
    QMutexLocker lock(&mutex);
    functionName = function;
    this->arguments = arguments;
    this->resultSignal = resultSignal;
    this->releaseLock = releaseLock;
    if (isRunning()) {
        pending = true;
        condition.wakeAll();
    } else {
        start(priority);
    }
}

void PythonWorker::py_initialize_embedded()
{
}

void PythonWorker::run()
{
    py_initialize();
    for (;;) {
        QString function, signature;
        QList<QVariant> callArguments;
        {
            QMutexLocker lock(&mutex);
            function = functionName;
            callArguments = arguments;
            signature = resultSignal;
            arguments.clear();
            pending = false;
            if (stop)
                break;
        }
        const QList<QVariant> result = call_pyfunc(function, callArguments);
        QMutexLocker lock(&mutex);
        if (!pending)
            emitResult(signature, result);
        while (!pending && !stop)
            condition.wait(&mutex);
    }
    py_finalize();
}

void PythonWorker::emitResult(const QString &signature, const QList<QVariant> &result)
{
    const QByteArray normalized =
        QMetaObject::normalizedSignature(signature.toLatin1().constData());
    if (metaObject()->indexOfSignal(normalized.constData()) < 0) {
        qWarning().noquote() << "Signal " + QLatin1Char('"') + QString::fromLatin1(normalized)
                                    + QLatin1Char('"') + " was not defined";
        return;
    }
    const QByteArray method = normalized.left(normalized.indexOf('('));
    // Queued: the signal is emitted in the thread that owns this object, the GUI thread.
    QMetaObject::invokeMethod(this, method.constData(), Qt::QueuedConnection,
                              Q_ARG(QList<QVariant>, result));
}

void PythonWorker::py_initialize()
{
    // One interpreter per process: a second worker gets no module and empty results.
    if (PyEmbed::initialize(QCoreApplication::applicationFilePath())) {
        py_initialize_embedded();
        module = PyEmbed::importModule(moduleName);
    }
    if (module.isNull())
        qDebug().noquote() << "NON SONO RIUSCITO AD IMPORTARE IL MODULO " + moduleName;
}

void PythonWorker::py_finalize()
{
    module = PyEmbed::Object();
    PyEmbed::finalize();
}

QList<QVariant> PythonWorker::call_pyfunc(const QString &function, QList<QVariant> arguments)
{
    const PyEmbed::CallResult result = PyEmbed::call(module, function, arguments);
    // A missing function, an exception or an answer that is not a tuple: no result.
    if (!result.returned() || !result.tuple)
        return QList<QVariant>();
    return result.items();
}
