/*
 * Checks SimpleCrypt from both sides: fixed records made elsewhere must decrypt, and records it
 * writes are taken apart by unscramble, which shares no code with the class. A record is base64
 * text over a version byte, a flags byte and a scrambled body; flag 0x01 marks compression, 0x02 a
 * 16-bit checksum and 0x04 a SHA-1 digest. The program plays two roles: started normally it runs
 * the tests, while with "--probe" it prints one encrypted record and ends. The keySetting test
 * uses the second role to have a separate process pick its key from an installation's settings.
 */
#include "selfprobe.h"
#include "simplecrypt.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QTest>

#include <cstdio>

namespace {

// The records in readsStoredRecords_data are scrambled with this very value, so changing it means
// building them all again.
constexpr quint64 key = 0x0123456789ABCDEFull;

int probe(const QStringList &args)
{
    // "--probe encrypt TEXT": the record this program writes with the suite's key.
    SimpleCrypt crypt(getEncryptionPassword());
    // Index 0 is the program, 1 is "--probe" and 2 is "encrypt", so the text stands at 3; value()
    // gives an empty string when it is absent.
    std::fputs(qPrintable(crypt.encryptToString(args.value(3))), stdout);
    return 0;
}

// Version, flags and the body in the clear, undoing the scrambling independently.
struct Clear {
    char version = 0;
    char flags = 0;
    QByteArray body;
};

Clear unscramble(const QString &text, quint64 withKey)
{
    const QByteArray record = QByteArray::fromBase64(text.toLatin1());
    Clear clear;
    // Too short for a header: the version stays 0, which the caller's comparison with 0x03 then
    // reports.
    if (record.size() < 2)
        return clear;
    clear.version = record.at(0);
    clear.flags = record.at(1);
    quint8 previous = 0;
    for (int i = 2; i < record.size(); ++i) {
        const quint8 scrambled = quint8(record.at(i));
        // Key bytes are taken from the lowest up and repeat every eight. With the suite's key, the
        // body EF 22 89 of the empty text's record gives EF^EF = 00, 22^CD^EF = 00 and 89^AB^22 =
        // 00: a random byte of 0 and a checksum of 0.
        clear.body.append(char(scrambled ^ quint8(withKey >> (8 * ((i - 2) % 8))) ^ previous));
        // The chain runs on the scrambled byte, not the clear one, so a changed byte disturbs only
        // itself and the next when read back.
        previous = scrambled;
    }
    return clear;
}

} // namespace

class TestSimpleCrypt : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Records built by a separate implementation of the format: what another program
    // of the suite stored must read back here.
    void readsStoredRecords_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("plain");
        QTest::newRow("checksum") << "AwK1HCrQ0vChxV78"
                                  << "segreto";
        QTest::newRow("empty text") << "AwLvIok="
                                    << "";
        QTest::newRow("compressed")
            << "AwP++KghRgO2z/p8m1hxKHd+kax7y8E=" << QString("abc").repeated(50);
        QTest::newRow("sha-1 digest") << "AwTNu7uDr54ltzCXU23Wn8M9UuMSveXDifxnaWI="
                                      << "città";
        // With flags 0x06 the body is only four bytes, 33 0F B7 78 once unscrambled: random byte,
        // checksum, then "x". The checksum wins and no digest is stored.
        QTest::newRow("both flags: checksum only") << "AwbcHgLz"
                                                   << "x";
        // With flags 0x00 the text follows the random byte directly.
        QTest::newRow("no integrity data") << "AwCrCNYzOBw="
                                           << "nulla";
        QTest::newRow("compressed with digest")
            << "AwW6YYDJaB33xgapzVszqJUG22eivVgdPj+ANURmq0xBQK9qe9SS" << QString(80, 'z');
    }

    void readsStoredRecords()
    {
        QFETCH(QString, record);
        QFETCH(QString, plain);
        QCOMPARE(SimpleCrypt(key).decryptToString(record), plain);
        // Under another key a guarded record reads as nothing.
        const char flags = QByteArray::fromBase64(record.toLatin1()).at(1);
        // The other key differs in one bit of its second byte, which falls on the first byte of
        // the checksum or digest. The record with flags 0x00 is left out because it has nothing to
        // compare: its "nulla" would read as "oulla".
        if (flags & 0x06)
            QVERIFY(SimpleCrypt(key ^ 0x0100).decryptToString(record).isEmpty());
    }

    void writesTheRecordFormat_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<int>("flags");
        QTest::newRow("empty text: version, flags, three bytes") << "" << 0x02;
        QTest::newRow("short password stays plain") << "pw: è!" << 0x02;
        QTest::newRow("repetitive text is compressed") << QString("ripeti ").repeated(40) << 0x03;
    }

    void writesTheRecordFormat()
    {
        QFETCH(QString, plain);
        QFETCH(int, flags);
        const QString text = SimpleCrypt(key).encryptToString(plain);
        QVERIFY(!text.contains(QLatin1Char('\n')));
        const Clear clear = unscramble(text, key);
        QCOMPARE(int(clear.version), 0x03);
        QCOMPARE(int(clear.flags), flags);

        QByteArray payload = clear.body.mid(3); // random byte, 16-bit checksum
        // The checksum is stored high byte first.
        const quint16 stored = quint16(quint8(clear.body.at(1)) << 8 | quint8(clear.body.at(2)));
        QCOMPARE(stored, qChecksum(payload));
        // The checksum covers the payload as stored, so it is compared above, before the
        // compressed bytes are expanded.
        if (flags & 0x01)
            payload = qUncompress(payload);
        QCOMPARE(QString::fromUtf8(payload), plain);
        // Two header bytes and three of body make five, which base64 pads to eight characters.
        if (plain.isEmpty())
            QCOMPARE(text.size(), 8);
    }

    void randomByteVaries()
    {
        SimpleCrypt crypt(key);
        QSet<QString> seen;
        for (int i = 0; i < 8; ++i) {
            const QString text = crypt.encryptToString(QStringLiteral("stesso"));
            QCOMPARE(crypt.decryptToString(text), QStringLiteral("stesso"));
            seen.insert(text);
        }
        // The random byte has 256 values, so a repeat among eight records is legitimate; only all
        // eight being equal fails.
        QVERIFY(seen.size() > 1);
    }

    void refusesWhatIsNotARecord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        // This is valid base64, so decoding alone does not stop it: its first byte is 0xA5, not
        // version 3.
        QTest::newRow("typed in the clear") << "password";
        QTest::newRow("wrong version") << QString::fromLatin1(QByteArray("\x02\x02xyz").toBase64());
        // Two body bytes, where the random byte and the checksum need three.
        QTest::newRow("too short for checksum")
            << QString::fromLatin1(QByteArray("\x03\x02\x10\x20").toBase64());
        // Twelve body bytes, where the random byte and a SHA-1 digest need 21.
        QTest::newRow("too short for digest")
            << QString::fromLatin1(QByteArray("\x03\x04" + QByteArray(12, 'a')).toBase64());
    }

    void refusesWhatIsNotARecord()
    {
        QFETCH(QString, text);
        QVERIFY(SimpleCrypt(key).decryptToString(text).isEmpty());
    }

    void damagedRecordReadsEmpty()
    {
        SimpleCrypt crypt(key);
        for (const QString &plain :
             {QStringLiteral("segreto"), QString(QStringLiteral("lungo ")).repeated(30)}) {
            QByteArray record = QByteArray::fromBase64(crypt.encryptToString(plain).toLatin1());
            for (int bit = 0; bit < 8; ++bit) {
                QByteArray damaged = record;
                // Nothing is chained after the last byte, so exactly one payload bit changes, the
                // smallest damage the checksum has to notice.
                damaged[damaged.size() - 1] = char(damaged.back() ^ (1 << bit));
                QVERIFY(crypt.decryptToByteArray(damaged).isEmpty());
            }
            QByteArray checksum = record;
            // Bytes 0 to 2 are version, flags and random byte. Through the chain this flip also
            // reaches byte 4, so the checksum reads off by 0x4040 while the payload stays intact.
            checksum[3] = char(checksum.at(3) ^ 0x40); // the stored checksum itself
            QVERIFY(crypt.decryptToByteArray(checksum).isEmpty());
        }
    }

    void keySetting_data()
    {
        QTest::addColumn<QString>("suiteIni");
        QTest::addColumn<quint64>("expected");
        QTest::newRow("no setting: built-in key") << QString() << defaultEncryptionPassword();
        QTest::newRow("hexadecimal key") << "[scrambler]\nkey=0x1122334455667788\n"
                                         << quint64(0x1122334455667788ull);
        QTest::newRow("decimal key") << "[scrambler]\nkey=42\n" << quint64(42);
        // A leading zero does not mean octal, which would give 493.
        QTest::newRow("decimal key with a leading zero") << "[scrambler]\nkey=0755\n"
                                                         << quint64(755);
        QTest::newRow("upper-case hexadecimal prefix") << "[scrambler]\nkey=0XFF\n"
                                                       << quint64(0xff);
        QTest::newRow("invalid key: built-in") << "[scrambler]\nkey=zebra\n"
                                               << defaultEncryptionPassword();
        QTest::newRow("other keys only: built-in") << "[other]\nkey=7\n"
                                                   << defaultEncryptionPassword();
    }

    // The key is read from the installation's shared folder: a program there writes a
    // record that a reader with the same key reads.
    void keySetting()
    {
        QFETCH(QString, suiteIni);
        QFETCH(quint64, expected);
        TestSupport::Installation installation;
        QVERIFY(installation.isValid());
        // A null string means no settings file at all, which differs from a file without the key.
        if (!suiteIni.isNull()) {
            // The file closes at the end of this block, so its contents are on disk before the
            // probe starts.
            QFile file(installation.commonsDir() + QStringLiteral("/suite.ini"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(suiteIni.toUtf8());
        }
        const QString program = SelfProbe::place(installation);
        const SelfProbe::Result written =
            SelfProbe::run(program, {QStringLiteral("encrypt"), QStringLiteral("la chiave")});
        QCOMPARE(written.exitCode, 0);
        // Decrypting here with the expected key given outright shows which key the other process
        // chose.
        QCOMPARE(SimpleCrypt(expected).decryptToString(written.output),
                 QStringLiteral("la chiave"));
    }
};

int main(int argc, char **argv)
{
    TestSupport::pinEnvironment();
    QCoreApplication app(argc, argv);
    // The probe returns before any test object exists, so a child never runs the suite again.
    if (app.arguments().value(1) == QLatin1String("--probe"))
        return probe(app.arguments());
    TestSimpleCrypt test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_simplecrypt.moc"
