#include "qpagepin.h"

#include "qsignwizard.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

QPagePin::QPagePin(QWidget *parent) : SignWizardPage(parent)
{
    setObjectName(QStringLiteral("QPagePin"));
    setTitle(tr("Inserimento PIN"));
    setSubTitle(tr("Inserire il PIN o la password temporanea"));
}

void QPagePin::initializePage()
{
    if (!pinEdit) {
        auto *form = new QFormLayout(this);
        pinEdit = new QLineEdit(this);
        pinEdit->setObjectName(QStringLiteral("pinEdit"));
        pinEdit->setEchoMode(QLineEdit::Password);
        otpButton = new QPushButton(tr("Richiedi nuova OTP"), this);
        otpButton->setObjectName(QStringLiteral("otpButton"));
        form->addRow(tr("PIN:"), pinEdit);
        form->addRow(QString(), otpButton);
        connect(pinEdit, &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
        connect(otpButton, &QPushButton::clicked, this, &QPagePin::askOTP);
    }
    pinEdit->clear();
    otpButton->setVisible(signWizard()->remoteSignatureRequested);
}

bool QPagePin::isComplete() const
{
    return pinEdit && !pinEdit->text().isEmpty();
}

bool QPagePin::validatePage()
{
    QSignWizard *w = signWizard();
    w->pin = pinEdit->text();
    Q_EMIT setPin(w->pin);
    return true;
}
