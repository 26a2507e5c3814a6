#pragma once

// The scrambler of the passwords and PINs stored in the profile. Every program of the
// suite reads what the others wrote, so the record is fixed to the byte:
//   version 0x03, flags (0x01 compressed, 0x02 CRC-16, 0x04 SHA-1), then the body
//   random byte, integrity data, payload, XORed with the key bytes and the previous
//   scrambled byte; the text form is its Base64.

#include <QByteArray>
#include <QString>
#include <QVector>

class SimpleCrypt {
public:
    enum CryptoFlag {
        CryptoFlagNone = 0,
        CryptoFlagCompression = 0x01,
        CryptoFlagChecksum = 0x02,
        CryptoFlagHash = 0x04
    };

    // Records are written compressed only where that makes them shorter, and always
    // with the checksum; every flag combination is read.
    explicit SimpleCrypt(quint64 key);

    void splitKey();

    QString encryptToString(const QString &plaintext);
    QByteArray encryptToByteArray(QByteArray plaintext);
    // An empty result stands for every failure: not a record, damaged, another key.
    QString decryptToString(const QString &cyphertext);
    QByteArray decryptToByteArray(QByteArray cypher);

private:
    quint64 m_key;
    QVector<char> m_keyParts;
};

// The suite's scrambler key: "scrambler/key" of "suite.ini" in the shared resources
// folder when set and valid, else the built-in value.
quint64 getEncryptionPassword();
// The built-in value, which keeps what earlier installations stored readable.
quint64 defaultEncryptionPassword();
