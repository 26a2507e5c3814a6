#pragma once

// Page 2: the choice between signing with a device and a remote signing account, which
// may be remembered in the profile as "sign/mode".

#include "signwizardpage.h"

#include <memory>

namespace Ui {
class QPageSignatureMode;
}

class QPageSignatureMode : public SignWizardPage {
    Q_OBJECT

public:
    explicit QPageSignatureMode(QWidget *parent = nullptr);
    ~QPageSignatureMode() override;

    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;

public Q_SLOTS:
    void on_hardwareSignature_radioButton_toggled(bool checked);
    void on_remoteSignature_radioButton_toggled(bool checked);

private:
    void reloadAccounts();

    std::unique_ptr<Ui::QPageSignatureMode> ui;
};
