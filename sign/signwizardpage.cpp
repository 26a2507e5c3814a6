#include "signwizardpage.h"

#include "qsignwizard.h"
#include "resourcepixmap.h"

#include <QPixmap>

SignWizardPage::SignWizardPage(QWidget *parent) : QWizardPage(parent)
{
    const QPixmap watermark = resourcePixmap(QStringLiteral(":/res/watermark.png"));
    setPixmap(QWizard::WatermarkPixmap, watermark);
    setPixmap(QWizard::BackgroundPixmap, watermark);
}

int SignWizardPage::nextId() const
{
    QSignWizard *w = signWizard();
    return w ? w->nextPage() : -1;
}

QSignWizard *SignWizardPage::signWizard() const
{
    return qobject_cast<QSignWizard *>(wizard());
}
