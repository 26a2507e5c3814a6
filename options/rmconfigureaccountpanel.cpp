/*
 * Keeps a user name and password for as long as the panel object lives, and checks port and
 * address texts. Each showing copies the kept values into their fields, and a click on Apply
 * copies the fields back before the dialog is accepted. Rejecting it leaves the kept values alone,
 * so the next showing replaces what was typed in those two fields.
 */
#include "rmconfigureaccountpanel.h"
#include "ui_rmconfigureaccountpanel.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>

const QString SCHEME = QStringLiteral("[a-z][a-z0-9+\\-.]*://");
// An empty port matches too, and only the digits are counted: 99999 passes, 123456 does not.
const QString PORT = QStringLiteral("([0-9]{1,5})?");
const QString PATH = QStringLiteral("((/?)|(/[0-9a-z_!~*'().;?:@&=+$,%#-]+)+/?)");

namespace {

bool matchesWhole(const QString &pattern, const QString &text)
{
    // The anchored pattern has to cover the whole text, so a match inside a longer text is
    // refused. Ignoring case lets the a-z ranges take capitals as well.
    const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern),
                                        QRegularExpression::CaseInsensitiveOption);
    return expression.match(text).hasMatch();
}

} // namespace

RMConfigureAccountPanel::RMConfigureAccountPanel(QWidget *parent)
    : QDialog(parent), ui(new Ui::RMConfigureAccountPanel)
{
    // setupUi connects the on_ slots by object name, so renaming a control or a slot cuts the link
    // without a build error.
    ui->setupUi(this);
    ui->showPasswordPIN_checkBox->setChecked(false);
    ui->buttonBox->button(QDialogButtonBox::Apply)->setEnabled(false);
    ui->username_lineEdit->setFocus();
    ui->testConnection_pushButton->hide();
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

RMConfigureAccountPanel::~RMConfigureAccountPanel()
{
    delete ui;
}

void RMConfigureAccountPanel::showEvent(QShowEvent *event)
{
    ui->username_lineEdit->setText(keptUsername);
    ui->password_lineEdit->setText(keptPassword);
    event->accept();
}

void RMConfigureAccountPanel::on_buttonBox_clicked(QAbstractButton *button)
{
    if (button != ui->buttonBox->button(QDialogButtonBox::Apply))
        return;
    // Copied before accept, so the getters already give the new values when the dialog closes.
    keptUsername = ui->username_lineEdit->text();
    keptPassword = ui->password_lineEdit->text();
    accept();
}

void RMConfigureAccountPanel::on_showPasswordPIN_checkBox_toggled(bool checked)
{
    const QLineEdit::EchoMode mode = checked ? QLineEdit::Normal : QLineEdit::Password;
    ui->password_lineEdit->setEchoMode(mode);
    ui->pin_lineEdit->setEchoMode(mode);
}

void RMConfigureAccountPanel::updateApply(const QString &text, const QString &other)
{
    QPushButton *apply = ui->buttonBox->button(QDialogButtonBox::Apply);
    apply->setEnabled(false);
    if (!text.isEmpty() && !other.isEmpty())
        apply->setEnabled(true);
}

void RMConfigureAccountPanel::on_username_lineEdit_textChanged(const QString &text)
{
    updateApply(text, ui->password_lineEdit->text());
}

void RMConfigureAccountPanel::on_password_lineEdit_textChanged(const QString &text)
{
    updateApply(text, ui->username_lineEdit->text());
}

void RMConfigureAccountPanel::on_comboBox_currentIndexChanged(int)
{
}

void RMConfigureAccountPanel::setPosition(const QWidget *widget)
{
    // Centres this dialog on the widget: x 100 and width 800 with an own width of 400 give 100 +
    // 400 - 200 = 300.
    const int x = widget->x() + widget->width() / 2 - width() / 2;
    const int y = widget->y() + widget->height() / 2 - height() / 2;
    move(x, y);
}

bool RMConfigureAccountPanel::validatePort(const QString &port)
{
    return matchesWhole(PORT, port);
}

bool RMConfigureAccountPanel::validateUrl(const QString &url)
{
    // A scheme is required, and a port after the host finds no match here.
    const QString pattern =
        QStringLiteral("^(") + SCHEME
        + QStringLiteral(")(([0-9a-z_!~*'().&=+$%-]+: )?[0-9a-z_!~*'().&=+$%-]+@)?(([0-9]{1,3}\\.){"
                         "3}[0-9]{1,3}|([0-9a-z_!~*'()-]+\\.)*([0-9a-z][0-9a-z-]{0,61})?[0-9a-z]("
                         "\\.[a-z]{2,6})?)")
        + PATH + QStringLiteral("$");
    return matchesWhole(pattern, url);
}
