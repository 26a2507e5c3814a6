#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class QTimer;

namespace Ui {
class OTPDialog;
}

// Asks for a one-time password and offers a new one by SMS. After exec() the caller
// reads resultCode: 1 confirmed, 0 cancelled or closed, 50 a new code by SMS.
class OTPDialog : public QDialog {
    Q_OBJECT

public:
    enum Code { Cancelled = 0, Confirmed = 1, SmsRequested = 50 };

    // With smsSent the SMS button waits a minute, so a new code is not asked at once.
    OTPDialog(QWidget *parent, const bool &smsSent);
    ~OTPDialog() override;

    QString getOTP() const;

    int resultCode = Cancelled;

public Q_SLOTS:
    void on_otpLineEdit_textChanged(const QString &text);
    void onOKButtonClicked();
    void onCancelButtonClicked();
    void onSmsButtonClicked();
    void enableOTPRequestSMSButton();

private:
    std::unique_ptr<Ui::OTPDialog> ui;
    QTimer *smsTimer;
};
