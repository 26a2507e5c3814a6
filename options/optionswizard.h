#pragma once

// The settings program's main window: the loading page while the engine reads the
// configuration, then the options page. It owns the configuration, the profile folder
// and the mode, and relays the page's requests to the engine bridge and the answers
// back.

#include "pythoncertificate.h"
#include "qcertificate.h"

#include <QDir>
#include <QHash>
#include <QList>
#include <QString>
#include <QWizard>

class OptionsPage;
class OptionLoadingPage;

class OptionsWizard : public QWizard {
    Q_OBJECT

public:
    explicit OptionsWizard(QWidget *parent = nullptr);

    QHash<QString, QString> configuration;
    QDir profilePath;
    int mode = 0;

    OptionsPage *optionsPage() const { return page1; }

    // The box of a failed configuration: its text by the engine status.
    static QString loadFailureText(int retCode);

Q_SIGNALS:
    void loadApplication(QString configurationFilename, QString resourcesFilename);
    void getCertificateStore();
    void certificateStoreReceived(int res, QList<PythonCertificate> certificateStore);
    void getCertificateFromLdap(QString address, QString searchString);
    void getCertificateFromFile(QString path);
    void sendLdapCertificates(int res, QList<QCertificate> certificateList);
    void sendFileCertificate(QCertificate certificate);
    void modifyCertificateStore(QHash<QString, QList<QCertificate>> addCertificates,
                                QHash<QString, QList<PythonCertificate>> removeCertificates);
    void getCertificateData(PythonCertificate cert);
    void encryptConfValue(QString key, QString value);
    void decryptConfValue(QString key, QString value);
    void sendEncryptConfValue(QString key, QString value);
    void encryptConfValueFailed(QString key);
    void sendDecryptConfValue(QString key, QString value);
    void setGlobalVariables(QDir profilePath);
    void sendCertificateData(QCertificate certificate);
    void requestProxyAutoConf();
    void proxyAutoConfReceived(int res, QString proxyUrl);

public Q_SLOTS:
    void onThreadReady();
    void onApplicationLoaded(QHash<QString, QString> configuration, int retCode);
    void showHelp();

private:
    OptionsPage *page1;
    OptionLoadingPage *page0;
};
