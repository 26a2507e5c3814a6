#pragma once

// The wizard's second page: one tab per settings group that the configuration and the
// start mode allow. "Salva" stores every shown group and reads it back; the page also
// moves the proxy groups through the engine's protection of passwords and runs the
// actions of the general tab (updaters, caches, defaults).

#include "connectionsettings.h"
#include "proxyform.h"
#include "pythoncertificate.h"
#include "qcertificate.h"

#include "settingsbaseline.h"

#include <QDir>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWizardPage>

class CertificatesOptionsForm;
class ConfigureTimestampDlg;
class EncryptOptionsForm;
class GeneralOptionsForm;
class OptionsWizard;
class QSettings;
class QTabWidget;
class QVBoxLayout;
class SignOptionsForm;
class SignPdfOptionsForm;

class OptionsPage : public QWizardPage {
    Q_OBJECT

public:
    explicit OptionsPage(QWidget *parent = nullptr);
    ~OptionsPage() override;

    void initializePage() override;
    // Saves every shown group, reads them back and keeps the wizard on this page.
    bool validatePage() override;

    void readConfiguration(int mode);
    void saveConfiguration(int mode, bool showMessage);
    void restoreConfiguration(int mode);

    QTabWidget *tabs() const { return tabWidget; }
    bool proxyReread() const { return proxyRereadFlag; }
    // The launcher's file as the page opened it; empty before the page is entered.
    QString linksConfPath() const;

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
    void certificateDataReceived(QCertificate certificate);

public Q_SLOTS:
    void onCertificateStoreReceived(int res, QList<PythonCertificate> certificateStore);
    void onLinkClicked(QUrl link);

    void onSignMultipleInputButtonClicked();
    void onSignMultipleOutputButtonClicked();
    void onBrowseEncryptButtonClicked();
    void onBrowsePkcs11ButtonClicked();
    void onCustomButtonClicked(int which);
    void onDeleteCrlClicked();
    void onStartUpdateClicked();
    void onStartTSLUpdateClicked();
    void onRestoreDefaultClicked();

    void onEncryptedConfReceived(QString key, QString value);
    // The engine could not protect the password of that key: the key keeps its content.
    void onEncryptConfFailed(QString key);
    void onDecryptConfReceived(QString key, QString value);
    void onProxyAutoConfReceived(int res, QString proxyUrl);
    void restoreProxyButtonClicked();

private:
    OptionsWizard *optionsWizard() const;
    int mode() const;
    QDir profile() const;
    bool configurationOn(const QString &key, const QString &fallback) const;

    // A "default.conf" that cannot be parsed is renamed aside and the user told.
    void setUnreadableSettingsAside();
    void buildGeneralTab();
    void buildProxyTab();
    void buildSignTab();
    void buildPdfSignTab();
    void buildEncryptTab();
    void buildTimestampTab();
    void buildCertificatesTab();
    ConfigureTimestampDlg *makeTimestampDialog();

    bool hasGeneral() const;
    bool hasSign() const;
    bool hasPdf() const;
    bool hasEncrypt() const;
    bool hasProxy() const;

    void readGeneralConf();
    void saveGeneralConf();
    void restoreGeneralConf();
    void readSignConf();
    void saveSignConf();
    void restoreSignConf();
    void readPdfConf();
    void savePdfConf();
    void restorePdfConf();
    void readEncryptConf();
    void saveEncryptConf();
    void restoreEncryptConf();
    void readCertificateConf();
    void saveCertificateConf();
    void restoreCertificateConf();

    void readProxyConf();
    void readProxy(const QString &group, ProxyProtocol protocol);
    void saveProxyConf();
    void saveProxy(const QString &group, ProxyProtocol protocol,
                   const SettingsBaseline::Entries &entries);
    // What a save of a group would write, as the user's controls stand (passwords apart).
    SettingsBaseline::Entries proxyEntries() const;
    SettingsBaseline::Entries generalEntries() const;
    SettingsBaseline::Entries encryptEntries() const;
    void restoreProxyConf();
    void onProxyPasswordEdited(int protocol);

    // The outcome box of a save, once the engine has answered every password of it.
    void finishSave();
    void noteWritten(QSettings *settings);

    QVBoxLayout *mainLayout;
    QTabWidget *tabWidget;
    bool generalEnabled = false;
    GeneralOptionsForm *generalForm = nullptr;
    bool signEnabled = false;
    SignOptionsForm *signForm = nullptr;
    bool proxyEnabled = false;
    bool proxyRereadFlag = true;
    ProxyForm *proxyForm = nullptr;
    bool encryptEnabled = false;
    EncryptOptionsForm *encryptForm = nullptr;
    bool pdfSignEnabled = false;
    SignPdfOptionsForm *pdfSignForm = nullptr;
    bool timestampEnabled = false;
    ConfigureTimestampDlg *timestampDialog = nullptr;
    bool certificatesEnabled = false;
    CertificatesOptionsForm *certificatesForm = nullptr;
    bool showRevocationCheck = false;
    bool showDeleteAfterSignCheck = false;
    bool showChainCheck = false;
    bool showDisableUpdaterOption = false;
    // Whether the dock opens the advanced links folder, and the language, as the general
    // tab showed them.
    bool shownAdvanced = false;
    QString shownLanguage;
    // What the page's own groups showed of "default.conf": "Salva" writes what changed.
    SettingsBaseline generalShown;
    SettingsBaseline encryptShown;
    SettingsBaseline proxyShown;
    // The clear passwords the engine gave back, per protocol: unchanged, the stored text
    // stays.
    QString shownPassword[2];
    QSettings *launcherSettings = nullptr;
    QSettings *userSettings = nullptr;
    QHash<QString, QString> configuration;

    // A stored password the engine has not given back in clear (yet), per protocol: it
    // is written back as it is unless the user edits the field.
    QString undecryptedPassword[2];
    // Password keys of the running save still with the engine, and what went wrong.
    QStringList pendingPasswords;
    QStringList failedPasswords;
    QStringList unwritableFiles;
    bool saveMessagePending = false;
};
