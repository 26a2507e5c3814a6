/*
 * Runs the installation as a chain of worker requests, in which a result handler reads the status
 * and either starts the next step or ends the run. loadApplication comes first: it settles whether
 * a password is asked for and posts the request whose reply fills the configuration that later
 * steps read. Control then passes through drivers, service, CCID switch, card manager and Firefox,
 * and settings can skip some of them. switchNeeded and stopRequested carry decisions from one
 * handler to a later one. Once loading has succeeded, a run finishes in installationEnd or
 * errorOccurred, which disable Cancel and enable Done.
 */
#include "gearloftwindow.h"
#include "bootstrap.h"
#include "enginestatus.h"
#include "firstframe.h"
#include "folders.h"
#include "resourcepixmap.h"
#include "ui_gearloftwindow.h"

#include "gearloftthread.h"
#include "passworddialog.h"
#include "secrets.h"

#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace {

// Element 0 as the engine's status; -1 for an empty result or one without an integer there.
int statusOf(const QList<QVariant> &result)
{
    if (result.isEmpty())
        return -1;
    const int type = result.at(0).typeId();
    // Both integer types are accepted because init passes a plain int itself. A text such as "0"
    // gives -1, so it can't pass for a status.
    return type == QMetaType::LongLong || type == QMetaType::Int ? result.at(0).toInt() : -1;
}

} // namespace

GearloftWindow::GearloftWindow(QWidget *parent) : QMainWindow(parent), ui(new Ui::GearloftWindow)
{
    ui->setupUi(this);
    workerThread = GearloftThread::getInstance();
    // Connected before loadApplication can post anything, so the first reply already finds its
    // handler.
    connectSignals();
    ui->progressBar->setRange(0, 100);
    setProgress(0, tr("Inizializzazione dell'applicazione"));
    setWindowTitle(tr("Installazione Utilities"));
    setWindowIcon(resourceIcon(QStringLiteral(":icon.ico")));
    ui->pushButton_done->setEnabled(false);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Centres by last pixel index: a 600 pixel wide window on a 1920 pixel wide screen gets x
        // = 959 - 299 = 660.
        move((area.width() - 1) / 2 - (width() - 1) / 2,
             (area.height() - 1) / 2 - (height() - 1) / 2);
    }
}

GearloftWindow::~GearloftWindow()
{
    // A window gone before its request was posted still held the password.
    clearSecret(rootPassword);
}

void GearloftWindow::connectSignals()
{
    connect(ui->pushButton_cancel, &QPushButton::clicked, this,
            &GearloftWindow::onTerminateButtonPressed);
    connect(ui->pushButton_done, &QPushButton::clicked, this, &GearloftWindow::onDoneButtonPressed);
    connect(workerThread, &GearloftThread::applicationLoaded, this,
            &GearloftWindow::onApplicationLoaded);
    connect(workerThread, &GearloftThread::linuxDriversInstalled, this,
            &GearloftWindow::onLinuxDriversInstalled);
    connect(workerThread, &GearloftThread::linuxServiceInstalled, this,
            &GearloftWindow::onLinuxServiceInstalled);
    connect(workerThread, &GearloftThread::linuxCardManagerInstalled, this,
            &GearloftWindow::onLinuxCardManagerInstalled);
    connect(workerThread, &GearloftThread::linuxCCIDSwitched, this,
            &GearloftWindow::onLinuxCCIDSwitched);
    connect(workerThread, &GearloftThread::linuxIsMozillaFirefoxInstalledCheckDone, this,
            &GearloftWindow::onLinuxIsMozillaFirefoxInstalledCheckDone);
    connect(workerThread, &GearloftThread::linuxMozillaFirefoxConfigured, this,
            &GearloftWindow::onLinuxMozillaFirefoxConfigured);
}

bool GearloftWindow::loadApplication()
{
    const QDir resources = resourcesDirPath(true);
    const QFileInfo runner(resources.filePath(QStringLiteral("linux/hutils/bin/pysudo.exe")));
    QString sudoPath;
    // With the runner present, its path is sent and no password is asked for. Without it, sudoPath
    // stays empty and the entered password goes instead.
    if (runner.exists()) {
        sudoPath = runner.absoluteFilePath();
        clearSecret(rootPassword);
    } else {
        if (!passwordDialog)
            passwordDialog = new PasswordDialog(this);
        passwordDialog->setModal(true);
        // exec blocks until the dialog is answered. A refusal returns false with nothing posted
        // and the window still open, so the caller has to act on it.
        if (passwordDialog->exec() != QDialog::Accepted) {
            QMessageBox::critical(this, tr("Errore"), tr("Impossibile procedere"), QMessageBox::Ok);
            return false;
        }
        // Read before the dialog clears its own copy; the reverse order would lose the password.
        rootPassword = passwordDialog->getPassword();
        passwordDialog->clearPassword();
    }
    // Posted once the window's first frame is out: the interpreter's start would compete
    // with it.
    afterFirstFrame(*this, [this, resources, sudoPath] {
        // The folder and runner path are captured by value because loadApplication may have
        // returned by now. The password is read from the member, so the closure holds no further
        // copy of it.
        workerThread->loadApplication(
            applicationPath(QStringLiteral("Gearloft")),
            resources.absoluteFilePath(QStringLiteral("configuration.conf")), rootPassword,
            sudoPath);
        // The request holds the only copy now; the worker drops it after the call.
        clearSecret(rootPassword);
    });
    // True means only that the request is arranged; whether the engine accepted it is learned in
    // onApplicationLoaded.
    return true;
}

// The fallback serves an absent key only: a key present with an empty value yields the empty text.
QString GearloftWindow::setting(const QString &key, const QString &fallback) const
{
    // Keys are matched exactly as the engine sent them.
    return configuration.contains(key) ? configuration.value(key).toString() : fallback;
}

QString GearloftWindow::expandedSetting(const QString &key, const QString &fallback) const
{
    // The result is an absolute path even for a relative setting, so a test for an unset value has
    // to look at setting() instead.
    return expandPath(setting(key, fallback)).absolutePath();
}

QStringList GearloftWindow::splitIdentifiers(const QString &value)
{
    // Empty parts are kept: "a,b" gives two entries, "a," gives "a" and an empty one, and an empty
    // value gives a list with one empty entry.
    return value.split(QLatin1Char(','), Qt::KeepEmptyParts, Qt::CaseSensitive);
}

void GearloftWindow::onApplicationLoaded(const QList<QVariant> &result)
{
    const int status = statusOf(result);
    if (!result.isEmpty() && status == EngineStatus::Ok) {
        // Stored before anything calls setting(). If element 1 is missing the map is empty, and
        // the later steps run on their fallbacks.
        configuration = result.value(1).toMap();
        productName = setting(QStringLiteral("product_name"), QStringLiteral("Kestrane"));
        profileDir = Bootstrap::profileFolder(configuration, this);
        init();
        return;
    }
    QString text;
    if (result.isEmpty())
        text = tr("Impossibile avviare l'applicazione");
    else if (status == EngineStatus::RootPasswordRefused)
        text = tr("Password di root errata");
    else if (status == EngineStatus::CorruptResources)
        text = tr("Le risorse risultano corrotte");
    else
        text = tr("Impossibile avviare l'applicazione");
    // The box blocks until dismissed, then the window closes: a failed load can't be retried from
    // here.
    QMessageBox::critical(this, tr("Errore"), text, QMessageBox::Ok);
    close();
}

void GearloftWindow::setProgress(int value, QString text)
{
    ui->progressBar->setValue(value);
    ui->label_status->setText(text);
}

void GearloftWindow::errorOccurred(QString text)
{
    // The bar is filled on failure too, because the run is over. No further request is posted, so
    // the chain stops here.
    ui->progressBar->setValue(100);
    ui->label_status->setText(text);
    ui->pushButton_cancel->setEnabled(false);
    ui->pushButton_done->setEnabled(true);
}

// Serves success, a skipped conversion and a stop alike; only the text tells them apart.
void GearloftWindow::installationEnd(QString text)
{
    ui->pushButton_cancel->setEnabled(false);
    ui->pushButton_done->setEnabled(true);
    setProgress(100, text);
}

bool GearloftWindow::stopChecked()
{
    // A stop takes effect between steps: a request already posted isn't cancelled, and its result
    // is ignored here. On true the run has been ended, so the caller must return at once.
    if (!stopRequested)
        return false;
    installationEnd(tr("Interrotto"));
    return true;
}

void GearloftWindow::init()
{
    if (stopChecked())
        return;
    setProgress(10, tr("Aggiornamento dei driver in corso"));
    const QString deviceName =
        setting(QStringLiteral("utility_device_name"), QStringLiteral("Harnel T9"));
    const QStringList identifiers = splitIdentifiers(
        setting(QStringLiteral("utility_vid_pid"), QStringLiteral("0x2021:0x0001")));
    // "nopatch" sends no driver request but enters the handler directly with status 0, so the run
    // continues just as after a successful installation.
    if (deviceName == QLatin1String("nopatch"))
        onLinuxDriversInstalled({0});
    else
        workerThread->linuxInstallDrivers(deviceName, identifiers);
}

void GearloftWindow::onLinuxDriversInstalled(const QList<QVariant> &result)
{
    // Tested before the status, so a requested stop is shown as such even if the step that just
    // finished had failed.
    if (stopChecked())
        return;
    const int status = statusOf(result);
    if (result.isEmpty() || (status != EngineStatus::Ok && status != 1)) {
        errorOccurred(
            tr("Si è verificato un errore durante l'installazione dei driver del lettore"));
        return;
    }
    // The conversion comes two steps later, so the flag remembers this. linuxSwitchCCID then ends
    // the run, which leaves out the card manager and Firefox as well.
    if (status == 1)
        switchNeeded = false;
    const QString serviceName =
        setting(QStringLiteral("utility_service_name"), QStringLiteral("omrid"));
    // "nosvc" goes straight to the switch, so the bar can jump from 10 to 70.
    if (serviceName == QLatin1String("nosvc")) {
        linuxSwitchCCID();
        return;
    }
    setProgress(40, tr("Installazione del servizio HID/CCID"));
    workerThread->linuxInstallService(expandedSetting(QStringLiteral("utility_start_hid_src"),
                                                      QStringLiteral("$RESOURCEDIR/drivers")),
                                      serviceName);
}

void GearloftWindow::onLinuxServiceInstalled(const QList<QVariant> &result)
{
    if (stopChecked())
        return;
    // An empty result needs no test of its own: statusOf turns it into -1, which takes the error
    // branch.
    if (statusOf(result) == 0)
        linuxSwitchCCID();
    else
        errorOccurred(tr("Si è verificato un errore durante l'installazione dei driver HID/CCID"));
}

void GearloftWindow::linuxSwitchCCID()
{
    if (!switchNeeded) {
        installationEnd(
            tr("Il lettore è ora pronto per l'utilizzo (conversione CCID non effettuata)"));
        return;
    }
    setProgress(70, tr("Switch del lettore in modalità CCID"));
    workerThread->linuxCCIDSwitch(
        expandedSetting(QStringLiteral("utility_switcher_path"),
                        QStringLiteral("$RESOURCEDIR/drivers/convert-omrid")));
}

void GearloftWindow::onLinuxCCIDSwitched(const QList<QVariant> &result)
{
    if (stopChecked())
        return;
    const int status = statusOf(result);
    // Status 8 lets the run continue just as Ok does; other values end it with an error.
    if (result.isEmpty() || (status != EngineStatus::Ok && status != 8)) {
        errorOccurred(tr("Si è verificato un errore durante la conversione del lettore"));
        return;
    }
    // An absent or empty path means there is no card manager to install, and the run moves on to
    // the browser.
    if (setting(QStringLiteral("utility_cardmanager_path"), QString()).isEmpty())
        browserStep();
    else
        workerThread->linuxInstallCardManager(
            expandedSetting(QStringLiteral("utility_cardmanager_path"), QString()));
}

void GearloftWindow::onLinuxCardManagerInstalled(const QList<QVariant> &result)
{
    if (stopChecked())
        return;
    if (statusOf(result) == 0)
        browserStep();
    else
        errorOccurred(tr("Si è verificato un errore durante l'installazione del card manager"));
}

void GearloftWindow::browserStep()
{
    // An absent key or the value 0, as text or integer, skips Firefox. Other values go on, the
    // empty text included.
    if (setting(QStringLiteral("utility_configure_firefox"), QStringLiteral("0"))
        == QLatin1String("0")) {
        installationEnd(tr("Il lettore è ora pronto per l'utilizzo"));
        return;
    }
    setProgress(80, tr("Configurazione di Mozilla Firefox in corso..."));
    workerThread->linuxIsMozillaFirefoxInstalled();
}

void GearloftWindow::onLinuxIsMozillaFirefoxInstalledCheckDone(const QList<QVariant> &result)
{
    // Anything but "installed" leaves nothing to configure: the installation is complete.
    if (statusOf(result) != 1) {
        installationEnd(tr("Installazione completata"));
        return;
    }
    // Blocks until answered. An answer other than Yes still ends the run as completed, since the
    // reader's own steps are done by now.
    const auto answer = QMessageBox::question(
        nullptr, tr("Gearloft"),
        tr("Procedere alla configurazione di Mozilla Firefox per l'utilizzo col dispositivo %1?")
            .arg(productName),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer == QMessageBox::Yes)
        workerThread->linuxConfigureMozillaFirefox();
    else
        installationEnd(tr("Installazione completata"));
}

void GearloftWindow::onLinuxMozillaFirefoxConfigured(const QList<QVariant> &result)
{
    const int status = statusOf(result);
    if (!result.isEmpty() && status == EngineStatus::Ok)
        QMessageBox::information(this, tr("Gearloft"),
                                 tr("Mozilla Firefox configurato con successo"), QMessageBox::Ok);
    else if (!result.isEmpty() && status == 1)
        QMessageBox::information(this, tr("Gearloft"),
                                 tr("Mozilla Firefox risulta già configurato"), QMessageBox::Ok);
    else
        QMessageBox::critical(this, tr("Gearloft"),
                              tr("Si è verificato un errore durante la configurazione di Mozilla "
                                 "Firefox"),
                              QMessageBox::Ok);
    // Reached after all three outcomes: a Firefox failure is reported in its box but doesn't turn
    // the installation into a failed one.
    installationEnd(tr("Installazione completata"));
}

void GearloftWindow::onTerminateButtonPressed()
{
    // Only raises the flag; the next handler that calls stopChecked ends the run.
    stopRequested = true;
}

void GearloftWindow::onDoneButtonPressed()
{
    close();
}

void GearloftWindow::changeEvent(QEvent *event)
{
    // The base class handles the event first. Qt sends LanguageChange when a translator is
    // installed, and the form's texts are then set again.
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
