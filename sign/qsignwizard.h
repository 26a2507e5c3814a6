#pragma once

// The signing program's main window. Here it holds what the start-up and the engine
// bridge exchange with it: the run described by the command line, the requests it
// sends to the bridge and the slots that receive the bridge's answers.

#include "pdfsignature.h"
#include "qsigntypes.h"

#include <QDir>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWizard>

#include "qcertificate.h"
class QtInterfaceLink;

class QSignWizard : public QWizard {
    Q_OBJECT

public:
    QSignWizard();
    ~QSignWizard() override;

    // The configuration of the last successful load_application; the wizard owns it,
    // as it owns every map, certificate and signature record the bridge sends it.
    QHash<QString, QString> *configuration = nullptr;
    // Every certificate the listings sent, deleted with the wizard.
    QList<QCertificate *> certificates;
    // The signature fields of the last PDF asked about.
    QList<PdfSignature *> pdfSignatures;
    QString configurationFilename;
    QStringList inputFiles;
    QString rootDir;
    QString outputDir;
    bool eraseInput = false;
    int signType = -1;
    QSignTypes::SignRequest signRequest;
    int lastResult = 0;
    QtInterfaceLink *interfaceLink = nullptr;

Q_SIGNALS:
    void loadApplication(QString configurationFilename, QString resourcesFilename);
    void setProxyConfiguration(QSignTypes::Proxy *proxy);
    void setInputFilename(QString inputFilename);
    void requestPdfSignatures(QString pdfFilename);
    void requestCertificates(QString defaultUri, QString pkcs11, QString pin,
                             int shallFilterCertificates, bool remoteSignatureRequested,
                             QSignTypes::RemoteSignatureConf remoteSignatureConf);
    void requestCardInfo(QString pkcs11);
    void setPin(QString pin);
    void setSignPar(QString pin, QCertificate *certificate, QSignTypes::SignRequest signRequest,
                    QString outputFilename);
    void setPadesPar(QSignTypes::PdfOption pdfOptions);
    void setXadesPar(QSignTypes::XmlOption xadesOptions);
    void setTimestampPar(QSignTypes::TimestampRequest tsRequest, QSignTypes::TimestampMode tsType,
                         QSignTypes::HashAlgorithm tsAlgo);
    void setSignaturePolicyValues(QSignTypes::SignaturePolicyValues *signaturePolicyValues);
    void requestSign();
    void requestContent(QString filename);
    void setGlobalVariables(QString language, QDir profilePath);
    void saveSecure(QStringList fileList, QString toolPath);
    void wizardRestarted();
    void checkCertificateValidity(QCertificate *certificate, int shallCheckCertificateChain,
                                  int shallCheckCertificateKeyUsages,
                                  int shallCheckCertificateCrlRevocation,
                                  int shallCheckCertificateOcspRevocation);
    void askOTP();
    void getPdfStampFromSmartcard(QCertificate *certificate);
    void onEncryptRemoteTollvaneConfValue(QString profile, QString key, QString value);

public Q_SLOTS:
    void onSignStart(QString input, QString output);
    void onTimestampStart(QString input, QString output);
    void onCardInfoReceive(int result, int errorCode, QString errorMessage, QString cardInfo);
    void onCertificatesReceive(int code, QList<QCertificate *> certificates);
    void onPdfSignaturesReceived(QList<PdfSignature *> signatureList, int errorCode);
    void onCardNotPresent(int type);
    void onCertificateError(int result, int code, QString message);
    void onAskOTPError(int result, int code, QString message);
    void onSignEnd(int code, QString message, int messageCode);
    void onApplicationLoaded(QHash<QString, QString> *configuration, int retCode);
    void onThreadReady();
    void onContentReceived(QString filename);
    void onSecureFileSaved();
    void onCallbackCalled(long long dim, int opt);
    void onCertificateValidityChecked();
    void onPdfStampRead();
    void onEncryptRemoteTollvaneConfValueEnd();
};
