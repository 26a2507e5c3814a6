#pragma once

// A dialog for the credentials of a remote signing account: user name and password are
// kept while the dialog exists; account name and PIN are not.

#include <QDialog>
#include <QString>

class QAbstractButton;

namespace Ui {
class RMConfigureAccountPanel;
}

extern const QString SCHEME;
extern const QString PORT;
extern const QString PATH;

class RMConfigureAccountPanel : public QDialog {
    Q_OBJECT

public:
    explicit RMConfigureAccountPanel(QWidget *parent = nullptr);
    ~RMConfigureAccountPanel() override;

    void setPosition(const QWidget *widget);
    static bool validatePort(const QString &port);
    static bool validateUrl(const QString &url);

    QString username() const { return keptUsername; }
    QString password() const { return keptPassword; }

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void on_buttonBox_clicked(QAbstractButton *button);
    void on_showPasswordPIN_checkBox_toggled(bool checked);
    void on_username_lineEdit_textChanged(const QString &text);
    void on_password_lineEdit_textChanged(const QString &text);
    void on_comboBox_currentIndexChanged(int index);

private:
    void updateApply(const QString &text, const QString &other);

    Ui::RMConfigureAccountPanel *ui;
    QString keptUsername;
    QString keptPassword;
};
