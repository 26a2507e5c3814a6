/*
 * Edits a list of time-stamp services held in memory and writes it back to its INI file as a
 * whole. The form shows one service at a time; the current row of the list view decides whether
 * saving replaces that service or, with no row current, appends a new one. After the list changes,
 * fillTsaList rebuilds the names, refreshItem fills the form and saveOnFile writes the file, in
 * that order. formChanged records edits for closeEvent; because filling the form also sets it,
 * code that loads a service must clear it afterwards.
 */
#include "configuretimestampdlg.h"

#include "ownerfile.h"
#include "simplecrypt.h"
#include "tsautils.h"
#include "ui_configuretimestampdlg.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QStringListModel>

ConfigureTimestampDlg::ConfigureTimestampDlg(QString path,
                                             QList<QSignTypes::TimestampRequest> services,
                                             QWidget *parent)
    : QDialog(parent),
      ui(new Ui_ConfigureTimestampDlg),
      settings(path, QSettings::IniFormat),
      services(services)
{
    keepOwnerOnly(path);
    ui->setupUi(this);
    namesModel = new QStringListModel(this);
    newButton = new QPushButton(tr("Nuovo"));
    deleteButton = new QPushButton(tr("Elimina"));
    saveButton = new QPushButton(tr("Salva"));

    // The names come first: refreshItem selects a row through the model, which has none to select
    // until it is filled.
    fillTsaList();
    refreshItem(0);

    ui->buttonBox->addButton(newButton, QDialogButtonBox::ActionRole);
    ui->buttonBox->addButton(deleteButton, QDialogButtonBox::ActionRole);
    ui->buttonBox->addButton(saveButton, QDialogButtonBox::ActionRole);

    // Connected after the first service is shown, so the form starts unchanged.
    connect(newButton, &QPushButton::clicked, this, &ConfigureTimestampDlg::onBtnNewClicked);
    connect(deleteButton, &QPushButton::clicked, this, &ConfigureTimestampDlg::onBtnDeleteClicked);
    connect(saveButton, &QPushButton::clicked, this, &ConfigureTimestampDlg::onBtnSaveClicked);
    connect(ui->listView, &QListView::pressed, this, &ConfigureTimestampDlg::refreshItemModel);
    connect(ui->pushButton, &QPushButton::clicked, this, &QWidget::close);
    // textChanged also fires when code sets the text, not only when the user types, so each later
    // refreshItem that alters a field marks the form as changed.
    for (QLineEdit *field : {ui->lineEditAddress, ui->lineEditName, ui->lineEditUser,
                             ui->lineEditPass, ui->lineEditOid})
        connect(field, &QLineEdit::textChanged, this, &ConfigureTimestampDlg::changedSLOT);
}

ConfigureTimestampDlg::~ConfigureTimestampDlg() = default;

// The list view stays enabled, so the services can still be browsed. Disabling the button box also
// disables the new, delete and save buttons placed in it.
void ConfigureTimestampDlg::disableGUI()
{
    for (QLineEdit *field : {ui->lineEditName, ui->lineEditAddress, ui->lineEditUser,
                             ui->lineEditPass, ui->lineEditOid})
        field->setEnabled(false);
    ui->buttonBox->setEnabled(false);
}

void ConfigureTimestampDlg::disableClose()
{
    // Hiding the button is not enough, since the window frame can also ask to close; the flag
    // makes closeEvent refuse that too.
    ui->pushButton->hide();
    closeDisabled = true;
}

bool ConfigureTimestampDlg::getLinesEditModify() const
{
    return formChanged;
}

void ConfigureTimestampDlg::saveChanges()
{
    save();
}

void ConfigureTimestampDlg::closeEvent(QCloseEvent *event)
{
    if (closeDisabled) {
        event->ignore();
        return;
    }
    if (!formChanged) {
        event->accept();
        return;
    }
    formChanged = false;
    const QMessageBox::StandardButton answer = QMessageBox::information(
        this, tr("Attenzione"),
        tr("Le impostazioni sono state modificate.\nVuoi salvare le impostazioni correnti?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    // save fails when the name or address is empty; the window then stays open so that the entry
    // can be completed.
    if (save()) {
        event->accept();
    } else {
        // The edits stay on screen and the next close asks again.
        formChanged = true;
        event->ignore();
    }
}

void ConfigureTimestampDlg::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

void ConfigureTimestampDlg::onBtnNewClicked()
{
    // Emptying the fields adds nothing to the list yet. Clearing the current index is what makes
    // the next save append instead of overwriting the service shown before.
    for (QLineEdit *field : {ui->lineEditAddress, ui->lineEditName, ui->lineEditUser,
                             ui->lineEditPass, ui->lineEditOid})
        field->setText(QString());
    ui->listView->setCurrentIndex(QModelIndex());
    ui->lineEditName->setFocus();
}

void ConfigureTimestampDlg::onBtnDeleteClicked()
{
    // With no current row the index gives -1 and nothing is removed.
    const int row = ui->listView->currentIndex().row();
    if (row >= 0 && row < services.size())
        services.removeAt(row);
    fillTsaList();
    // The service above the deleted one is shown next: deleting row 2 shows row 1, and deleting
    // row 0 shows the service that moved up into its place.
    refreshItem(qMax(row - 1, 0));
    saveOnFile();
}

void ConfigureTimestampDlg::onBtnSaveClicked()
{
    save();
}

bool ConfigureTimestampDlg::save()
{
    // The row is read before fillTsaList, which resets the model and with it the current index.
    // For a new service the target is the old size, the position append gives it: with three
    // services stored, the new one is row 3.
    const int row = ui->listView->currentIndex().row();
    const int target = row < 0 ? services.size() : row;
    // Checked before anything is changed, so a refused save leaves both the list and the file as
    // they were.
    if (ui->lineEditName->text().isEmpty() || ui->lineEditAddress->text().isEmpty()) {
        QMessageBox::warning(this, tr("Errore"),
                             tr("Il nome e l'indirizzo devono essere specificati"),
                             QMessageBox::Ok);
        return false;
    }

    QSignTypes::TimestampRequest service;
    service.address = ui->lineEditAddress->text().trimmed();
    service.name = ui->lineEditName->text();
    service.username = ui->lineEditUser->text();
    service.password = ui->lineEditPass->text();
    service.oid = ui->lineEditOid->text();
    if (row < 0)
        services.append(service);
    else
        services[row] = service;

    fillTsaList();
    refreshItem(target);
    saveOnFile();

    // Cleared only after refreshItem, whose setText calls can set it again, for instance when
    // trimming altered the address.
    formChanged = false;
    QMessageBox::information(this, tr("Informazione"),
                             tr("Servizio '%1' salvato correttamente").arg(service.name),
                             QMessageBox::Ok);
    return true;
}

void ConfigureTimestampDlg::refreshItemModel(QModelIndex index)
{
    refreshItem(index.row());
    // Filling the form has just raised the flag although the fields now show stored values.
    formChanged = false;
}

void ConfigureTimestampDlg::changedSLOT()
{
    formChanged = true;
}

void ConfigureTimestampDlg::fillTsaList()
{
    QStringList names;
    for (const QSignTypes::TimestampRequest &service : services)
        names.append(service.name);
    // Replacing the names resets the model and drops the current row; the callers follow with
    // refreshItem to select one again.
    namesModel->setStringList(names);
    ui->listView->setModel(namesModel);
}

void ConfigureTimestampDlg::refreshItem(int row)
{
    // A row outside the list stands for a blank service. After the last service is deleted, row 0
    // empties the form and its index is invalid, so nothing is current and the next save appends.
    const QSignTypes::TimestampRequest service =
        row >= 0 && row < services.size() ? services.at(row) : QSignTypes::TimestampRequest();
    ui->lineEditAddress->setText(service.address);
    ui->lineEditName->setText(service.name);
    ui->lineEditUser->setText(service.username);
    ui->lineEditPass->setText(service.password);
    ui->lineEditOid->setText(service.oid);
    ui->listView->setCurrentIndex(namesModel->index(row, 0));
}

void ConfigureTimestampDlg::saveOnFile()
{
    SimpleCrypt crypt(getEncryptionPassword());
    // The file is rebuilt from the list, so a deleted service leaves no group behind. Keys the
    // form does not know are dropped as well.
    settings.clear();
    for (int i = 0; i < services.size(); ++i) {
        const QSignTypes::TimestampRequest &service = services.at(i);
        // The position is padded to three digits, so that names sort in list order: 7 gives
        // "tsservice007", which comes before "tsservice010".
        settings.beginGroup(QStringLiteral("tsservice%1").arg(i, 3, 10, QLatin1Char('0')));
        settings.setValue(TSACONF_NAME_KEY, service.name);
        settings.setValue(TSACONF_ADDRESS_KEY, service.address);
        settings.setValue(TSACONF_USERNAME_KEY, service.username);
        // The list holds clear text, and scrambling happens only here. An empty password stays
        // empty, as readTimestampConfiguration decrypts only a filled one.
        settings.setValue(TSACONF_PASSWORD_KEY, service.password.isEmpty()
                                                    ? QString()
                                                    : crypt.encryptToString(service.password));
        // Type 1 tells readTimestampConfiguration that the password is scrambled already; with 0
        // it would scramble it a second time.
        settings.setValue(TSACONF_PWDTYPE_KEY, 1);
        settings.setValue(TSACONF_OID_KEY, service.oid);
        settings.endGroup();
    }
    // The callers read the file again as soon as the dialog returns.
    settings.sync();
}

#include "moc_configuretimestampdlg.cpp"
