#pragma once

// The encryption program's engine bridge. It lives in the worker thread, owns the
// embedded interpreter and the engine module "_encryptModule_", and turns each queued
// request of the wizard into one engine call whose answer goes back as a queued signal.

#include "enginebridge.h"
#include "pyembed.h"
#include "qcertificate.h"
#include "qsigntypes.h"

#include <QDir>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class ReceiverObject : public EngineBridge {
    Q_OBJECT

public:
    // Made on its worker thread, once, by the program's BridgeThread.
    ReceiverObject();

    ~ReceiverObject() override;

    QString inputFilename;
    QString outputFilename;
    QDir profilePath = QDir(QString());
    QString pkcs11;
    QSignTypes::EncryptAlgorithm algorithm = QSignTypes::DesEde3Cbc;
    bool pem = false;

Q_SIGNALS:
    void applicationLoaded(QHash<QString, QString> configuration, int status);
    void sendEncryptionCertificates(int status, QList<QCertificate> certificates,
                                    QStringList labels, QList<QCertificate> cached,
                                    QStringList cachedLabels);
    void encryptEnd(int status);
    void sendFileCertificate(QCertificate certificate);
    void sendLdapCertificates(int status, QList<QCertificate> certificates);
    void signalCallbackCalled(long long dim, int opt);

public Q_SLOTS:
    void loadApplication(QString resources, QString resourceFile);
    void onLoadCertificateList(QString pkcs11);
    void onRequestEncrypt(QList<QCertificate> recipients);
    void onSetEncryptPar(QString output, QSignTypes::EncryptAlgorithm algorithm, bool pem);
    void onGetCertificateFromFile(QString path);
    void onGetCertificatesFromLdap(QString address, QString filter, QString username,
                                   QString password);
    void onAddCertificateToStore(QCertificate certificate);
    void onRemoveCertificateFromStore(QCertificate certificate);
    void onCacheContactsList(QList<QCertificate> certificates);
    void setInputFilename(QString filename);
    void setGlobalVariables(QDir profilePath);

private:
    void callbackCalled(long long dim, int opt) override;
    int callStatus(const QString &function, const QVariantList &arguments);
    QString profileArgument() const;
};

// The certificate of one engine dictionary: data with its chain, name its subject.
QCertificate certificateFromDictionary(const QVariant &dictionary);
// The engine's status of an answer that may be a tuple or a bare integer.
int engineStatus(const PyEmbed::CallResult &result, int raisedStatus = -1);
// The Base64 DER texts the engine takes for a list of certificates.
QVariantList base64Certificates(const QList<QCertificate> &certificates);
