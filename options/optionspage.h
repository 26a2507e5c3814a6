#pragma once

// The wizard's second page, which hosts the option tabs. This is its contract with the
// wizard (the requests it sends and the answers it takes); the tabs join it with the
// options page itself.

#include "pythoncertificate.h"
#include "qcertificate.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWizardPage>

class OptionsPage : public QWizardPage {
    Q_OBJECT

public:
    explicit OptionsPage(QWidget *parent = nullptr);

    void initializePage() override;

Q_SIGNALS:
    void getCertificateStore();
    void getCertificateFromLdap(QString address, QString searchString);
    void getCertificateFromFile(QString path);
    void modifyCertificateStore(QHash<QString, QList<QCertificate>> addCertificates,
                                QHash<QString, QList<PythonCertificate>> removeCertificates);
    void getCertificateData(PythonCertificate cert);
    void encryptConfValue(QString key, QString value);
    void decryptConfValue(QString key, QString value);
    void requestProxyAutoConf();
    void sendLdapCertificates(int res, QList<QCertificate> certificateList);
    void sendFileCertificate(QCertificate certificate);

public Q_SLOTS:
    void onCertificateStoreReceived(int res, QList<PythonCertificate> certificateStore);
    void onEncryptedConfReceived(QString key, QString value);
    void onDecryptConfReceived(QString key, QString value);
    void onProxyAutoConfReceived(int res, QString proxyUrl);
    void onCustomButtonClicked(int which);
};
