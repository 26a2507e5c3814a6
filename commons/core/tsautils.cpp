/*
 * Reads one time-stamp service from an INI file and merges a list of default services into a
 * profile's list. Both functions depend on the password type: 0 marks a password in the clear, 1
 * one scrambled by SimpleCrypt. The merge copies password and type as they stand, and
 * readTimestampConfiguration scrambles a clear one when that service is next read. Services are
 * matched by address, since the same service can sit under different group names in the two files.
 */
#include "tsautils.h"

#include "ownerfile.h"
#include "simplecrypt.h"

#include <QFile>
#include <QSettings>

const QString TSACONF_FILENAME = QStringLiteral("tsaConf.ini");
const QString TSACONF_NAME_KEY = QStringLiteral("tssname");
const QString TSACONF_ADDRESS_KEY = QStringLiteral("tssaddress");
const QString TSACONF_USERNAME_KEY = QStringLiteral("tssusername");
const QString TSACONF_PASSWORD_KEY = QStringLiteral("tsspassword");
const QString TSACONF_PWDTYPE_KEY = QStringLiteral("tsspwdtype");
const QString TSACONF_OID_KEY = QStringLiteral("tssoid");

namespace {

QString addressOf(const QSettings &settings, const QString &group)
{
    return settings.value(group + QLatin1Char('/') + TSACONF_ADDRESS_KEY).toString().trimmed();
}

} // namespace

QSignTypes::TimestampRequest readTimestampConfiguration(QSettings &settings, const QString &group)
{
    SimpleCrypt crypt(getEncryptionPassword());
    QSignTypes::TimestampRequest service;
    settings.beginGroup(group);
    service.name = settings.value(TSACONF_NAME_KEY).toString();
    service.address = settings.value(TSACONF_ADDRESS_KEY).toString();
    service.username = settings.value(TSACONF_USERNAME_KEY).toString();
    QString password = settings.value(TSACONF_PASSWORD_KEY).toString();
    // A missing type counts as 0, so a password written by hand without one is taken as clear
    // text. It is scrambled and marked 1 in the settings, then decrypted below like one stored
    // earlier, so the caller receives clear text either way.
    const int type = settings.value(TSACONF_PWDTYPE_KEY, 0).toInt();
    if (type == 0 && !password.isEmpty()) {
        keepOwnerOnly(settings.fileName());
        password = crypt.encryptToString(password);
        settings.setValue(TSACONF_PASSWORD_KEY, password);
        settings.setValue(TSACONF_PWDTYPE_KEY, 1);
    }
    if (!password.isEmpty())
        service.password = crypt.decryptToString(password);
    service.oid = settings.value(TSACONF_OID_KEY).toString();
    settings.endGroup();
    return service;
}

bool mergeTSAConf(const QString &defaultsFile, const QString &profileFile)
{
    // Without a profile the defaults are copied whole and no merge is needed.
    if (!QFile::exists(profileFile)) {
        // The list can hold passwords: the profile's copy is the owner's alone.
        if (QFile::exists(defaultsFile) && QFile::copy(defaultsFile, profileFile))
            QFile::setPermissions(profileFile, QFile::ReadOwner | QFile::WriteOwner);
        return true;
    }

    QSettings defaults(defaultsFile, QSettings::IniFormat);
    QSettings profile(profileFile, QSettings::IniFormat);
    quint16 counter = 0;
    const QStringList defaultGroups = defaults.childGroups();
    for (const QString &group : defaultGroups) {
        const QString address = addressOf(defaults, group);
        QString target;
        // Read again for each default group, so groups added earlier in this loop take part in the
        // address match and in the name check.
        const QStringList profileGroups = profile.childGroups();
        for (const QString &candidate : profileGroups) {
            if (addressOf(profile, candidate).compare(address, Qt::CaseInsensitive) == 0) {
                target = candidate;
                break;
            }
        }
        if (target.isEmpty()) {
            // A new group never takes the name of one the profile holds already.
            do {
                // The number is appended to the default's own name: "tsservice000" becomes
                // "tsservice0000", or "tsservice0001" if that is taken. The counter runs on across
                // groups.
                target = group + QString::number(counter++);
            } while (profileGroups.contains(target));
        }
        defaults.beginGroup(group);
        const QStringList keys = defaults.childKeys();
        // A password and its type travel together: the profile's own password keeps its
        // own type, or a clear one would be taken for scrambled and never scrambled.
        const bool ownPassword = defaults.value(TSACONF_PASSWORD_KEY).toString().isEmpty();
        for (const QString &key : keys) {
            if (key == TSACONF_PWDTYPE_KEY && ownPassword)
                continue;
            const QVariant value = defaults.value(key);
            // The INI reader turns an unquoted value with commas into a string list, for which
            // toString gives an empty string; such a value would pass for empty without this test.
            const bool empty = value.typeId() == QMetaType::QStringList
                                   ? value.toStringList().isEmpty()
                                   : value.toString().isEmpty();
            // Filled defaults overwrite the profile's values, while empty ones leave them alone,
            // so a user name kept only in the profile survives.
            if (!empty)
                profile.setValue(target + QLatin1Char('/') + key, value);
        }
        // A default password without a type is clear text. Writing 0 replaces a 1 left by the
        // profile's former password, which would make the reader decrypt text that was never
        // scrambled.
        if (!ownPassword && !keys.contains(TSACONF_PWDTYPE_KEY))
            profile.setValue(target + QLatin1Char('/') + TSACONF_PWDTYPE_KEY, 0);
        defaults.endGroup();
    }
    return true;
}
