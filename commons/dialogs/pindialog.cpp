/*
 * Copies the typed text into typedPin on accept and clears it on reject, so pin() returns that
 * copy and not the field's current text.
 */
#include "pindialog.h"

#include "ui_pindialog.h"

#include <QPushButton>

PinDialog::PinDialog(QWidget *parent) : QDialog(parent), ui(new Ui::PinDialog)
{
    ui->setupUi(this);
    // Disabled by hand at the start, since textChanged comes only with the first edit.
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    connect(ui->lineEdit_pin, &QLineEdit::textChanged, this, &PinDialog::pinEditTextChanged);
}

PinDialog::~PinDialog() = default;

void PinDialog::setDialogMessage(const QString &message)
{
    ui->label_message->setText(message);
}

QString PinDialog::pin() const
{
    return typedPin;
}

void PinDialog::pinEditTextChanged(const QString &text)
{
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!text.isEmpty());
}

void PinDialog::accept()
{
    typedPin = ui->lineEdit_pin->text();
    QDialog::accept();
}

void PinDialog::reject()
{
    typedPin.clear();
    QDialog::reject();
}

#include "moc_pindialog.cpp"
