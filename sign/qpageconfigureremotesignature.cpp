/*
 * Lets the user pick a saved remote signing account or type a new one, and hands the result to the
 * wizard. initializePage fills the list from the wizard's remoteAccounts, and choosing an entry
 * copies that account into the fields. Edits of the fields only re-announce completeness, which
 * isComplete works out from the widgets each time. validatePage builds the account of the run,
 * updates the wizard's list and then the settings file.
 */
#include "qpageconfigureremotesignature.h"
#include "connectionsettings.h"
#include "qsigntypes.h"
#include "ui_qpageconfigureremotesignature.h"

#include "ownerfile.h"
#include "qsignwizard.h"

#include <QSettings>

QPageConfigureRemoteSignature::QPageConfigureRemoteSignature(QWidget *parent)
    : SignWizardPage(parent)
{
    setObjectName(QStringLiteral("QPageConfigureRemoteSignature"));
    setTitle(tr("Configurazione account di firma remota"));
    setSubTitle(tr("Configura un nuovo account di firma remota oppure selezionane uno "
                   "preconfigurato"));
}

QPageConfigureRemoteSignature::~QPageConfigureRemoteSignature() = default;

// Built on the first visit: most runs never show this page.
void QPageConfigureRemoteSignature::build()
{
    ui = std::make_unique<Ui::QPageConfigureRemoteSignature>();
    ui->setupUi(this);
    // Called by hand to bring the name field and the PIN box in line with the initial state of the
    // save box: no toggled signal reaches the slot for a state set while the form is being built.
    on_checkBox_saveCredentials_toggled(ui->checkBox_saveCredentials->isChecked());
}

void QPageConfigureRemoteSignature::on_comboBox_accounts_currentIndexChanged(int index)
{
    QSignWizard *w = signWizard();
    if (!ui || !w)
        return;
    // Entry 0 is the blank one for a new account, so the accounts are shifted by one: entry 3 is
    // remoteAccounts[2]. An account saved without a name shows as blank too and only clears the
    // form.
    if (index <= 0 || ui->comboBox_accounts->itemText(index).isEmpty()) {
        ui->lineEdit_username->clear();
        ui->lineEdit_password->clear();
        ui->lineEdit_pin->clear();
        ui->lineEdit_accountName->clear();
        ui->checkBox_saveCredentials->setChecked(false);
        ui->checkBox_savePin->setChecked(false);
        return;
    }
    const QSignTypes::RemoteSignatureConf account = w->remoteAccounts.value(index - 1);
    ui->checkBox_saveCredentials->setChecked(true);
    ui->lineEdit_username->setText(account.username);
    ui->lineEdit_password->setText(account.password);
    ui->lineEdit_pin->setText(account.pin);
    // Set after checkBox_saveCredentials, whose toggled slot ticks this box as well; in the other
    // order an account stored without a PIN would end up with the box ticked.
    ui->checkBox_savePin->setChecked(!account.pin.isEmpty());
    ui->lineEdit_accountName->setText(account.name);
}

void QPageConfigureRemoteSignature::on_checkBox_saveCredentials_toggled(bool checked)
{
    ui->lineEdit_accountName->setEnabled(checked);
    ui->checkBox_savePin->setChecked(checked);
    ui->checkBox_savePin->setEnabled(checked);
    Q_EMIT completeChanged();
}

void QPageConfigureRemoteSignature::on_checkBox_showPin_toggled(bool checked)
{
    ui->lineEdit_pin->setEchoMode(checked ? QLineEdit::Normal : QLineEdit::Password);
}

void QPageConfigureRemoteSignature::on_checkBox_showPassword_toggled(bool checked)
{
    ui->lineEdit_password->setEchoMode(checked ? QLineEdit::Normal : QLineEdit::Password);
}

void QPageConfigureRemoteSignature::on_lineEdit_username_textChanged(const QString &)
{
    Q_EMIT completeChanged();
}

void QPageConfigureRemoteSignature::on_lineEdit_password_textChanged(const QString &)
{
    Q_EMIT completeChanged();
}

void QPageConfigureRemoteSignature::on_lineEdit_pin_textChanged(const QString &)
{
    Q_EMIT completeChanged();
}

void QPageConfigureRemoteSignature::on_lineEdit_accountName_textChanged(const QString &)
{
    Q_EMIT completeChanged();
}

void QPageConfigureRemoteSignature::initializePage()
{
    if (!ui)
        build();
    QSignWizard *w = signWizard();
    // 0 keeps the blank entry. An account at i = 1 marked lastUsed gives entry 2; if several are
    // marked, the last one wins.
    int chosen = 0;
    {
        // The fields follow the chosen entry once, below.
        const QSignalBlocker blocker(ui->comboBox_accounts);
        ui->comboBox_accounts->clear();
        ui->comboBox_accounts->addItem(QString());
        for (int i = 0; i < w->remoteAccounts.size(); ++i) {
            ui->comboBox_accounts->addItem(w->remoteAccounts.at(i).name);
            if (w->remoteAccounts.at(i).lastUsed)
                chosen = i + 1;
        }
        ui->comboBox_accounts->setCurrentIndex(chosen);
    }
    // The blocker kept the combo box silent, so the fields are filled by a direct call, also when
    // the index did not change.
    on_comboBox_accounts_currentIndexChanged(chosen);
    if (!ui->lineEdit_pin->text().isEmpty())
        ui->checkBox_savePin->setChecked(true);
    setCommitPage(true);
}

bool QPageConfigureRemoteSignature::isComplete() const
{
    if (!ui)
        return false;
    // The account name counts only when the credentials are to be saved, as it is the key they are
    // stored under.
    return !ui->lineEdit_username->text().isEmpty() && !ui->lineEdit_password->text().isEmpty()
           && !ui->lineEdit_pin->text().isEmpty()
           && (!ui->checkBox_saveCredentials->isChecked()
               || !ui->lineEdit_accountName->text().isEmpty());
}

bool QPageConfigureRemoteSignature::validatePage()
{
    QSignWizard *w = signWizard();
    QSignTypes::RemoteSignatureConf account;
    account.name = ui->lineEdit_accountName->text();
    // Address and port come from the configuration, even when a saved account was chosen; the form
    // has no part in them.
    account.address = w->configurationValue(QStringLiteral("remote_signature_server_address"),
                                            QString::fromLatin1(DefaultServerAddress));
    account.port = w->configurationValue(QStringLiteral("remote_signature_server_port"),
                                         QStringLiteral("8181"));
    account.username = ui->lineEdit_username->text();
    account.password = ui->lineEdit_password->text();
    account.pin = ui->lineEdit_pin->text();
    account.lastUsed = true;
    // Cleared before the append, so the new record alone is marked and the next visit preselects
    // it.
    for (QSignTypes::RemoteSignatureConf &other : w->remoteAccounts)
        other.lastUsed = false;
    w->remoteAccounts.append(account);

    const QString accounts = w->profilePath.absoluteFilePath(QStringLiteral("rmConf.ini"));
    keepOwnerOnly(accounts);
    QSettings settings(accounts, QSettings::IniFormat);
    // With saving switched off, the group stored under the account's name is dropped from the
    // file. The test for an empty name matters: QSettings::remove with an empty key would delete
    // every entry, and with it all the other accounts.
    if (ui->checkBox_saveCredentials->isChecked())
        writeRMAccountConfigurations(w->remoteAccounts, &settings,
                                     ui->checkBox_savePin->isChecked());
    else if (!account.name.isEmpty())
        settings.remove(account.name);
    w->remoteSignatureConf = account;
    return true;
}
