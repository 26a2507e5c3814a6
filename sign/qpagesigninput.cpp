#include "qpagesigninput.h"

#include "qsignwizard.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

QPageSignInput::QPageSignInput(QWidget *parent) : SignWizardPage(parent)
{
    setObjectName(QStringLiteral("QPageSignInput"));
    setTitle(tr("Firma dei documenti"));
    setSubTitle(tr("Scegliere il certificato e inserire il PIN"));
}

// The form is built on the first visit, after the certificates are known.
void QPageSignInput::build()
{
    auto *form = new QFormLayout(this);
    filesLabel = new QLabel(this);
    filesLabel->setObjectName(QStringLiteral("filesLabel"));
    filesLabel->setWordWrap(true);
    certificateCombo = new QComboBox(this);
    certificateCombo->setObjectName(QStringLiteral("certificateCombo"));
    pinLabel = new QLabel(this);
    pinLabel->setObjectName(QStringLiteral("pinLabel"));
    pinEdit = new QLineEdit(this);
    pinEdit->setObjectName(QStringLiteral("pinEdit"));
    pinEdit->setEchoMode(QLineEdit::Password);
    form->addRow(tr("Documenti:"), filesLabel);
    form->addRow(tr("Seleziona certificato:"), certificateCombo);
    form->addRow(pinLabel, pinEdit);
    pinLabel->setText(otpLabel ? tr("Inserire l'OTP") : tr("Introdurre il PIN:"));
    connect(certificateCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QPageSignInput::onCertificateChanged);
    connect(pinEdit, &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
}

void QPageSignInput::initializePage()
{
    if (!certificateCombo)
        build();
    QSignWizard *w = signWizard();
    QStringList names;
    for (const QString &file : w->inputFiles)
        names << QFileInfo(file).fileName();
    filesLabel->setText(names.join(QStringLiteral(", ")));

    const QSignalBlocker blocker(certificateCombo);
    certificateCombo->clear();
    for (const QCertificate *certificate : w->certificates)
        certificateCombo->addItem(certificate->name);
    if (w->certificates.isEmpty()) {
        // The answer may still be on its way to the page: ask once the page is shown.
        QTimer::singleShot(0, this, &QPageSignInput::onNoCertificateFound);
        return;
    }
    certificateCombo->setCurrentIndex(qBound(0, w->certificateIndex, w->certificates.size() - 1));
    onCertificateChanged(certificateCombo->currentIndex());
}

void QPageSignInput::onCertificateChanged(int index)
{
    QSignWizard *w = signWizard();
    QCertificate *certificate = w->certificates.value(index);
    if (!certificate)
        return;
    w->certificateIndex = index;
    w->crlCheckPending = w->checkCertificateCrlRevocation != 0;
    w->ocspCheckPending = w->checkCertificateOcspRevocation != 0;
    Q_EMIT checkCertificateValidity(certificate, w->checkCertificateChain,
                                    w->checkCertificateKeyUsages, w->checkCertificateCrlRevocation,
                                    w->checkCertificateOcspRevocation);
    Q_EMIT completeChanged();
}

bool QPageSignInput::isComplete() const
{
    const QSignWizard *w = signWizard();
    return w && certificateCombo && certificateCombo->currentIndex() >= 0 && !w->crlCheckPending
           && !w->ocspCheckPending && !pinEdit->text().isEmpty();
}

bool QPageSignInput::validatePage()
{
    QSignWizard *w = signWizard();
    w->certificateIndex = certificateCombo->currentIndex();
    w->pin = pinEdit->text();
    // Cleared once the PIN is taken, not on every next-id question: the wizard asks
    // that whenever its buttons change, which would empty the field while typing.
    pinEdit->clear();
    return true;
}

void QPageSignInput::setOTPLabel()
{
    otpLabel = true;
    if (pinLabel)
        pinLabel->setText(tr("Inserire l'OTP"));
}

void QPageSignInput::setPin(QString pin)
{
    if (!pinEdit)
        return;
    pinEdit->clear();
    pinEdit->setText(pin);
}

void QPageSignInput::onNoCertificateFound()
{
    QSignWizard *w = signWizard();
    if (!w || w->currentPage() != this || !w->certificates.isEmpty())
        return;
    for (;;) {
        QMessageBox box(QMessageBox::Warning, tr("Attenzione"),
                        tr("Non sono stati rilevati Certificati"), QMessageBox::Cancel, w);
        QPushButton *reload = box.addButton(tr("Ricarica Certificati"), QMessageBox::AcceptRole);
        QPushButton *remote =
            box.addButton(tr("Configura Certificati Remoti"), QMessageBox::ActionRole);
        box.exec();
        if (box.clickedButton() == reload) {
            w->certificateReloadRequested = true;
            w->signErrors.clear();
            w->lastCode = 0;
            w->setWizardPages(true);
            w->restart();
            return;
        }
        if (box.clickedButton() != remote || w->configureRemoteSignatureTollvane())
            return;
    }
}

void QPageSignInput::onLinkClicked(QUrl url)
{
    QDesktopServices::openUrl(url);
}

void QPageSignInput::onViewDocClicked()
{
    if (QSignWizard *w = signWizard(); w && !w->inputFiles.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(w->inputFiles.first()));
}
