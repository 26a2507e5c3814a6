/*
 * Passes the choice between device and remote signing to the wizard. The radio buttons set
 * remoteSignatureRequested as soon as they change, and a change of the remote one also rereads the
 * account file; validatePage then records in the wizard and the profile whether the choice is to
 * be remembered.
 */
#include "qpagesignaturemode.h"
#include "connectionsettings.h"
#include "resourcepixmap.h"
#include "ui_qpagesignaturemode.h"

#include "qsignwizard.h"

#include <QFileInfo>
#include <QSettings>

QPageSignatureMode::QPageSignatureMode(QWidget *parent) : SignWizardPage(parent)
{
    setTitle(tr("Selezione modalità di firma"));
    setSubTitle(tr("Selezione della modalità di apposizione della firma"));
}

QPageSignatureMode::~QPageSignatureMode() = default;

// The form is built on the first visit: with remote signing off the page is never shown,
// and the start-up stays fast.
void QPageSignatureMode::initializePage()
{
    // The choice of the previous visit stays.
    if (ui)
        return;
    ui = std::make_unique<Ui::QPageSignatureMode>();
    ui->setupUi(this);
    ui->hardwareSignatureIco_label->setPixmap(resourcePixmap(QStringLiteral(":/res/hw-sig.png")));
    ui->remoteSignatureIco_label->setPixmap(resourcePixmap(QStringLiteral(":/res/rm-sig.png")));
}

bool QPageSignatureMode::isComplete() const
{
    return true;
}

void QPageSignatureMode::on_hardwareSignature_radioButton_toggled(bool checked)
{
    if (QSignWizard *w = signWizard())
        w->remoteSignatureRequested = !checked;
}

void QPageSignatureMode::on_remoteSignature_radioButton_toggled(bool checked)
{
    if (QSignWizard *w = signWizard()) {
        w->remoteSignatureRequested = checked;
        reloadAccounts();
    }
}

void QPageSignatureMode::reloadAccounts()
{
    QSignWizard *w = signWizard();
    const QString file = w->profilePath.absoluteFilePath(QStringLiteral("rmConf.ini"));
    // Without the file the accounts already in the wizard stay as they are.
    if (!QFileInfo::exists(file))
        return;
    QSettings settings(file, QSettings::IniFormat);
    w->remoteAccounts.clear();
    readRMAccountConfigurations(&settings, w->remoteAccounts);
}

bool QPageSignatureMode::validatePage()
{
    QSignWizard *w = signWizard();
    // Builds the form if the page was never visited, as the boxes are read below; otherwise it
    // returns at once.
    initializePage();
    // 0 means that nothing is remembered, 1 the device and 2 the remote account.
    int mode = 0;
    if (ui->rememberChoice_checkBox->isChecked())
        mode = ui->hardwareSignature_radioButton->isChecked() ? 1 : 2;
    if (w->profileSettings)
        w->profileSettings->setValue(QStringLiteral("sign/mode"), mode);
    w->signMode = mode;
    return true;
}
