#include "pagexadesoptions.h"

#include "qsignwizard.h"

#include <QComboBox>
#include <QFormLayout>

PageXadesOptions::PageXadesOptions(QWidget *parent) : SignWizardPage(parent)
{
    setObjectName(QStringLiteral("PageXadesOptions"));
    setTitle(tr("Opzioni XAdES"));
    setSubTitle(tr("Opzioni avanzate della firma XAdES"));
}

void PageXadesOptions::initializePage()
{
    if (levelCombo)
        return;
    auto *form = new QFormLayout(this);
    levelCombo = new QComboBox(this);
    levelCombo->setObjectName(QStringLiteral("levelCombo"));
    levelCombo->addItem(tr("XAdES-BES"), 0);
    levelCombo->addItem(tr("XAdES-T"), 1);
    levelCombo->addItem(tr("XAdES-LTV"), 5);
    levelCombo->addItem(tr("XAdES-LTA"), 6);
    form->addRow(tr("Livello"), levelCombo);
}

bool PageXadesOptions::validatePage()
{
    QSignWizard *w = signWizard();
    w->xadesOptions.level = levelCombo->currentData().toInt();
    Q_EMIT setXadesPar(w->xadesOptions);
    return true;
}
