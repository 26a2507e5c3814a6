#pragma once

// The settings program's engine bridge. It lives in the worker thread, owns the
// embedded interpreter and "_optionsModule_", and turns each queued request of the
// wizard into one engine call whose answer goes back as a queued signal.

#include "pythoncertificate.h"
#include "qcertificate.h"

#include "enginebridge.h"
#include "pyembed.h"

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

    // The store list the engine takes for a store name (any letter case); empty for a
    // name the page never sends.
    static QStringList storeList(const QString &name);

    QDir profilePath = QDir(QString());
    QString language;

Q_SIGNALS:
    void signalCallbackCalled(long long dim, int opt);
    void applicationLoaded(QHash<QString, QString> configuration, int retCode);
    void certificateStoreReceived(int res, QList<PythonCertificate> certificateStore);
    void sendLdapCertificates(int res, QList<QCertificate> certificateList);
    void sendFileCertificate(QCertificate certificate);
    void sendCertificateData(QCertificate certificate);
    void sendEncryptedConfValue(QString key, QString value);
    // The engine did not protect the value of that key (any failure of the call).
    void encryptConfValueFailed(QString key);
    void sendDecryptedConfValue(QString key, QString value);
    void sendProxyAutoConf(int res, QString proxyUrl);

public Q_SLOTS:
    void callbackCalled(long long dim, int opt) override;
    void loadApplication(QString configurationFilename, QString resourcesFilename);
    void onCertificateStoreRequested();
    void onGetCertificateFromFile(QString filename);
    void onGetCertificatesFromLdap(QString address, QString search);
    void onModifyCertificateStore(QHash<QString, QList<QCertificate>> addCertificates,
                                  QHash<QString, QList<PythonCertificate>> removeCertificates);
    void onGetCertificateData(PythonCertificate certificate);
    void setGlobalVariables(QDir profilePath);
    void onEncryptConfValue(QString key, QString value);
    void onDecryptConfValue(QString key, QString value);
    void onProxyAutoConfRequested();

private:
    QString resources() const;
    QString profile() const;
    // The store handles go before the interpreter (shutdownEngine()).
    void releaseEngineObjects() override;

    // One reference per store handle, kept until the interpreter ends: every copy of an
    // entry stays usable while it runs.
    QList<PyEmbed::Object> storeHandles;
};

// A certificate from an engine certificate dictionary, named after its subject.
QCertificate certificateFromDictionary(const QVariantMap &dictionary);
