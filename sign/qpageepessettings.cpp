#include "qpageepessettings.h"

#include "qsignwizard.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

QPageEPESSettings::QPageEPESSettings(QWidget *parent) : SignWizardPage(parent)
{
    setObjectName(QStringLiteral("QPageEPESSettings"));
    setTitle(tr("Politica di firma"));
    setSubTitle(tr("Indicare la politica di firma da applicare"));
}

void QPageEPESSettings::initializePage()
{
    if (oidEdit)
        return;
    auto *form = new QFormLayout(this);
    oidEdit = new QLineEdit(this);
    oidEdit->setObjectName(QStringLiteral("oidEdit"));
    uriEdit = new QLineEdit(this);
    uriEdit->setObjectName(QStringLiteral("uriEdit"));
    hashCombo = new QComboBox(this);
    hashCombo->setObjectName(QStringLiteral("hashCombo"));
    hashCombo->addItems({QStringLiteral("SHA256"), QStringLiteral("SHA1")});
    hashEdit = new QLineEdit(this);
    hashEdit->setObjectName(QStringLiteral("hashEdit"));
    form->addRow(tr("OID della politica"), oidEdit);
    form->addRow(tr("URI della politica"), uriEdit);
    form->addRow(tr("Algoritmo di hash"), hashCombo);
    form->addRow(tr("Hash della politica"), hashEdit);
}

bool QPageEPESSettings::validatePage()
{
    QSignTypes::SignaturePolicyValues *values = signWizard()->signaturePolicyValues.get();
    values->oid = oidEdit->text();
    values->uri = uriEdit->text();
    values->hashAlgorithm = hashCombo->currentIndex();
    values->hash = hashEdit->text();
    Q_EMIT setSignaturePolicyValues(values);
    return true;
}
