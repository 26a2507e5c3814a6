/*
 * Copies both line edits into the public fields on accept and empties those fields on reject, each
 * time before the base class ends the modal run, so the caller finds them settled after exec().
 */
#include "credentialdialog.h"

#include "ui_credentialdialog.h"

CredentialDialog::CredentialDialog(QWidget *parent) : QDialog(parent), ui(new Ui::CredentialDialog)
{
    ui->setupUi(this);
}

CredentialDialog::~CredentialDialog() = default;

void CredentialDialog::setTitle(const QString &title)
{
    setWindowTitle(title);
}

void CredentialDialog::setDetails(const QString &details)
{
    ui->label_title->setText(details);
}

void CredentialDialog::accept()
{
    username = ui->lineEdit_username->text();
    password = ui->lineEdit_password->text();
    QDialog::accept();
}

void CredentialDialog::reject()
{
    username.clear();
    password.clear();
    QDialog::reject();
}

#include "moc_credentialdialog.cpp"
