#pragma once

// The decryption program's engine bridge. It lives in the worker thread, owns the
// embedded interpreter and "_encryptModule_", and keeps, across calls, the decryption
// context and the recipient of the one file the program opens.

#include "enginebridge.h"
#include "pyembed.h"
#include "qcertificate.h"

#include <QDir>
#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

class ReceiverObject : public EngineBridge {
    Q_OBJECT

public:
    // Made on its worker thread, once, by the program's BridgeThread.
    ReceiverObject();
    ~ReceiverObject() override;

    QString inputFilename;
    QString pin;
    bool p12Chosen = false;
    bool p12Enabled = false;
    QString p12Path;
    QString p12Password;
    QString pkcs11;
    QDir profilePath = QDir(QString());
    PyEmbed::Object recipient;
    PyEmbed::Object context;

Q_SIGNALS:
    void applicationLoaded(QHash<QString, QString> configuration, int retCode);
    void decryptCardNotPresent();
    void sendGeneralError(int code);
    void sendRecipientDetails(QCertificate recipient, QString encAlgo, QString keyAlgo);
    void sendDecryptResult(int res, int code, QString message);
    void contentGot(int res);
    void signalCallbackCalled(long long dim, int opt);

public Q_SLOTS:
    void setGlobalVariables(QDir profilePath, bool useP12);
    void loadApplication(QString configurationFilename, QString resourcesFilename);
    void checkCards(QString pkcs11);
    void setPin(QString pin);
    void setP12Params(QString path, QString password);
    // The PIN or the PKCS#12 password serves one decryption: it is dropped after it.
    void onDecryptKey();
    void onRequestContent(QString filename);
    void callbackCalled(long long dim, int opt) override;

private:
    // Engine handles are kept as objects.
    PyEmbed::CallResult callKeepingHandles(const QString &function, const QVariantList &arguments);
    // The recipient and the context go before the interpreter (shutdownEngine()).
    void releaseEngineObjects() override;
    QString profile() const;
};
