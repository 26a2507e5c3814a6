#pragma once

// The decryption wizard: the card check, the PIN or PKCS#12 page, then the result page
// that decrypts and opens or saves the content. Every engine call goes through the
// bridge of the worker thread as a queued signal.

#include "fileopener.h"
#include "qcertificate.h"

#include <QDir>
#include <QHash>
#include <QString>
#include <QWizard>

class DecryptFinalPage;
class QSettings;

class DecryptWizard : public QWizard {
    Q_OBJECT

public:
    enum PageId { CardPage = 0, PinPage = 1, P12Page = 2, FinalPage = 3 };

    explicit DecryptWizard(QWidget *parent = nullptr);
    ~DecryptWizard() override;

    // Why the input file cannot be decrypted before anything reads it (missing, a device,
    // a pipe, a folder, a name that is not UTF-8); empty when it is a regular file.
    static QString inputRefusal(const QString &path);

    void setPin(const QString &pin);
    void setP12Params(const QString &path, const QString &password);
    void tryAgain();

    QDir profilePath;
    QHash<QString, QString> configuration;
    QSettings *defaultSettings = nullptr;
    FileOpener fileOpener;
    QString pkcs11LibraryPath;
    QString inputFilePath;
    QString pin;
    QCertificate recipientCertificate;
    QString contentAlgorithmName;
    QString keyAlgorithmName;
    DecryptFinalPage *finalPage = nullptr;
    int generalError = 0;
    bool p12Route = false;
    QString p12Path;
    QString p12Password;
    bool finalPageVisited = false;

Q_SIGNALS:
    void setGlobalVariables(QDir profilePath, bool useP12);
    void loadApplication(QString configurationFilename, QString resourcesFilename);
    void checkCards(QString pkcs11);
    void sendPin(QString pin);
    void sendP12Params(QString path, QString password);
    void decryptKey();
    void requestContent(QString filename);
    void sendDecryptResult(int result, int errorCode, QString errorMessage);
    void receiveContent(int result);

public Q_SLOTS:
    void onThreadReady();
    void onApplicationLoaded(QHash<QString, QString> configuration, int retCode);
    void onRecipientDetailsReceived(QCertificate recipient, QString encAlgoOid,
                                    QString keyEncAlgoOid);
    void onDecryptCardNotFound();
    void onGeneralErrorReceived(int code);
    void onCallbackCalled(long long dim, int option);
    void showHelp();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void readDefaultConfiguration();
    bool p12Allowed() const;
};
