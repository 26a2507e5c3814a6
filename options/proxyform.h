#pragma once

// The "Proxy" tab: the generic proxy and the directory (LDAP) proxy, each with its
// option, type, host, port, PAC address and credentials. It holds no settings: the
// options page fills and reads it; the form keeps its controls consistent.

#include <QString>
#include <QWidget>

namespace Ui {
class ProxyForm;
}

enum ProxyProtocol { ProxyGeneric = 0, ProxyLdap = 1 };
enum ProxyOption { NoProxy = 0, ManualProxy = 1, PacProxy = 2, SameAsGeneric = 3 };
enum ProxyType { HttpProxy = 0, Socks4Proxy = 1, Socks5Proxy = 2 };

class ProxyForm : public QWidget {
    Q_OBJECT

public:
    explicit ProxyForm(QWidget *parent = nullptr);
    ~ProxyForm() override;

    void setHost(const QString &value, ProxyProtocol protocol);
    void setPort(const QString &value, ProxyProtocol protocol);
    void setUsername(const QString &value, ProxyProtocol protocol);
    void setPassword(const QString &value, ProxyProtocol protocol);
    void setPacAddress(const QString &value, ProxyProtocol protocol);
    void setType(ProxyType type, ProxyProtocol protocol);
    void setOption(ProxyOption option, ProxyProtocol protocol);

    QString host(ProxyProtocol protocol) const;
    QString port(ProxyProtocol protocol) const;
    QString username(ProxyProtocol protocol) const;
    QString password(ProxyProtocol protocol) const;
    QString pacAddress(ProxyProtocol protocol) const;
    ProxyType type(ProxyProtocol protocol) const;
    ProxyOption option(ProxyProtocol protocol) const;

    void hideGeneric(bool hide);
    void hideLdap(bool hide);
    void hidePac(bool hide);

    void resetPac();
    void resetPacLdap();
    void resetManual();
    void resetManualLdap();
    void copyPac();
    void copyManual();

Q_SIGNALS:
    void restoreProxy();
    void autoDiscoverRequested();
    // The user typed in a password field (a ProxyProtocol).
    void passwordEdited(int protocol);

public Q_SLOTS:
    void onRadioButtonToggledProxy();
    void onRadioButtonToggledLdap();
    void restoreProxyButtonClicked();
    void on_pushButton_autoconf_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui::ProxyForm *ui;
};
