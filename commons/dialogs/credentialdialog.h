#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class CredentialDialog;
}

// Asks for a user name and a password. After exec() the caller reads username and
// password: what was typed when accepted (possibly empty), both empty when rejected.
class CredentialDialog : public QDialog {
    Q_OBJECT

public:
    explicit CredentialDialog(QWidget *parent);
    ~CredentialDialog() override;

    void setTitle(const QString &title);
    void setDetails(const QString &details);

    QString username;
    QString password;

public Q_SLOTS:
    void accept() override;
    void reject() override;

private:
    std::unique_ptr<Ui::CredentialDialog> ui;
};
