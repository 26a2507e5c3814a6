/*
 * Connects the signing wizard with the engine's receiver object and registers the argument types
 * that pass between them. A request starts as a wizard signal and runs a receiver slot; its result
 * comes back as a receiver signal to a wizard slot, so no request hands back a return value. Qt
 * can queue a signal to another thread only when it knows how to copy the arguments, which is why
 * the type registrations belong with the connections.
 */
#include "qsignthread.h"

#include "pdfsignature.h"
#include "pythoninterfacelink.h"
#include "qcertificate.h"
#include "qsigntypes.h"
#include "qsignwizard.h"
#include "qtinterfacelink.h"
#include "receiver.h"

#include <QDir>
#include <QHash>
#include <QMetaType>

// None of these connections names a type, so Qt decides at each emit, from the thread the target
// object lives in, whether the slot runs at once or is queued. Both link objects must exist by
// now; the wizard makes its own in its constructor.
template<> void QSignThread::connectBridge()
{
    QSignWizard *w = window;
    ReceiverObject *r = receiver;
    // A direct call that hands over the file name known at the start; later changes arrive through
    // the setInputFilename connection below.
    r->setInputFilename(filename);
    connect(w, &QSignWizard::requestCertificates, r, &ReceiverObject::requestCertificates);
    connect(w, &QSignWizard::requestCardInfo, r, &ReceiverObject::requestCardInfo);
    connect(w, &QSignWizard::setSignPar, r, &ReceiverObject::setSignPar);
    connect(w, &QSignWizard::checkCertificateValidity, r, &ReceiverObject::checkCertificate);
    connect(w, &QSignWizard::askOTP, r, &ReceiverObject::doAskOTP);
    connect(w, &QSignWizard::setPadesPar, r, &ReceiverObject::setPadesPar);
    connect(w, &QSignWizard::setXadesPar, r, &ReceiverObject::setXadesPar);
    connect(w, &QSignWizard::getPdfStampFromSmartcard, r,
            &ReceiverObject::pyGetPdfStampFromSmartcard);
    connect(w, &QSignWizard::setTimestampPar, r, &ReceiverObject::setTimestampPar);
    connect(w, &QSignWizard::setSignaturePolicyValues, r,
            &ReceiverObject::setSignaturePolicyValues);
    connect(w, &QSignWizard::requestSign, r, &ReceiverObject::doSign);
    connect(w, &QSignWizard::requestPdfSignatures, r, &ReceiverObject::requestedPdfSignatures);
    connect(w, &QSignWizard::requestContent, r, &ReceiverObject::onContentRequest);
    connect(w, &QSignWizard::loadApplication, r, &ReceiverObject::pyLoadApplication);
    connect(w, &QSignWizard::setInputFilename, r, &ReceiverObject::setInputFilename);
    connect(w, &QSignWizard::setPin, r, &ReceiverObject::setPin);
    // This connection also settles ownership: the wizard asks whether setProxyConfiguration is
    // connected and, if so, no longer deletes the proxy it sends.
    connect(w, &QSignWizard::setProxyConfiguration, r, &ReceiverObject::setProxy);
    connect(w, &QSignWizard::setGlobalVariables, r, &ReceiverObject::setGlobalVariables);
    connect(w, &QSignWizard::wizardRestarted, r, &ReceiverObject::restart);
    connect(w, &QSignWizard::saveSecure, r, &ReceiverObject::pySaveSecure);
    connect(w, &QSignWizard::onEncryptRemoteTollvaneConfValue, r,
            &ReceiverObject::pyOnEncryptRemoteTollvaneConfValue);

    // The answers. A new request to the engine usually needs one connection above and its result,
    // or its error, another here.
    connect(r, &ReceiverObject::sendCertificates, w, &QSignWizard::onCertificatesReceive);
    connect(r, &ReceiverObject::sendCardInfo, w, &QSignWizard::onCardInfoReceive);
    connect(r, &ReceiverObject::endSign, w, &QSignWizard::onSignEnd);
    connect(r, &ReceiverObject::cardNotPresent, w, &QSignWizard::onCardNotPresent);
    connect(r, &ReceiverObject::endGetCertificateError, w, &QSignWizard::onCertificateError);
    connect(r, &ReceiverObject::endAskOTPError, w, &QSignWizard::onAskOTPError);
    connect(r, &ReceiverObject::sendCheckedCertificate, w,
            &QSignWizard::onCertificateValidityChecked);
    connect(r, &ReceiverObject::sendPdfSignatures, w, &QSignWizard::onPdfSignaturesReceived);
    connect(r, &ReceiverObject::contentReady, w, &QSignWizard::onContentReceived);
    connect(r, &ReceiverObject::applicationLoaded, w, &QSignWizard::onApplicationLoaded);
    connect(r, &ReceiverObject::pdfStampRead, w, &QSignWizard::onPdfStampRead);
    connect(r, &ReceiverObject::startSign, w, &QSignWizard::onSignStart);
    connect(r, &ReceiverObject::startTimestamp, w, &QSignWizard::onTimestampStart);
    connect(r, &ReceiverObject::secureSaved, w, &QSignWizard::onSecureFileSaved);
    connect(r, &ReceiverObject::signalCallbackCalled, w, &QSignWizard::onCallbackCalled);
    connect(r, &ReceiverObject::encryptRemoteTollvaneConfValueEnd, w,
            &QSignWizard::onEncryptRemoteTollvaneConfValueEnd);

    // The engine's prompts reach the wizard's window side and come back.
    connect(r->link, &PythonInterfaceLink::callRequested, w->interfaceLink,
            &QtInterfaceLink::onCallRequested);
    // Without this way back, the answer given on the window side would not reach the link that
    // asked.
    connect(w->interfaceLink, &QtInterfaceLink::callDone, r->link,
            &PythonInterfaceLink::onCallDone);
}

// Queued delivery looks a type up by name, so the text registered has to correspond to the type as
// the signals spell it. A signal that gains a new argument type needs its entry here too.
template<> void QSignThread::registerTypes()
{
    qRegisterMetaType<QDir>("QDir");
    // The list is copied but the certificates are not: both sides see the same objects, which the
    // wizard collects and deletes at its end.
    qRegisterMetaType<QList<QCertificate *>>("QList<QCertificate*>");
    qRegisterMetaType<QCertificate>("QCertificate");
    qRegisterMetaType<QSignTypes::Proxy *>("QSignTypes::Proxy*");
    qRegisterMetaType<QSignTypes::RemoteSignatureConf>("QSignTypes::RemoteSignatureConf");
    qRegisterMetaType<QSignTypes::SignaturePolicyValues *>("QSignTypes::SignaturePolicyValues*");
    qRegisterMetaType<QCertificateData>("QCertificateData");
    qRegisterMetaType<QSignTypes::SignRequest>("QSignTypes::SignRequest");
    qRegisterMetaType<QSignTypes::HashAlgorithm>("QSignTypes::HashAlgorithm");
    qRegisterMetaType<QSignTypes::SignType>("QSignTypes::SignType");
    qRegisterMetaType<QSignTypes::SignOption>("QSignTypes::SignOption");
    qRegisterMetaType<QSignTypes::PdfCertLevel>("QSignTypes::PdfCertLevel");
    qRegisterMetaType<QSignTypes::TimestampRequest>("QSignTypes::TimestampRequest");
    qRegisterMetaType<QSignTypes::TimestampMode>("QSignTypes::TimestampMode");
    qRegisterMetaType<QSignTypes::PdfOption>("QSignTypes::PdfOption");
    qRegisterMetaType<QSignTypes::XmlOption>("QSignTypes::XmlOption");
    // Again pointers only; the wizard deletes the records once its page has read them.
    qRegisterMetaType<QList<PdfSignature *>>("QList<PdfSignature*>");
    qRegisterMetaType<QHash<QString, QString>>("QHash<QString, QString>");
}
