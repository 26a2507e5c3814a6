#pragma once

// Page 0: a busy indicator while the engine loads the configuration. The wizard leaves
// it by itself once the configuration has arrived.

#include "signwizardpage.h"

class QLabel;
class QProgressBar;
class QVBoxLayout;

class QPageLoading : public SignWizardPage {
    Q_OBJECT

public:
    QPageLoading();

    void initializePage() override;
    bool isComplete() const override;

private:
    QVBoxLayout *layout;
    QLabel *label;
    QProgressBar *progressBar;
};
