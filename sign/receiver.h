#pragma once

// The signing program's engine bridge. It lives in the worker thread, owns the embedded
// interpreter and the engine module "_signModule_", and turns each queued request of
// the wizard into one engine call whose answer goes back as a queued signal.

#include "certificatecodes.h"
#include "enginebridge.h"
#include "pdfsignature.h"
#include "qsigntypes.h"

#include <QDir>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

#include "qcertificate.h"

class ReceiverObject : public EngineBridge {
    Q_OBJECT

public:
    // Made on its worker thread, once, by the program's BridgeThread.
    ReceiverObject();

    ~ReceiverObject() override;

    QString inputFilename;
    QString outputFilename;
    // The map of the last load_application. Each map is handed to the receiver of
    // applicationLoaded, which owns and deletes it; the bridge never does.
    QHash<QString, QString> *configuration = nullptr;
    QString language = QStringLiteral("it");
    QDir profilePath = QDir(QString());
    QString pin;
    QString defaultUri;
    QString pkcs11;
    QCertificate *certificate = nullptr;
    QSignTypes::Proxy *proxy = nullptr;
    QSignTypes::SignaturePolicyValues *signaturePolicyValues = nullptr;
    QSignTypes::RemoteSignatureConf remoteSignatureConf;
    QSignTypes::SignRequest signRequest;
    QSignTypes::TimestampRequest tsRequest;
    QSignTypes::TimestampMode tsType = QSignTypes::TimestampTsr;
    QSignTypes::HashAlgorithm tsAlgo = QSignTypes::SHA256;
    bool timestampRequested = false;
    QSignTypes::PdfOption pdfOptions;
    QSignTypes::PdfOption defaultPdfOptions;
    QSignTypes::XmlOption xadesOptions;

Q_SIGNALS:
    void signalCallbackCalled(long long dim, int opt);
    // The receiver owns the map (one new map per answer, empty on failure).
    void applicationLoaded(QHash<QString, QString> *configuration, int retCode);
    void startSign(QString input, QString output);
    void startTimestamp(QString input, QString output);
    void endSign(int code, QString message, int messageCode);
    void sendCardInfo(int result, int code, QString message, QString cardInfo);
    void endGetCertificateError(int result, int code, QString message);
    void endAskOTPError(int result, int code, QString message);
    void sendCheckedCertificate();
    // The receiver owns the records of the list.
    void sendPdfSignatures(QList<PdfSignature *> signatureList, int errorCode);
    // The receiver owns the certificates of the list; a certificate it passes back
    // (setSignPar, checkCertificate, pyGetPdfStampFromSmartcard) stays its own and must
    // live until the request has been served.
    void sendCertificates(int code, QList<QCertificate *> certificates);
    void contentReady(QString filename);
    void cardNotPresent(int type);
    void secureSaved(int status);
    void pdfStampRead();
    void encryptRemoteTollvaneConfValueEnd();

public Q_SLOTS:
    void setGlobalVariables(QString language, QDir profilePath);
    void restart();
    void callbackCalled(long long dim, int opt) override;
    void pyLoadApplication(QString configurationFilename, QString resourcesFilename);

    // Parameter setters: no engine call, no answer.
    void setProxy(QSignTypes::Proxy *proxy);
    void setSignaturePolicyValues(QSignTypes::SignaturePolicyValues *signaturePolicyValues);
    void setPin(QString pin);
    void setInputFilename(QString filename);
    void setSignPar(QString pin, QCertificate *certificate, QSignTypes::SignRequest signRequest,
                    QString outputFilename);
    void setTimestampPar(QSignTypes::TimestampRequest tsRequest, QSignTypes::TimestampMode tsType,
                         QSignTypes::HashAlgorithm tsAlgo);
    void setPadesPar(QSignTypes::PdfOption pdfOptions);
    void setXadesPar(QSignTypes::XmlOption xadesOptions);

    // Certificates, card, one-time password, PDF helpers, content, secure save.
    void requestCertificates(QString defaultUri, QString pkcs11, QString pin,
                             int shallFilterCertificates, bool remoteSignatureRequested,
                             QSignTypes::RemoteSignatureConf remoteSignatureConf);
    void checkCertificate(QCertificate *certificate, int shallCheckCertificateChain,
                          int shallCheckCertificateKeyUsages,
                          int shallCheckCertificateCrlRevocation,
                          int shallCheckCertificateOcspRevocation);
    void requestCardInfo(QString pkcs11);
    void doAskOTP();
    void pyGetPdfStampFromSmartcard(QCertificate *certificate);
    void requestedPdfSignatures(QString pdfFilename);
    void onContentRequest(QString filename);
    void pySaveSecure(QStringList fileList, QString toolPath);
    void pyOnEncryptRemoteTollvaneConfValue(QString profile, QString key, QString value);
    void pyClosePdf();

    // Signs inputFilename into outputFilename with the parameters stored last.
    void doSign();

private:
    // The engine's PDF is closed before the interpreter goes (shutdownEngine()).
    void releaseEngineObjects() override;
    int signPades(QString &message, int &code);
    int signCades(const QString &out, QString &message, int &code);
    int signXades(QString &message, int &code);
    int makeTimestamp(const QString &signedFile, const QString &stampFile, QString &message,
                      int &code);

    QVariant handleArgument(const QCertificate *certificate) const;
    QVariantList policyGroup() const;
    QVariantList signedRequestGroup() const;
    QVariantList timestampServiceGroup() const;
    QVariantList proxyGroup() const;

    // The record the bridge starts with; a record from the wizard stays the wizard's.
    std::unique_ptr<QSignTypes::SignaturePolicyValues> ownPolicyValues;
};
