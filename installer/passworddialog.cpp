/*
 * Takes the typed password through OK, or a refusal through Cancel or Escape. The text then sits
 * both in the member and in the field, until clearPassword() empties the two.
 */
#include "passworddialog.h"
#include "ui_passworddialog.h"

#include "secrets.h"

#include <QEvent>
#include <QMessageBox>
#include <QPushButton>

PasswordDialog::PasswordDialog(QWidget *parent) : QDialog(parent), ui(new Ui::PasswordDialog)
{
    ui->setupUi(this);
    // Comes after setupUi(), which creates the label the texts go into.
    applyTexts();
    ui->lineEdit_password->setEchoMode(QLineEdit::Password);
    // OK checks the field itself: the box would otherwise close the dialog on its own.
    connect(ui->buttonBox_OK_Cancel->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &PasswordDialog::onOKButtonClicked);
    connect(ui->buttonBox_OK_Cancel->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            &PasswordDialog::onCancelButtonClicked);
}

PasswordDialog::~PasswordDialog() = default;

void PasswordDialog::applyTexts()
{
    setWindowTitle(tr("Password amministratore"));
    ui->label_request->setText(tr("La procedura avviata richiede diritti elevati per essere "
                                  "completata correttamente\nImmettere la password di "
                                  "amministratore:"));
}

void PasswordDialog::clearPassword()
{
    // The field holds its own copy: clearing only the member would leave the password readable
    // there.
    clearSecret(password);
    ui->lineEdit_password->clear();
}

void PasswordDialog::onOKButtonClicked()
{
    // Stored before the check, so an empty entry also replaces what an earlier OK had kept.
    password = ui->lineEdit_password->text();
    if (!password.isEmpty()) {
        done(QDialog::Accepted);
        return;
    }
    QMessageBox::critical(this, tr("Errore"), tr("Immettere la password per procedere"),
                          QMessageBox::Ok);
}

void PasswordDialog::onCancelButtonClicked()
{
    // Leaves the stored text alone: the result code tells a refusal, not getPassword().
    done(QDialog::Rejected);
}

void PasswordDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
