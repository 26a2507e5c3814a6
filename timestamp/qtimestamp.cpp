/*
 * Runs the time-stamp window from the engine's load answer to the outcome box of a request.
 * Nothing can be requested until onApplicationLoaded has the configuration: it enables the
 * controls, finds the profile folder, sends the proxy to the bridge, fills the form and service
 * lists and shows the window. A click on the request button then goes through doRequest, which
 * gathers service, credentials, form and output and emits requestTimestamp; the bridge answers
 * through onStartRequest and onEndRequest. The services list and the service combo box share their
 * row numbers, so both are emptied and refilled together.
 */
#include "qtimestamp.h"

#include "bootstrap.h"
#include "connectionsettings.h"
#include "enginestatus.h"
#include "folders.h"
#include "pathfield.h"
#include "processes.h"
#include "qsigntypes.h"
#include "raisewindow.h"
#include "resourcepixmap.h"
#include "timestampforms.h"
#include "ui_qtimestamp.h"

#include "configuretimestampdlg.h"
#include "corvessaobject.h"
#include "customfiledialog.h"
#include "filecheck.h"
#include "qcertificate.h"
#include "qtinterfacelink.h"
#include "tsautils.h"
#include "waitdialog.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>

namespace {

// A box whose text is shown as it is: an engine message is no markup.
void showBox(QMessageBox::Icon icon, QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

// The lists and the request button start disabled and the query boxes hidden; onApplicationLoaded
// opens what the configuration allows. The interface link and the wait dialog must exist when the
// constructor returns, because QTimestampThread::connectBridge connects to them.
QTimestamp::QTimestamp(QWidget *parent) : QMainWindow(parent), ui(new Ui_QTimestamp)
{
    ui->setupUi(this);
    showAsPath(ui->browseLineEdit);
    interfaceLink = new QtInterfaceLink(this);
    ui->tsaComboBox->setEnabled(false);
    ui->formatComboBox->setEnabled(false);
    ui->requestButton->setEnabled(false);
    ui->checkBox_save_tsq->hide();
    ui->checkBox_tsq_only->hide();
    if (!QFileInfo::exists(resourcesDirPath(false).absoluteFilePath(QStringLiteral("helpo.bat"))))
        ui->helpButton->hide();
    setWindowTitle(tr("Timestamp"));

    connect(ui->helpButton, &QPushButton::clicked, this, &QTimestamp::showHelp);
    connect(ui->tsaComboBox, &QComboBox::currentIndexChanged, this,
            &QTimestamp::onComboServiceChange);
    connect(ui->confButton, &QPushButton::clicked, this, &QTimestamp::onConfButtonClick);
    connect(ui->requestButton, &QPushButton::clicked, this, &QTimestamp::onRequestButtonClick);
    connect(ui->saveAsButton, &QToolButton::clicked, this, &QTimestamp::onBrowseBtnClicked);
    connect(ui->formatComboBox, &QComboBox::currentIndexChanged, this, &QTimestamp::onTypeChange);
    connect(ui->checkBox_save_tsq, &QCheckBox::stateChanged, this, &QTimestamp::onSaveTsqSelected);
    connect(ui->canceButton, &QPushButton::clicked, qApp, &QCoreApplication::quit);
    setWindowIcon(resourceIcon(QStringLiteral(":/icon.ico")));

    QFile css(QStringLiteral(":/timestamp.css"));
    if (css.open(QIODevice::ReadOnly)) {
        const QByteArray text = css.readAll();
        // The style text ends at its first zero byte, if it has one; without one the whole
        // resource is used.
        setStyleSheet(QString::fromLatin1(
            text.left(text.indexOf('\0') < 0 ? text.size() : text.indexOf('\0'))));
    } else {
        setStyleSheet(QStringLiteral("QTimestamp{background-image: url(:/res/sfondo.png)}"
                                     "ConfigureTimestampDlg{background-image: "
                                     "url(:/res/sfondo.png)}"));
    }
    wait = new WaitDialog(tr("Richiesta in corso..."), this);
}

// ui is a plain object that no QObject parent deletes, so it goes here; settings is a child of the
// window and goes with it.
QTimestamp::~QTimestamp()
{
    delete ui;
}

// retranslateUi rewrites the texts of the form, so the title given in code is set again after it.
void QTimestamp::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        setWindowTitle(tr("Timestamp"));
    }
    QMainWindow::changeEvent(event);
}

// QWidget::show() is not virtual, so the refresh happens only for calls made through QTimestamp; a
// call through a QWidget pointer would show the path as it was.
void QTimestamp::show()
{
    updateOutputFilename();
    QMainWindow::show();
}

// A missing entry counts as "0" and text that is no number converts to 0, so both leave editing
// allowed.
bool QTimestamp::modifyDisabled() const
{
    return configuration.value(QStringLiteral("timestamp_disable_modify"), QStringLiteral("0"))
               .toInt()
           != 0;
}

void QTimestamp::onThreadReady()
{
    const QDir resources = resourcesDirPath(true);
    Q_EMIT loadApplication(resources.absolutePath(),
                           resources.absoluteFilePath(QStringLiteral("rcc/timestamp.rcc")));
}

// Takes the bridge's answer to loadApplication. A failed load, or an input that is neither a
// regular file nor missing, ends the program with a box before the window has been shown.
void QTimestamp::onApplicationLoaded(QHash<QString, QString> configuration, int retCode)
{
    if (retCode != EngineStatus::Ok) {
        showBox(QMessageBox::Critical, nullptr, tr("Errore"),
                retCode == EngineStatus::CorruptResources
                    ? tr("Le risorse risultano corrotte")
                    : tr("Impossibile inizializzare l'applicazione"));
        QCoreApplication::quit();
        return;
    }
    // A device, a pipe or a folder would block or be read for ever, by the PDF sniffing
    // below as by the engine; a missing file is the request's own failure.
    const FileCheck::Kind input = FileCheck::inspect(inputFilename);
    if (input != FileCheck::Kind::Regular && input != FileCheck::Kind::Missing) {
        showBox(QMessageBox::Critical, nullptr, tr("Errore"),
                FileCheck::refusal(inputFilename, input));
        QCoreApplication::quit();
        return;
    }
    // Stored before modifyDisabled() is asked below, since that reads the member and not the
    // parameter of the same name.
    this->configuration = configuration;
    const auto value = [&](const char *key, const char *fallback) {
        return configuration.value(QLatin1String(key), QLatin1String(fallback));
    };
    hashAlgorithm =
        QSignTypes::HashAlgorithm(getAlgorithm(value("timestamp_algorithm", "-1").toInt()));
    const QString enabled = value("timestamp_enabledformats", "date");
    const int forceM7m = value("timestamp_force_m7m", "0").toInt();

    ui->tsaComboBox->setEnabled(true);
    ui->formatComboBox->setEnabled(true);
    ui->requestButton->setEnabled(true);
    if (modifyDisabled()) {
        ui->usernameLineEdit->setEnabled(false);
        ui->passwordLineEdit->setEnabled(false);
    }
    // The services are not read yet at this point, so the button goes off again; it comes back
    // when fillTsaCombo adds the first row.
    if (services.isEmpty())
        ui->requestButton->setEnabled(false);
    ui->tsaComboBox->setCurrentIndex(0);
    updateField(0);

    profilePath = Bootstrap::profileFolder(configuration, this);
    readDefaultConfiguration();

    const bool pdf =
        TimestampForms::pdfOffered(value("timestamp_enable_pades", "0"), inputFilename);
    {
        // Filling the list must not move a chosen output from form to form.
        const QSignalBlocker blocker(ui->formatComboBox);
        for (int mode : TimestampForms::offeredModes(enabled, forceM7m, pdf, QDate::currentDate()))
            ui->formatComboBox->addItem(TimestampForms::itemText(mode), mode);
        const int preferred = ui->formatComboBox->findData(
            TimestampForms::defaultMode(value("timestamp_default_format", "tsd")));
        // findData gives -1 when the preferred form is not offered, and the first row is taken
        // then. With signals blocked, the output path is left to show() further down.
        ui->formatComboBox->setCurrentIndex(preferred >= 0 ? preferred : 0);
    }

    if (value("timestamp_save_tsq_enabled", "1") == QLatin1String("1")) {
        ui->checkBox_save_tsq->show();
        ui->checkBox_tsq_only->show();
        ui->checkBox_save_tsq->setChecked(false);
        ui->checkBox_tsq_only->setEnabled(false);
    }

    resize(width(), height() - 40);
    show();
    raiseWindow(*this);

    getTsaList();
    fillTsaCombo();
}

// Needs profilePath. It can run again: the earlier settings object is deleted first, and deleting
// the initial null does nothing. The bridge keeps the proxy it is sent for the requests that
// follow.
void QTimestamp::readDefaultConfiguration()
{
    delete settings;
    settings = new QSettings(profilePath.absoluteFilePath(QStringLiteral("default.conf")),
                             QSettings::IniFormat, this);
    readProxyConf(settings, &proxy);
    Q_EMIT setProxyConfiguration(proxy);
}

// Appends to services without emptying it when the file exists, so a caller that reloads has to
// clear the list first, as reloadServices does. With editing disabled the list comes from the
// resources folder instead of the profile.
void QTimestamp::getTsaList()
{
    const QString file =
        modifyDisabled()
            ? resourcesDirPath(true).absoluteFilePath(QStringLiteral("default/") + tsaConfFilename)
            : profilePath.absoluteFilePath(tsaConfFilename);
    if (!QFileInfo::exists(file)) {
        services.clear();
        return;
    }
    QSettings list(file, QSettings::IniFormat);
    for (const QString &group : list.childGroups())
        services.append(readTimestampConfiguration(list, group));
}

// The first row added to an empty combo box becomes current and emits currentIndexChanged, so
// services must already hold its entries: updateField reads row 0 at that moment.
void QTimestamp::fillTsaCombo()
{
    for (const QSignTypes::TimestampRequest &service : services)
        ui->tsaComboBox->addItem(service.name.isEmpty() ? tr("servizio") : service.name);
}

void QTimestamp::updateField(int index)
{
    if (index >= 0 && index < services.size()) {
        ui->usernameLineEdit->setText(services.at(index).username);
        ui->passwordLineEdit->setText(services.at(index).password);
    } else {
        ui->passwordLineEdit->clear();
    }
}

void QTimestamp::onComboServiceChange(int index)
{
    ui->requestButton->setEnabled(index >= 0);
    updateField(index);
}

// services is cleared before the combo box, whose clear() emits index -1 and so turns the request
// button off; refilling turns it on again if there is a service.
void QTimestamp::reloadServices()
{
    services.clear();
    ui->tsaComboBox->clear();
    getTsaList();
    fillTsaCombo();
    if (services.isEmpty())
        ui->requestButton->setEnabled(false);
    ui->tsaComboBox->setCurrentIndex(0);
    updateField(0);
}

void QTimestamp::onConfButtonClick()
{
    ConfigureTimestampDlg dialog(profilePath.absoluteFilePath(tsaConfFilename), services, this);
    if (modifyDisabled())
        dialog.disableGUI();
    dialog.exec();
    reloadServices();
}

void QTimestamp::showHelp()
{
    startHelp(this, QStringLiteral("timestamp"));
}

void QTimestamp::onStartRequest()
{
    wait->reset();
    wait->show();
}

int QTimestamp::currentMode() const
{
    // An empty list reads as the detached response.
    return ui->formatComboBox->currentData().toInt();
}

QString QTimestamp::getOutputFilename() const
{
    if (!chosenOutput.isEmpty())
        return chosenOutput;
    return TimestampForms::outputPath(inputFilename, currentMode());
}

void QTimestamp::updateOutputFilename()
{
    ui->browseLineEdit->setText(QDir::toNativeSeparators(getOutputFilename()));
}

void QTimestamp::onTypeChange(int index)
{
    changeOutputExt(index);
}

// Only a path picked by hand is rewritten here; a derived path follows the form by itself, since
// getOutputFilename computes it from the current mode at each call.
void QTimestamp::changeOutputExt(int)
{
    if (!chosenOutput.isEmpty())
        chosenOutput = TimestampForms::changeSuffix(chosenOutput, currentMode());
    updateOutputFilename();
}

void QTimestamp::onBrowseBtnClicked()
{
    const QFileInfo current(ui->browseLineEdit->text());
    CustomFileDialog dialog(nullptr);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDirectory(current.absolutePath());
    dialog.selectFile(current.fileName());
    dialog.setNameFilters({TimestampForms::nameFilter(currentMode())});
    dialog.setDefaultSuffix(TimestampForms::suffix(currentMode()));
    if (dialog.exec() && !dialog.selectedFiles().isEmpty())
        chosenOutput = dialog.selectedFiles().constFirst();
    updateOutputFilename();
}

void QTimestamp::onSaveTsqSelected()
{
    ui->checkBox_tsq_only->setEnabled(ui->checkBox_save_tsq->isChecked());
}

void QTimestamp::onRequestButtonClick()
{
    if (ui->tsaComboBox->currentIndex() < 0)
        return;
    doRequest();
}

// Works on a copy of the service, so credentials typed in the window serve this request and are
// not written back to services. An empty field keeps the stored value.
void QTimestamp::doRequest()
{
    const int index = ui->tsaComboBox->currentIndex();
    if (index < 0 || index >= services.size())
        return;
    QSignTypes::TimestampRequest service = services.at(index);
    if (!ui->passwordLineEdit->text().isEmpty())
        service.password = ui->passwordLineEdit->text();
    if (!ui->usernameLineEdit->text().isEmpty())
        service.username = ui->usernameLineEdit->text();
    const auto mode = QSignTypes::TimestampMode(currentMode());
    const QString output = ui->browseLineEdit->text();

    const QDir folder = QFileInfo(output).absoluteDir();
    if (!folder.exists()) {
        QMessageBox question(QMessageBox::Warning, tr("Attenzione"),
                             tr("La cartella di destinazione non esiste.Vuoi crearla?"),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setWindowModality(Qt::WindowModal);
        question.setEscapeButton(QMessageBox::No);
        if (question.exec() != QMessageBox::Yes)
            return;
        QDir().mkpath(folder.absolutePath());
    }

    // isHidden() tells whether the configuration left the box out, so a box that was not offered
    // counts as off. With both boxes ticked the option sent is 2, with neither it is 0.
    const int tsqOption = TimestampForms::tsqOption(!ui->checkBox_save_tsq->isHidden()
                                                        && ui->checkBox_save_tsq->isChecked(),
                                                    ui->checkBox_tsq_only->isChecked());

    QCertificate identity;
    QString pin;
    int status = 0;
    int code = 0;
    QString message;
    // No second identity choice while one is listing.
    ui->requestButton->setEnabled(false);
    // Three outcomes: -1 ends here with nothing sent, 1 reports the returned status, message and
    // code as a finished request, and any other value goes on to the bridge. If identity or pin is
    // still empty then, the bridge sends zeros in their places.
    const int chosen = CorvessaObject::corvessaProtocol(this, service.address, identity, pin,
                                                        configuration, status, code, message);
    // The button comes back before the result is looked at, so that the early returns below leave
    // it usable.
    ui->requestButton->setEnabled(ui->tsaComboBox->currentIndex() >= 0);
    if (chosen == -1)
        return;
    if (chosen == 1) {
        onEndRequest(status, message, code);
        return;
    }
    Q_EMIT requestTimestamp(service, mode, tsqOption, hashAlgorithm, output, identity.handle, pin);
}

// Also called straight from doRequest, when nothing was sent to the bridge. Status 0 is success;
// for any other, failureText makes the text from all three values.
void QTimestamp::onEndRequest(int code, QString message, int messageCode)
{
    wait->hide();
    if (code == 0)
        showBox(QMessageBox::Information, this, tr("Timestamp"),
                tr("Richiesta completata con successo"));
    else
        showBox(QMessageBox::Critical, this, tr("Errore"),
                TimestampForms::failureText(code, message, messageCode));
}

#include "moc_qtimestamp.cpp"
