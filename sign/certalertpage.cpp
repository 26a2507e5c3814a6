/*
 * Warns the signer about the wizard's expiring certificates and lets them go on only once they
 * accept. Entering the page lists each certificate with its expiry date, the accept box decides
 * whether the page is complete, and leaving the page stores a new alert threshold per certificate.
 * form() builds the widgets on first use.
 */
#include "certalertpage.h"
#include "ui_certalertpage.h"

#include "qsignwizard.h"
#include "uilocale.h"

#include <QDateTime>
#include <QEvent>
#include <QLocale>
#include <QSettings>

CertAlertPage::CertAlertPage(QWidget *parent) : SignWizardPage(parent)
{
    setObjectName(QStringLiteral("CertAlertPage"));
    setTitle(tr("Validità certificati"));
    setSubTitle(tr("Controllo validità dei certificati"));
}

Ui::CertAlertPage *CertAlertPage::form() const
{
    // Built when first needed: the page shows only for expiring certificates, and its form
    // would otherwise be built and polished before the wizard's first frame.
    if (!ui) {
        auto *self = const_cast<CertAlertPage *>(this);
        ui = std::make_unique<Ui::CertAlertPage>();
        ui->setupUi(self);
        // QWizard asks isComplete() again when this signal comes; without it the button to go on
        // would keep its old state after a click.
        connect(ui->checkBox_accept, &QCheckBox::clicked, self, &QWizardPage::completeChanged);
    }
    return ui.get();
}

// The header only forward-declares the form class, so its unique_ptr has to be destroyed here,
// where the type is complete.
CertAlertPage::~CertAlertPage() = default;

void CertAlertPage::on_checkBox_accept_stateChanged(int state)
{
    if (state == Qt::Unchecked) {
        // Withdrawing consent also takes back the later reminder, which validatePage() reads from
        // this box.
        form()->checkBox_showalert->setChecked(false);
        form()->checkBox_showalert->setEnabled(false);
    } else if (state == Qt::Checked) {
        form()->checkBox_showalert->setEnabled(true);
    }
}

bool CertAlertPage::isComplete() const
{
    return form()->checkBox_accept->isChecked();
}

void CertAlertPage::initializePage()
{
    const QDateTime now = QDateTime::currentDateTime();
    QString text = tr("Attenzione\n");
    for (const QCertificate *certificate : signWizard()->expiringCertificates) {
        const QDateTime end =
            QDateTime::fromString(certificate->data.notAfter, QStringLiteral("yyyyMMddhhmmss"));
        // One arg() call fills all four places in a single pass, so a "%1" inside a certificate's
        // name stays as it is.
        text += tr("Il certificato %1 %2 %3 il %4\n")
                    .arg(certificate->data.nonRepudiation ? tr("di firma digitale") : QString(),
                         certificate->name, end < now ? tr("è scaduto") : tr("scadrà"),
                         uiLocale().toString(end, tr("dd MMMM yyyy")));
    }
    form()->label_details->setText(text);
}

// By integer division 60 days left give 50 and 16 give 13. From 15 days down the threshold is one
// day less: 15 gives 14, 0 gives -1.
int CertAlertPage::nextThreshold(int daysLeft, bool remindLater, int defaultThreshold)
{
    if (!remindLater)
        return defaultThreshold;
    return daysLeft <= 15 ? daysLeft - 1 : 5 * daysLeft / 6;
}

bool CertAlertPage::validatePage()
{
    QSignWizard *w = signWizard();
    const QDateTime now = QDateTime::currentDateTime();
    const int defaultThreshold = QSignWizard::expiryHorizon(now.date());
    for (const QCertificate *certificate : w->expiringCertificates) {
        const QDateTime end =
            QDateTime::fromString(certificate->data.notAfter, QStringLiteral("yyyyMMddhhmmss"));
        const int threshold = nextThreshold(
            int(now.daysTo(end)), form()->checkBox_showalert->isChecked(), defaultThreshold);
        // Without a settings store the choice is not kept, and the page still passes.
        if (w->profileSettings)
            w->profileSettings->setValue(QStringLiteral("certificate_%1/certalertdays")
                                             .arg(QString::fromLatin1(certificate->sha1().toHex())),
                                         threshold);
    }
    return true;
}

void CertAlertPage::changeEvent(QEvent *event)
{
    SignWizardPage::changeEvent(event);
    // Tests ui instead of calling form(), so a language change does not build a form nobody has
    // needed yet.
    if (event->type() == QEvent::LanguageChange && ui)
        ui->retranslateUi(this);
}
