#pragma once

// The decryption program's engine bridge. It lives in the worker thread, owns the
// embedded interpreter and "_encryptModule_", and keeps, across calls, the decryption
// context and the recipient of the one file the program opens.

#include "pyembed.h"
#include "qcertificate.h"

#include <QDir>
#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

class EngineSession;

class ReceiverObject : public QObject {
    Q_OBJECT

public:
    static ReceiverObject *getInstance();
    static ReceiverObject *ReceiverObjectInstance;
    ~ReceiverObject() override;

    // Releases the held objects and the module and shuts the interpreter down; only on the
    // thread that started it, which calls it before it ends.
    void shutdownEngine();

    QString inputFilename;
    QString pin;
    bool p12Chosen = false;
    bool p12Enabled = false;
    QString p12Path;
    QString p12Password;
    QString pkcs11;
    QDir profilePath = QDir(QString());
    PyEmbed::Object module;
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
    void callbackCalled(long long dim, int opt);

private:
    ReceiverObject();
    PyEmbed::CallResult callEngine(const QString &function, const QVariantList &arguments);
    QString profile() const;

    std::unique_ptr<EngineSession> session;
};
