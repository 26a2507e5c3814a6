/*
 * Each button stores its resultCode and then ends the modal run with done(). OK and SMS both end
 * it with 1, so only resultCode tells them apart.
 */
#include "otpdialog.h"

#include "ui_otpdialog.h"

#include <QTimer>

namespace {
constexpr int smsPacingMs = 60000;
}

OTPDialog::OTPDialog(QWidget *parent, const bool &smsSent)
    : QDialog(parent), ui(new Ui::OTPDialog), smsTimer(new QTimer(this))
{
    ui->setupUi(this);
    ui->smsButton->setEnabled(!smsSent);
    connect(ui->okButton, &QPushButton::clicked, this, &OTPDialog::onOKButtonClicked);
    connect(ui->cancelButton, &QPushButton::clicked, this, &OTPDialog::onCancelButtonClicked);
    connect(ui->smsButton, &QPushButton::clicked, this, &OTPDialog::onSmsButtonClicked);
    connect(smsTimer, &QTimer::timeout, this, &OTPDialog::enableOTPRequestSMSButton);
    // After a recent SMS the button stays disabled until the timer fires, 60000 ms later.
    if (smsSent) {
        ui->smsButton->setToolTip(tr("Attendere 60 secondi per richiede un nuovo SMS"));
        smsTimer->start(smsPacingMs);
    }
}

OTPDialog::~OTPDialog() = default;

QString OTPDialog::getOTP() const
{
    return ui->otpLineEdit->text();
}

// Connected by setupUi() through its name, so renaming this slot or the otpLineEdit widget would
// silently break the link.
void OTPDialog::on_otpLineEdit_textChanged(const QString &text)
{
    ui->okButton->setEnabled(!text.isEmpty());
}

void OTPDialog::onOKButtonClicked()
{
    resultCode = Confirmed;
    done(1);
}

void OTPDialog::onCancelButtonClicked()
{
    resultCode = Cancelled;
    done(0);
}

void OTPDialog::onSmsButtonClicked()
{
    resultCode = SmsRequested;
    done(1);
}

void OTPDialog::enableOTPRequestSMSButton()
{
    ui->smsButton->setEnabled(true);
}

#include "moc_otpdialog.cpp"
