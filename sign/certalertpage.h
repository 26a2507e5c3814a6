#pragma once

// Page 4: the signing certificates that expire within their alert threshold, the consent
// to sign anyway, and the choice to be reminded only later ("certalertdays").

#include "signwizardpage.h"

#include <memory>

class QEvent;

namespace Ui {
class CertAlertPage;
}

class CertAlertPage : public SignWizardPage {
    Q_OBJECT

public:
    explicit CertAlertPage(QWidget *parent = nullptr);
    ~CertAlertPage() override;

    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;

    // The threshold stored for a certificate with `daysLeft` days of validity: a sixth
    // of them earlier when reminded later, else the three-month default.
    static int nextThreshold(int daysLeft, bool remindLater, int defaultThreshold);

public Q_SLOTS:
    void on_checkBox_accept_stateChanged(int state);

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui::CertAlertPage *form() const;

    mutable std::unique_ptr<Ui::CertAlertPage> ui;
};
