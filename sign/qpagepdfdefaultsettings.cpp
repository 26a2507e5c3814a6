#include "qpagepdfdefaultsettings.h"

#include "qsignwizard.h"

#include <QFormLayout>
#include <QLineEdit>

QPagePdfDefaultSettings::QPagePdfDefaultSettings(QWidget *parent) : SignWizardPage(parent)
{
    setObjectName(QStringLiteral("QPagePdfDefaultSettings"));
    setTitle(tr("Aspetto della firma visibile"));
    setSubTitle(tr("Modificare l'aspetto predefinito della firma"));
}

void QPagePdfDefaultSettings::initializePage()
{
    if (!reasonEdit) {
        auto *form = new QFormLayout(this);
        reasonEdit = new QLineEdit(this);
        reasonEdit->setObjectName(QStringLiteral("reasonEdit"));
        locationEdit = new QLineEdit(this);
        locationEdit->setObjectName(QStringLiteral("locationEdit"));
        form->addRow(tr("Ragione:"), reasonEdit);
        form->addRow(tr("Località:"), locationEdit);
    }
    const QSignTypes::PdfOption &defaults = signWizard()->defaultPdfOption;
    reasonEdit->setText(defaults.reason);
    locationEdit->setText(defaults.locality);
}

bool QPagePdfDefaultSettings::validatePage()
{
    QSignWizard *w = signWizard();
    w->defaultPdfOption.reason = reasonEdit->text();
    w->defaultPdfOption.locality = locationEdit->text();
    Q_EMIT setPadesPar(w->defaultPdfOption);
    return true;
}
