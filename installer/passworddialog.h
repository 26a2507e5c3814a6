#pragma once

// Asks for the administrator password; OK with an empty field asks again.

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class PasswordDialog;
}

class PasswordDialog : public QDialog {
    Q_OBJECT

public:
    explicit PasswordDialog(QWidget *parent);
    ~PasswordDialog() override;

    QString getPassword() const { return password; }
    // Forgets the password: the stored text and the field.
    void clearPassword();

public Q_SLOTS:
    void onOKButtonClicked();
    void onCancelButtonClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyTexts();

    std::unique_ptr<Ui::PasswordDialog> ui;
    QString password;
};
