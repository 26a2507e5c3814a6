#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class PinDialog;
}

// Asks for a PIN or a code; OK only while something is typed.
class PinDialog : public QDialog {
    Q_OBJECT

public:
    explicit PinDialog(QWidget *parent);
    ~PinDialog() override;

    void setDialogMessage(const QString &message);
    // Empty unless the dialog was accepted.
    QString pin() const;

public Q_SLOTS:
    void accept() override;
    void reject() override;
    void pinEditTextChanged(const QString &text);

private:
    std::unique_ptr<Ui::PinDialog> ui;
    QString typedPin;
};
