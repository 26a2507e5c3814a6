/*
 * Checks the texts and small decisions of the decryption program without opening a window. Most
 * slots come in pairs: the _data slot fills a table and the slot of the same name runs once per
 * row, fetching the columns by name. The functions tested take plain values and return a string or
 * a bool, so a row needs no token, card or encrypted file. The expected sentences are compared
 * whole, so a change of wording has to be made here as well.
 */
#include "decryptmessages.h"
#include "decryptwizard.h"

#include "fileopener.h"
#include "testsupport.h"

#include <QTest>

class TestDecryptMessages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Only a complete, listed identifier has a name; everything else gives an empty string. The
    // last three rows hold that rule: an identifier of the same family that is not listed, one cut
    // before its last number, and no identifier at all.
    void algorithmNames_data()
    {
        QTest::addColumn<QString>("oid");
        QTest::addColumn<QString>("name");
        QTest::newRow("rsa") << "1.2.840.113549.1.1.1"
                             << "RSA Encryption";
        QTest::newRow("md5") << "1.2.840.113549.1.1.4"
                             << "MD5 RSA Encryption";
        QTest::newRow("sha1") << "1.2.840.113549.1.1.5"
                              << "SHA1 RSA Encryption";
        QTest::newRow("sha256") << "1.2.840.113549.1.1.11"
                                << "SHA256 RSA Encryption";
        QTest::newRow("3des") << "1.2.840.113549.3.7"
                              << "DES-EDE3-CBC";
        QTest::newRow("aes256") << "2.16.840.1.101.3.4.1.42"
                                << "AES-256-CBC";
        QTest::newRow("aes128") << "2.16.840.1.101.3.4.1.2"
                                << "AES-128-CBC";
        QTest::newRow("aes192 is not named") << "2.16.840.1.101.3.4.1.22"
                                             << "";
        QTest::newRow("a prefix is not a match") << "1.2.840.113549.1.1"
                                                 << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void algorithmNames()
    {
        QFETCH(QString, oid);
        QFETCH(QString, name);
        QCOMPARE(DecryptMessages::algorithmName(oid), name);
    }

    // The result chooses the sentence, and the code refines it for result 26. The message has two
    // uses: with the PIN errors it carries the token's flags as a decimal number, and with a
    // result that has no sentence of its own it is the engine's text.
    void errorTable_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("body");
        // The message is set to show that it does not leak into the sentence for an internal
        // error.
        QTest::newRow("-1") << -1 << 0 << "x"
                            << "Errore interno";
        QTest::newRow("1") << 1 << 0 << ""
                           << "Non è stato possibile caricare il modulo PKCS11";
        QTest::newRow("2") << 2 << 0 << ""
                           << "Non è stato possibile caricare il modulo di firma";
        QTest::newRow("4") << 4 << 0 << ""
                           << "Non ci sono lettori collegati";
        QTest::newRow("26, 63") << 26 << 0x63 << ""
                                << "La chiave privata non può essere utilizzata per la decifratura";
        // The PIN errors end with what the token's flags word says of the tries left.
        const QString general = "\nAttenzione: troppi tentativi errati potrebbero bloccare il PIN!";
        QTest::newRow("26, a0") << 26 << 0xA0 << ""
                                << "Pin errato" + general;
        // 66560 is 0x10400. The bit 0x10000 alone does not change the ending: the user still gets
        // the general warning, as with no flags at all.
        QTest::newRow("26, a0, count low") << 26 << 0xA0 << "66560"
                                           << "Pin errato" + general;
        // 197632 is 0x30400, the previous value with 0x20000 added. That bit replaces the general
        // warning with the one about a single try left.
        QTest::newRow("26, a0, final try")
            << 26 << 0xA0 << "197632"
            << "Pin errato\nRimane un solo tentativo disponibile prima del suo blocco!";
        QTest::newRow("26, a1") << 26 << 0xA1 << ""
                                << "Pin non valido" + general;
        QTest::newRow("26, a2") << 26 << 0xA2 << ""
                                << "Lunghezza pin errata" + general;
        QTest::newRow("26, a3") << 26 << 0xA3 << ""
                                << "Pin scaduto" + general;
        // 263168 is 0x40400: with the bit 0x40000 the ending says that the tries are used up.
        QTest::newRow("26, a4") << 26 << 0xA4 << "263168"
                                << "Pin bloccato\nEsauriti i tentativi possibili. PIN bloccato!";
        // A code just past the PIN errors falls back to the generic sentence, with the code as
        // eight hex digits. The message is neither read as flags nor shown, and no warning about
        // tries is added.
        QTest::newRow("26, a5") << 26 << 0xA5 << "flags"
                                << "Errore PKCS11 (0x000000a5)";
        QTest::newRow("26 from the card check") << 26 << 0 << ""
                                                << "Errore PKCS11 (0x00000000)";
        QTest::newRow("29") << 29 << 0 << ""
                            << "Non è presente una chiave privata associata al certificato "
                               "selezionato.";
        QTest::newRow("48") << 48 << 0 << ""
                            << "Il file non è cifrato.";
        // This result has its own sentence, so the engine's text "bad decrypt" is not shown to the
        // user.
        QTest::newRow("49") << 49 << 0 << "bad decrypt"
                            << "Il file cifrato è danneggiato: non è stato possibile decifrarne "
                               "il contenuto.";
        QTest::newRow("50") << 50 << 0 << ""
                            << "Il file cifrato è incompleto: è stato troncato.";
        QTest::newRow("56") << 56 << 0 << ""
                            << "Il PKCS#12 non contiene chiavi per decifrare il contenuto";
        QTest::newRow("57") << 57 << 0 << ""
                            << "La password inserita per il PKCS#12 non è corretta.";
        // The number in brackets is the result and not the code: 42 is printed as 0x0000002a, and
        // the 7 does not appear.
        QTest::newRow("42 with the engine's text") << 42 << 7 << "guasto"
                                                   << "Errore guasto (0x0000002a)";
        // The result is printed in full, not cut to its low byte. With an empty message the two
        // spaces around it remain.
        QTest::newRow("a wide status") << 0x12345678 << 0 << ""
                                       << "Errore  (0x12345678)";
    }

    void errorTable()
    {
        QFETCH(int, result);
        QFETCH(int, code);
        QFETCH(QString, message);
        QFETCH(QString, body);
        // The message goes before the code here, while the table has them the other way round.
        QCOMPARE(DecryptMessages::errorMessage(result, message, code), body);
    }

    // The content that could not be written: the folder and the cause by the engine's status.
    void contentFailure_data()
    {
        // All rows use the path /d/a.pdf, which the function splits into folder and file name.
        // Only status 22 names the file; 20, 21 and 23 concern the folder or its disk. A status
        // outside these, such as 1, is reported as a failure to read the content.
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("text");
        QTest::newRow("refused") << 20
                                 << "Impossibile scrivere nella cartella /d: non si hanno i "
                                    "permessi di scrittura";
        QTest::newRow("no space")
            << 21 << "Impossibile scrivere nella cartella /d: lo spazio su disco è esaurito";
        QTest::newRow("another write error")
            << 22 << "Impossibile scrivere il file a.pdf nella cartella /d: errore di scrittura";
        QTest::newRow("read-only file system")
            << 23
            << "Impossibile scrivere nella cartella /d: il disco è protetto da scrittura (file "
               "system di sola lettura)";
        QTest::newRow("no content") << 1 << "Errore nella lettura del contenuto";
    }

    void contentFailure()
    {
        QFETCH(int, result);
        QFETCH(QString, text);
        QCOMPARE(DecryptMessages::contentFailure(result, QStringLiteral("/d/a.pdf")), text);
    }

    void noCardQuestion()
    {
        // Both variants share this text. The hint about PKCS#12 is added on a line of its own, and
        // only when the argument is true.
        const QString base =
            QStringLiteral("Non sono state trovate carte in grado di decifrare il "
                           "documento.\nInserire una o più carte adatte e riprovare.");
        QCOMPARE(DecryptMessages::noCardText(false), base);
        QCOMPARE(DecryptMessages::noCardText(true),
                 base
                     + QStringLiteral("\nPer decifrare utilizzando un file PKCS#12 selezionare "
                                      "'Usa PKCS#12'"));
    }

    // The temporary content keeps the input's name without its last suffix, so what it
    // holds decides who opens it.
    void temporaryContent_data()
    {
        // For /d/lettera.pdf.p7e the folder and .p7e are dropped, leaving ~tmp-lettera.pdf. When
        // the suffix that remains is p7m or tsd, in any case, verify is expected to be true.
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("verify");
        QTest::newRow("pdf") << "/d/lettera.pdf.p7e"
                             << "~tmp-lettera.pdf" << false;
        QTest::newRow("p7m") << "/d/firmato.p7m.p7e"
                             << "~tmp-firmato.p7m" << true;
        QTest::newRow("tsd, any case") << "/d/marca.TSD.p7e"
                                       << "~tmp-marca.TSD" << true;
        QTest::newRow("no suffix left") << "/d/busta.p7e"
                                        << "~tmp-busta" << false;
    }

    void temporaryContent()
    {
        QFETCH(QString, input);
        QFETCH(QString, name);
        QFETCH(bool, verify);
        QCOMPARE(DecryptMessages::temporaryName(input), name);
        // The generated name is passed straight to the opener's rule, so the two are tested as
        // they work together. The test creates no file at that path, and the choice has to come
        // from the name.
        QCOMPARE(FileOpener::route(QUrl::fromLocalFile(QStringLiteral("/tmp/x/") + name)).verify,
                 verify);
    }

    // The start-up box names why the input cannot be decrypted; a missing file keeps
    // the program's own sentence.
    void inputRefusal_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("text");
        // The test's own executable serves as a regular file that is sure to exist. An empty text
        // means that the input is accepted.
        QTest::newRow("regular file") << QCoreApplication::applicationFilePath() << QString();
        QTest::newRow("missing") << "/nonexistent.p7e"
                                 << "Il file in ingresso non esiste";
        // An empty argument is treated as a missing file and not as the current folder.
        QTest::newRow("empty argument") << ""
                                        << "Il file in ingresso non esiste";
        // A device exists and can be opened, yet /dev/zero has no end, so it has to be refused
        // before any reading starts.
        QTest::newRow("device") << "/dev/zero"
                                << "\"/dev/zero\" è un dispositivo, non un file";
        QTest::newRow("folder") << "/"
                                << "\"/\" è una cartella, non un file";
    }

    void inputRefusal()
    {
        QFETCH(QString, input);
        QTEST(DecryptWizard::inputRefusal(input), "text");
    }

    void waitBoxThreshold()
    {
        // The limit itself still goes without the box; the first value above it shows one.
        QVERIFY(!DecryptMessages::showsWaitBox(2000000));
        QVERIFY(DecryptMessages::showsWaitBox(2000001));
    }
};

// The guiless main creates a QCoreApplication, so these tests run without a display. An
// application object is still needed, since one row asks for applicationFilePath.
QTEST_GUILESS_MAIN(TestDecryptMessages)
#include "tst_decryptmessages.moc"
