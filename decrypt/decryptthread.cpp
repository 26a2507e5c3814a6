/*
 * Joins the wizard and the engine object: requests run from wizard to receiver, answers run back.
 * Both functions specialise hooks of BridgeThread for this program. The types have to be
 * registered before a queued signal carries them.
 */
#include "decryptthread.h"

#include "decryptwizard.h"
#include "receiver.h"

#include <QMetaType>

template<> void DecryptThread::connectBridge()
{
    DecryptWizard *w = window;
    ReceiverObject *r = receiver;
    // Set directly, not through a signal, so it is in place before checkCards reads it.
    r->inputFilename = filename;
    connect(w, &DecryptWizard::setGlobalVariables, r, &ReceiverObject::setGlobalVariables);
    connect(w, &DecryptWizard::loadApplication, r, &ReceiverObject::loadApplication);
    connect(w, &DecryptWizard::checkCards, r, &ReceiverObject::checkCards);
    connect(w, &DecryptWizard::sendPin, r, &ReceiverObject::setPin);
    connect(w, &DecryptWizard::sendP12Params, r, &ReceiverObject::setP12Params);
    connect(w, &DecryptWizard::decryptKey, r, &ReceiverObject::onDecryptKey);
    connect(w, &DecryptWizard::requestContent, r, &ReceiverObject::onRequestContent);
    connect(r, &ReceiverObject::applicationLoaded, w, &DecryptWizard::onApplicationLoaded);
    connect(r, &ReceiverObject::decryptCardNotPresent, w, &DecryptWizard::onDecryptCardNotFound);
    connect(r, &ReceiverObject::sendGeneralError, w, &DecryptWizard::onGeneralErrorReceived);
    connect(r, &ReceiverObject::sendRecipientDetails, w,
            &DecryptWizard::onRecipientDetailsReceived);
    // This and contentGot below are joined to wizard signals, not slots; the wizard's constructor
    // connects those to the final page.
    connect(r, &ReceiverObject::sendDecryptResult, w, &DecryptWizard::sendDecryptResult);
    connect(r, &ReceiverObject::contentGot, w, &DecryptWizard::receiveContent);
    connect(r, &ReceiverObject::signalCallbackCalled, w, &DecryptWizard::onCallbackCalled);
}

template<> void DecryptThread::registerTypes()
{
    // A queued call copies its arguments through the meta-type system: QDir travels with
    // setGlobalVariables, QCertificate with sendRecipientDetails, the hash with applicationLoaded.
    qRegisterMetaType<QDir>("QDir");
    qRegisterMetaType<QCertificate>("QCertificate");
    qRegisterMetaType<QHash<QString, QString>>("QHash<QString, QString>");
}
