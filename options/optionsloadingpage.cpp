/*
 * Shows an endless progress bar on a page that never reports itself complete, so leaving it is up
 * to the code that drives the wizard.
 */
#include "optionsloadingpage.h"
#include "resourcepixmap.h"

#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWizard>

OptionLoadingPage::OptionLoadingPage(QWidget *parent)
    : QWizardPage(parent),
      label(new QLabel(tr("Lettura della configurazione in corso"))),
      progressBar(new QProgressBar),
      layout(new QVBoxLayout)
{
    // Equal limits of 0 put QProgressBar in its busy state, with no percentage.
    progressBar->setMinimum(0);
    progressBar->setMaximum(0);
    layout->addWidget(label);
    layout->addWidget(progressBar);
    setLayout(layout);
    setPixmap(QWizard::WatermarkPixmap, resourcePixmap(QStringLiteral(":/res/watermark.png")));
    setPixmap(QWizard::BackgroundPixmap, resourcePixmap(QStringLiteral(":/res/watermark.png")));
    setTitle(tr("Lettura della configurazione"));
    setSubTitle(tr("Attendere"));
}

void OptionLoadingPage::initializePage()
{
    if (QWizard *w = wizard()) {
        w->setOption(QWizard::HaveCustomButton1, false);
        w->resize(800, 600);
    }
    // After a commit page the user cannot come back with Back; the commit button borrows the text
    // of Next so that it looks the same.
    setCommitPage(true);
    setButtonText(QWizard::CommitButton,
                  wizard() ? wizard()->buttonText(QWizard::NextButton) : QString());
}

bool OptionLoadingPage::isComplete() const
{
    return false;
}

int OptionLoadingPage::nextId() const
{
    return 1;
}
