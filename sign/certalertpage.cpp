#include "certalertpage.h"

#include "qsignwizard.h"

#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

CertAlertPage::CertAlertPage(QWidget *parent) : SignWizardPage(parent)
{
    setObjectName(QStringLiteral("CertAlertPage"));
    setTitle(tr("Certificati in scadenza"));
    setSubTitle(tr("I seguenti certificati di firma stanno per scadere"));
}

void CertAlertPage::build()
{
    auto *layout = new QVBoxLayout(this);
    certificateList = new QListWidget(this);
    certificateList->setObjectName(QStringLiteral("certificateList"));
    postponeCheckBox = new QCheckBox(tr("Ricordamelo di nuovo fra"), this);
    postponeCheckBox->setObjectName(QStringLiteral("postponeCheckBox"));
    daysSpinBox = new QSpinBox(this);
    daysSpinBox->setObjectName(QStringLiteral("daysSpinBox"));
    daysSpinBox->setRange(0, 365);
    daysSpinBox->setValue(7);
    auto *row = new QHBoxLayout;
    row->addWidget(postponeCheckBox);
    row->addWidget(daysSpinBox);
    row->addWidget(new QLabel(tr("giorni"), this));
    row->addStretch();
    layout->addWidget(certificateList);
    layout->addLayout(row);
}

void CertAlertPage::initializePage()
{
    if (!certificateList)
        build();
    certificateList->clear();
    for (const QCertificate *certificate : signWizard()->expiringCertificates) {
        const QDateTime end =
            QDateTime::fromString(certificate->data.notAfter, QStringLiteral("yyyyMMddhhmmss"));
        certificateList->addItem(
            tr("%1 (scade il %2)")
                .arg(certificate->name, end.toString(QStringLiteral("dd/MM/yyyy"))));
    }
}

bool CertAlertPage::validatePage()
{
    QSignWizard *w = signWizard();
    if (postponeCheckBox->isChecked() && w->profileSettings) {
        for (const QCertificate *certificate : w->expiringCertificates)
            w->profileSettings->setValue(QStringLiteral("certificate_%1/certalertdays")
                                             .arg(QString::fromLatin1(certificate->sha1().toHex())),
                                         daysSpinBox->value());
    }
    return true;
}
