#include "qtimestampthread.h"

#include "qtimestamp.h"
#include "receiver.h"

#include "pythoninterfacelink.h"
#include "qtinterfacelink.h"
#include "waitdialog.h"

#include <QDir>
#include <QHash>
#include <QMetaType>

QTimestampThread::QTimestampThread(QTimestamp *window) : EngineThread(nullptr), window(window)
{
    if (window && !window->inputFilename.isEmpty())
        filename = window->inputFilename;
}

QTimestampThread::~QTimestampThread()
{
    stop();
}

void QTimestampThread::run()
{
    receiver = ReceiverObject::getInstance();
    receiver->inputFilename = filename;
    QTimestamp *w = window;
    ReceiverObject *r = receiver;
    connect(w, &QTimestamp::requestTimestamp, r, &ReceiverObject::doTimestamp);
    connect(w, &QTimestamp::loadApplication, r, &ReceiverObject::loadApplication);
    connect(w, &QTimestamp::setProxyConfiguration, r, &ReceiverObject::setProxy);
    connect(r, &ReceiverObject::applicationLoaded, w, &QTimestamp::onApplicationLoaded);
    connect(r, &ReceiverObject::startRequest, w, &QTimestamp::onStartRequest);
    connect(r, &ReceiverObject::endRequest, w, &QTimestamp::onEndRequest);
    connect(r, &ReceiverObject::setProgress, w->waitDialog(), &WaitDialog::setProgress);
    connect(r, &ReceiverObject::setTotalProgress, w->waitDialog(), &WaitDialog::setTotalProgress);
    if (r->link) {
        connect(r->link, &PythonInterfaceLink::callRequested, w->interfaceLink,
                &QtInterfaceLink::onCallRequested);
        connect(w->interfaceLink, &QtInterfaceLink::callDone, r->link,
                &PythonInterfaceLink::onCallDone);
    }
    connect(this, &QTimestampThread::ready, w, &QTimestamp::onThreadReady);

    Q_EMIT ready();
    exec();
    receiver->shutdownEngine();
}

void QTimestampThread::stop()
{
    stopBridge(window, receiver);
}

void registerTimestampMetaTypes()
{
    qRegisterMetaType<QSignTypes::Proxy>("QSignTypes::Proxy");
    qRegisterMetaType<QDir>("QDir");
    qRegisterMetaType<QSignTypes::TimestampRequest>("QSignTypes::TimestampRequest");
    qRegisterMetaType<QSignTypes::HashAlgorithm>("QSignTypes::HashAlgorithm");
    qRegisterMetaType<QSignTypes::TimestampMode>("QSignTypes::TimestampMode");
    qRegisterMetaType<QHash<QString, QString>>("QHash<QString, QString>");
    qRegisterMetaType<PyEmbed::Object>("PyEmbed::Object");
}
