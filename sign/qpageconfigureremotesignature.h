#pragma once

// Page 3: the remote signing account of the run, one of the saved accounts or a new one.

#include "signwizardpage.h"

class QComboBox;
class QLineEdit;

class QPageConfigureRemoteSignature : public SignWizardPage {
    Q_OBJECT

public:
    explicit QPageConfigureRemoteSignature(QWidget *parent = nullptr);

    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;

private:
    void build();
    void showAccount(int index);

    QComboBox *accountCombo = nullptr;
    QLineEdit *addressEdit = nullptr;
    QLineEdit *portEdit = nullptr;
    QLineEdit *usernameEdit = nullptr;
    QLineEdit *passwordEdit = nullptr;
};
