#pragma once

// Page 14: the outcome of the run, the last page.

#include "signwizardpage.h"

class QLabel;

class QPageFinal : public SignWizardPage {
    Q_OBJECT

public:
    QPageFinal();

    void initializePage() override;
    int nextId() const override;

Q_SIGNALS:
    void restarted();

private:
    QLabel *icon = nullptr;
    QLabel *message = nullptr;
};
