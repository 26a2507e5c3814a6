#pragma once

// Page 13: the card's PIN, or in remote signing the one-time password the service sends
// by SMS, with a limited number of new codes after a countdown.

#include "signwizardpage.h"

#include <memory>

class QLabel;
class QTimer;

namespace Ui {
class QPagePin;
}

class QPagePin : public SignWizardPage {
    Q_OBJECT

public:
    explicit QPagePin(QWidget *parent = nullptr);
    ~QPagePin() override;

    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;

    // The technical-support page linked from the SMS notice, when the configuration
    // names none.
    static constexpr const char *DefaultSupportUrl = "https://assistenza.firmasuite.invalid/";

Q_SIGNALS:
    void askOTP();
    void setPin(QString pin);

public Q_SLOTS:
    void on_pinEdit_textChanged(const QString &text);
    void on_showOTPCheckBox_toggled(bool checked);
    void on_askNewOTPPushButton_pressed();
    void updateOTPRequestStatus();

private:
    void showCountdown(int seconds);

    std::unique_ptr<Ui::QPagePin> ui;
    QTimer *otpTimer = nullptr;
    QLabel *companionNotice = nullptr;
    int otpCountdown = 0;
    int otpSecondsLeft = 0;
    int otpAttemptsLeft = 0;
};
