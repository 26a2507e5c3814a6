#pragma once

// The window of the encryption program: a four-page wizard that holds the run's state,
// reads the engine configuration and the profile's settings, names every output and
// drives the per-file loop through the engine bridge.

#include "qcertificate.h"
#include "qsigntypes.h"

#include <QDir>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWizard>

class QMessageBox;
class QSettings;
class EncryptPage;
class EncryptOptionsPage;
class EncryptWaitPage;
class EncryptFinalPage;
class EncryptRun;

class EncryptWizard : public QWizard {
    Q_OBJECT

public:
    enum PageId { RecipientPage = 0, OptionsPage = 1, WaitPage = 2, FinalPage = 3 };

    explicit EncryptWizard(QWidget *parent = nullptr);
    ~EncryptWizard() override;

    void addInputFile(const QString &file);
    QString buildOutputFileName(const QString &input);
    void refreshContacts();
    // "default.conf" of the profile: the algorithm, the directory address seed and the
    // custom card module.
    void readDefaultConfiguration();

    QHash<QString, QString> configuration;
    QSettings *settings = nullptr;
    QStringList inputFiles;
    int currentIndex = 0;
    QStringList outputFiles;
    QString sourceRoot;
    QString destinationRoot;
    QString outputLocation;
    bool signAndEncrypt = false;
    QString pkcs11;
    QList<QCertificate> recipients;
    int algorithm = 0;
    int generalError = 0;
    QList<int> results;
    bool deleteInput = false;
    QList<bool> deleted;
    bool pemOutput = false;
    QStringList defaultCertificates;
    bool showCertificateSource = true;
    bool cacheContacts = false;
    bool cacheRequestUnderWay = false;
    QMessageBox *loadingBox = nullptr;
    QMessageBox *stopBox = nullptr;
    QDir profilePath;

    EncryptPage *recipientPage() const { return encryptPage; }
    EncryptOptionsPage *optionsPage() const { return encryptOptionsPage; }
    // The per-file loop, the stop and the records of the run.
    EncryptRun *run = nullptr;

Q_SIGNALS:
    void setInputFilename(QString filename);
    void setGlobalVariables(QDir profilePath);
    void loadApplication(QString resources, QString resourceFile);
    void loadCertificateList(QString pkcs11);
    void requestEncrypt(QList<QCertificate> recipients);
    void setEncryptionPar(QString output, QSignTypes::EncryptAlgorithm algorithm, bool pem);
    void getCertificateFromFile(QString path);
    void getCertificateFromLdap(QString address, QString filter, QString username,
                                QString password);
    void addCertificateToOtherPeople(QCertificate certificate);
    void removeCertificateFromOtherPeople(QCertificate certificate);
    void doCacheContactsList(QList<QCertificate> certificates);
    void encryptionCertificatesReceived(int status, QList<QCertificate> certificates,
                                        QStringList labels, QList<QCertificate> cached,
                                        QStringList cachedLabels);
    void certificateFileReceived(QCertificate certificate);
    void certificateLdapListReceived(int status, QList<QCertificate> certificates);
    void cacheContactsList();

public Q_SLOTS:
    void onThreadReady();
    void onApplicationLoaded(QHash<QString, QString> configuration, int status);
    void onEncryptEnd(int status);
    void onCallbackCalled(long long dim, int opt);
    void showHelp();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Escape passes through the stop question as Cancel does.
    void reject() override;

private:
    // A key of the engine configuration as a decimal integer; text that is no number is 0.
    int configurationNumber(const QString &key, const QString &fallback) const;

    EncryptPage *encryptPage;
    EncryptOptionsPage *encryptOptionsPage;
    EncryptWaitPage *encryptWaitPage;
    EncryptFinalPage *encryptFinalPage;
    bool quitting = false;
};
