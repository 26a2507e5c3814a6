/*
 * Takes the secret that releases the signature and hands it to the wizard. One form serves both
 * cases: initializePage reads remoteSignatureRequested, sets the texts and, for a remote
 * signature, starts a timer that ticks once a second and requests a code through askOTP. When the
 * countdown ends the button is enabled, and each press uses up one attempt. validatePage stores
 * the text, emits setPin and stops the timer.
 */
#include "qpagepin.h"
#include "ui_qpagepin.h"

#include "qsignwizard.h"

#include <QTimer>

QPagePin::QPagePin(QWidget *parent) : SignWizardPage(parent)
{
    setObjectName(QStringLiteral("QPagePin"));
    setTitle(tr("Inserimento PIN"));
    setSubTitle(QStringLiteral(" "));
    // Exists before the form does, but is started only after initializePage has built it, so
    // updateOTPRequestStatus can rely on ui.
    otpTimer = new QTimer(this);
    connect(otpTimer, &QTimer::timeout, this, &QPagePin::updateOTPRequestStatus);
}

QPagePin::~QPagePin() = default;

void QPagePin::showCountdown(int seconds)
{
    ui->OTPCountdownLabel->setText(
        tr("Richiesta di un nuovo codice OTP disponibile tra %1 secondi").arg(seconds));
}

void QPagePin::initializePage()
{
    // Built on the first visit, as most runs take the PIN on the input page.
    if (!ui) {
        ui = std::make_unique<Ui::QPagePin>();
        ui->setupUi(this);
        setTitle(tr("Inserimento PIN"));
        companionNotice = makeCompanionNotice();
        ui->verticalLayout_2->insertWidget(ui->verticalLayout_2->indexOf(ui->horizontalLayout) + 1,
                                           companionNotice);
    }
    setCommitPage(true);
    QSignWizard *w = signWizard();
    const bool remote = w->remoteSignatureRequested;
    if (remote) {
        otpAttemptsLeft =
            w->configurationInt(QStringLiteral("sign_otp_request_attempts"), QStringLiteral("3"));
        otpCountdown = w->configurationInt(QStringLiteral("sign_otp_request_countdown"),
                                           QStringLiteral("120"));
        otpSecondsLeft = otpCountdown;
        showCountdown(otpCountdown);
        ui->askNewOTPPushButton->setEnabled(false);
        // A timer still running from an earlier visit is left to tick; the counters above have
        // been reset either way.
        if (!otpTimer->isActive())
            otpTimer->start(1000);
    }
    ui->pinEdit->clear();
    ui->pinEdit->setEchoMode(QLineEdit::Password);
    ui->showOTPCheckBox->setChecked(false);
    ui->pinEdit->setFocus(Qt::OtherFocusReason);

    // An index outside the list yields a null pointer, and the text then shows an empty subject.
    const QCertificate *certificate = w->certificates.value(w->certificateIndex);
    const QString subject = certificate ? certificate->data.subject : QString();
    for (QWidget *widget :
         {static_cast<QWidget *>(ui->delimiterLine), static_cast<QWidget *>(ui->helpLabel),
          static_cast<QWidget *>(ui->showOTPCheckBox),
          static_cast<QWidget *>(ui->askNewOTPPushButton),
          static_cast<QWidget *>(ui->OTPCountdownLabel)})
        widget->setVisible(remote);
    updateCompanionNotice(companionNotice, !remote);
    if (!remote) {
        setTitle(tr("Inserimento PIN"));
        ui->detailsLabel->setText(
            tr("Inserisci il PIN della carta per il certificato scelto: %1").arg(subject));
        return;
    }
    setTitle(tr("Inserimento OTP"));
    ui->detailsLabel->setText(tr("Inserisci il codice OTP ricevuto via SMS al numero cellulare "
                                 "indicato in fase di registrazione\nper il certificato: %1")
                                  .arg(subject));
    const QString support = w->configurationValue(QStringLiteral("support_url"),
                                                  QString::fromLatin1(DefaultSupportUrl));
    // The configured address is escaped because it stands inside the href attribute, where a quote
    // would end it.
    ui->helpLabel->setText(
        tr("La ricezione del codice OTP via SMS potrebbe richiedere qualche minuto.<br/> In caso "
           "di mancata ricezione, è possibile richiedere un nuovo codice OTP.<br/> In caso di "
           "disservizio prolungato, contattare il ")
        + QStringLiteral("<a href=\"%1\">%2</a>.")
              .arg(support.toHtmlEscaped(), tr("servizio di assistenza")));
    // This first code costs no attempt; otpAttemptsLeft counts only presses of the button.
    Q_EMIT askOTP();
}

void QPagePin::updateOTPRequestStatus()
{
    // From 120 the ticks show 119 down to 1; the 120th reaches 0 and enables the button if an
    // attempt is left.
    --otpSecondsLeft;
    if (otpSecondsLeft >= 1) {
        showCountdown(otpSecondsLeft);
        return;
    }
    if (otpAttemptsLeft >= 1) {
        ui->OTPCountdownLabel->setText(
            tr("Premere il pulsante per richiedere un nuovo codice OTP"));
        ui->askNewOTPPushButton->setEnabled(true);
        otpTimer->stop();
    } else {
        ui->askNewOTPPushButton->setEnabled(false);
    }
}

void QPagePin::on_askNewOTPPushButton_pressed()
{
    ui->askNewOTPPushButton->setEnabled(false);
    otpSecondsLeft = otpCountdown;
    // With three attempts, the first two presses leave 2 and 1 and restart the countdown. The
    // third leaves 0: no countdown follows and the button stays off, yet the code for this press
    // is still requested below.
    --otpAttemptsLeft;
    if (!otpTimer->isActive() && otpAttemptsLeft >= 1) {
        showCountdown(otpCountdown);
        otpTimer->start(1000);
    }
    if (otpAttemptsLeft <= 0)
        ui->OTPCountdownLabel->setText(tr("Non è possibile richiedere altri codici OTP"));
    Q_EMIT askOTP();
}

void QPagePin::on_pinEdit_textChanged(const QString &)
{
    Q_EMIT completeChanged();
}

void QPagePin::on_showOTPCheckBox_toggled(bool checked)
{
    ui->pinEdit->setEchoMode(checked ? QLineEdit::Normal : QLineEdit::Password);
}

bool QPagePin::isComplete() const
{
    // Before the first visit there is no form to read, and the page counts as incomplete.
    return ui && !ui->pinEdit->text().isEmpty();
}

bool QPagePin::validatePage()
{
    QSignWizard *w = signWizard();
    w->pin = ui->pinEdit->text();
    Q_EMIT setPin(w->pin);
    if (otpTimer->isActive())
        otpTimer->stop();
    return true;
}
