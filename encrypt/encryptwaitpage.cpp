/*
 * Sends the first file off on entry and shows a busy bar while the run works. It completes the
 * recipient list, starts the run, emits the request and drops the two earlier pages; from then on
 * EncryptRun leads the wizard to the result page.
 */
#include "encryptwaitpage.h"

#include "encryptrun.h"
#include "encryptwizard.h"
#include "resourcepixmap.h"

#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QVBoxLayout>

EncryptWaitPage::EncryptWaitPage()
{
    const QPixmap watermark = resourcePixmap(QStringLiteral(":/res/watermark.png"));
    setPixmap(QWizard::WatermarkPixmap, watermark);
    setPixmap(QWizard::BackgroundPixmap, watermark);
    setTitle(tr("Cifra in corso"));
    setSubTitle(tr("Attendere che il file venga cifrato"));
}

void EncryptWaitPage::initializePage()
{
    if (!layout) {
        layout = new QVBoxLayout(this);
        progressBar = new QProgressBar(this);
        label = new QLabel(this);
        // An empty range makes the bar show activity without a percentage.
        progressBar->setRange(0, 0);
        layout->addWidget(label);
        layout->addWidget(progressBar);
    }
    auto *w = qobject_cast<EncryptWizard *>(wizard());
    setCommitPage(true);
    setButtonText(QWizard::CommitButton, w->buttonText(QWizard::NextButton));
    label->setText(w->inputFiles.size() > 1 ? tr("Cifra dei file in corso...")
                                            : tr("Cifra del file in corso..."));
    // Each entry is the Base64 text of a DER certificate.
    for (const QString &text : std::as_const(w->defaultCertificates)) {
        QCertificate certificate;
        certificate.data.der = QByteArray::fromBase64(text.toLatin1());
        w->recipients.append(certificate);
    }
    // Must precede the request: until start() has run, requestStop() does nothing.
    w->run->start();
    Q_EMIT requestEncrypt(w->recipients);
    // Removed pages are not deleted, so the recipient page can still answer cacheContactsList
    // during the run.
    w->removePage(EncryptWizard::RecipientPage);
    w->removePage(EncryptWizard::OptionsPage);
}

bool EncryptWaitPage::isComplete() const
{
    // Keeps the button disabled; EncryptRun::finish() moves on through next(), which does not
    // consult this.
    return false;
}

int EncryptWaitPage::nextId() const
{
    return EncryptWizard::FinalPage;
}
