/*
 * Wires the wizard to the receiver object on the engine side and registers the argument types
 * their signals carry. Requests leave as wizard signals and answers come back as receiver signals,
 * each passed to a slot or re-emitted by a wizard signal.
 */
#include "encryptthread.h"

#include "encryptwizard.h"
#include "qcertificate.h"
#include "qsigntypes.h"
#include "receiver.h"

#include <QDir>
#include <QHash>
#include <QMetaType>

template<> void EncryptThread::connectBridge()
{
    EncryptWizard *w = window;
    ReceiverObject *r = receiver;
    // The first file's name is set by a direct call; for the later ones EncryptRun emits
    // setInputFilename.
    r->setInputFilename(filename);
    // The connections keep the default type, so Qt queues a call when the target lives in another
    // thread than the emitter. Queued calls to one object run in the order of emission, which lets
    // EncryptRun send the name, the parameters and then the request.
    connect(w, &EncryptWizard::loadApplication, r, &ReceiverObject::loadApplication);
    connect(w, &EncryptWizard::loadCertificateList, r, &ReceiverObject::onLoadCertificateList);
    connect(w, &EncryptWizard::requestEncrypt, r, &ReceiverObject::onRequestEncrypt);
    connect(w, &EncryptWizard::setEncryptionPar, r, &ReceiverObject::onSetEncryptPar);
    connect(w, &EncryptWizard::getCertificateFromFile, r,
            &ReceiverObject::onGetCertificateFromFile);
    connect(w, &EncryptWizard::getCertificateFromLdap, r,
            &ReceiverObject::onGetCertificatesFromLdap);
    connect(w, &EncryptWizard::addCertificateToOtherPeople, r,
            &ReceiverObject::onAddCertificateToStore);
    connect(w, &EncryptWizard::removeCertificateFromOtherPeople, r,
            &ReceiverObject::onRemoveCertificateFromStore);
    connect(w, &EncryptWizard::setInputFilename, r, &ReceiverObject::setInputFilename);
    connect(w, &EncryptWizard::setGlobalVariables, r, &ReceiverObject::setGlobalVariables);
    connect(w, &EncryptWizard::doCacheContactsList, r, &ReceiverObject::onCacheContactsList);

    connect(r, &ReceiverObject::applicationLoaded, w, &EncryptWizard::onApplicationLoaded);
    connect(r, &ReceiverObject::sendEncryptionCertificates, w,
            &EncryptWizard::encryptionCertificatesReceived);
    connect(r, &ReceiverObject::encryptEnd, w, &EncryptWizard::onEncryptEnd);
    connect(r, &ReceiverObject::sendFileCertificate, w, &EncryptWizard::certificateFileReceived);
    connect(r, &ReceiverObject::sendLdapCertificates, w,
            &EncryptWizard::certificateLdapListReceived);
    connect(r, &ReceiverObject::signalCallbackCalled, w, &EncryptWizard::onCallbackCalled);
}

template<> void EncryptThread::registerTypes()
{
    // A queued signal stores copies of its arguments, for which Qt must know their types. The
    // names are spelled as in the signals, such as QDir in setGlobalVariables.
    qRegisterMetaType<QDir>("QDir");
    qRegisterMetaType<QCertificate>("QCertificate");
    qRegisterMetaType<QList<QCertificate>>("QList<QCertificate>");
    qRegisterMetaType<QHash<QString, QString>>("QHash<QString, QString>");
    qRegisterMetaType<QSignTypes::EncryptAlgorithm>("QSignTypes::EncryptAlgorithm");
}
