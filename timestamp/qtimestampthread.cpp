/*
 * Joins the window to the engine bridge on the worker thread. Requests, the load call and the
 * proxy go from window to bridge; the load result, the start, the end and the progress come back.
 * These signals cross between threads as queued events, so the types of their arguments have to be
 * registered.
 */
#include "qtimestampthread.h"

#include "qtimestamp.h"
#include "receiver.h"

#include "pythoninterfacelink.h"
#include "qtinterfacelink.h"
#include "waitdialog.h"

#include <QDir>
#include <QHash>
#include <QMetaType>

template<> void QTimestampThread::connectBridge()
{
    QTimestamp *w = window;
    ReceiverObject *r = receiver;
    r->inputFilename = filename;
    connect(w, &QTimestamp::requestTimestamp, r, &ReceiverObject::doTimestamp);
    connect(w, &QTimestamp::loadApplication, r, &ReceiverObject::loadApplication);
    connect(w, &QTimestamp::setProxyConfiguration, r, &ReceiverObject::setProxy);
    connect(r, &ReceiverObject::applicationLoaded, w, &QTimestamp::onApplicationLoaded);
    connect(r, &ReceiverObject::startRequest, w, &QTimestamp::onStartRequest);
    connect(r, &ReceiverObject::endRequest, w, &QTimestamp::onEndRequest);
    // The wait dialog is made in the window's constructor, so it exists by now.
    connect(r, &ReceiverObject::setProgress, w->waitDialog(), &WaitDialog::setProgress);
    connect(r, &ReceiverObject::setTotalProgress, w->waitDialog(), &WaitDialog::setTotalProgress);
    // The link takes a call to interfaceLink on the window's side and brings the answer back
    // through callDone.
    if (r->link) {
        connect(r->link, &PythonInterfaceLink::callRequested, w->interfaceLink,
                &QtInterfaceLink::onCallRequested);
        connect(w->interfaceLink, &QtInterfaceLink::callDone, r->link,
                &PythonInterfaceLink::onCallDone);
    }
}

template<> void QTimestampThread::registerTypes()
{
    qRegisterMetaType<QSignTypes::Proxy>("QSignTypes::Proxy");
    qRegisterMetaType<QDir>("QDir");
    qRegisterMetaType<QSignTypes::TimestampRequest>("QSignTypes::TimestampRequest");
    qRegisterMetaType<QSignTypes::HashAlgorithm>("QSignTypes::HashAlgorithm");
    qRegisterMetaType<QSignTypes::TimestampMode>("QSignTypes::TimestampMode");
    qRegisterMetaType<QHash<QString, QString>>("QHash<QString, QString>");
    qRegisterMetaType<PyEmbed::Object>("PyEmbed::Object");
}
