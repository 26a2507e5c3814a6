#include "qpagetimestamp.h"

#include "qsignwizard.h"
#include "tsautils.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSettings>

QPageTimestamp::QPageTimestamp()
{
    setObjectName(QStringLiteral("QPageTimestamp"));
    setTitle(tr("Marca temporale"));
    setSubTitle(tr("Scegliere il servizio di marcatura temporale"));
}

void QPageTimestamp::initializePage()
{
    if (!serviceCombo) {
        auto *form = new QFormLayout(this);
        serviceCombo = new QComboBox(this);
        serviceCombo->setObjectName(QStringLiteral("serviceCombo"));
        form->addRow(tr("Servizio"), serviceCombo);
    }
    QSignWizard *w = signWizard();
    QSettings settings(w->profilePath.absoluteFilePath(TSACONF_FILENAME), QSettings::IniFormat);
    services.clear();
    for (const QString &group : settings.childGroups())
        services.append(readTimestampConfiguration(settings, group));
    serviceCombo->clear();
    for (const QSignTypes::TimestampRequest &service : services)
        serviceCombo->addItem(service.name);
    Q_EMIT completeChanged();
}

bool QPageTimestamp::isComplete() const
{
    return serviceCombo && serviceCombo->currentIndex() >= 0;
}

bool QPageTimestamp::validatePage()
{
    QSignWizard *w = signWizard();
    w->tsRequest = services.value(serviceCombo->currentIndex());
    Q_EMIT setTimestampPar(w->tsRequest, w->tsType, w->tsAlgo);
    return true;
}
