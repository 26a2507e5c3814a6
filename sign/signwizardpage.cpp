/*
 * Gives a wizard page its shared pictures, its routing and a PIN notice. Routing and notice both
 * go through signWizard, which casts the page's wizard anew at each call, so they cope with a page
 * that is in no QSignWizard.
 */
#include "signwizardpage.h"

#include "qsignwizard.h"
#include "resourcepixmap.h"

#include <QLabel>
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
    // -1 tells QWizard that no page follows.
    return w ? w->nextPage() : -1;
}

QSignWizard *SignWizardPage::signWizard() const
{
    return qobject_cast<QSignWizard *>(wizard());
}

QLabel *SignWizardPage::makeCompanionNotice()
{
    auto *notice = new QLabel(
        tr("L'applicazione che invia il PIN non può essere utilizzata con questa finestra: "
           "inserire il PIN a mano."),
        this);
    notice->setObjectName(QStringLiteral("label_pinCompanion"));
    notice->setWordWrap(true);
    notice->hide();
    return notice;
}

void SignWizardPage::updateCompanionNotice(QLabel *notice, bool pinAsked) const
{
    const QSignWizard *w = signWizard();
    // Without a wizard the notice is hidden.
    notice->setVisible(pinAsked && w && !w->pinServerListening);
}
