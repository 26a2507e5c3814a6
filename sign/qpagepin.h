#pragma once

// Page 13: the PIN or the one-time password, asked just before the run.

#include "signwizardpage.h"

class QLineEdit;
class QPushButton;

class QPagePin : public SignWizardPage {
    Q_OBJECT

public:
    explicit QPagePin(QWidget *parent = nullptr);

    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;

Q_SIGNALS:
    void askOTP();
    void setPin(QString pin);

private:
    QLineEdit *pinEdit = nullptr;
    QPushButton *otpButton = nullptr;
};
