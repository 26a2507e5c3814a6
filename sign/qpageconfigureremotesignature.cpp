#include "qpageconfigureremotesignature.h"

#include "qsignwizard.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

QPageConfigureRemoteSignature::QPageConfigureRemoteSignature(QWidget *parent)
    : SignWizardPage(parent)
{
    setObjectName(QStringLiteral("QPageConfigureRemoteSignature"));
    setTitle(tr("Account di firma remota"));
    setSubTitle(tr("Scegliere l'account del servizio di firma remota"));
}

// The form is built on the first visit: most runs never show this page.
void QPageConfigureRemoteSignature::build()
{
    auto *form = new QFormLayout(this);
    accountCombo = new QComboBox(this);
    accountCombo->setObjectName(QStringLiteral("accountCombo"));
    addressEdit = new QLineEdit(this);
    addressEdit->setObjectName(QStringLiteral("addressEdit"));
    portEdit = new QLineEdit(this);
    portEdit->setObjectName(QStringLiteral("portEdit"));
    usernameEdit = new QLineEdit(this);
    usernameEdit->setObjectName(QStringLiteral("usernameEdit"));
    passwordEdit = new QLineEdit(this);
    passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    passwordEdit->setEchoMode(QLineEdit::Password);
    form->addRow(tr("Account"), accountCombo);
    form->addRow(tr("Indirizzo"), addressEdit);
    form->addRow(tr("Porta"), portEdit);
    form->addRow(tr("Username"), usernameEdit);
    form->addRow(tr("Password"), passwordEdit);
    connect(accountCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QPageConfigureRemoteSignature::showAccount);
    for (QLineEdit *edit : {addressEdit, usernameEdit})
        connect(edit, &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
}

void QPageConfigureRemoteSignature::initializePage()
{
    if (!accountCombo)
        build();
    QSignWizard *w = signWizard();
    accountCombo->clear();
    accountCombo->addItem(QString()); // a new account
    int chosen = 0;
    for (int i = 0; i < w->remoteAccounts.size(); ++i) {
        accountCombo->addItem(w->remoteAccounts.at(i).name);
        if (w->remoteAccounts.at(i).lastUsed)
            chosen = i + 1;
    }
    accountCombo->setCurrentIndex(chosen);
    showAccount(chosen);
}

void QPageConfigureRemoteSignature::showAccount(int index)
{
    QSignWizard *w = signWizard();
    if (!w)
        return;
    const QSignTypes::RemoteSignatureConf account =
        index > 0 ? w->remoteAccounts.value(index - 1) : QSignTypes::RemoteSignatureConf();
    addressEdit->setText(account.address);
    portEdit->setText(account.port);
    usernameEdit->setText(account.username);
    passwordEdit->setText(account.password);
}

bool QPageConfigureRemoteSignature::isComplete() const
{
    return addressEdit && !addressEdit->text().isEmpty() && !usernameEdit->text().isEmpty();
}

bool QPageConfigureRemoteSignature::validatePage()
{
    QSignWizard *w = signWizard();
    const int index = accountCombo->currentIndex();
    QSignTypes::RemoteSignatureConf account =
        index > 0 ? w->remoteAccounts.value(index - 1) : QSignTypes::RemoteSignatureConf();
    if (account.name.isEmpty())
        account.name = addressEdit->text();
    account.address = addressEdit->text();
    account.port = portEdit->text();
    account.username = usernameEdit->text();
    account.password = passwordEdit->text();
    w->remoteSignatureConf = account;
    return true;
}
