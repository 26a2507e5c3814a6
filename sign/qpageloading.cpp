/*
 * Shows an endless progress indicator on a page with no forward step by hand, because isComplete()
 * stays false and keeps the wizard's forward button disabled.
 */
#include "qpageloading.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

QPageLoading::QPageLoading()
    : layout(new QVBoxLayout(this)),
      label(new QLabel(tr("Lettura della configurazione in corso"), this)),
      progressBar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("QPageLoading"));
    label->setObjectName(QStringLiteral("label"));
    progressBar->setObjectName(QStringLiteral("progressBar"));
    // Equal minimum and maximum of 0 make QProgressBar show a busy animation instead of a
    // percentage.
    progressBar->setMinimum(0);
    progressBar->setMaximum(0);
    layout->addWidget(label);
    layout->addWidget(progressBar);
    layout->addStretch();
    setTitle(tr("Lettura della configurazione"));
    setSubTitle(tr("Attendere"));
}

void QPageLoading::initializePage()
{
    wizard()->setOption(QWizard::HaveCustomButton1, false);
    wizard()->resize(800, 600);
    // A commit page cannot be reached again with Back.
    setCommitPage(true);
    setButtonText(QWizard::CommitButton, wizard()->buttonText(QWizard::NextButton));
}

bool QPageLoading::isComplete() const
{
    return false;
}
