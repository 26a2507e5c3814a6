/*
 * Wires the options window to the receiver that does its work, in both directions: requests leave
 * the window as signals, and results come back as signals of the receiver. A second routine
 * registers the value types these signals may carry, which has to happen before one is delivered
 * through an event queue.
 */
#include "optionsthread.h"

#include "optionswizard.h"
#include "receiver.h"

#include "qcertificate.h"

#include <QMetaType>

// Run it once per pair of objects, with both pointers already set: connect on a null object only
// logs a warning, and a second run would deliver each signal twice.
template<> void OptionsThread::connectBridge()
{
    OptionsWizard *w = window;
    ReceiverObject *r = receiver;
    connect(w, &OptionsWizard::loadApplication, r, &ReceiverObject::loadApplication);
    connect(w, &OptionsWizard::getCertificateStore, r,
            &ReceiverObject::onCertificateStoreRequested);
    connect(w, &OptionsWizard::getCertificateFromFile, r,
            &ReceiverObject::onGetCertificateFromFile);
    connect(w, &OptionsWizard::getCertificateData, r, &ReceiverObject::onGetCertificateData);
    connect(w, &OptionsWizard::getCertificateFromLdap, r,
            &ReceiverObject::onGetCertificatesFromLdap);
    connect(w, &OptionsWizard::modifyCertificateStore, r,
            &ReceiverObject::onModifyCertificateStore);
    connect(w, &OptionsWizard::setGlobalVariables, r, &ReceiverObject::setGlobalVariables);
    connect(w, &OptionsWizard::encryptConfValue, r, &ReceiverObject::onEncryptConfValue);
    connect(w, &OptionsWizard::decryptConfValue, r, &ReceiverObject::onDecryptConfValue);
    connect(w, &OptionsWizard::requestProxyAutoConf, r, &ReceiverObject::onProxyAutoConfRequested);

    connect(r, &ReceiverObject::applicationLoaded, w, &OptionsWizard::onApplicationLoaded);
    connect(r, &ReceiverObject::certificateStoreReceived, w,
            &OptionsWizard::certificateStoreReceived);
    connect(r, &ReceiverObject::sendCertificateData, w, &OptionsWizard::sendCertificateData);
    connect(r, &ReceiverObject::sendFileCertificate, w, &OptionsWizard::sendFileCertificate);
    connect(r, &ReceiverObject::sendLdapCertificates, w, &OptionsWizard::sendLdapCertificates);
    // A password sent for encryption comes back by one of two routes, value or failure. Keep both:
    // the options page holds the outcome box of a save until every password is answered.
    connect(r, &ReceiverObject::sendEncryptedConfValue, w, &OptionsWizard::sendEncryptConfValue);
    connect(r, &ReceiverObject::encryptConfValueFailed, w, &OptionsWizard::encryptConfValueFailed);
    connect(r, &ReceiverObject::sendDecryptedConfValue, w, &OptionsWizard::sendDecryptConfValue);
    connect(r, &ReceiverObject::sendProxyAutoConf, w, &OptionsWizard::proxyAutoConfReceived);
}

template<> void OptionsThread::registerTypes()
{
    qRegisterMetaType<QHash<QString, QString>>("QHash<QString, QString>");
    qRegisterMetaType<QDir>("QDir");
    qRegisterMetaType<QCertificate>("QCertificate");
    qRegisterMetaType<PythonCertificate>("PythonCertificate");
    qRegisterMetaType<QList<QCertificate>>("QList<QCertificate>");
    qRegisterMetaType<QList<PythonCertificate>>("QList<PythonCertificate>");
    // Registering the inner lists does not cover the hashes built from them;
    // modifyCertificateStore carries both, certificates to add and certificates to remove.
    qRegisterMetaType<QHash<QString, QList<QCertificate>>>("QHash<QString, QList<QCertificate> >");
    qRegisterMetaType<QHash<QString, QList<PythonCertificate>>>(
        "QHash<QString, QList<PythonCertificate> >");
}
