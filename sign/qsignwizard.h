#pragma once

// The signing program's main window: a wizard of fifteen pages under fixed ids. It
// holds the state the pages share, relays their requests to the engine bridge as its
// own signals and receives the bridge's answers in its slots.

#include "fileopener.h"
#include "fileoutcome.h"
#include "pdfsignature.h"
#include "qcertificate.h"
#include "qsigntypes.h"

#include <QDir>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QWizard>

#include <memory>

class ConfigureRemoteSignatureDialog;
class LocalConnection;
class LocalServer;
class QMessageBox;
class QSettings;
class QtInterfaceLink;
class SignRun;

class QSignWizard : public QWizard {
    Q_OBJECT

public:
    enum PageId {
        PageLoading = 0,
        PageCertificateWait = 1,
        PageSignatureMode = 2,
        PageConfigureRemoteSignature = 3,
        PageCertAlert = 4,
        PageSignWait = 5,
        PageSignInput = 6,
        PageEPESSettings = 7,
        PageSignWarning = 8,
        PageTimestamp = 9,
        PagePdfView = 10,
        PagePdfDefaultSettings = 11,
        PageXades = 12,
        PagePin = 13,
        PageFinal = 14
    };

    QSignWizard();
    ~QSignWizard() override;

    void setWizardPages(bool restart);
    void connectWizardPagesSignals();
    void setWizardAppeal();

    // The id of the page after the current one; every page but the result page asks it.
    int nextPage();
    // The same decision for a given current page.
    int nextPageFrom(int current);

    void requestCardCertificates();
    void tryAgain();
    void checkCertificatesValidity();
    void readDefaultConfiguration();

    // A configuration value as a base-10 integer; a missing key gives `fallback`, a
    // value that is not a number 0.
    int configurationInt(const QString &key, const QString &fallback) const;
    QString configurationValue(const QString &key, const QString &fallback) const;

    // The Tollvane credentials as the engine stores them: ("user","password"), quotes and
    // backslashes escaped; empty without a user name.
    static QString tollvaneCredentials(const QString &username, const QString &password);

    // What the encryption program is started with at teardown.
    static QStringList encryptArguments(const QString &rootDir, const QString &stagingDir,
                                        const QString &outputDir, const QStringList &files);
    // Days from `today` to the same day three months later.
    static int expiryHorizon(const QDate &today);
    // The text that replaces the subject-attribute placeholder of a visible signature.
    static QString buildRdnFormat(const QStringList &keys, bool showKeys);

    // The configuration of the last load_application; the wizard owns it, as it owns every
    // map, certificate and signature record the bridge sends it.
    QHash<QString, QString> *configuration = nullptr;
    QString configurationFilename;
    QSettings *profileSettings = nullptr;
    QDir profilePath = QDir(QString());
    QString pkcs11;
    QString rootVolumePath;
    QString flashMountPoint;
    QStringList inputFiles;
    QStringList outputFiles;
    QString rootDir;
    QString outputDir;
    bool eraseInput = false;
    int signType = -1;
    QList<QCertificate *> certificates;
    QList<QCertificate *> expiringCertificates;
    int certificateIndex = 0;
    int checkCertificateChain = 0;
    int checkCertificateKeyUsages = 0;
    int checkCertificateCrlRevocation = 0;
    int checkCertificateOcspRevocation = 0;
    bool crlCheckPending = false;
    bool ocspCheckPending = false;
    int certificateChecksRunning = 0;
    // Set when the user stopped a run: the file being signed ends, no further one starts.
    bool stopRequested = false;
    QString defaultUri;
    QSignTypes::SignRequest signRequest;
    bool startedInAddMode = false;
    // Set when the output of an add-signature run begun from the result page is written:
    // the kept "~tmp-" copy is then no longer restored at teardown.
    bool addSignatureCompleted = false;
    bool addSignatureAuto = false;
    QString pin;
    // The token asks for a login; until the engine says otherwise it does.
    bool loginRequired = true;
    // The input page only ever clears it.
    bool useTrustedList = true;
    QSignTypes::PdfOption pdfOption;
    QSignTypes::PdfOption defaultPdfOption;
    int pdfPlacementMode = 0;
    QSignTypes::XmlOption xadesOptions;
    int defaultC14n = 0;
    bool padesChoice = false;
    bool rdnShowKeys = false;
    QStringList rdnDisabled;
    bool endReport = false;
    bool xadesOptionsRequested = false;
    QSignTypes::TimestampRequest tsRequest;
    QSignTypes::TimestampMode tsType = QSignTypes::TimestampM7m;
    QSignTypes::HashAlgorithm tsAlgo = QSignTypes::SHA256;
    bool timestampRequested = false;
    bool signaturePolicyRequested = false;
    int p7mAddSignature = -1;
    bool remoteSignatureEnabled = false;
    bool tollvaneEnabled = false;
    int signMode = 1;
    bool remoteSignatureRequested = false;
    QList<QSignTypes::RemoteSignatureConf> remoteAccounts;
    QSignTypes::RemoteSignatureConf remoteSignatureConf;
    QSignTypes::RemoteSignatureTollvaneConf remoteSignatureTollvaneConf;
    bool certificateReloadRequested = false;
    // One record per input file handled so far, in input order.
    QList<FileOutcome> outcomes;
    int lastResult = 0;
    int lastCode = 0;
    QString lastMessage;
    int currentFileIndex = 0;
    bool pdfStampRead = false;
    bool secureSaveEnabled = false;
    bool secureSave = false;
    // The secure-save tool answered with a failure: the outputs stayed where they were written.
    bool secureSaveFailed = false;
    QString historyProcessPath;
    QString contentTempFile;
    bool encryptOnClose = false;
    QStringList encryptFiles;
    QString encryptStagingDir;
    QtInterfaceLink *interfaceLink = nullptr;
    FileOpener fileOpener;
    // Handed to the bridge, which owns it from then on; the wizard deletes it only when
    // no bridge took it.
    QSignTypes::Proxy *proxy = nullptr;
    std::unique_ptr<QSignTypes::SignaturePolicyValues> signaturePolicyValues;
    // Created on first use, with the wizard as parent.
    ConfigureRemoteSignatureDialog *remoteLoginDialog = nullptr;
    // The companion application's PIN endpoint: one client at a time, one PIN a line.
    LocalServer *pinServer = nullptr;
    // The name the companion uses, in a folder of this desktop's alone (desktopSocketPath).
    QString pinServerName = QStringLiteral("c44aeed864b74c688d10344d7df0f824");
    // False when the socket could not be taken: the PIN fields say so.
    bool pinServerListening = false;
    QPointer<LocalConnection> pinSocket;
    std::unique_ptr<QTextStream> pinStream;

    // Output naming and the per-file loop -------------------------------------
    // The absolute output path of `input`, numbered when the name is taken; makes its
    // folder.
    QString buildOutputFilename(const QString &input);
    // The path of `output` in this run's private secure-save folder.
    QString buildSecureFilename(const QString &output);
    // Estimated seconds to sign `path`, and of the whole run (which resets the counter).
    int fileTime(const QString &path) const;
    int totalTime();
    // Opens an input for viewing; the signed content of a single envelope being added to.
    void openContent(QString path);
    void openContent();
    // Called before a file is signed (`newRun` for the first): an error later deletes
    // only what the run wrote.
    void noteOutputBeforeSigning(const QString &output, bool newRun = false);
    bool outputExistedBefore(const QString &output) const;
    // The record of the file at `index` with the engine's answer for it.
    FileOutcome fileOutcome(int index, const SignError &result) const;
    // The loop's next step after a file's end: the next file, or the end of the run.
    void signNextFile();
    // The run's call under way, its hold while the stop question is open, its quit.
    SignRun *signRun = nullptr;
    // The page registered under `id`, or null.
    QWizardPage *wizardPage(int id) const;

    int remainingTime = 0;
    QString secureSaveDir;

Q_SIGNALS:
    void loadApplication(QString configurationFilename, QString resourcesFilename);
    void setProxyConfiguration(QSignTypes::Proxy *proxy);
    void setInputFilename(QString inputFilename);
    void sendPdfSignatures(QList<PdfSignature *>);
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
    void completeChanged();
    void getPdfStampFromSmartcard(QCertificate *certificate);
    void onEncryptRemoteTollvaneConfValue(QString profile, QString key, QString value);
    void setPinLabel(QString pin);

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
    void onSecureFileSaved(int status = 0);
    void onCallbackCalled(long long dim, int opt);
    void onCertificateValidityChecked();
    void onPdfStampRead();
    void showHelp();
    bool configureRemoteSignatureTollvane();
    void onEncryptRemoteTollvaneConfValueEnd();
    void onNewConnection();
    void onReadyRead();
    // During a run, asks whether to stop it instead of closing the window.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startPinServer();
    // A warning box with Retry and Cancel; Cancel quits, any other answer retries.
    void retryOrQuit(const QString &text);
    void readStartupKeys();
    QString languageSetting() const;

    QWizardPage *pages[15] = {};
    // Every certificate the bridge sent; the wizard owns them until it ends.
    QList<QCertificate *> receivedCertificates;
    QPointer<QMessageBox> helpBox;
    bool proxyHandedOver = false;
    QStringList outputsBeforeSigning;
};
