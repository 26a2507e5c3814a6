/*
 * Asks for a user name and a password and keeps OK enabled only while neither field is empty.
 * Typing and the setters both lead to usernamePasswordChanged(), which holds that rule. Reset also
 * ends in acceptance, so a caller can tell it from a login by both fields being empty.
 */
#include "configureremotesignaturedialog.h"
#include "ui_configureremotesignaturedialog.h"

#include <QPushButton>

ConfigureRemoteSignatureDialog::ConfigureRemoteSignatureDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::ConfigureRemoteSignatureDialog)
{
    ui->setupUi(this);
    connect(ui->buttonBox->button(QDialogButtonBox::Reset), &QPushButton::clicked, this,
            &ConfigureRemoteSignatureDialog::onResetButtonClicked);
    connect(ui->username, &QLineEdit::textChanged, this,
            &ConfigureRemoteSignatureDialog::usernamePasswordChanged);
    connect(ui->password, &QLineEdit::textChanged, this,
            &ConfigureRemoteSignatureDialog::usernamePasswordChanged);
    // The signals above fire only when a text changes, so the opening state is set by hand.
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
}

ConfigureRemoteSignatureDialog::~ConfigureRemoteSignatureDialog() = default;

QString ConfigureRemoteSignatureDialog::username() const
{
    return ui->username->text();
}

QString ConfigureRemoteSignatureDialog::password() const
{
    return ui->password->text();
}

void ConfigureRemoteSignatureDialog::setUsername(const QString &username)
{
    ui->username->setText(username);
    usernamePasswordChanged();
}

void ConfigureRemoteSignatureDialog::setPassword(const QString &password)
{
    ui->password->setText(password);
    usernamePasswordChanged();
}

void ConfigureRemoteSignatureDialog::setErroText(const QString &text)
{
    // Escaped so that markup characters in the message are shown, not read as HTML.
    ui->label_error->setText(
        text.isEmpty()
            ? QString()
            : QStringLiteral("<span style=\"color:red\">%1</span>").arg(text.toHtmlEscaped()));
}

void ConfigureRemoteSignatureDialog::usernamePasswordChanged()
{
    ui->buttonBox->button(QDialogButtonBox::Ok)
        ->setEnabled(!ui->username->text().isEmpty() && !ui->password->text().isEmpty());
}

void ConfigureRemoteSignatureDialog::onResetButtonClicked()
{
    // Clearing fires textChanged and so disables OK, yet accept() still closes the dialog as
    // accepted.
    ui->username->clear();
    ui->password->clear();
    accept();
}
