/*
 * Holds small helpers for the process, its files and its windows, together with the readers and
 * writer of the proxy and account settings. The environment calls act on the whole process, and
 * callHistoryProcess uses them before it starts a tool. The two content checks share
 * startsWithMarker. readRMAccountConfigurations and writeRMAccountConfigurations mirror each
 * other: they use the same keys and the same SimpleCrypt password, so a change to one needs the
 * matching change in the other.
 */
#include "utils.h"

#include <QTimeZone>

#include "folders.h"
#include "simplecrypt.h"

#include <QDebug>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSettings>
#include <QStringDecoder>
#include <QWidget>

#include <cerrno>
#include <ctime>
#include <unistd.h>
#include <vector>

void setEnvVariable(const QString &name, const QString &value)
{
    qputenv(name.toLocal8Bit().constData(), value.toLocal8Bit());
}

void unsetEnvVariable(const QString &name)
{
    qunsetenv(name.toLocal8Bit().constData());
}

void callHistoryProcess(const QString &program, const QString &first, const QString &second,
                        const QString &third)
{
    // The tools are not ours: they must not pick up the embedded interpreter.
    unsetEnvVariable(QStringLiteral("PYTHONHOME"));
    unsetEnvVariable(QStringLiteral("PYTHONPATH"));

    // Empty arguments are dropped, not passed as empty strings: with `second` empty, `third`
    // becomes the tool's second argument. `first` is passed even when empty.
    QStringList arguments{first};
    if (!second.isEmpty())
        arguments.append(second);
    if (!third.isEmpty())
        arguments.append(third);
    // The quotes serve the log line alone; startDetached takes the list itself, so spaces in an
    // argument need no quoting.
    QStringList quoted;
    for (const QString &argument : std::as_const(arguments))
        quoted.append(QLatin1Char('"') + argument + QLatin1Char('"'));
    qDebug().noquote() << "Start Process:" << QLatin1Char('"') + program + QLatin1Char('"') << ":"
                       << QLatin1Char('(') + quoted.join(QLatin1String(", ")) + QLatin1Char(')');
    QProcess::startDetached(program, arguments);
}

void startHelp(QObject *parent, const QString &topic)
{
    // The start is asynchronous, so the process object must outlive this call; the parent owns it
    // and deletes it.
    auto *process = new QProcess(parent);
    const QString script = resourcesDirPath(false).absoluteFilePath(QStringLiteral("helpo.bat"));
    process->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    qDebug() << "Help:" << script;
    process->start(script, {topic}, QIODevice::ReadWrite);
}

void sleepEverywhere(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    timespec delay;
    // nanosleep wants whole seconds and a remainder below one second: 1500 ms gives 1 s and
    // 500000000 ns.
    delay.tv_sec = milliseconds / 1000;
    delay.tv_nsec = long(milliseconds % 1000) * 1000000L;
    nanosleep(&delay, nullptr);
}

bool removeFileSafely(const QString &path)
{
    // Read-write does not truncate: the old bytes are overwritten where they lie
    // instead of being released to the file system unchanged.
    QFile file(path);
    // Opening read-write creates a missing file, which then has nothing to overwrite and is simply
    // removed, so the answer for it is true when the folder can be written.
    if (!file.open(QIODevice::ReadWrite))
        return false;
    qint64 remaining = file.size();
    // The block is 16384 numbers of 4 bytes, 65536 bytes in all. A file of 150000 bytes takes two
    // full blocks and a last chunk of 18928, so the writing ends exactly at the old size and the
    // file never grows.
    std::vector<quint32> block(16 * 1024);
    while (remaining > 0) {
        const qint64 chunk = qMin<qint64>(remaining, qint64(block.size() * sizeof(quint32)));
        QRandomGenerator::global()->fillRange(block.data(), block.size());
        if (file.write(reinterpret_cast<const char *>(block.data()), chunk) != chunk)
            return false;
        remaining -= chunk;
    }
    // The random bytes must reach the disk before the name is removed; otherwise the system could
    // drop the cached writes along with the file and leave the old contents in place.
    if (!file.flush() || fsync(file.handle()) != 0)
        return false;
    file.close();
    return QFile::remove(path);
}

namespace {

// A file that cannot be opened gives an empty head, which starts with no marker, so the answer is
// false.
bool startsWithMarker(const QString &path, const QString &marker)
{
    QFile file(path);
    QByteArray head;
    if (file.open(QIODevice::ReadOnly))
        head = file.read(256);
    // The text ends at the first zero byte; what follows it cannot count towards the marker.
    const int zero = head.indexOf('\0');
    if (zero >= 0)
        head.truncate(zero);
    // A byte-order mark is content like any other: it must not be dropped.
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString text = decode(head);
    // simplified turns tabs and line breaks into single spaces, and the removal then drops those,
    // so leading blank lines do not hide a "<".
    return text.simplified().remove(QLatin1Char(' ')).startsWith(marker);
}

} // namespace

bool isXadesType(const QString &path)
{
    return startsWithMarker(path, QStringLiteral("<"));
}

bool isPadesType(const QString &path)
{
    return startsWithMarker(path, QStringLiteral("%PDF-"));
}

bool runningInEurope(const QString &localeName)
{
    static const QString europe = QStringLiteral(
        "AD,AL,AM,AT,AX,AZ,BA,BE,BG,BY,CH,CY,CZ,DE,DK,EE,ES,FI,FO,FR,GB,GE,GG,GI,GR,HR,HU,IE,"
        "IM,IS,IT,JE,KZ,LI,LT,LU,LV,MC,MD,ME,MK,MT,NL,NO,PL,PT,RO,RS,RU,SE,SI,SJ,SK,SM,TR,UA,VA");
    // A name without a country part, such as "C" or "en", keeps this default and counts as
    // European; "en_US" yields "US", which is not in the list.
    QString country = QStringLiteral("IT");
    const QStringList parts = localeName.split(QLatin1Char('_'));
    if (parts.size() > 1)
        country = parts.at(1);
    // A substring search is enough for two-letter codes: commas part the entries, so two letters
    // in a row always belong to a single entry.
    return europe.contains(country, Qt::CaseInsensitive);
}

bool runningInEurope()
{
    return runningInEurope(QLocale::system().name());
}

void raiseWindow(QWidget &window)
{
    window.activateWindow();
    window.raise();
    sendNetActiveWindow(window);
}

// Proxy and remote signing accounts --------------------------------------

namespace {

void readProxyGroup(QSettings *settings, const QString &group, QSignTypes::Proxy *proxy)
{
    settings->beginGroup(group);
    proxy->address = settings->value(QStringLiteral("address")).toString();
    proxy->username = settings->value(QStringLiteral("username")).toString();
    proxy->password = settings->value(QStringLiteral("password")).toString();
    // Tested after the reads, so "noproxy" wins over an address still stored in the group, which
    // stays in the file for later use.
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
    if (ldapProxy)
        readProxyGroup(settings, QStringLiteral("ldap_proxy"), ldapProxy);
    return true;
}

void readRMAccountConfigurations(QSettings *settings,
                                 QList<QSignTypes::RemoteSignatureConf> &accounts)
{
    // The settings must stand at the top level: childGroups lists the groups below the current
    // one, and each of them is an account named after its group.
    SimpleCrypt crypt(getEncryptionPassword());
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
        // An empty PIN is what the writer stores when PINs are not to be kept; it is left unset
        // instead of being decrypted.
        if (!pin.isEmpty())
            account.pin = crypt.decryptToString(pin);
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
        // Writing the empty string, rather than skipping the key, erases a PIN saved earlier once
        // savePin is off.
        settings->setValue(QStringLiteral("pin"),
                           savePin ? crypt.encryptToString(account.pin) : QString());
        settings->setValue(QStringLiteral("lastused"), account.lastUsed ? 1 : 0);
        settings->endGroup();
    }
}

QDateTime engineTime(const QString &text)
{
    // The length is checked first because the text is cut by position, eight digits for the date
    // and six for the time. A text ending in "240000" passes this test but fails below, as hour 24
    // is not a valid time.
    if (text.size() != 14)
        return QDateTime();
    const QDate day = QDate::fromString(text.left(8), QStringLiteral("yyyyMMdd"));
    const QTime time = QTime::fromString(text.mid(8), QStringLiteral("hhmmss"));
    if (!day.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(day, time, QTimeZone::utc());
}
