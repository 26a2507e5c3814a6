#pragma once

// The login of the Tollvane remote signature service: user name and password, with an
// error line that says why the login is asked again.

#include <QDialog>

#include <memory>

namespace Ui {
class ConfigureRemoteSignatureDialog;
}

class ConfigureRemoteSignatureDialog : public QDialog {
    Q_OBJECT

public:
    explicit ConfigureRemoteSignatureDialog(QWidget *parent = nullptr);
    ~ConfigureRemoteSignatureDialog() override;

    QString username() const;
    QString password() const;
    void setUsername(const QString &username);
    void setPassword(const QString &password);
    // Shown in red above the fields; an empty text shows nothing.
    void setErroText(const QString &text);

public Q_SLOTS:
    void usernamePasswordChanged();
    void onResetButtonClicked();

private:
    std::unique_ptr<Ui::ConfigureRemoteSignatureDialog> ui;
};
