/*
 * Scrambles short texts into versioned records and reads them back, and supplies the 64-bit key
 * for this. Writing compresses where useful, puts a random byte and a checksum in front, then XORs
 * the body in a chain; reading undoes these steps in the reverse order. The key bytes are split
 * once at construction and both directions index them by position modulo 8. The text forms wrap
 * the byte forms in UTF-8 and Base64.
 */
#include "simplecrypt.h"

#include "folders.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>

namespace {

constexpr char recordVersion = 0x03;

} // namespace

SimpleCrypt::SimpleCrypt(quint64 key) : m_key(key)
{
    splitKey();
}

void SimpleCrypt::splitKey()
{
    m_keyParts.clear();
    m_keyParts.resize(8);
    // The lowest byte comes first: key 0x0102030405060708 gives 0x08 at index 0 and 0x01 at index
    // 7. Changing the order makes stored records unreadable.
    for (int i = 0; i < 8; ++i)
        m_keyParts[i] = char((m_key >> (8 * i)) & 0xff);
}

QString SimpleCrypt::encryptToString(const QString &plaintext)
{
    return QString::fromLatin1(encryptToByteArray(plaintext.toUtf8()).toBase64());
}

QByteArray SimpleCrypt::encryptToByteArray(QByteArray plaintext)
{
    char flags = CryptoFlagNone;
    QByteArray payload = plaintext;
    const QByteArray compressed = qCompress(plaintext, 9);
    if (compressed.size() < plaintext.size()) {
        payload = compressed;
        flags |= CryptoFlagCompression;
    }

    flags |= CryptoFlagChecksum;
    // Taken over the payload as stored, so after any compression, and written high byte first; the
    // reader relies on both.
    const quint16 checksum = qChecksum(payload);
    QByteArray integrity;
    integrity.append(char(checksum >> 8));
    integrity.append(char(checksum & 0xff));

    QByteArray body;
    // Differs from call to call, so equal plaintexts normally give different records; the chain
    // below carries it into every later byte.
    body.append(char(QRandomGenerator::global()->generate() & 0xff));
    body.append(integrity);
    body.append(payload);

    char last = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        body[i] = char(body.at(i) ^ m_keyParts.at(i % 8) ^ last);
        // The chain continues from the scrambled byte: the first output is b0 ^ k0, the second b1
        // ^ k1 ^ the first output.
        last = body.at(i);
    }

    QByteArray record;
    record.append(recordVersion);
    record.append(flags);
    record.append(body);
    return record;
}

QString SimpleCrypt::decryptToString(const QString &cyphertext)
{
    const QByteArray record = QByteArray::fromBase64(cyphertext.toLatin1());
    return QString::fromUtf8(decryptToByteArray(record));
}

QByteArray SimpleCrypt::decryptToByteArray(QByteArray cypher)
{
    if (cypher.isEmpty() || cypher.at(0) != recordVersion) {
        qWarning("Invalid version or not a cyphertext.");
        return QByteArray();
    }
    // A record of the version byte alone has no flags; its body is empty too, so the result is
    // empty.
    const char flags = cypher.size() > 1 ? cypher.at(1) : 0;
    QByteArray body = cypher.mid(2);

    char last = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        // Kept before the slot is overwritten, because the next byte was chained to the scrambled
        // value, not to the plain one.
        const char scrambled = body.at(i);
        body[i] = char(scrambled ^ m_keyParts.at(i % 8) ^ last);
        last = scrambled;
    }

    body = body.mid(1); // the random byte
    if (flags & CryptoFlagChecksum) {
        if (body.size() < 2)
            return QByteArray();
        const quint16 stored = quint16((quint8(body.at(0)) << 8) | quint8(body.at(1)));
        body = body.mid(2);
        if (qChecksum(body) != stored)
            return QByteArray();
    } else if (flags & CryptoFlagHash) {
        if (body.size() < 20)
            return QByteArray();
        const QByteArray stored = body.left(20);
        body = body.mid(20);
        if (QCryptographicHash::hash(body, QCryptographicHash::Sha1) != stored)
            return QByteArray();
    }
    // Comes after the integrity check, which covers the compressed bytes.
    if (flags & CryptoFlagCompression)
        body = qUncompress(body);
    return body;
}

quint64 defaultEncryptionPassword()
{
    // Built from two halves at run time so the value does not sit in one literal.
    const quint64 high = 0x5c2e7a91u;
    const quint64 low = 0x3fd864b7u;
    return (high << 32) | low;
}

quint64 getEncryptionPassword()
{
    const QString path = resourcesDirPath(true).absoluteFilePath(QStringLiteral("suite.ini"));
    if (!QFileInfo::exists(path))
        return defaultEncryptionPassword();
    const QSettings settings(path, QSettings::IniFormat);
    const QString text = settings.value(QStringLiteral("scrambler/key")).toString().trimmed();
    if (text.isEmpty())
        return defaultEncryptionPassword();
    // "0x" marks hexadecimal; anything else is decimal, a leading zero included (base 0
    // would read it as octal and silently give another key).
    bool ok = false;
    const bool hex = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    // "0x10" gives 16 and "010" gives 10. A number beyond 64 bits, or "0x" without digits, leaves
    // ok false.
    const quint64 key = hex ? text.mid(2).toULongLong(&ok, 16) : text.toULongLong(&ok, 10);
    if (!ok) {
        qWarning("suite.ini: scrambler/key is not a 64-bit number; the built-in key is used");
        return defaultEncryptionPassword();
    }
    return key;
}
