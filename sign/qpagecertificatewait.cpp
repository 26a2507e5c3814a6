/*
 * Shows the waiting page and, where the wizard's flags call for it, starts the fetch of the
 * certificates. initializePage picks the texts for a card or a remote run, then has the wizard
 * either request the card's certificates or, once certificateReloadRequested is set, try again.
 * isComplete never turns true, so the user cannot move on by hand.
 */
#include "qpagecertificatewait.h"
#include "ui_qpagecertificatewait.h"

#include "qsignwizard.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDebug>

QPageCertificateWait::QPageCertificateWait(QWidget *parent) : SignWizardPage(parent)
{
    setObjectName(QStringLiteral("QPageCertificateWait"));
    setTitle(tr("Richiesta certificati"));
    setSubTitle(tr("Attendere che i certificati vengano letti dalla carta"));
}

QPageCertificateWait::~QPageCertificateWait() = default;

Ui::QPageCertificateWait *QPageCertificateWait::form()
{
    // Built when the page is first entered, after the engine's configuration: the first
    // frame shows the loading page only.
    if (!ui) {
        ui = std::make_unique<Ui::QPageCertificateWait>();
        ui->setupUi(this);
    }
    return ui.get();
}

void QPageCertificateWait::initializePage()
{
    qDebug() << "QPageCertificateWait::initializePage()";
    QSignWizard *w = signWizard();
    w->resize(800, 600);
    setCommitPage(true);
    if (QAbstractButton *back = w->button(QWizard::BackButton))
        back->setEnabled(false);
    if (w->remoteSignatureRequested) {
        setSubTitle(tr("Richiesta delle identità digitali al servizio di firma remota"));
        form()->waitText->setText(tr("Ottenimento dei certificati in corso..."));
    }
    if (w->remoteSignatureEnabled && !w->certificateReloadRequested)
        w->requestCardCertificates();
    // A commit page shows the Commit button in place of Next; it borrows Next's label so the user
    // sees no difference.
    setButtonText(QWizard::CommitButton, w->buttonText(QWizard::NextButton));
    if (w->certificateReloadRequested)
        w->tryAgain();

    // Read after the remote text is set, so a screen reader gets the sentence on show.
    setAccessibleName(form()->waitText->text());
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
        setFocus(Qt::OtherFocusReason);
    }
}

bool QPageCertificateWait::isComplete() const
{
    return false;
}
