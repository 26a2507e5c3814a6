/*
 * Moves proxy and remote signing account settings between QSettings groups and plain records. Each
 * record lives in a group of its own, and the readers and the writer close every group they open,
 * so the caller's position in the settings is unchanged afterwards. Account passwords and PINs
 * pass through one SimpleCrypt key shared by reader and writer: both must use the same key, or
 * stored accounts no longer decrypt.
 */
#include "connectionsettings.h"

#include "simplecrypt.h"

#include <QSettings>

namespace {

void readProxyGroup(QSettings *settings, const QString &group, QSignTypes::Proxy *proxy)
{
    settings->beginGroup(group);
    proxy->address = settings->value(QStringLiteral("address")).toString();
    proxy->username = settings->value(QStringLiteral("username")).toString();
    proxy->password = settings->value(QStringLiteral("password")).toString();
    // Read after the values, so the flag wins: an address stored beside a true "noproxy" stays in
    // the file but the record comes out empty.
    if (settings->value(QStringLiteral("noproxy"), false).toBool()) {
        proxy->address.clear();
        proxy->username.clear();
        proxy->password.clear();
    }
    settings->endGroup();
}

} // namespace

bool readProxyConf(QSettings *settings, QSignTypes::Proxy *proxy, QSignTypes::Proxy *ldapProxy)
{
    readProxyGroup(settings, QStringLiteral("proxy"), proxy);
    // Without a directory record its group is not read.
    if (ldapProxy)
        readProxyGroup(settings, QStringLiteral("ldap_proxy"), ldapProxy);
    return true;
}

void readRMAccountConfigurations(QSettings *settings,
                                 QList<QSignTypes::RemoteSignatureConf> &accounts)
{
    SimpleCrypt crypt(getEncryptionPassword());
    // Listed before any group is entered, because childGroups() answers for the current group; the
    // settings must therefore stand at the level that holds the accounts.
    const QStringList groups = settings->childGroups();
    for (const QString &group : groups) {
        settings->beginGroup(group);
        QSignTypes::RemoteSignatureConf account;
        account.name = group;
        account.address = settings->value(QStringLiteral("address")).toString();
        account.port = settings->value(QStringLiteral("port")).toString();
        account.username = settings->value(QStringLiteral("username")).toString();
        account.password =
            crypt.decryptToString(settings->value(QStringLiteral("password")).toString());
        const QString pin = settings->value(QStringLiteral("pin")).toString();
        // An empty entry means no PIN was saved and is not passed to the decryption; the account's
        // PIN keeps its default.
        if (!pin.isEmpty())
            account.pin = crypt.decryptToString(pin);
        // Stored as 1 or 0; a missing entry or text that is no number counts as not last used.
        account.lastUsed =
            settings->value(QStringLiteral("lastused"), QStringLiteral("0")).toInt() != 0;
        settings->endGroup();
        accounts.append(account);
    }
}

void writeRMAccountConfigurations(QList<QSignTypes::RemoteSignatureConf> &accounts,
                                  QSettings *settings, bool savePin)
{
    SimpleCrypt crypt(getEncryptionPassword());
    for (const QSignTypes::RemoteSignatureConf &account : accounts) {
        // A nameless account would land outside any group, where no reader finds it.
        if (account.name.isEmpty())
            continue;
        settings->beginGroup(account.name);
        settings->setValue(QStringLiteral("address"), account.address);
        settings->setValue(QStringLiteral("port"), account.port);
        settings->setValue(QStringLiteral("username"), account.username);
        settings->setValue(QStringLiteral("password"), crypt.encryptToString(account.password));
        // The key is written even when the PIN is not kept, so that an empty value replaces a PIN
        // saved earlier.
        settings->setValue(QStringLiteral("pin"),
                           savePin ? crypt.encryptToString(account.pin) : QString());
        settings->setValue(QStringLiteral("lastused"), account.lastUsed ? 1 : 0);
        settings->endGroup();
    }
}
