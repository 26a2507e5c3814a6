/*
 * Runs an update from a window as a chain of engine calls: a request goes to the shared worker,
 * and its reply comes back to a slot that chooses the next step. Showing or hiding the window
 * begins the chain by asking for the configuration, whose reply fills in the folders and copier
 * settings and posts the update itself. The outcome then leads to a question, to a version write
 * followed by the hand-over to the copier, or to closing. engineBusy is raised before each request
 * and lowered when its reply arrives; with closing it decides whether the process ends at once or
 * waits for the pending reply.
 */
#include "updater.h"

#include "bootstrap.h"
#include "connectionsettings.h"
#include "detectdevice.h"
#include "enginestatus.h"
#include "firstframe.h"
#include "folders.h"
#include "handover.h"
#include "pythoninterfacelink.h"
#include "qtinterfacelink.h"
#include "raisewindow.h"
#include "resourcepixmap.h"
#include "ui_updater.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QTemporaryFile>
#include <QTimer>
#include <QTreeWidgetItem>

#include <csignal>
#include <syslog.h>

namespace {
// A marker in the list of copier files, not a file name: stageCopier() takes it out and puts in
// the Qt files and folders found in the program folder.
const QString QtLibs = QStringLiteral("QTLIBS");
// What the copier links from Qt, staged when the installation ships its own Qt.
const QStringList QtLibraryFiles{"lib/libQt6Core.so.6", "lib/libQt6Gui.so.6",
                                 "lib/libQt6Widgets.so.6", "lib/libQt6DBus.so.6",
                                 "lib/libQt6XcbQpa.so.6"};
// Qt loads these plugins at run time, so they do not show among the copier's linked libraries; the
// folders are copied whole.
const QStringList QtLibraryFolders{"lib/platforms", "lib/imageformats"};
} // namespace

// The order matters: setupUI() creates the buttons and worker is fetched before connectSignals()
// connects to both.
Updater::Updater(QWidget *parent, bool startMinimized)
    : QMainWindow(parent), startMinimized(startMinimized), form(new Ui_Updater)
{
    setupUI();
    interfaceLink = new QtInterfaceLink(this);
    portable = false;
    elevation = false;
    noUpdate = false;
    worker = UpdaterThread::getInstance();
    quitApplication = []() { QCoreApplication::quit(); };
    createTrayIcon();
    connectSignals();
    configurationRequested = false;
    parentPid = 0;
    busyProcessNames = QStringList{"launcher.exe", "quorvel.exe", "Trellin.exe"};
}

Updater::~Updater()
{
    // The engine must not run on while the process's statics go.
    UpdaterThread::release();
    // The form object is not a child of the window, so it is deleted by hand; the widgets it
    // created belong to the window and go with it.
    delete form;
}

void Updater::setupUI()
{
    form->setupUi(this);
    form->label_global_progress->clear();
    form->label_message->clear();
    form->progressBar_global->setValue(0);
    form->progressBar_substep->setValue(0);
    form->treeWidget_details->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Lines name folders and files: a long one keeps its end in view and shows whole in
    // its tooltip.
    form->treeWidget_details->setTextElideMode(Qt::ElideMiddle);
}

void Updater::createTrayIcon()
{
    const QIcon icon = resourceIcon(QStringLiteral(":/res/installer.ico"));
    setWindowIcon(icon);
    setWindowIconText(tr("Updater"));
    setWindowTitle(tr("Updater"));
    // The window icon and titles are set before this test, so they apply on a desktop without a
    // tray too. There trayIcon stays null, which is why closeEvent() tests it.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    trayMenu = new QMenu(this);
    minimizeAction = trayMenu->addAction(tr("Mi&nimizza"), this, &QWidget::hide);
    restoreAction = trayMenu->addAction(tr("&Ripristina"), this, &Updater::bringForward);
    trayMenu->addSeparator();
    // Quitting from the tray goes through close(), and so through closeEvent(), which lets a
    // running engine call finish first.
    quitAction = trayMenu->addAction(tr("&Esci"), this, &QWidget::close);
    trayIcon = new QSystemTrayIcon(icon, this);
    trayIcon->setContextMenu(trayMenu);
    connect(trayIcon, &QSystemTrayIcon::activated, this, &Updater::onTrayIconActivated);
    trayIcon->show();
}

void Updater::connectSignals()
{
    connect(worker, &UpdaterThread::updateEnd, this, &Updater::onUpdateEnd);
    connect(worker, &UpdaterThread::configurationLoaded, this, &Updater::onConfigurationLoaded);
    connect(worker, &UpdaterThread::writeUpdaterVersionNumberEnd, this,
            &Updater::onWriteUpdaterVersionNumberEnd);
    connect(worker, &UpdaterThread::checkBusyFilesEnd, this, &Updater::onCheckBusyFilesEnd);
    connect(worker, &UpdaterThread::sendCurrentMessage, this, &Updater::onMessageReceived);
    connect(worker, &UpdaterThread::sendCurrentLog, this, &Updater::onLogReceived);
    connect(worker, &UpdaterThread::sendCurrentProgress, this, &Updater::onSetCurrentProgress);
    connect(worker, &UpdaterThread::sendGlobalProgress, this, &Updater::onSetGlobalProgress);
    connect(worker, &UpdaterThread::sendTitle, this, &Updater::onTitleReceived);
    // Closing the window reaches the engine this way: requestStop() sets a flag, and the progress
    // reports that follow are answered with 0.
    connect(this, &Updater::stopping, worker, &UpdaterThread::requestStop);
    connect(form->pushButton_hide, &QPushButton::clicked, this, &Updater::onHideClicked);
    connect(form->pushButton_quit, &QPushButton::clicked, this, &Updater::onQuitClicked);
}

void Updater::startUpdater()
{
    // Both showEvent() and hideEvent() come here, so the sequence begins whether the window
    // appears or goes out of sight first; the flag lets only the first call through.
    if (configurationRequested)
        return;
    configurationRequested = true;
    // The first call starts the interpreter, whose start and imports would compete with
    // the window's first frame for the processor; a window closed before then ends at once.
    afterFirstFrame(*this, [this]() {
        if (closing)
            return;
        // Raised here and not when the start was requested: until this point no reply is on its
        // way, and a close must be able to quit directly.
        engineBusy = true;
        worker->readConfiguration(
            resourcesDirPath(true).absoluteFilePath(QStringLiteral("configuration.conf")));
    });
}

void Updater::appendDetails(const QString &text, bool bold)
{
    auto *item = new QTreeWidgetItem(1);
    if (bold) {
        QFont font;
        font.setWeight(QFont::Bold);
        item->setFont(0, font);
        item->setText(0, QStringLiteral(">> ") + text);
    } else {
        item->setText(0, text);
    }
    // Taken from the item and not from the argument, so the tooltip of a bold line includes its
    // ">> " prefix.
    item->setToolTip(0, item->text(0));
    form->treeWidget_details->addTopLevelItem(item);
    // Making the new line current also scrolls the list to it, so the latest entry stays visible.
    form->treeWidget_details->setCurrentItem(item);
}

// A title goes to the label and also into the details as a bold line, where it heads the log lines
// of its step.
void Updater::onTitleReceived(QString message)
{
    form->label_global_progress->setText(message);
    appendDetails(message, true);
}

void Updater::onMessageReceived(QString message)
{
    form->label_message->setText(message);
}

void Updater::onLogReceived(QString message)
{
    appendDetails(message, false);
}

void Updater::onSetGlobalProgress(int globalProgress)
{
    form->progressBar_global->setValue(globalProgress);
}

void Updater::onSetCurrentProgress(int progress)
{
    form->progressBar_substep->setValue(progress);
}

void Updater::onHideClicked()
{
    hide();
}

void Updater::onQuitClicked()
{
    close();
}

void Updater::onTrayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::DoubleClick)
        bringForward();
}

void Updater::bringForward()
{
    // Undoes both the hidden and the minimised state, so the window is on screen before it is
    // raised.
    showNormal();
    raiseWindow(*this);
}

void Updater::closeEvent(QCloseEvent *event)
{
    // Sent before anything else, so a working engine learns at its next report that it should
    // stop.
    Q_EMIT stopping();
    QMainWindow::closeEvent(event);
    event->accept();
    // While the engine works the process ends when its call returns, so a download is
    // never cut off in the middle of writing a file.
    hide();
    if (trayIcon)
        trayIcon->hide();
    closing = true;
    // With a call pending nothing quits here: engineAnswered() does it when the reply comes.
    if (!engineBusy)
        quitApplication();
}

void Updater::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    startUpdater();
    event->accept();
}

// Hiding starts the sequence as well, so an update can run with only the tray icon in view.
void Updater::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    startUpdater();
    event->accept();
}

void Updater::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        form->retranslateUi(this);
}

// The sequence ----------------------------------------------------------------

bool Updater::engineAnswered()
{
    // Cleared before the closing test, so that a close after this reply quits directly instead of
    // waiting for another one.
    engineBusy = false;
    if (!closing)
        return true;
    quitApplication();
    return false;
}

// The reply holds a status and then a map of options. Everything the later steps read (folders,
// copier names, proxy) is filled in here before the update is posted.
void Updater::onConfigurationLoaded(QList<QVariant> result)
{
    if (!engineAnswered())
        return;
    // The unique connections keep a repeated configuration reply from linking the two objects
    // twice, which would deliver each call twice.
    if (PythonInterfaceLink *link = worker->interfaceLink()) {
        connect(link, &PythonInterfaceLink::callRequested, interfaceLink,
                &QtInterfaceLink::onCallRequested, Qt::UniqueConnection);
        connect(interfaceLink, &QtInterfaceLink::callDone, link, &PythonInterfaceLink::onCallDone,
                Qt::UniqueConnection);
    }
    copierFiles = QStringList{QtLibs};
    copierFileName = QStringLiteral("Ferrish.exe");
    localCopier = false;
    temporaryFolder.clear();
    // An empty reply counts as a raised error. The sequence then ends with the message on the
    // label, and the window stays open with no call pending.
    const int status = result.isEmpty() ? int(EngineStatus::Raised) : result.at(0).toInt();
    if (status == EngineStatus::Raised) {
        form->label_global_progress->setText(QStringLiteral("Conf not loaded"));
        return;
    }
    QString flash;
    DetectDeviceMountPoints(flash, mountPoint);
    // Gives the path a closing separator: "/media/disk" becomes "/media/disk/", while a path
    // already ending in either kind of slash is left alone.
    if (!mountPoint.endsWith(QLatin1Char('/')) && !mountPoint.endsWith(QLatin1Char('\\')))
        mountPoint += QLatin1Char('/');

    // Stays empty for a status that is neither Ok nor Raised; the update still goes ahead, with
    // the fallbacks given below.
    QVariantMap configuration;
    if (status == EngineStatus::Ok)
        configuration = result.value(1).toMap();
    // The fallback serves only a missing key: one present with an empty text gives the empty text.
    auto value = [&configuration](const char *key, const QString &fallback) {
        return configuration.value(QLatin1String(key), fallback).toString();
    };
    portable = false;
    // Only the exact text "1" switches these options on. A loaded configuration without the keys
    // counts as "1" for both, whereas without a loaded configuration both stay false.
    if (status == EngineStatus::Ok) {
        portable = value("options_is_portable", QStringLiteral("1")) == QLatin1String("1");
        // Empty parts are dropped: "QTLIBS,,extra.dat" gives two entries, and an empty value gives
        // none, so that only the copier and its script are staged.
        copierFiles =
            value("updater_copier_files", QtLibs).split(QLatin1Char(','), Qt::SkipEmptyParts);
        copierFileName = value("updater_copier", QStringLiteral("Ferrish.exe"));
        localCopier = value("updater_local_copier", QStringLiteral("1")) == QLatin1String("1");
    }
    configurationRequested = true;

    profile = Bootstrap::profileFolder(configuration, this);
    programFolder = resourcesDirPath(false).absolutePath();
    const QString destination = value("updater_dest_path", QString());
    // With no destination configured, the update is directed at the program's own folder.
    destinationFolder =
        destination.isEmpty() ? programFolder : expandPath(destination).absolutePath();
    const QString temporary = value("updater_tmp_path", QString());
    if (!temporary.isEmpty())
        temporaryFolder = expandPath(temporary).absolutePath();
    const QDir program(programFolder);
    // Copied only when absent, so an installer.conf already in the program folder keeps its
    // contents.
    if (!program.exists(QStringLiteral("installer.conf")))
        QFile::copy(program.absoluteFilePath(QStringLiteral("../utility/installer.conf")),
                    program.absoluteFilePath(QStringLiteral("installer.conf")));
    updaterFolder = profile.absoluteFilePath(QStringLiteral("updater"));

    settings = std::make_unique<QSettings>(profile.absoluteFilePath(QStringLiteral("default.conf")),
                                           QSettings::IniFormat);
    readProxyConf(settings.get(), &proxy);
    // The engine is idle at this point, so the process can end without going through closeEvent().
    // The test must stay ahead of the first update request.
    if (settings->value(QStringLiteral("updater/disabled"), 0).toInt() != 0) {
        quitApplication();
        return;
    }
    // Zero means the user has not agreed to anything yet; the engine may answer 2 to ask for
    // consent, and the request is then repeated with 1.
    postStartUpdate(0);
}

void Updater::postStartUpdate(int confirmed)
{
    engineBusy = true;
    worker->startUpdate(destinationFolder, updaterFolder, programFolder, mountPoint,
                        temporaryFolder, confirmed, proxy);
}

bool Updater::ask(const QString &text)
{
    // The question belongs to this window, so a window in the tray or minimised is brought back
    // before it is asked.
    if (isHidden() || isMinimized())
        bringForward();
    // Only Yes counts as consent; dismissing the box gives No.
    return QMessageBox::information(this, tr("Avviso"), text, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

void Updater::onUpdateEnd(QList<QVariant> result)
{
    if (!engineAnswered())
        return;
    // Outcome 0 means updates were downloaded, 1 that none are needed and 2 that consent is
    // wanted. Any other value, or an empty reply, which becomes -1, is a failure.
    const int outcome = result.isEmpty() ? -1 : result.at(0).toInt();
    // value() gives an invalid variant when the reply has no second entry, which reads as 0 and so
    // as no elevation. After a confirmed second run the flag is read again from that reply.
    elevation = result.value(1).toInt() == 1;
    if (outcome == 2) {
        if (ask(tr("E' presente un aggiornamento non critico.\nVuoi procedere al download?")))
            postStartUpdate(1);
        else
            close();
        return;
    }
    form->label_global_progress->setText(tr("Fine Update"));
    form->label_message->setText(tr("Terminato"));
    form->progressBar_global->setValue(100);
    form->progressBar_substep->setValue(100);
    if (outcome == 1) {
        onTitleReceived(tr("Aggiornamenti non necessari"));
        // The version is written in this case as well as after a download, and both replies reach
        // the same slot; this flag makes it close the window instead of starting the copier.
        noUpdate = true;
        engineBusy = true;
        worker->writeUpdaterVersionNumber(profile.absolutePath());
    } else if (outcome == 0) {
        onTitleReceived(tr("Aggiornamenti scaricati"));
        updatesReady();
    } else {
        showFailure();
    }
}

void Updater::showFailure()
{
    onTitleReceived(tr("Si è verificato un errore durante l'operazione"));
    // A window started minimised closes by itself after 3000 ms, so the process does not linger;
    // otherwise it stays open and the details can be read.
    if (startMinimized)
        QTimer::singleShot(FailureCloseMs, this, &QWidget::close);
}

void Updater::updatesReady()
{
    if (ask(tr("E' stato scaricato un aggiornamento.\nVuoi applicarlo?"))) {
        // The version is written before the hand-over, because ferrish() finishes by closing the
        // window; the reply to this call is what starts it.
        engineBusy = true;
        worker->writeUpdaterVersionNumber(profile.absolutePath());
    } else {
        close();
    }
}

void Updater::onWriteUpdaterVersionNumberEnd(QList<QVariant> result)
{
    Q_UNUSED(result);
    if (!engineAnswered())
        return;
    if (noUpdate)
        QTimer::singleShot(NoUpdateCloseMs, this, &QWidget::close);
    else
        ferrish();
}

// The reply holds a status and a list of process names. Each OK asks again, so the exchange
// repeats until a reply brings no names or the user cancels.
void Updater::onCheckBusyFilesEnd(QList<QVariant> result)
{
    if (!engineAnswered())
        return;
    const QVariantList names = result.value(1).toList();
    if (result.isEmpty() || result.at(0).toInt() != 0 || names.isEmpty()) {
        ferrish();
        return;
    }
    QString text = tr("E' necessario terminare i seguenti processi per continuare.\n");
    QStringList reported;
    for (const QVariant &name : names) {
        text += name.toString() + QLatin1Char('\n');
        reported.append(name.toString());
    }
    if (QMessageBox::warning(this, tr("Avviso"), text, QMessageBox::Ok | QMessageBox::Cancel)
        == QMessageBox::Ok) {
        engineBusy = true;
        // Names from the latest reply are added for this check only and busyProcessNames is not
        // changed: three fixed names and one reported make four.
        worker->checkBusyFiles(profile.absoluteFilePath(QStringLiteral("updater/index.bat")),
                               QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
                               busyProcessNames + reported);
    } else {
        close();
    }
}

// The hand-over -------------------------------------------------------------------

void Updater::ferrish()
{
    hide();
    // This folder, the script and the copier start as the installed ones. stageCopier() redirects
    // the copier and script to their staged copies, and the folder only when the Qt marker is
    // listed.
    QString libraryFolder = resourcesDirPath(true).absoluteFilePath(QStringLiteral("lib"));
    const QString staging = temporaryFolder.isEmpty()
                                ? profile.absoluteFilePath(QStringLiteral("updater/tmp"))
                                : temporaryFolder;
    QString script = profile.absoluteFilePath(QStringLiteral("updater/index.bat"));
    QString copier = QDir(programFolder).absoluteFilePath(copierFileName);

    // Every step is checked: the copier may run as administrator, so only what was staged
    // whole, privately, is started, and the parent ends only once the copier runs.
    bool started = localCopier || stageCopier(staging, copier, libraryFolder, script);
    if (started) {
        syslog(LOG_NOTICE, "parentpid %d", parentPid);
        started = startCopier(copier, libraryFolder, script);
    }
    if (!started) {
        // The window was hidden at the start, so it must return before the failure is reported.
        if (startMinimized)
            showMinimized();
        else
            showNormal();
        showFailure();
        return;
    }
    // Comes before close(), which may end this process, and is reached only when the copier was
    // started.
    endParentProcess();
    close();
}

bool Updater::stageCopier(const QString &staging, QString &copier, QString &libraryFolder,
                          QString &script)
{
    if (!Handover::preparePrivateFolder(staging))
        return false;
    const QDir program(programFolder);
    const QDir stage(staging);
    // Set before the copy is tried, so after a false return the paths may already point into the
    // staging folder and must not be used.
    copier = stage.absoluteFilePath(copierFileName);
    if (!Handover::copyPrivate(program.absoluteFilePath(copierFileName), copier, true))
        return false;

    QStringList entries = copierFiles;
    const bool qtLibs = entries.contains(QtLibs, Qt::CaseInsensitive);
    entries.removeAll(QtLibs);
    if (qtLibs) {
        libraryFolder = stage.absoluteFilePath(QStringLiteral("lib"));
        // Files missing from the program folder are left out, so an installation without its own
        // Qt adds none.
        for (const QString &file : QtLibraryFiles)
            if (program.exists(file))
                entries.append(file);
        for (const QString &folder : QtLibraryFolders)
            if (QFileInfo(program.absoluteFilePath(folder)).isDir())
                entries.append(folder);
        // This folder lies beside the program folder, and its copy goes beside the staging folder,
        // which keeps relative paths valid: for staging in /p/updater/tmp it lands in
        // /p/updater/libs.
        const QString libs = program.absoluteFilePath(QStringLiteral("../libs"));
        if (QFileInfo(libs).isDir()
            && !Handover::copyTreePrivate(libs, stage.absoluteFilePath(QStringLiteral("../libs"))))
            return false;
    }
    for (const QString &entry : entries) {
        const QFileInfo source(program.absoluteFilePath(entry));
        const QString target = stage.absoluteFilePath(entry);
        // A listed entry that does not exist is skipped and is not a failure; only a copy that was
        // tried and failed stops the staging.
        if (!source.isDir() && !source.isFile())
            continue;
        // Entries keep their relative path, so "lib/platforms" needs a "lib" folder in the staging
        // area first.
        if (!Handover::preparePrivateFolder(QFileInfo(target).absolutePath()))
            return false;
        const bool copied =
            source.isDir()
                ? Handover::copyTreePrivate(source.absoluteFilePath(), target)
                : Handover::copyPrivate(source.absoluteFilePath(), target,
                                        Handover::isExecutable(source.absoluteFilePath()));
        if (!copied)
            return false;
    }
    const QString staged = stage.absoluteFilePath(QStringLiteral("index.bat"));
    if (!Handover::copyPrivate(script, staged, false))
        return false;
    // Redirected only after the copy succeeded, because the copy itself reads the original path.
    script = staged;
    return true;
}

bool Updater::startCopier(const QString &copier, const QString &libraryFolder,
                          const QString &script)
{
    // No other rights are needed here, so the copier starts directly as the current user, with the
    // script as its only argument.
    if (portable && !elevation)
        return QProcess::startDetached(copier, {script});

    const QString runner =
        resourcesDirPath(true).absoluteFilePath(QStringLiteral("linux/hutils/bin/pysudo.exe"));
    QString program = runner;
    QStringList arguments{QStringLiteral("/bin/sh")};
    // Without the bundled runner gksudo takes its place, with its own options ahead of the shell;
    // the script file is appended last in both cases.
    if (!QFileInfo::exists(runner)) {
        program = QStringLiteral("gksudo");
        arguments = QStringList{
            QStringLiteral("-m"),
            QObject::tr("Per procedere alla copia inserire le credenziali di amministratore"),
            QStringLiteral("/bin/sh")};
    }
    // Read by the detached shell after this process has gone: it is left in place.
    QTemporaryFile line(QDir::tempPath() + QStringLiteral("/updater-XXXXXX.sh"));
    line.setAutoRemove(false);
    if (!line.open())
        return false;
    const QByteArray text = Handover::copierLine(libraryFolder, copier, script).toLocal8Bit();
    // Sizes are compared in bytes after the conversion, since an accented letter may take more
    // than one. The flush brings out a write error, such as a full disk, before the shell is
    // started.
    if (line.write(text) != text.size() || !line.flush()) {
        // Automatic removal is off, so each failure from here on deletes the file itself.
        line.remove();
        return false;
    }
    line.close();
    arguments.append(line.fileName());
    if (!QProcess::startDetached(program, arguments, QStringLiteral("/tmp/"))) {
        QFile::remove(line.fileName());
        return false;
    }
    return true;
}

void Updater::endParentProcess()
{
    // parentPid is 0 until it is set, and kill() with 0 signals the caller's whole process group,
    // so this check must stay ahead of the call.
    if (!Handover::isOwnProcessIn(parentPid, programFolder))
        return;
    syslog(LOG_NOTICE, "cmd: kill(%d, SIGTERM)", parentPid);
    const int result = ::kill(parentPid, SIGTERM);
    syslog(LOG_NOTICE, "res: %d", result);
}
