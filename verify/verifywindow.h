#pragma once

// The verification window: it holds the input files, chains the engine calls that
// verify each of them signer by signer, shows the results in a tree with a detail pane
// and offers the file actions in a tool bar. The flow is verifywindow.cpp, the display
// half verifywindowdisplay.cpp.

#include "engineanswers.h"
#include "fileopener.h"
#include "pdfloader.h"
#include "verificationrun.h"
#include "verifythread.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QPixmap>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariant>

#include <memory>

class Certificate;
class DatePicker;
class InputFile;
class LocalConnection;
class MassiveVerificationProgressBar;
class QAbstractButton;
class QAction;
class QBrush;
class QMovie;
class QPrinter;
class QPushButton;
class QTemporaryDir;
class QToolButton;
class QTreeWidgetItem;
class QtInterfaceLink;
class Signature;
class Ui_VerifyWindow;

class VerifyWindow : public QMainWindow {
    Q_OBJECT
    Q_PROPERTY(VerifyThread *workerThread MEMBER workerThread)

public:
    explicit VerifyWindow(QWidget *parent = nullptr);
    ~VerifyWindow() override;

    void setInputFiles(const QStringList &paths);
    void setInputFile(const QString &path, bool temporary);

    // Read by the tests and the window probe.
    const QList<InputFile *> &files() const { return inputFiles; }
    Ui_VerifyWindow *form() const { return ui; }
    QString privateFolder() const;
    int mode() const { return run.mode(); }
    const VerificationRun &verificationRun() const { return run; }
    DatePicker *datePickerDialog() const { return datePicker; }
    MassiveVerificationProgressBar *batchDialog() const { return batchProgress; }

    // Display half.
    void initTree();
    QTreeWidgetItem *findFilenameNode(QTreeWidgetItem *parent, int index) const;
    QDir findParentInputFilePath(InputFile *file) const;
    QString setFirstLevelMessage(Signature *signature, Certificate *certificate, QBrush &brush,
                                 int &level);
    QString setSecondLevelMessage(Signature *signature, Certificate *certificate);
    QString formatDetail(const QString &text, int level, const QString &detail);
    void refreshItemDetails(const QString &key);
    void showItemDetails(const QString &key);
    void refreshTreeItem(const QString &key);
    void refreshTreeItemStatus(QTreeWidgetItem *item);

public Q_SLOTS:
    void showHelp();
    void onHandlesClosed(const QList<QVariant> &result);
    void onInitializeModuleDone(const QList<QVariant> &result);
    void onVerifyDone(const QList<QVariant> &result);
    void onGetSignerDetailsDone(const QList<QVariant> &result);
    void onVerifySignerDone(const QList<QVariant> &result);
    void onVerifyCertificateValidityDone(const QList<QVariant> &result);
    void onVerifyCertificateRevocationDone(const QList<QVariant> &result);
    void onSaveContentDone(const QList<QVariant> &result);
    void onAddCertificateToContactsDone(const QList<QVariant> &result);
    void onSavePdfRevisionDone(const QList<QVariant> &result);
    void onAddLTVInfoDone(const QList<QVariant> &result);
    void onDivideTimestampDone(const QList<QVariant> &result);
    void onGenerateReportDone(const QList<QVariant> &result);
    void onProgressNotified(qint64 step);
    void onTotalProgressNotified(qint64 total);
    void verifyAgain();
    void onVerifyAtDate();
    void onVerifyAtDate(QDateTime *date);

    // Tool bar and context-menu actions.
    void onAddSignature();
    void onAddCounterSignature();
    void onOpenContent();
    void onSaveContent();
    void onDivideTimestamp();
    void onAddCertificateToContacts();
    void onPrintReport();
    void onSaveReport();
    void onViewSignature();
    void onOpenRevision();
    void onAddLTVInfo();
    void viewerMessageReceived();

    // Display half.
    void onItemSelectionChange(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void onItemClick(QTreeWidgetItem *item, Qt::MouseButton button);
    void onItemDoubleClick(QTreeWidgetItem *item, Qt::MouseButton button);
    // The panes show the current row, enabled as its kind wants.
    void showCurrentRow();
    void reportPdfLoaded(bool success);
    void on_showDetails_checkBox_toggled(bool checked);
    void on_signatureDetail_anchorClicked(const QUrl &url);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The tool buttons and menu actions, made once the first frame is out: nothing shows
    // them before the engine has answered.
    void createActions();
    void initToolbar();
    void refreshToolbar();
    void enableButton(QAbstractButton &button, bool enabled);
    void start();
    bool offerTrustListUpdate();
    bool askDetachedContent(InputFile *file, const QString &title);
    void startVerify(InputFile *file, const QString &date, int type, int handle, bool full,
                     int contentIndex);
    void startSteps();
    // A file's bold row: under the row of the file it came from for an extracted one,
    // else at the top level. Null when that parent row is missing.
    QTreeWidgetItem *addFileRow(InputFile *file, const QString &key, const QString &label);
    // The row of a file the engine cannot verify, then the end of its run.
    void showFailureRow(InputFile *file, const EngineAnswers::Verify &answer);
    void verificationDone(bool skipInnerContent);
    void setFileVerificationStatus(InputFile *file);
    void finalize(const QString &message);
    void verifyContent(const QString &path);
    void nextSignerDetail();
    void nextSignerVerify();
    void nextCertValidity();
    void nextCertRevocation();
    // The step for the next signer key, or the next phase from the first key.
    void advanceSigner(void (VerifyWindow::*sameStep)(), void (VerifyWindow::*nextPhase)());
    InputFile *currentFile() const;
    QString currentSignerKey() const;
    QString currentRowKey() const;
    InputFile *fileOfKey(const QString &key) const;
    void removeWorkingFiles();
    void showStatus(const QString &text);
    // Adds a row under `parent` (the top level when null) and to the index of rows.
    void placeRow(QTreeWidgetItem *row, QTreeWidgetItem *parent);
    void placePendingSeparator();
    QTreeWidgetItem *rowOfKey(QTreeWidgetItem *parent, const QString &key) const;
    void openExtractedContent(const QString &path);
    bool innerSignatures() const;
    void beginAction();
    void endAction();
    // Connects the viewer socket to a running viewer of ours under that name.
    bool connectViewer(const QString &name);
    void refuseSigningValue();
    void startViewer(const QString &path, int index, const QString &socketName);
    void generateReport(const QString &output);
    QString configurationValue(const QString &key, const QString &fallback) const;
    bool configurationEquals1(const QString &key, const QString &fallback) const;
    bool configurationTrue(const QString &key, const QString &fallback) const;

    Ui_VerifyWindow *ui;
    MassiveVerificationProgressBar *batchProgress = nullptr;
    DatePicker *datePicker = nullptr;
    LocalConnection *viewerSocket = nullptr;
    QString revisionSocketName;
    QtInterfaceLink *interfaceLink = nullptr;
    // Why the engine's verify runs and what its answer made of the file.
    VerificationRun run;
    VerifyThread *workerThread = nullptr;
    bool runFinished = false;
    bool statusRefreshed = false;
    QVariantMap configuration;
    QList<InputFile *> inputFiles;
    int currentFileIndex = -1;
    int filesDone = 0;
    bool modificationBlocked = false;
    QString detachedContentPath;
    QString extractedContentPath;
    QString printedReportFile;
    QStringList revisionFiles;
    QString pendingRevision; // asked of the engine, not yet written
    bool actionPending = false; // an action's engine request is outstanding
    int revocationState = 0;
    bool contentVerification = false;
    bool massiveVerification = false;
    bool viewerEnabled = false;
    bool hideDetails = false;
    bool xadesAddSignatureDisabled = false;
    bool xadesAddCountersignatureDisabled = false;
    bool savePending = false;
    qint64 totalProgress = 0;
    qint64 progressDone = 0;
    FileOpener fileOpener;
    PdfLoader reportLoader;
    QDir profileDir;
    QString statusText;
    bool openContentInViewer = false;
    std::unique_ptr<QPrinter> printer;
    QToolButton *addSignatureButton = nullptr;
    QToolButton *addCounterSignatureButton = nullptr;
    QToolButton *openContentButton = nullptr;
    QToolButton *saveContentButton = nullptr;
    QToolButton *verifyAtDateButton = nullptr;
    QToolButton *addToRecipientsButton = nullptr;
    QToolButton *printReportButton = nullptr;
    QToolButton *saveReportButton = nullptr;
    QToolButton *divideTimestampButton = nullptr;
    QPushButton *helpButton = nullptr;
    QAction *viewSignatureAction = nullptr;
    QAction *openRevisionAction = nullptr;
    QAction *addLTVInfoAction = nullptr;
    bool pdfInViewer = false;
    bool xmlInViewer = false;
    std::unique_ptr<QMovie> loaderMovie;
    QPixmap background; // the window's tiled background, without a style sheet of the program's
    int currentSignerIndex = 0;
    QTreeWidgetItem *headerItem = nullptr;
    bool atSigningTime = false;
    bool openPdfWithViewer = false;
    bool utcSigningTime = true;
    bool cnBeforeOrganization = false;
    bool cnAfterTitle = false;
    QString programToStart;
    QStringList programArguments;

    // One window a process: these hold what the first show and the first close did.
    bool alreadyStarted = false;
    bool handlesClosed = false;
    int contentLevel = 1;
    // Where the run's working files go (extracted contents, the engine's containers).
    std::unique_ptr<QTemporaryDir> workFolder;
    // Every row of the result tree by its key: a batch holds thousands.
    QHash<QString, QTreeWidgetItem *> rows;
    QTimer detailTimer; // draws the detail pane of `detailKey` during a run
    QString detailKey;
    QTimer paintTimer; // paints the window now and then during a run
    QString pendingStatus;
    QString pendingBatchFile; // the progress dialog's file, shown at the next paint
    // A file's separator waits for the next top-level row: rows added at the top of the
    // tree lay all of it out again, once for both when they come together.
    QTreeWidgetItem *pendingSeparator = nullptr;
};
