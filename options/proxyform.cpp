/*
 * Drives two parallel sets of proxy controls, generic and directory. Setters and getters name a
 * protocol, and pick() turns it into the matching control, or null for an unknown value. The
 * option buttons do more than hold a choice: each change, by the user or through setOption(), runs
 * a toggle slot that enables the fields the choice uses and clears some it does not. A caller that
 * fills the form must therefore expect setOption() to erase text set earlier.
 */
#include "proxyform.h"
#include "ui_proxyform.h"

#include <QEvent>

namespace {

// The control of a protocol: the generic one, the directory one, or none.
template<typename T> T *pick(ProxyProtocol protocol, T *generic, T *ldap)
{
    // Both controls must have the same type, since T is deduced from the two. An unknown protocol
    // gives null, which callers have to handle before using the result.
    if (protocol == ProxyGeneric)
        return generic;
    if (protocol == ProxyLdap)
        return ldap;
    return nullptr;
}

void setText(QLineEdit *edit, const QString &value)
{
    if (edit)
        edit->setText(value);
}

QString text(const QLineEdit *edit)
{
    // An unknown protocol reads as an empty string, the same as an empty field.
    return edit ? edit->text() : QString();
}

} // namespace

ProxyForm::ProxyForm(QWidget *parent) : QWidget(parent), ui(new Ui::ProxyForm)
{
    ui->setupUi(this);
    ui->pushButton_autoconf->hide();
    // Connected after setupUi(), so a button checked by the form's own design runs no slot; the
    // enabled states at the start are those of the design until the first change.
    for (QRadioButton *radio :
         {ui->radioButton_noproxy, ui->radioButton_manual, ui->radioButton_pac})
        connect(radio, &QRadioButton::toggled, this, &ProxyForm::onRadioButtonToggledProxy);
    for (QRadioButton *radio : {ui->radioButton_noproxy_ldap, ui->radioButton_manual_ldap,
                                ui->radioButton_pac_ldap, ui->radioButton_copy_ldap})
        connect(radio, &QRadioButton::toggled, this, &ProxyForm::onRadioButtonToggledLdap);
    connect(ui->pushButton_restore, &QPushButton::clicked, this,
            &ProxyForm::restoreProxyButtonClicked);
    // textEdited reports typing only. setText(), as used by setPassword() and copyManual(), does
    // not emit it, so filling the form never counts as a password edit.
    connect(ui->lineEdit_password, &QLineEdit::textEdited, this,
            [this]() { Q_EMIT passwordEdited(ProxyGeneric); });
    connect(ui->lineEdit_password_ldap, &QLineEdit::textEdited, this,
            [this]() { Q_EMIT passwordEdited(ProxyLdap); });
}

ProxyForm::~ProxyForm()
{
    // Frees only the structure of pointers; the controls are child widgets, which QWidget deletes.
    delete ui;
}

void ProxyForm::setHost(const QString &value, ProxyProtocol protocol)
{
    setText(pick(protocol, ui->lineEdit_host, ui->lineEdit_host_ldap), value);
}

void ProxyForm::setPort(const QString &value, ProxyProtocol protocol)
{
    // The port stays text both ways; nothing here turns it into a number or checks its range.
    setText(pick(protocol, ui->lineEdit_port, ui->lineEdit_port_ldap), value);
}

void ProxyForm::setUsername(const QString &value, ProxyProtocol protocol)
{
    setText(pick(protocol, ui->lineEdit_username, ui->lineEdit_username_ldap), value);
}

void ProxyForm::setPassword(const QString &value, ProxyProtocol protocol)
{
    setText(pick(protocol, ui->lineEdit_password, ui->lineEdit_password_ldap), value);
}

void ProxyForm::setPacAddress(const QString &value, ProxyProtocol protocol)
{
    setText(pick(protocol, ui->lineEdit_pac, ui->lineEdit_pac_ldap), value);
}

void ProxyForm::setType(ProxyType type, ProxyProtocol protocol)
{
    QRadioButton *radio = nullptr;
    switch (type) {
    case HttpProxy:
        radio = pick(protocol, ui->radioButton_http, ui->radioButton_http_ldap);
        break;
    case Socks4Proxy:
        radio = pick(protocol, ui->radioButton_socks4, ui->radioButton_socks4_ldap);
        break;
    case Socks5Proxy:
        radio = pick(protocol, ui->radioButton_socks5, ui->radioButton_socks5_ldap);
        break;
    }
    // No toggle slot listens to the type buttons, so changing the type clears no field.
    if (radio)
        radio->setChecked(true);
}

void ProxyForm::setOption(ProxyOption option, ProxyProtocol protocol)
{
    QRadioButton *radio = nullptr;
    switch (option) {
    case NoProxy:
        radio = pick(protocol, ui->radioButton_noproxy, ui->radioButton_noproxy_ldap);
        break;
    case ManualProxy:
        radio = pick(protocol, ui->radioButton_manual, ui->radioButton_manual_ldap);
        break;
    case PacProxy:
        radio = pick(protocol, ui->radioButton_pac, ui->radioButton_pac_ldap);
        break;
    case SameAsGeneric:
        // Only the directory group has it, whichever protocol is named.
        radio = ui->radioButton_copy_ldap;
        break;
    }
    // Checking a button that is already checked emits nothing, so the toggle slot does not run and
    // the fields stay as they are. On a real change to PacProxy, a host and port set before this
    // call are cleared.
    if (radio)
        radio->setChecked(true);
}

QString ProxyForm::host(ProxyProtocol protocol) const
{
    return text(pick(protocol, ui->lineEdit_host, ui->lineEdit_host_ldap));
}

QString ProxyForm::port(ProxyProtocol protocol) const
{
    return text(pick(protocol, ui->lineEdit_port, ui->lineEdit_port_ldap));
}

QString ProxyForm::username(ProxyProtocol protocol) const
{
    return text(pick(protocol, ui->lineEdit_username, ui->lineEdit_username_ldap));
}

QString ProxyForm::password(ProxyProtocol protocol) const
{
    return text(pick(protocol, ui->lineEdit_password, ui->lineEdit_password_ldap));
}

QString ProxyForm::pacAddress(ProxyProtocol protocol) const
{
    return text(pick(protocol, ui->lineEdit_pac, ui->lineEdit_pac_ldap));
}

ProxyType ProxyForm::type(ProxyProtocol protocol) const
{
    // pick() would return null for another protocol and the calls below would dereference it. HTTP
    // is also the answer when no type button is checked.
    if (protocol != ProxyGeneric && protocol != ProxyLdap)
        return HttpProxy;
    if (pick(protocol, ui->radioButton_http, ui->radioButton_http_ldap)->isChecked())
        return HttpProxy;
    if (pick(protocol, ui->radioButton_socks4, ui->radioButton_socks4_ldap)->isChecked())
        return Socks4Proxy;
    if (pick(protocol, ui->radioButton_socks5, ui->radioButton_socks5_ldap)->isChecked())
        return Socks5Proxy;
    return HttpProxy;
}

ProxyOption ProxyForm::option(ProxyProtocol protocol) const
{
    if (protocol != ProxyGeneric && protocol != ProxyLdap)
        return NoProxy;
    if (pick(protocol, ui->radioButton_noproxy, ui->radioButton_noproxy_ldap)->isChecked())
        return NoProxy;
    if (pick(protocol, ui->radioButton_manual, ui->radioButton_manual_ldap)->isChecked())
        return ManualProxy;
    if (pick(protocol, ui->radioButton_pac, ui->radioButton_pac_ldap)->isChecked())
        return PacProxy;
    // Asked for the directory only: with the copy button checked, option(ProxyGeneric) still
    // reports the generic group's own choice.
    if (protocol == ProxyLdap && ui->radioButton_copy_ldap->isChecked())
        return SameAsGeneric;
    return NoProxy;
}

void ProxyForm::hideGeneric(bool hide)
{
    ui->groupBox_proxy->setHidden(hide);
}

void ProxyForm::hideLdap(bool hide)
{
    ui->groupBox_ldap->setHidden(hide);
}

void ProxyForm::hidePac(bool hide)
{
    // The list type is spelled out because buttons, labels and line edits have no common type the
    // compiler could deduce. Hiding leaves the choice alone: if PAC was checked, option() still
    // returns PacProxy.
    for (QWidget *w : std::initializer_list<QWidget *>{ui->radioButton_pac, ui->label_pac,
                                                       ui->lineEdit_pac, ui->radioButton_pac_ldap,
                                                       ui->label_pac_ldap, ui->lineEdit_pac_ldap})
        w->setHidden(hide);
}

void ProxyForm::resetPac()
{
    ui->lineEdit_pac->clear();
}

void ProxyForm::resetPacLdap()
{
    ui->lineEdit_pac_ldap->clear();
}

void ProxyForm::resetManual()
{
    // The credentials are left alone, because a PAC proxy uses them too.
    ui->lineEdit_host->clear();
    ui->lineEdit_port->clear();
}

void ProxyForm::resetManualLdap()
{
    ui->lineEdit_host_ldap->clear();
    ui->lineEdit_port_ldap->clear();
}

void ProxyForm::copyPac()
{
    // Copies the address only; the directory option does not change. An empty generic address
    // empties the directory one.
    ui->lineEdit_pac_ldap->setText(ui->lineEdit_pac->text());
}

void ProxyForm::copyManual()
{
    // Carries over host, port and credentials as text; the type and option buttons are not
    // touched.
    ui->lineEdit_host_ldap->setText(ui->lineEdit_host->text());
    ui->lineEdit_port_ldap->setText(ui->lineEdit_port->text());
    ui->lineEdit_username_ldap->setText(ui->lineEdit_username->text());
    ui->lineEdit_password_ldap->setText(ui->lineEdit_password->text());
}

// When one choice replaces another, both buttons toggle and the slot can run twice. It reads the
// buttons instead of the signal's argument, so a second run gives the same result.
void ProxyForm::onRadioButtonToggledProxy()
{
    if (ui->radioButton_noproxy->isChecked()) {
        // No proxy only disables the fields: their text is kept and comes back into use if the
        // choice is reversed.
        ui->groupBox_proxy_man->setEnabled(false);
        ui->groupBox_cred->setEnabled(false);
        ui->lineEdit_pac->setEnabled(false);
        return;
    }
    if (ui->radioButton_manual->isChecked()) {
        resetPac();
        ui->groupBox_proxy_man->setEnabled(true);
        ui->groupBox_cred->setEnabled(true);
        ui->lineEdit_pac->setEnabled(false);
    } else {
        // Going from manual to PAC clears host and port but keeps user name and password, whose
        // group stays enabled.
        resetManual();
        ui->groupBox_proxy_man->setEnabled(false);
        ui->groupBox_cred->setEnabled(true);
        ui->lineEdit_pac->setEnabled(true);
    }
    // A directory proxy that copies the generic one holds nothing of its own.
    if (ui->radioButton_copy_ldap->isChecked()) {
        resetPacLdap();
        resetManualLdap();
        ui->lineEdit_username_ldap->clear();
        ui->lineEdit_password_ldap->clear();
    }
}

void ProxyForm::onRadioButtonToggledLdap()
{
    // As in the generic slot, no proxy keeps the text, while manual and PAC each clear the other's
    // fields and share the credentials.
    if (ui->radioButton_noproxy_ldap->isChecked()) {
        ui->groupBox_ldap_man->setEnabled(false);
        ui->groupBox_cred_ldap->setEnabled(false);
        ui->lineEdit_pac_ldap->setEnabled(false);
    } else if (ui->radioButton_manual_ldap->isChecked()) {
        resetPacLdap();
        ui->groupBox_ldap_man->setEnabled(true);
        ui->groupBox_cred_ldap->setEnabled(true);
        ui->lineEdit_pac_ldap->setEnabled(false);
    } else if (ui->radioButton_pac_ldap->isChecked()) {
        resetManualLdap();
        ui->groupBox_ldap_man->setEnabled(false);
        ui->groupBox_cred_ldap->setEnabled(true);
        ui->lineEdit_pac_ldap->setEnabled(true);
    } else {
        // Reached when the copy button is checked, or no button at all: all five directory fields
        // are emptied and disabled.
        resetPacLdap();
        resetManualLdap();
        ui->lineEdit_username_ldap->clear();
        ui->lineEdit_password_ldap->clear();
        ui->groupBox_ldap_man->setEnabled(false);
        ui->groupBox_cred_ldap->setEnabled(false);
        ui->lineEdit_pac_ldap->setEnabled(false);
    }
}

void ProxyForm::restoreProxyButtonClicked()
{
    Q_EMIT restoreProxy();
}

// Connected by name: setupUi() matches on_, the object name and the signal name. Renaming the slot
// would drop the connection without a compile error.
void ProxyForm::on_pushButton_autoconf_clicked()
{
    Q_EMIT autoDiscoverRequested();
}

void ProxyForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Qt sends this event when a translator is installed or removed; the texts set by setupUi() do
    // not follow by themselves.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
