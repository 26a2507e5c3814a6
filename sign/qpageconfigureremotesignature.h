#pragma once

// Page 3: the remote signing account of the run, one of those saved in "rmConf.ini" or a
// new one, saved on request with or without its PIN.

#include "signwizardpage.h"

#include <memory>

namespace Ui {
class QPageConfigureRemoteSignature;
}

class QPageConfigureRemoteSignature : public SignWizardPage {
    Q_OBJECT

public:
    explicit QPageConfigureRemoteSignature(QWidget *parent = nullptr);
    ~QPageConfigureRemoteSignature() override;

    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;

    // The remote signature service, when the configuration names none.
    static constexpr const char *DefaultServerAddress = "https://firmaremota.firmasuite.invalid";

public Q_SLOTS:
    void on_comboBox_accounts_currentIndexChanged(int index);
    void on_checkBox_saveCredentials_toggled(bool checked);
    void on_checkBox_showPin_toggled(bool checked);
    void on_checkBox_showPassword_toggled(bool checked);
    void on_lineEdit_username_textChanged(const QString &text);
    void on_lineEdit_password_textChanged(const QString &text);
    void on_lineEdit_pin_textChanged(const QString &text);
    void on_lineEdit_accountName_textChanged(const QString &text);

private:
    void build();

    std::unique_ptr<Ui::QPageConfigureRemoteSignature> ui;
};
