/*
 * Drives a verification from the window as a chain of engine requests, where the handler of one
 * answer sends the next request. A file is opened first, then the chain walks its signers four
 * times: details, integrity, certificate validity, revocation. After that verificationDone() goes
 * on to the content inside the file, to the next file or to the end. The current file and signer
 * indexes tell whom an answer belongs to, so they must not move while a request is open. Keys of
 * the form "file|signer" tie the rows of the tree to the records.
 */
#include "verifywindow.h"
#include "enginestatus.h"
#include "enginetime.h"
#include "files.h"
#include "firstframe.h"
#include "folders.h"
#include "localconnection.h"
#include "processes.h"
#include "profile.h"
#include "resourcepixmap.h"
#include "ui_verifywindow.h"

#include "certificate.h"
#include "customfiledialog.h"
#include "datepicker.h"
#include "engineanswers.h"
#include "filecheck.h"
#include "inputfile.h"
#include "massiveverificationprogressbar.h"
#include "parsecertificate.h"
#include "pythoninterfacelink.h"
#include "qtinterfacelink.h"
#include "signature.h"
#include "verifytexts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMovie>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QResource>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>

#include <utility>

namespace {

// Dates go to the engine in this form, and the dates of certificates and revocation lists are read
// back with it: 1 August 2011 at midnight is 20110801000000.
const QString stampFormat = QStringLiteral("yyyyMMddhhmmss");
// Contents inside contents are followed this deep at most: a file that holds itself
// would otherwise be extracted for ever.
const int maximumContentLevel = 8;

bool isTimestampKind(int kind)
{
    return Signature::isTimestampKind(kind);
}

// Goes by the name alone, without opening the file. The caller passes the last suffix, so
// "offer.pdf.p7m" arrives as "p7m". Whatever is not listed, an empty suffix included, becomes
// CAdES: the file still reaches the engine, which then judges it.
FileType typeOfSuffix(const QString &suffix)
{
    const QString s = suffix.toLower();
    if (s == QLatin1String("pdf"))
        return FileTypePades;
    if (s == QLatin1String("xml") || s == QLatin1String("xsig") || s == QLatin1String("esig"))
        return FileTypeXades;
    if (s == QLatin1String("m7m"))
        return FileTypeM7m;
    if (s == QLatin1String("rfc5544") || s == QLatin1String("tsd"))
        return FileTypeTsd;
    if (s == QLatin1String("tsr") || s == QLatin1String("tst"))
        return FileTypeTsr;
    if (s == QLatin1String("asics"))
        return FileTypeAsics;
    return FileTypeCades;
}

bool suffixIn(const QString &suffix, std::initializer_list<const char *> suffixes)
{
    for (const char *candidate : suffixes) {
        if (suffix.compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The "(...)" or "-1" that a copy adds to a name, taken out of a suffix.
QString cleanedSuffix(QString suffix)
{
    // The bracket pattern is greedy and runs from the first opening bracket to the last closing
    // one; the counter is a dash and one digit. Thus "p7m(1)" and "p7m-1" both become "p7m". The
    // expressions are static so that they are compiled once.
    static const QRegularExpression bracketed(QStringLiteral("[(\\[{].*[)\\]}]"));
    static const QRegularExpression counter(QStringLiteral("-\\d"));
    return suffix.remove(bracketed).remove(counter);
}

// Ends the event loop at once. Qt 6's quit() would first ask the window to close, which
// the two-step close refuses.
void endProgram()
{
    QCoreApplication::exit(0);
}

// The first part of a row key is the file's index, the rest names the row within it: "2|1.1"
// splits into "2" here and "1.1" in keyPath(). Signer rows have a number path there, file rows a
// "d", separators a "b".
QString keyFile(const QString &key)
{
    return key.section(QLatin1Char('|'), 0, 0);
}

QString keyPath(const QString &key)
{
    return key.section(QLatin1Char('|'), 1);
}

QIcon toolIcon(const char *path)
{
    return resourceIcon(QString::fromLatin1(path));
}

} // namespace

VerifyWindow::VerifyWindow(QWidget *parent)
    : QMainWindow(parent), ui(new Ui_VerifyWindow), profileDir(QString())
{
    ui->setupUi(this);
    workerThread = VerifyThread::getInstance();
    statusText = tr("Lettura del file...");

    // The run's working files stay in a folder of its own, the owner's alone; the engine
    // unpacks its containers there too.
    workFolder =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/verify-XXXXXX"));
    // When the folder could not be made, TEMP is left alone and privateFolder() gives an empty
    // path, on which removeWorkingFiles() returns without deleting anything.
    if (workFolder->isValid())
        setEnvVariable(QStringLiteral("TEMP"), workFolder->path());

    interfaceLink = new QtInterfaceLink(this);

    statusBar()->insertPermanentWidget(0, ui->movieLabel, 0);
    statusBar()->insertPermanentWidget(1, ui->statusLabel, 1);

    // The banner: a left and a right end around a stretched middle.
    auto *banner = new QWidget(ui->titleBar);
    auto *left = new QLabel(banner);
    left->setPixmap(resourcePixmap(QStringLiteral(":/res/verify_left.png")));
    auto *middle = new QLabel(banner);
    middle->setPixmap(resourcePixmap(QStringLiteral(":/res/verify_center.png")));
    middle->setScaledContents(true);
    auto *right = new QLabel(banner);
    right->setPixmap(resourcePixmap(QStringLiteral(":/res/verify_right.png")));
    auto *bannerLayout = new QHBoxLayout(banner);
    bannerLayout->addWidget(left, 0);
    bannerLayout->addWidget(middle, 3);
    bannerLayout->addWidget(right, 0);
    bannerLayout->setSpacing(0);
    bannerLayout->setContentsMargins(0, 0, 0, 0);
    banner->adjustSize();
    ui->titleBar->addWidget(banner);
    ui->titleBar->setStyleSheet(QStringLiteral("border:0"));
    ui->titleBar->adjustSize();

    // From here on a file: address opened through QDesktopServices, anywhere in the process, goes
    // to the openUrl slot of fileOpener and not to the desktop's own handler.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &fileOpener, "openUrl");

    // The form's separator has no place in the tool bar, which gets its buttons once the
    // engine has answered.
    ui->mainToolBar->actions().value(0)->setVisible(false);
    initTree();

    // The format named: no asking every image plugin whether it reads the file.
    loaderMovie = std::make_unique<QMovie>(QStringLiteral(":/res/loader.gif"), "gif");
    startMovieAfterFirstFrame(*this, *ui->movieLabel, *loaderMovie);

    ui->mainToolBar->setEnabled(false);
    showStatus(statusText);

    if (QFileInfo::exists(resourcesDirPath(false).filePath(QStringLiteral("helpo.bat")))) {
        ui->horizontalLayoutHelp->addStretch();
        helpButton = new QPushButton(QStringLiteral("&Aiuto"), this);
        ui->horizontalLayoutHelp->addWidget(helpButton);
        connect(helpButton, &QPushButton::clicked, this, &VerifyWindow::showHelp);
    }
    ui->showDetails_checkBox->hide();
    setWindowIcon(resourceIcon(QStringLiteral(":/icon.ico")));

    QFile css(QStringLiteral(":/verify.css"));
    if (css.open(QIODevice::ReadOnly)) {
        // A NUL byte ends the sheet: it and what follows are cut off, so that they are not parsed
        // as style rules.
        QByteArray bytes = css.readAll();
        const int nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes.truncate(nul);
        setStyleSheet(QString::fromLocal8Bit(bytes));
    } else {
        // The default look, a tiled background, is painted here: as a style sheet it
        // would put every widget of the window under the style sheet's style, whose
        // polish and painting cost the first frame more than the rest of the window.
        background = resourcePixmap(QStringLiteral(":/res/sfondo.png"));
    }

    paintTimer.setInterval(100);
    connect(&paintTimer, &QTimer::timeout, this, [this]() {
        // Runs ten times a second while the window is disabled. Updates are enabled for the one
        // repaint(), which paints at once, and disabled again right after, so that engine answers
        // arriving between two ticks cost no painting. Taking the pending name out with exchange()
        // lays each new name out once, and not again at every tick.
        ui->statusLabel->setText(pendingStatus);
        // A rich-text label laid out again for each file cost a batch more than its tree.
        if (batchProgress && !batchProgress->interrupted && !pendingBatchFile.isEmpty())
            batchProgress->setCurrentFile(std::exchange(pendingBatchFile, QString()));
        setUpdatesEnabled(true);
        repaint();
        setUpdatesEnabled(false);
    });
    // The key is read when the timer fires, not when it is started: if the row changes within the
    // 250 ms, the pane is built once, for the latest key.
    detailTimer.setSingleShot(true);
    detailTimer.setInterval(250);
    connect(&detailTimer, &QTimer::timeout, this, [this]() { showItemDetails(detailKey); });

    viewerSocket = new LocalConnection(this);
    connect(viewerSocket, &QIODevice::readyRead, this, &VerifyWindow::viewerMessageReceived);
    connect(ui->certificateTree, &QTreeWidget::currentItemChanged, this,
            &VerifyWindow::onItemSelectionChange);
    connect(ui->certificateTree,
            QOverload<QTreeWidgetItem *, Qt::MouseButton>::of(&TreeWidgetEx::itemDoubleClicked),
            this, &VerifyWindow::onItemDoubleClick);
    connect(ui->certificateTree,
            QOverload<QTreeWidgetItem *, Qt::MouseButton>::of(&TreeWidgetEx::itemClicked), this,
            &VerifyWindow::onItemClick);
    // The answers have to be connected before the first request, which the show event sets off.
    // Each handler starts the next step, so an answer nobody listens to would leave the run
    // standing with the window disabled.
    connect(workerThread, &VerifyThread::initializeModuleDone, this,
            &VerifyWindow::onInitializeModuleDone);
    connect(workerThread, &VerifyThread::verifyDone, this, &VerifyWindow::onVerifyDone);
    connect(workerThread, &VerifyThread::getSignerDetailsDone, this,
            &VerifyWindow::onGetSignerDetailsDone);
    connect(workerThread, &VerifyThread::verifySignerDone, this, &VerifyWindow::onVerifySignerDone);
    connect(workerThread, &VerifyThread::verifyCertificateValidityDone, this,
            &VerifyWindow::onVerifyCertificateValidityDone);
    connect(workerThread, &VerifyThread::verifyCertificateRevocationDone, this,
            &VerifyWindow::onVerifyCertificateRevocationDone);
    connect(workerThread, &VerifyThread::saveContentDone, this, &VerifyWindow::onSaveContentDone);
    connect(workerThread, &VerifyThread::addCertificateToContactsDone, this,
            &VerifyWindow::onAddCertificateToContactsDone);
    connect(workerThread, &VerifyThread::savePdfRevisionDone, this,
            &VerifyWindow::onSavePdfRevisionDone);
    connect(workerThread, &VerifyThread::addLTVInfoDone, this, &VerifyWindow::onAddLTVInfoDone);
    connect(workerThread, &VerifyThread::divideTimestampDone, this,
            &VerifyWindow::onDivideTimestampDone);
    connect(workerThread, &VerifyThread::generateReportDone, this,
            &VerifyWindow::onGenerateReportDone);
    connect(workerThread, &VerifyThread::handlesClosed, this, &VerifyWindow::onHandlesClosed);
    connect(workerThread, &VerifyThread::notifyProgress, this, &VerifyWindow::onProgressNotified);
    connect(workerThread, &VerifyThread::notifyTotalProgress, this,
            &VerifyWindow::onTotalProgressNotified);
    connect(&reportLoader, &PdfLoader::fileLoaded, this, &VerifyWindow::reportPdfLoaded);
    connect(ui->showDetails_checkBox, &QCheckBox::toggled, this,
            &VerifyWindow::on_showDetails_checkBox_toggled);
    connect(ui->signatureDetail, &QTextBrowser::anchorClicked, this,
            &VerifyWindow::on_signatureDetail_anchorClicked);
    // Whatever a run showed on its way, its end shows the row that is current.
    connect(&run, &VerificationRun::finished, this, &VerifyWindow::showCurrentRow);
}

VerifyWindow::~VerifyWindow()
{
    if (!extractedContentPath.isEmpty() && QFileInfo::exists(extractedContentPath))
        QFile::remove(extractedContentPath);
    if (!printedReportFile.isEmpty() && QFileInfo::exists(printedReportFile))
        QFile::remove(printedReportFile);
    for (const QString &revision : std::as_const(revisionFiles)) {
        if (!revision.isEmpty() && QFileInfo::exists(revision))
            QFile::remove(revision);
    }
    delete batchProgress;
    delete pendingSeparator;
    delete datePicker;
    // The list holds bare pointers and the window owns the records, those of unpacked files
    // included. Pointers from fileOfKey() or currentFile() must therefore not outlive the window.
    qDeleteAll(inputFiles);
    delete ui;
}

QString VerifyWindow::privateFolder() const
{
    return workFolder ? workFolder->path() : QString();
}

// Tool bar ---------------------------------------------------------------

void VerifyWindow::createActions()
{
    // The buttons are made as children of the tool bar but not yet put in it:
    // onInitializeModuleDone() places or hides them by the configuration. This must therefore have
    // run before the engine's first answer is handled, which holds because both are started from
    // the same callback and the answer comes later.
    const auto button = [this](const char *icon, const QString &tip, void (VerifyWindow::*slot)()) {
        auto *made = new QToolButton(ui->mainToolBar);
        made->setIcon(toolIcon(icon));
        made->setToolTip(tip);
        // Connected to pressed and not to clicked: the action starts as the mouse button goes
        // down, before it is released.
        connect(made, &QToolButton::pressed, this, slot);
        return made;
    };
    addSignatureButton =
        button(":res/addsignature.png", tr("Aggiungi firma"), &VerifyWindow::onAddSignature);
    addCounterSignatureButton = button(":res/addcsignature.png", tr("Aggiungi controfirma"),
                                       &VerifyWindow::onAddCounterSignature);
    openContentButton = button(":res/open.png", tr("Apri contenuto"), &VerifyWindow::onOpenContent);
    saveContentButton =
        button(":res/save.png", tr("Salva contenuto"), &VerifyWindow::onSaveContent);
    verifyAtDateButton = button(":res/verify.png", tr("Verifica alla data"),
                                QOverload<>::of(&VerifyWindow::onVerifyAtDate));
    divideTimestampButton = button(":res/dividets.png", tr("Separa marca temporale..."),
                                   &VerifyWindow::onDivideTimestamp);
    addToRecipientsButton = button(":res/aggcertstore.png", tr("Aggiungi ai destinatari"),
                                   &VerifyWindow::onAddCertificateToContacts);
    printReportButton = button(":res/printreport.png", tr("Stampa report di verifica"),
                               &VerifyWindow::onPrintReport);
    saveReportButton = button(":res/savereport.png", tr("Salva report di verifica..."),
                              &VerifyWindow::onSaveReport);

    const auto action = [this](const char *icon, const QString &text,
                               void (VerifyWindow::*slot)()) {
        auto *made = new QAction(toolIcon(icon), text, this);
        connect(made, &QAction::triggered, this, slot);
        return made;
    };
    viewSignatureAction =
        action(":res/viewsign.png", tr("Visualizza firma..."), &VerifyWindow::onViewSignature);
    openRevisionAction =
        action(":res/viewrevision.png", tr("Versione firmata..."), &VerifyWindow::onOpenRevision);
    addLTVInfoAction = action(":res/addltvinfo.png", tr("Aggiungi informazioni LTV..."),
                              &VerifyWindow::onAddLTVInfo);
}

void VerifyWindow::initToolbar()
{
    ui->mainToolBar->addWidget(openContentButton);
    ui->mainToolBar->addWidget(saveContentButton);
    ui->mainToolBar->addSeparator();
    ui->mainToolBar->addWidget(verifyAtDateButton);
    // Takes the tool bar out of the window's context menu, where the user could otherwise switch
    // it off.
    ui->mainToolBar->toggleViewAction()->setVisible(false);
}

// A disabled button also leaves the tab order, and gets its place back when it is enabled again.
void VerifyWindow::enableButton(QAbstractButton &button, bool enabled)
{
    button.setEnabled(enabled);
    button.setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
}

// Sets the buttons for the current row. While a run or an action is under way the whole bar is
// off, and the same goes for rows without a signature and a certificate on record. Without a
// current row the bar stays as it was.
void VerifyWindow::refreshToolbar()
{
    if (!runFinished || actionPending) {
        ui->mainToolBar->setEnabled(false);
        return;
    }
    QTreeWidgetItem *current = ui->certificateTree->currentItem();
    if (!current)
        return;
    const QString key = current->data(0, Qt::UserRole).toString();
    InputFile *file = fileOfKey(key);
    // File rows have "d" as their second part, as in "3|d", and there is no signature behind them
    // to act on. A key whose file number does not lead to a record is treated alike.
    if (key.section(QLatin1Char('|'), 1, 1) == QLatin1String("d") || !file) {
        ui->mainToolBar->setEnabled(false);
        return;
    }
    const Signature *signature = file->signature(key);
    const Certificate *certificate = file->certificate(key);
    if (!signature || !certificate) {
        ui->mainToolBar->setEnabled(false);
        return;
    }
    const int type = file->type;
    const int kind = signature->kind;
    // Starts from everything enabled, after which the rules below take buttons away. The last rule
    // to touch a button wins, so their order matters: a new restriction on saving, for example,
    // has to stand after the one for temporary files, which gives that button back.
    for (QToolButton *b :
         {saveContentButton, addCounterSignatureButton, addSignatureButton, openContentButton,
          addToRecipientsButton, divideTimestampButton, verifyAtDateButton})
        enableButton(*b, true);
    if (type != FileTypeM7m && type != FileTypeTsr)
        divideTimestampButton->setEnabled(false);
    if (type == FileTypePades && signature->profile == 1) {
        enableButton(*openContentButton, true);
        enableButton(*saveContentButton, false);
        enableButton(*addCounterSignatureButton, false);
        enableButton(*divideTimestampButton, false);
    } else if (type == FileTypeXades && QList<int>{1, 2, 4, 5, 6, 7, 8}.contains(kind)) {
        enableButton(*addSignatureButton, false);
    }
    // The count covers time stamps at the first level of the file, not those nested below a
    // signature; onGetSignerDetailsDone() keeps it. One such stamp is enough to bar further
    // signatures and countersignatures.
    if (file->timestampCount > 0) {
        enableButton(*addSignatureButton, false);
        enableButton(*addCounterSignatureButton, false);
    }
    if (type == FileTypeTsr)
        enableButton(*saveContentButton, false);
    if (isTimestampKind(kind)) {
        enableButton(*addCounterSignatureButton, false);
        enableButton(*addToRecipientsButton, false);
    }
    // Non-repudiation marks a key used for signing, not one to encrypt to, so its certificate is
    // not offered as that of a recipient.
    if (certificate->data.nonRepudiation)
        enableButton(*addToRecipientsButton, false);
    if (kind == 3 || kind == 4 || kind == 5)
        enableButton(*addCounterSignatureButton, false);
    if (certificate->displayName.isEmpty() || signature->integrityStatus == StatusInvalid)
        enableButton(*addCounterSignatureButton, false);
    if (modificationBlocked) {
        enableButton(*saveContentButton, false);
        enableButton(*addCounterSignatureButton, false);
        enableButton(*addSignatureButton, false);
    }
    // A file unpacked from another one is a working copy that is deleted when the program ends, so
    // nothing is added to it or split from it. For profile 1 saving is given back here, overruling
    // both the PDF rule and the blocked modification above.
    if (file->temporary) {
        enableButton(*addSignatureButton, false);
        enableButton(*addCounterSignatureButton, false);
        if (signature->profile == 1)
            enableButton(*saveContentButton, true);
        enableButton(*divideTimestampButton, false);
    }
    if (type == FileTypeXades) {
        if (xadesAddSignatureDisabled)
            enableButton(*addSignatureButton, false);
        if (xadesAddCountersignatureDisabled)
            enableButton(*addCounterSignatureButton, false);
    }
    if (certificate->revocationSkipped)
        enableButton(*verifyAtDateButton, false);
    if (type == FileTypeAsics)
        enableButton(*saveContentButton, false);
    ui->mainToolBar->setEnabled(true);
}

// Frame ------------------------------------------------------------------

void VerifyWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        ui->labelLaw->clear();
    } else if (event->type() == QEvent::EnabledChange) {
        // The window is disabled exactly while a run goes on: it is then painted a few
        // times a second instead of after every engine answer.
        if (isEnabled()) {
            // The timer goes first, as another tick would switch updates off again. The label is
            // set from pendingStatus because showStatus() merely stores its text while the window
            // is disabled: without this the final message of a run would not appear.
            paintTimer.stop();
            setUpdatesEnabled(true);
            ui->statusLabel->setText(pendingStatus);
            // Re-enabling updates does not bring a window painted only by the timer's
            // repaint() back to the screen: the end of a run would stay unseen.
            repaint();
        } else {
            setUpdatesEnabled(false);
            paintTimer.start();
        }
    }
}

void VerifyWindow::showHelp()
{
    startHelp(this, QStringLiteral("verify"));
}

// Closing takes two passes. The first sends the engine the handles of all files and refuses the
// event, so that the event loop keeps running and the answer can arrive; onHandlesClosed() then
// calls close() again, and that pass cleans up and accepts.
void VerifyWindow::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    if (!handlesClosed) {
        QStringList handles;
        for (const InputFile *file : std::as_const(inputFiles))
            handles << QString::number(file->handle);
        // One string with colons between the numbers: the handles 4 and 7 are sent as "4:7". With
        // no files the string is empty, and the answer still brings the second pass.
        workerThread->closeHandles(handles.join(QLatin1Char(':')));
        // Set when the request goes out, not when it is answered: a second close by the user in
        // between is accepted at once.
        handlesClosed = true;
        event->ignore();
        return;
    }
    if (!programToStart.isEmpty()) {
        const QString folder = applicationsWorkingPath().canonicalPath();
        QProcess process;
        process.setProgram(programToStart);
        process.setArguments(programArguments);
        process.setWorkingDirectory(folder);
        // An environment given to a process replaces the inherited one entirely, so the variable
        // is added to a copy of the current environment. The process is started detached, because
        // it has to outlive this program.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PYTHONHOME"), folder);
        process.setProcessEnvironment(environment);
        process.startDetached();
    }
    removeWorkingFiles();
    event->accept();
}

void VerifyWindow::showStatus(const QString &text)
{
    // A new text lays the status bar out again: during a run it waits for the next paint.
    pendingStatus = text;
    if (isEnabled())
        ui->statusLabel->setText(text);
}

void VerifyWindow::removeWorkingFiles()
{
    // Extracted files live in the run's private folder only: nothing else is deleted.
    const QString folder = privateFolder();
    if (folder.isEmpty())
        return;
    for (const InputFile *file : std::as_const(inputFiles)) {
        const QString path = file->fileInfo.absoluteFilePath();
        // verifyContent() points a record at the path the engine answered with, so the folder is
        // tested here once more: a temporary record whose file lies anywhere else, even in a
        // subfolder, keeps its file.
        if (file->temporary && QFileInfo(path).absolutePath() == folder)
            QFile::remove(path);
    }
    // The engine's unpacked containers; a link is removed as a link.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (!entry.fileName().endsWith(QLatin1String("asics")))
            continue;
        if (entry.isDir() && !entry.isSymLink())
            removeDir(entry.absoluteFilePath());
        else
            QFile::remove(entry.absoluteFilePath());
    }
}

void VerifyWindow::onHandlesClosed(const QList<QVariant> &result)
{
    // The status makes no difference: the program closes even when the engine could not release
    // its handles.
    Q_UNUSED(EngineAnswers::status(result));
    close();
}

// Start ------------------------------------------------------------------

QString VerifyWindow::configurationValue(const QString &key, const QString &fallback) const
{
    return configuration.value(key, fallback).toString();
}

// Stricter than configurationTrue(): the value has to read as the number 1. "true" converts to 0
// and "2" stays 2, so both mean no here, while configurationTrue() takes both as yes. The fallback
// stands in when the key is absent, not when its value is empty.
bool VerifyWindow::configurationEquals1(const QString &key, const QString &fallback) const
{
    return configurationValue(key, fallback).toInt() == 1;
}

// Everything but an empty value, "0" and "false" in any case counts as yes. "00" is therefore yes
// here, though it is a zero to configurationEquals1().
bool VerifyWindow::configurationTrue(const QString &key, const QString &fallback) const
{
    const QString value = configurationValue(key, fallback);
    return !(value.isEmpty() || value == QLatin1String("0")
             || value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

void VerifyWindow::paintEvent(QPaintEvent *event)
{
    // Painted before the rest, so that it lies behind it. The pixmap stays null when a style sheet
    // was loaded, and then the sheet alone decides the background.
    if (!background.isNull()) {
        QPainter painter(this);
        painter.drawTiledPixmap(rect(), background);
    }
    QMainWindow::paintEvent(event);
}

void VerifyWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A show event comes again whenever the window returns from being hidden, and a second start()
    // would begin another run over the same records. The index goes back to 0 because
    // setInputFile() leaves it on the file added last.
    if (alreadyStarted)
        return;
    currentFileIndex = 0;
    start();
    alreadyStarted = true;
}

void VerifyWindow::start()
{
    // The end is queued because the show event may come before the event loop runs, and an exit
    // asked for before that has no effect.
    if (inputFiles.isEmpty()) {
        // Nothing to verify: the program ends instead of reading a missing first file.
        QMetaObject::invokeMethod(qApp, &endProgram, Qt::QueuedConnection);
        return;
    }
    if (inputFiles.size() < 2)
        setWindowTitle(QWidget::tr("Verifica")
                       + tr(" - %1").arg(inputFiles.first()->fileInfo.fileName()));
    else
        setWindowTitle(QWidget::tr("Verifica"));
    runFinished = false;
    statusRefreshed = false;
    // The interpreter starts once the first frame is out, not competing with it.
    afterFirstFrame(*this, [this]() {
        workerThread->initializeModule(resourcesDirPath(true).absolutePath());
        // Made while the engine starts: nothing shows them before it has answered.
        createActions();
    });
}

// Returns false when the program is about to end and the caller must stop at once; in the other
// cases the verification goes on, whether an update was made or not. An update is due when the
// stored date is empty, cannot be read or has been reached, and the question is asked only if the
// configuration has the check switched on.
bool VerifyWindow::offerTrustListUpdate()
{
    const QString next = QSettings(profileDir.filePath(QStringLiteral("tslstore/tslupdate.conf")),
                                   QSettings::IniFormat)
                             .value(QStringLiteral("tsl/nextupdate"))
                             .toString();
    const QDateTime nextUpdate = engineTime(next);
    const bool due =
        next.isEmpty() || !nextUpdate.isValid() || QDateTime::currentDateTimeUtc() >= nextUpdate;
    if (!due || !configurationEquals1(QStringLiteral("verify_tsl_check"), QStringLiteral("1")))
        return true;
    QMessageBox box(QMessageBox::Warning, tr("Update trusted roots"),
                    tr("Potrebbe essere stato pubblicato un aggiornamento dell'Elenco Pubblico "
                       "dei Certificatori.\nVuoi controllare?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    if (box.exec() != QMessageBox::Yes)
        return true;
    const QString listkeeper = applicationPath(QStringLiteral("Listkeeper"));
    if (QFileInfo::exists(listkeeper)) {
        QProcess process;
        process.start(listkeeper, {QStringLiteral("--nosilent"), QStringLiteral("--nomessage")});
        if (process.waitForStarted()) {
            // Waits for the updater without freezing the window: each turn handles events for at
            // most 50 ms, then waits up to 50 ms for the process. The verification must not go on
            // earlier, as it would run beside the update.
            while (process.state() != QProcess::NotRunning) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                process.waitForFinished(50);
            }
        }
        return true;
    }
    // The path travels inside an argument that the other program uses for a command line of its
    // own, so its quotes get a backslash: "l'offerta.p7m" becomes "l\'offerta.p7m".
    const auto quoted = [](QString text) {
        return text.replace(QLatin1String("'"), QLatin1String("\\'"))
            .replace(QLatin1String("\""), QLatin1String("\\\""));
    };
    // Without the first updater the other one takes over: it is told to start this program on the
    // current file once it is done, and this process ends to make way for it.
    QProcess::startDetached(applicationPath(QStringLiteral("Brackwen")),
                            {QStringLiteral("--nosilent"), QStringLiteral("--onexitproc"),
                             quoted(applicationPath(QStringLiteral("verify"))),
                             QStringLiteral("--onexitprocargs"),
                             quoted(currentFile()->fileInfo.absoluteFilePath())});
    endProgram();
    return false;
}

// Finds the file that a detached time stamp belongs to. The stamp's name without its last suffix
// is tried first, in the same folder: "offer.pdf.tsr" looks for "offer.pdf" and takes it without
// asking. Otherwise the user may choose one. False means there is none and detachedContentPath was
// left unchanged; the caller then ends the program or passes the file over.
bool VerifyWindow::askDetachedContent(InputFile *file, const QString &title)
{
    const QFileInfo content(file->fileInfo.absolutePath() + QLatin1Char('/')
                            + file->fileInfo.completeBaseName());
    if (content.exists()) {
        detachedContentPath = content.absoluteFilePath();
        return true;
    }
    QMessageBox box(QMessageBox::Warning, title,
                    tr("Il file corrispondente alla marca temporale non è stato trovato.\nSi "
                       "desidera selezionarlo manualmente?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    if (box.exec() != QMessageBox::Yes)
        return false;
    CustomFileDialog dialog(this);
    dialog.setDirectory(content.absolutePath());
    if (!dialog.exec() || dialog.selectedFiles().isEmpty())
        return false;
    detachedContentPath = dialog.selectedFiles().first();
    return true;
}

void VerifyWindow::onInitializeModuleDone(const QList<QVariant> &result)
{
    const int status = EngineAnswers::status(result);
    // Connects the bridge between engine and window in both directions: a call asked for by the
    // engine goes to the window's link, and its result goes back. A unique connection keeps a
    // second answer of this kind from making every call arrive twice.
    if (PythonInterfaceLink *link = workerThread->interfaceLink()) {
        connect(link, &PythonInterfaceLink::callRequested, interfaceLink,
                &QtInterfaceLink::onCallRequested, Qt::UniqueConnection);
        connect(interfaceLink, &QtInterfaceLink::callDone, link, &PythonInterfaceLink::onCallDone,
                Qt::UniqueConnection);
    }
    if (status != EngineStatus::Ok) {
        QString text = tr("Impossibile inizializzare l'applicazione");
        if (status == EngineStatus::CorruptResources)
            text = tr("Le risorse risultano corrotte");
        else if (status == EngineStatus::MissingFunction)
            text = tr("Non è stato possibile caricare il modulo di verifica");
        QMessageBox::critical(this, tr("Errore"), text, QMessageBox::Ok);
        endProgram();
        return;
    }
    // The second element of the answer is the configuration map. Settings read above this line
    // would all give their fallbacks, so whatever depends on one belongs below.
    configuration = result.value(1).toMap();
    viewerEnabled =
        configurationEquals1(QStringLiteral("verify_enable_folioscope"), QStringLiteral("1"));
    profileDir = QDir(strExpandPath(configurationValue(ProfileKey, QString())));
    if (!offerTrustListUpdate())
        return;

    const bool withAddSignature =
        configurationEquals1(QStringLiteral("verify_enable_addsignature"), QStringLiteral("1"));
    const bool withCountersignature = configurationEquals1(
        QStringLiteral("verify_enable_addcountersignature"), QStringLiteral("1"));
    // The tool bar shows its buttons in the order they are added, so the order of the calls below
    // is the order on screen. A button left out has to be hidden, because as a child of the bar it
    // could otherwise show outside its layout.
    const auto place = [this](QToolButton *button, bool shown) {
        if (shown)
            ui->mainToolBar->addWidget(button);
        else
            button->hide();
    };
    place(addSignatureButton, withAddSignature);
    place(addCounterSignatureButton, withCountersignature);
    if (withAddSignature || withCountersignature)
        ui->mainToolBar->addSeparator();
    initToolbar();
    place(divideTimestampButton,
          configurationEquals1(QStringLiteral("verify_enable_dividets"), QStringLiteral("0")));
    if (configurationEquals1(QStringLiteral("verify_enable_cert_exporting"), QStringLiteral("0"))) {
        ui->mainToolBar->addSeparator();
        ui->mainToolBar->addWidget(addToRecipientsButton);
    } else {
        addToRecipientsButton->hide();
    }
    const bool saveReport =
        configurationEquals1(QStringLiteral("verify_save_report"), QStringLiteral("0"));
    const bool printReport =
        configurationEquals1(QStringLiteral("verify_print_report"), QStringLiteral("0"));
    if (saveReport || printReport)
        ui->mainToolBar->addSeparator();
    place(saveReportButton, saveReport);
    place(printReportButton, printReport);

    InputFile *first = currentFile();
    if (first->type == FileTypeTsr && !askDetachedContent(first, tr("Selezione contenuto"))) {
        endProgram();
        return;
    }

    pdfInViewer =
        configurationEquals1(QStringLiteral("verify_enable_folioscopeshow"), QStringLiteral("0"));
    xmlInViewer =
        configurationEquals1(QStringLiteral("verify_enable_xmlviewershow"), QStringLiteral("0"));
    statusText = tr("Verifica del file");
    showStatus(statusText);
    progressDone = 0;

    const bool xml =
        configurationValue(QStringLiteral("verify_enable_xml"), QStringLiteral("1")).toInt() != 0;
    const bool asics =
        configurationValue(QStringLiteral("verify_enable_asics"), QStringLiteral("0")).toInt() != 0;
    // A format that is switched off is not refused but treated as CAdES: with verify_enable_xml at
    // 0 an .xml file goes to the engine as type 0. This is done before the first request because
    // the type also steers the tool bar and what is opened at the end.
    for (InputFile *file : std::as_const(inputFiles)) {
        if ((file->type == FileTypeXades && !xml) || (file->type == FileTypeAsics && !asics))
            file->type = FileTypeCades;
    }
    contentVerification = configurationTrue(QStringLiteral("verify_enable_content_verification"),
                                            QStringLiteral("0"));
    massiveVerification =
        configurationTrue(QStringLiteral("verify_massive_verification"), QStringLiteral("0"));
    xadesAddSignatureDisabled = configurationTrue(
        QStringLiteral("verify_xades_disable_add_signature"), QStringLiteral("0"));
    xadesAddCountersignatureDisabled = configurationTrue(
        QStringLiteral("verify_xades_disable_add_countersignature"), QStringLiteral("0"));
    // File rows with signers below them exist in these two modes only; in the others the signers
    // stand at the top and need no expanders.
    ui->certificateTree->setRootIsDecorated(massiveVerification || contentVerification);
    atSigningTime =
        configurationTrue(QStringLiteral("verify_at_signing_time"), QStringLiteral("0"));
    openPdfWithViewer =
        configurationTrue(QStringLiteral("verify_open_pdf_with_folioscope"), QStringLiteral("0"));
    utcSigningTime =
        configurationEquals1(QStringLiteral("verify_utc_signing_time"), QStringLiteral("1"));
    cnBeforeOrganization =
        configurationEquals1(QStringLiteral("verify_cn_before_organization"), QStringLiteral("0"));
    cnAfterTitle =
        configurationEquals1(QStringLiteral("verify_cn_after_title"), QStringLiteral("0"));

    // Disabling the window also starts the timed painting, through changeEvent(). finalize() is
    // the counterpart that enables it again, so each way out of a run has to lead there or end the
    // program.
    setEnabled(false);
    if (massiveVerification && inputFiles.size() >= 2) {
        batchProgress = new MassiveVerificationProgressBar(this, int(inputFiles.size()));
        batchProgress->setCurrentFile(first->fileInfo.fileName());
        batchProgress->show();
    }
    datePicker = new DatePicker(this);
    if (configurationTrue(QStringLiteral("verify_enable_verify_at_time"), QStringLiteral("0")))
        datePicker->showVerifyAtTime();

    hideDetails = configurationTrue(QStringLiteral("verify_hide_details"), QStringLiteral("0"));
    if (hideDetails) {
        ui->groupBox->hide();
        ui->groupBox_2->hide();
        ui->showDetails_checkBox->show();
        resize(width(), height() / 2);
    }
    if (configurationTrue(QStringLiteral("verify_show_agid_placeholder"), QStringLiteral("0")))
        ui->labelLaw->setText(tr("Processo di verifica aderente alla determinazione emanata da "
                                 "AgID (determinazione 147/2019)"));

    // The run has to know its mode before the first answer comes, as takeAnswer() and fileDone()
    // decide by it. The handle sent is 0 because the engine has not assigned one yet: its answer
    // brings the real one.
    run.begin(VerificationRun::NormalRun);
    startVerify(first, first->verificationTime.toString(stampFormat), first->type, 0, false, 0);
}

// Files ------------------------------------------------------------------

InputFile *VerifyWindow::currentFile() const
{
    // An index outside the list gives a null pointer, not an error.
    return inputFiles.value(currentFileIndex);
}

// The conversion is checked because a failed one yields 0: without the check an empty key, as
// there is without a current row, would silently mean the first file.
InputFile *VerifyWindow::fileOfKey(const QString &key) const
{
    bool ok = false;
    const int index = keyFile(key).toInt(&ok);
    return ok ? inputFiles.value(index) : nullptr;
}

QString VerifyWindow::currentSignerKey() const
{
    // The index counts along the order of the record's keys, so the order of signers is that of
    // the map. A position past the end, as in a file without signers, gives an empty key.
    const InputFile *file = currentFile();
    return file ? file->items.keys().value(currentSignerIndex) : QString();
}

QString VerifyWindow::currentRowKey() const
{
    const QTreeWidgetItem *item = ui->certificateTree->currentItem();
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

void VerifyWindow::setInputFiles(const QStringList &paths)
{
    for (const QString &path : paths)
        setInputFile(path, false);
}

// Adds a record right after the current one and makes it current. A file's index has to equal its
// place in the list, since row keys are looked up by it, so an unpacked file moves the later ones
// up: with files 0, 1 and 2 and the first one current, the new file becomes 1 and the others 2 and
// 3. This is possible because files are verified in order and the later ones have no rows yet.
void VerifyWindow::setInputFile(const QString &path, bool temporary)
{
    auto *file = new InputFile();
    file->fileInfo.setFile(path);
    file->type = typeOfSuffix(file->fileInfo.suffix());
    file->temporary = temporary;
    file->index = currentFileIndex + 1;
    if (temporary) {
        for (int i = currentFileIndex + 1; i < inputFiles.size(); ++i)
            inputFiles[i]->index += 1;
    }
    inputFiles.insert(currentFileIndex + 1, file);
    currentFileIndex += 1;
}

void VerifyWindow::startVerify(InputFile *file, const QString &date, int type, int handle,
                               bool full, int contentIndex)
{
    // A device, a pipe or a folder in a batch is never handed to the engine, which would
    // read it for ever or block: the file fails as the engine fails a file it cannot read,
    // and its row says so without stopping the batch.
    const QString path = file->fileInfo.absoluteFilePath();
    if (FileCheck::isNonFile(FileCheck::inspect(path))) {
        // Answers in the engine's place with the same layout: status, codes, handle and signer
        // keys. It is queued so that it arrives after the caller has returned, as a real answer
        // does. Called directly, a batch with many such files would nest one verificationDone()
        // inside another.
        QMetaObject::invokeMethod(
            this,
            [this] {
                onVerifyDone({0, QVariantList{int(FileCodeUnreadable)}, -1, QStringList()});
            },
            Qt::QueuedConnection);
        return;
    }
    workerThread->verify(path, detachedContentPath, date, type, file->index, handle, full,
                         contentIndex);
}

void VerifyWindow::startSteps()
{
    statusText = tr("Verifica del file");
    showStatus(statusText);
    // Steps are added up per file, so the sum starts again before each one; otherwise the
    // percentage would carry on from the file before.
    progressDone = 0;
}

// First handler of the chain. The run judges the answer, and the outcomes that end the program or
// the file are dealt with one by one; what is left is a file with signers, whose records and row
// are made here before their details are asked for.
void VerifyWindow::onVerifyDone(const QList<QVariant> &result)
{
    EngineAnswers::Verify answer = EngineAnswers::verify(result);
    const VerificationRun::AnswerStep step = run.takeAnswer(answer);
    if (step == VerificationRun::EngineFailed) {
        QMessageBox::critical(this, tr("Errore"),
                              tr("Si è verificato un errore in fase di verifica"), QMessageBox::Ok);
        endProgram();
        return;
    }
    InputFile *file = currentFile();
    // Stored before the remaining outcomes are looked at, so that closeEvent() can give the handle
    // back for a file that gets no further, too.
    file->handle = answer.handle;
    if (step == VerificationRun::ContentVanishes) {
        verificationDone(true);
        return;
    }
    if (step == VerificationRun::ModuleMissing) {
        QMessageBox::critical(this, tr("Errore"),
                              tr("Non è stato possibile caricare il modulo di verifica"),
                              QMessageBox::Ok);
        endProgram();
        return;
    }
    if (step == VerificationRun::FailureRow) {
        showFailureRow(file, answer);
        return;
    }
    file->makeItems(answer.keys, answer.codes, answer.verificationTime);
    modificationBlocked = answer.modificationBlocked;
    // The walk over the signers begins at the first one; the index may still stand where the
    // previous file left it.
    currentSignerIndex = 0;

    if (massiveVerification || contentVerification) {
        QString label;
        if (file->temporary) {
            // The first content found inside a file makes levels worth naming, so the outer row is
            // labelled afterwards. The search runs backwards to hit the newest file row at the
            // top: "offer.pdf.p7m" becomes "Livello 1 - offer.pdf.p7m", and the inner row made
            // below reads "Livello 2 - offer.pdf".
            if (contentLevel == 1) {
                for (int i = ui->certificateTree->topLevelItemCount() - 1; i >= 0; --i) {
                    QTreeWidgetItem *top = ui->certificateTree->topLevelItem(i);
                    const QStringList parts = top->data(0, Qt::UserRole)
                                                  .toString()
                                                  .split(QLatin1Char('|'), Qt::SkipEmptyParts);
                    if (parts.value(1) == QLatin1String("d")) {
                        top->setText(0, tr("Livello 1") + QStringLiteral(" - ") + top->text(0));
                        break;
                    }
                }
            }
            contentLevel += 1;
            label = tr("Livello %1 - ").arg(contentLevel);
        } else {
            contentLevel = 1;
        }
        if (!run.reusesFileRow()) {
            addFileRow(file, QString::number(file->index) + QStringLiteral("|d"),
                       label + file->fileInfo.fileName());
            // Rows of unpacked files hang below the file they came from, so they do not count
            // among those at the top.
            if (!file->temporary)
                file->topLevelRows = 1;
        }
    }
    nextSignerDetail();
}

QTreeWidgetItem *VerifyWindow::addFileRow(InputFile *file, const QString &key, const QString &label)
{
    QTreeWidgetItem *parent = nullptr;
    if (file->temporary) {
        // An unpacked file sits in the list directly after the one that held it, so the parent is
        // the row of the index before. If that has no row, none is made here, and the caller gets
        // null.
        parent = findFilenameNode(nullptr, file->index - 1);
        if (!parent)
            return nullptr;
    }
    QFont bold;
    bold.setWeight(QFont::Bold);
    auto *row = new QTreeWidgetItem();
    row->setFont(0, bold);
    row->setText(0, label);
    row->setData(0, Qt::UserRole, key);
    placeRow(row, parent);
    return row;
}

// Shows a file that ended without signers. A passing signature and an empty certificate carry the
// failure codes through the usual message methods, so verdict and colour come out as for a real
// signature; both are gone when the method returns.
void VerifyWindow::showFailureRow(InputFile *file, const EngineAnswers::Verify &answer)
{
    const QList<int> codes = answer.failureCodes();
    Signature signature;
    signature.setIntegrityErrors(codes);
    signature.setProfile(file->type);
    Certificate certificate;
    QBrush brush;
    int level = 0;
    QString verdict = setFirstLevelMessage(&signature, &certificate, brush, level);
    QString title = setSecondLevelMessage(&signature, nullptr);
    QString details = signature.integrityErrorDetails().join(QStringLiteral("<br>"));
    // A file with no signature in it is said to be just that, not a broken signature.
    if (VerifyTexts::notSignedFile(codes, file->fileInfo.absoluteFilePath(), verdict, title)) {
        brush = QBrush(VerifyTexts::levelColour(2));
        details = tr("File: %1").arg(file->fileInfo.absoluteFilePath().toHtmlEscaped());
    }
    const QString html = formatDetail(title, 2, details);
    // The text for the pane is kept in the key itself, as the third part: "3|d|" followed by the
    // HTML. The row has no record that could supply it later, and the first two parts still read
    // like those of any file row.
    if (QTreeWidgetItem *row =
            addFileRow(file, QString::number(file->index) + QStringLiteral("|d|") + html,
                       file->fileInfo.fileName())) {
        QFont bold;
        bold.setWeight(QFont::Bold);
        row->setText(1, verdict);
        row->setForeground(1, brush);
        row->setFont(1, bold);
        // The newest row is the current one, as a signer's row is: the panes show it.
        ui->certificateTree->setCurrentItem(row);
    }
    file->topLevelRows = 1;
    verificationDone(true);
}

// Ends the current file and picks what comes next. The step handlers end here when their last
// signer is done, and also when a record is not found. Passing true means that the file's content
// must not be looked into, as after a failure. The choice between inner content, next file and end
// is made by the run; this method gathers the facts for it and carries the choice out.
void VerifyWindow::verificationDone(bool skipInnerContent)
{
    runFinished = true;
    InputFile *file = currentFile();
    if (statusRefreshed) {
        file->status = StatusInvalid;
        statusRefreshed = false;
    } else {
        file->setVerificationStatus();
    }
    // Counts the files the user gave; those unpacked on the way are left out.
    if (!file->temporary)
        filesDone += 1;

    // The name the content would have: the file's own without its last suffix, so "offer.pdf.p7m"
    // leads to "offer.pdf" with the suffix "pdf". Nothing is read from that path here.
    const QFileInfo innerInfo(file->fileInfo.absolutePath() + QLatin1Char('/')
                              + file->fileInfo.completeBaseName());
    const QString rawSuffix = innerInfo.suffix();
    const QString cleanSuffix = cleanedSuffix(rawSuffix);
    VerificationRun::FileEnd end;
    // Content is followed when there is a current row to take it from, the setting is on, the
    // depth limit is not reached and the suffix is one of a format that can hold content.
    // contentLevel is 1 for a file from the user and grows by one with each inner file that has
    // signers.
    end.contentWanted = ui->certificateTree->currentItem() && contentVerification
                        && !skipInnerContent && contentLevel < maximumContentLevel
                        && suffixIn(file->fileInfo.suffix(), {"p7m", "xml", "pdf", "m7m", "tsd"});
    end.moreFiles = massiveVerification && currentFileIndex < inputFiles.size() - 1;
    const VerificationRun::NextStep next = run.fileDone(end);
    if (next == VerificationRun::EndAtDate) {
        finalize(tr("Operazione completata"));
        return;
    }
    if (next == VerificationRun::ExtractContent) {
        QString name;
        // Three cases, shown for a file with handle 5. If the inner name ends in a known suffix it
        // is taken: "offer.pdf.p7m" gives "offer.pdf". Otherwise a p7m or pdf keeps all its
        // suffixes: "offer.p7m" gives "offer-5.p7m". Anything else gets p7m: "offer.xml" gives
        // "offer-5.p7m". The handle keeps the new name apart from the outer one, which may lie in
        // the same folder.
        if (suffixIn(cleanSuffix, {"p7m", "pdf", "xml", "tsd", "m7m"})) {
            name = innerInfo.fileName();
        } else if (suffixIn(file->fileInfo.suffix(), {"p7m", "pdf"})) {
            name = file->fileInfo.baseName() + QLatin1Char('-') + QString::number(file->handle)
                   + QLatin1Char('.') + file->fileInfo.completeSuffix();
        } else {
            name = file->fileInfo.baseName() + QLatin1Char('-') + QString::number(file->handle)
                   + QStringLiteral(".p7m");
        }
        // The inner file goes to the run's private folder; only its name is adjusted.
        if (!rawSuffix.isEmpty()) {
            // Takes the mark of a copy out of the suffix: from "offer.pdf(1).p7m" the inner name
            // is "offer.pdf(1)", and its "pdf(1)" is replaced by "pdf". The last occurrence is
            // meant, because the same letters may also stand earlier in the name.
            const int at = name.lastIndexOf(rawSuffix);
            if (at >= 0)
                name.replace(at, rawSuffix.size(), cleanSuffix);
        }
        const QString path = QDir(privateFolder()).filePath(name);
        // Read before setInputFile(), which makes the inner file current while the engine has yet
        // to give it a handle. The key is cut at its first dot, so a nested signer such as "2|1.1"
        // leads to "2|1", the one at the first level.
        const int outerHandle = file->handle;
        const QString key = currentRowKey().section(QLatin1Char('.'), 0, 0);
        setInputFile(path, true);
        // The chain goes on in onSaveContentDone(), which passes the written file to
        // verifyContent().
        workerThread->saveContent(outerHandle, key, path, 0);
        return;
    }

    if (next == VerificationRun::NextFile) {
        auto *separator = new QTreeWidgetItem();
        separator->setData(0, Qt::UserRole, QString::number(file->index) + QStringLiteral("|b"));
        separator->setFlags(Qt::NoItemFlags);
        // The separator from the file before is put in first, and the new one is then held back;
        // finalize() places the last.
        placePendingSeparator();
        pendingSeparator = separator;
        // Has to come before the index moves on: the separator counts for the file just ended, and
        // from the lines below "file" means the next one.
        file->topLevelRows += 1;
        currentFileIndex += 1;
        file = currentFile();
        if (file->type == FileTypeTsr
            && !askDetachedContent(file,
                                   tr("Selezione contenuto - %1").arg(file->fileInfo.fileName()))) {
            // Without its content a time stamp cannot be verified. The file is passed over by
            // ending it at once, and the batch goes on with the one after it.
            verificationDone(true);
            return;
        }
        startSteps();
        int type = file->type;
        if (type == FileTypeXades
            && configurationValue(QStringLiteral("verify_enable_xml"), QStringLiteral("1")).toInt()
                   == 0)
            type = FileTypeCades;
        // An interruption takes effect between two files: the one in work is completed, and the
        // rows made so far stay and get their verdicts.
        if (batchProgress && batchProgress->interrupted) {
            batchProgress->close();
            finalize(tr("Operazione interrotta"));
        } else {
            if (batchProgress) {
                batchProgress->incrementProgressValue();
                // Left for the paint timer to show, so that files which go by between two ticks
                // cost no layout.
                pendingBatchFile = file->fileInfo.fileName();
            }
            startVerify(file, file->verificationTime.toString(stampFormat), type, 0, false, 0);
        }
        refreshItemDetails(currentSignerKey());
        return;
    }

    if (batchProgress) {
        batchProgress->setProgressValue(100);
        batchProgress->close();
    }
    if (pdfInViewer && file->type == FileTypePades) {
        startViewer(file->fileInfo.absoluteFilePath(), -1, QString());
    } else if (pdfInViewer
               && (file->fileInfo.fileName().endsWith(QLatin1String(".pdf.p7m"),
                                                      Qt::CaseInsensitive)
                   || file->fileInfo.fileName().endsWith(QLatin1String(".pdf.xml"),
                                                         Qt::CaseInsensitive))) {
        // The document is still inside its signature and has to be extracted first. The flag is
        // set before the request, since the answer comes later and has to find it.
        openContentInViewer = true;
        onOpenContent();
    }
    if (xmlInViewer && file->type == FileTypeXades)
        QDesktopServices::openUrl(QUrl::fromLocalFile(file->fileInfo.absoluteFilePath()));
    finalize(tr("Operazione completata"));
    refreshItemDetails(currentSignerKey());
}

void VerifyWindow::setFileVerificationStatus(InputFile *file)
{
    QTreeWidgetItem *row = findFilenameNode(nullptr, file->index);
    // A row without signers below it keeps what it has: showFailureRow() has already written a
    // verdict there, which this one would replace.
    if (!row || row->childCount() == 0)
        return;
    QColor colour;
    const QString text = VerifyTexts::fileVerdict(*file, colour);
    const QBrush brush = colour.isValid() ? QBrush(colour) : QBrush();
    QFont bold;
    bold.setWeight(QFont::Bold);
    row->setText(1, text);
    row->setForeground(1, brush);
    row->setFont(1, bold);
}

// Common end of a run, complete or interrupted. The verdicts are written when all rows are in
// place, the tool bar is set while the window is still disabled, and enabling the window then
// brings the screen up to date in one go. The run is finished last, so that its signal finds the
// window usable.
void VerifyWindow::finalize(const QString &message)
{
    placePendingSeparator();
    // A tree without rows means there is nothing to show, so the program ends and does not leave
    // an empty window.
    if (ui->certificateTree->topLevelItemCount() == 0) {
        endProgram();
        return;
    }
    for (InputFile *file : std::as_const(inputFiles))
        setFileVerificationStatus(file);
    ui->movieLabel->setPixmap(resourcePixmap(QStringLiteral(":/res/end_op.png")));
    loaderMovie->stop();
    showStatus(message);
    refreshToolbar();
    setEnabled(true);
    ui->certificateTree->setEnabled(true);
    ui->certificateTree->resizeColumnToContents(0);
    run.finish();
}

// Verifies what was just unpacked. The record made for it is pointed at the path the engine wrote,
// and the type is chosen anew: pdf and xml names have to pass a check of their own, and a PDF is
// also recognised under another name. An .xml that fails both checks is treated as CAdES. The
// file's index goes along as the content index, where files from the user send 0.
void VerifyWindow::verifyContent(const QString &path)
{
    InputFile *file = currentFile();
    file->fileInfo.setFile(path);
    const QString suffix = file->fileInfo.suffix().toLower();
    int type = FileTypeCades;
    if (suffix == QLatin1String("pdf") && isPadesType(path))
        type = FileTypePades;
    else if (suffixIn(suffix, {"xml", "xsig", "esig"}) && isXadesType(path))
        type = FileTypeXades;
    else if (suffixIn(suffix, {"rfc5544", "tsd"}))
        type = FileTypeTsd;
    else if (suffix == QLatin1String("m7m"))
        type = FileTypeM7m;
    else if (suffixIn(suffix, {"tsr", "tst"}))
        type = FileTypeTsr;
    else if (isPadesType(path))
        type = FileTypePades;
    startVerify(file, file->verificationTime.toString(stampFormat), type, 0, false, file->index);
}

// Repeats the file of the current row with the handle it already has, this time as a full
// verification. The mode and the disabled window are set before the request, as at the start; the
// loader animation has to be put back because finalize() replaced it with a picture.
void VerifyWindow::verifyAgain()
{
    currentFileIndex = keyFile(currentRowKey()).toInt();
    InputFile *file = currentFile();
    if (!file)
        return;
    run.begin(VerificationRun::AgainRun);
    startSteps();
    ui->movieLabel->setMovie(loaderMovie.get());
    loaderMovie->start();
    setEnabled(false);
    ui->mainToolBar->setEnabled(false);
    enableButton(*verifyAtDateButton, true);
    runFinished = false;
    startVerify(file, file->verificationTime.toString(stampFormat), file->type, file->handle, true,
                0);
}

void VerifyWindow::onVerifyAtDate()
{
    onVerifyAtDate(nullptr);
}

// A null date asks the user, as the button does; cancelling leaves everything unchanged. The
// checks come first because the window may have no row, or a file row, as its current one.
void VerifyWindow::onVerifyAtDate(QDateTime *date)
{
    const QString key = currentRowKey();
    InputFile *file = fileOfKey(key);
    Signature *signature = file ? file->signature(key) : nullptr;
    // Only a signature row carries a moment to verify at.
    if (!signature || !datePicker)
        return;
    if (date) {
        signature->verificationTime = *date;
    } else {
        if (datePicker->exec() != QDialog::Accepted)
            return;
        signature->verificationTime = datePicker->selectedDateTime;
    }
    run.begin(VerificationRun::AtDateRun);
    // Works because a file's index is its place in the list. The status goes back to valid so that
    // the result of the earlier run does not weigh on this one.
    currentFileIndex = file->index;
    atSigningTime = false;
    file->status = StatusValid;
    signature->verificationTimeSet = false;
    startSteps();
    ui->movieLabel->setMovie(loaderMovie.get());
    loaderMovie->start();
    setEnabled(false);
    runFinished = false;
    // The prefix tells a chosen moment from the default one: "EXPLICIT:20240131120000" here, the
    // bare fourteen digits in the other runs.
    startVerify(file,
                QStringLiteral("EXPLICIT:") + signature->verificationTime.toString(stampFormat),
                file->type, file->handle, false, 0);
}

void VerifyWindow::onTotalProgressNotified(qint64 total)
{
    totalProgress = total;
}

void VerifyWindow::onProgressNotified(qint64 step)
{
    // Until the engine has announced a total there is nothing to divide by. Steps are increments:
    // with a total of 200, steps of 50 and 30 show 40%. The division is done in floating point, as
    // whole numbers would give 0 until the end.
    if (totalProgress == 0)
        return;
    progressDone += step;
    const int percent = int(double(progressDone) / double(totalProgress) * 100.0);
    showStatus(QStringLiteral("%1 (%2%)").arg(statusText).arg(percent));
}

// Signers ----------------------------------------------------------------

void VerifyWindow::nextSignerDetail()
{
    // First of the four walks over the signers. The handler works out the signer from
    // currentSignerIndex, so the index must not change before the answer is in.
    workerThread->getSignerDetails(currentFile()->handle, currentSignerKey());
}

void VerifyWindow::onGetSignerDetailsDone(const QList<QVariant> &result)
{
    InputFile *file = currentFile();
    const QString key = currentSignerKey();
    Signature *signature = file->signature(key);
    Certificate *certificate = file->certificate(key);
    // Also the way out for a file that has no signers at all: the key is then empty and there is
    // no record to fill.
    if (!signature || !certificate) {
        verificationDone(true);
        return;
    }
    EngineAnswers::signerDetails(result).apply(*signature, *certificate, file->type,
                                               cnBeforeOrganization, cnAfterTitle);
    // A dot in the key marks an entry nested in another: "1|2" is counted, "1|2.1" is not.
    // refreshToolbar() uses the count to bar further signatures.
    if (isTimestampKind(signature->kind) && !key.contains(QLatin1Char('.')))
        file->timestampCount += 1;
    refreshTreeItem(key);
    advanceSigner(&VerifyWindow::nextSignerDetail, &VerifyWindow::nextSignerVerify);
}

void VerifyWindow::nextSignerVerify()
{
    const QString key = currentSignerKey();
    statusText =
        tr("Firma %1 file %2: verifica integrità").arg(keyPath(key)).arg(keyFile(key).toInt());
    showStatus(statusText);
    workerThread->verifySigner(currentFile()->handle, key);
}

void VerifyWindow::onVerifySignerDone(const QList<QVariant> &result)
{
    InputFile *file = currentFile();
    const QString key = currentSignerKey();
    Signature *signature = file->signature(key);
    if (!signature) {
        verificationDone(true);
        return;
    }
    const EngineAnswers::SignerCheck answer = EngineAnswers::signerCheck(result);
    signature->level = answer.level;
    signature->algorithm = answer.algorithm;
    signature->setIntegrityErrors(answer.codes);
    // Either setting is enough to apply the national rules, and the engine's answer says which
    // set. The type of the signature plays no part in this test.
    if (configurationEquals1(QStringLiteral("verify_check_deliberazione_cnipa_45_2009"),
                             QStringLiteral("0"))
        || configurationEquals1(
            QStringLiteral("verify_check_deliberazione_cnipa_45_2009_timestamp"),
            QStringLiteral("0")))
        signature->enableLegalVerification(LegalLaw(answer.law));
    // The European rules apply to signatures verified as of 1 August 2011, local time, or later:
    // 31 July 2011 at 23:59 stays outside. Their setting has to be on as well.
    const QDateTime european(QDate(2011, 8, 1), QTime(0, 0), Qt::LocalTime);
    signature->enableEuropeanLegalVerification(
        signature->verificationTime >= european
        && configurationEquals1(QStringLiteral("verify_check_decision_ce_2011_130_eu"),
                                QStringLiteral("0")));
    // Must follow the two enable calls, whose result is read here. The engine sends one list of
    // codes, which goes to each rule set in force.
    if (signature->legalLaw != LegalLawNone)
        signature->setLegalVerificationErrors(answer.legalCodes);
    if (signature->europeanLegalVerification)
        signature->setEuropeanLegalVerificationErrors(answer.legalCodes);
    refreshTreeItem(key);
    refreshItemDetails(key);
    advanceSigner(&VerifyWindow::nextSignerVerify, &VerifyWindow::nextCertValidity);
}

// Moves to the next signer, or from the last one to the next phase with the index back at 0. With
// three signers a step runs for 0, 1 and 2 before the next phase starts at 0, so a phase can rely
// on the results of the earlier ones for every signer. Callers have to return right after it, as
// it may already have sent a request.
void VerifyWindow::advanceSigner(void (VerifyWindow::*sameStep)(),
                                 void (VerifyWindow::*nextPhase)())
{
    if (currentSignerIndex < currentFile()->items.size() - 1) {
        currentSignerIndex += 1;
        (this->*sameStep)();
    } else {
        currentSignerIndex = 0;
        (this->*nextPhase)();
    }
}

// Certificates -----------------------------------------------------------

void VerifyWindow::nextCertValidity()
{
    InputFile *file = currentFile();
    const QString key = currentSignerKey();
    const Signature *signature = file->signature(key);
    if (!signature) {
        verificationDone(false);
        return;
    }
    // With a broken signature the certificate proves nothing more, so the engine is not asked; the
    // walk goes on with the signer after it.
    if (signature->integrityStatus == StatusInvalid) {
        advanceSigner(&VerifyWindow::nextCertValidity, &VerifyWindow::nextCertRevocation);
        return;
    }
    statusText =
        tr("Firma %1 file %2: verifica certificato").arg(keyPath(key)).arg(keyFile(key).toInt());
    showStatus(statusText);
    workerThread->verifyCertificateValidity(file->handle, key);
}

void VerifyWindow::onVerifyCertificateValidityDone(const QList<QVariant> &result)
{
    InputFile *file = currentFile();
    const QString key = currentSignerKey();
    Certificate *certificate = file->certificate(key);
    if (!certificate) {
        verificationDone(false);
        return;
    }
    // Has to be on record before the last phase, where nextCertRevocation() passes over a
    // certificate found invalid.
    EngineAnswers::validity(result).apply(*certificate);
    refreshTreeItem(key);
    refreshItemDetails(key);
    advanceSigner(&VerifyWindow::nextCertValidity, &VerifyWindow::nextCertRevocation);
}

void VerifyWindow::nextCertRevocation()
{
    InputFile *file = currentFile();
    const QString key = currentSignerKey();
    const Signature *signature = file->signature(key);
    const Certificate *certificate = file->certificate(key);
    if (!signature || !certificate) {
        verificationDone(false);
        return;
    }
    // A signer whose check is skipped is passed over alone: the signers after it are
    // still checked.
    const bool passOver = signature->integrityStatus == StatusInvalid
                          || certificate->validityStatus == StatusInvalid
                          || certificate->revocationSkipped;
    // Each nested call has moved the index on by one, so the recursion ends at the last signer at
    // the latest. With three signers and the second one skipped, requests go out for 0 and 2. This
    // phase ends the file, which is why it does not use advanceSigner().
    if (passOver) {
        if (currentSignerIndex < file->items.size() - 1) {
            currentSignerIndex += 1;
            nextCertRevocation();
        } else {
            verificationDone(false);
        }
        return;
    }
    statusText = tr("Firma %1 file %2: verifica stato di revoca")
                     .arg(keyPath(key))
                     .arg(keyFile(key).toInt());
    showStatus(statusText);
    workerThread->verifyCertificateRevocation(file->handle, key);
}

void VerifyWindow::onVerifyCertificateRevocationDone(const QList<QVariant> &result)
{
    InputFile *file = currentFile();
    const QString key = currentSignerKey();
    Signature *signature = file->signature(key);
    Certificate *certificate = file->certificate(key);
    if (!signature || !certificate) {
        verificationDone(false);
        return;
    }
    const EngineAnswers::Revocation answer = EngineAnswers::revocation(result);
    revocationState = answer.firstIsCrl ? 1 : 0;
    if (signature->isTimestamp()
        && configurationValue(QStringLiteral("verify_nocdp_error"), QStringLiteral("1")).toInt()
               == 0)
        certificate->noCdpIsWarning = false;
    answer.apply(*certificate);

    const int law = signature->legalLaw;
    // The extra rule concerns revocation lists, and not every law: the first two apply it to
    // signatures and time stamps alike, the third to signatures only.
    if (certificate->crlEnabled
        && (law == 1 || law == 2 || (law == 3 && !signature->isTimestamp()))) {
        // An authority may drop expired certificates from its list, so absence from it proves
        // little unless the list says since when it keeps them. No such date is recorded as an
        // error in itself.
        if (certificate->expiredCertsOnCrl.isEmpty()) {
            signature->setLegalVerificationErrors(law == 1 ? 3873 : law == 2 ? 3874 : 3875);
        } else {
            const QDateTime expiry = QDateTime::fromString(certificate->data.notAfter, stampFormat);
            const QDateTime keptFrom =
                QDateTime::fromString(certificate->expiredCertsOnCrl, stampFormat);
            // A certificate that expired on 20190630000000 is not covered by a list that keeps
            // expired ones from 20200101000000, and an error is recorded. If both dates are equal
            // the certificate is covered.
            if (expiry < keptFrom)
                signature->setLegalVerificationErrors(law == 1 ? 3878 : law == 2 ? 247 : 3880);
        }
    }
    refreshTreeItem(key);
    refreshItemDetails(key);
    if (currentSignerIndex < file->items.size() - 1) {
        currentSignerIndex += 1;
        nextCertRevocation();
    } else {
        // False leaves the way open to the content inside the file, which is looked into after the
        // last signer.
        verificationDone(false);
    }
}

// Content extraction -----------------------------------------------------

void VerifyWindow::onSaveContentDone(const QList<QVariant> &result)
{
    // Serves three requests with one answer: content wanted by a run, by the save button, or to be
    // opened. The flags and the mode of the run tell them apart, so the order of the tests below
    // matters.
    endAction();
    const EngineAnswers::Content answer = EngineAnswers::content(result);
    const QString path = answer.path;
    if (!answer.written()) {
        // No message here: a box would hold up a batch until someone answers it. The inner file,
        // already the current one, is ended and the run goes on.
        if (run.mode() == VerificationRun::InnerContentRun) {
            verificationDone(true);
            return;
        }
        QMessageBox::critical(this, tr("Errore"), tr("Errore nella lettura del contenuto"),
                              QMessageBox::Ok);
        return;
    }
    if (savePending) {
        QMessageBox::information(this, tr("Salvataggio contenuto"),
                                 tr("Contenuto salvato correttamente"));
        savePending = false;
        return;
    }
    if (run.mode() == VerificationRun::InnerContentRun) {
        verifyContent(path);
        return;
    }
    openExtractedContent(path);
}
