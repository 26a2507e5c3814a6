/*
 * Shows an endless progress bar while the cards are read, and picks the page that follows from the
 * wizard's state at the moment nextId is called.
 */
#include "decryptcardloadpage.h"

#include "decryptwizard.h"
#include "resourcepixmap.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

DecryptCardLoadPage::DecryptCardLoadPage(QWidget *parent)
    : QWizardPage(parent),
      layout(new QVBoxLayout),
      progressBar(new QProgressBar(this)),
      label(new QLabel(tr("Lettura delle carte..."), this))
{
    progressBar->setRange(0, 0);
    setTitle(tr("Lettura delle carte in corso"));
    setSubTitle(QStringLiteral(" "));
    setPixmap(QWizard::WatermarkPixmap, resourcePixmap(QStringLiteral(":/res/watermark.png")));
    setPixmap(QWizard::BackgroundPixmap, resourcePixmap(QStringLiteral(":/res/watermark.png")));
}

void DecryptCardLoadPage::initializePage()
{
    wizard()->resize(800, 600);
    setCommitPage(true);
    layout->addWidget(label);
    layout->addWidget(progressBar);
    // The member named layout hides the inherited function, hence the qualified call. On a later
    // visit the page already has its layout.
    if (!QWizardPage::layout())
        setLayout(layout);
    // A commit page shows the Commit button in place of Next, so it borrows the Next text to look
    // the same.
    setButtonText(QWizard::CommitButton, wizard()->buttonText(QWizard::NextButton));
}

bool DecryptCardLoadPage::isComplete() const
{
    return false;
}

int DecryptCardLoadPage::nextId() const
{
    const auto *w = qobject_cast<const DecryptWizard *>(wizard());
    // An error outranks p12Route: the final page then shows it without asking for a PIN or a
    // PKCS#12 file.
    if (!w || w->generalError != 0)
        return DecryptWizard::FinalPage;
    return w->p12Route ? DecryptWizard::P12Page : DecryptWizard::PinPage;
}
