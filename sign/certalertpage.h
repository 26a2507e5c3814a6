#pragma once

// Page 4: the signing certificates that expire soon, with the choice to be reminded
// again only some days later.

#include "signwizardpage.h"

class QCheckBox;
class QListWidget;
class QSpinBox;

class CertAlertPage : public SignWizardPage {
    Q_OBJECT

public:
    explicit CertAlertPage(QWidget *parent = nullptr);

    void initializePage() override;
    bool validatePage() override;

private:
    void build();

    QListWidget *certificateList = nullptr;
    QCheckBox *postponeCheckBox = nullptr;
    QSpinBox *daysSpinBox = nullptr;
};
