/*
 * Pins the exact Italian wording that certificate and signature records produce for numeric codes,
 * dates and statements, and which inputs give no text. Many checks are tables: a slot ending in
 * _data adds rows, and QtTest runs the slot of the same name without that ending once per row. The
 * other slots build their input in place, mainly to check how single texts are gathered into
 * lists: order, duplicates and empty texts. The process-wide locale chosen in initMain affects the
 * qualified certificate statements, so that check starts this binary a second time, with an
 * environment variable set, to see the other outcome.
 */
#include "certificate.h"
#include "signature.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

namespace {

using Codes = QList<int>;

// Shared by signature codes 13, 28 and 41. The list tests depend on these codes having the same
// text, since that is what makes several codes collapse into one message.
const QString altered = QStringLiteral("Il documento potrebbe essere stato alterato");
// Expected for OCSP code 50 and also for code 53 when the response status is 0 or 7, the two
// tested statuses without a sentence of their own.
const QString ocspNoAnswer =
    QStringLiteral("E' stata tentata la verifica OCSP ma il server non ha risposto correttamente");
// Validity codes 8 and 15 share this text. The markup is part of the expected value, so changing
// the link target in the record breaks these tests too.
const QString onDate =
    QStringLiteral("E' possibile effettuare <a href=\"verifyondate\">verifica alla data</a>");

// Set for a run of this binary under an American locale.
const char *const outsideEurope = "VERIFY_TEST_OUTSIDE_EUROPE";

} // namespace

// Every Italian text of the certificate and signature records, code by code.
class TestVerifyTexts : public QObject {
    Q_OBJECT

public:
    // QtTest's generated main calls this static function before it creates the application object,
    // which is early enough to settle the locale. The name and signature must stay as they are, or
    // QtTest will not find it. The branches exclude each other: a child run takes LC_ALL from
    // here, and a normal run takes its settings from TestSupport.
    static void initMain()
    {
        // The system locale is fixed at its first use: choose it before anything reads it.
        if (qEnvironmentVariableIsSet(outsideEurope))
            qputenv("LC_ALL", "en_US.UTF-8");
        else
            TestSupport::pinEnvironment();
    }

private Q_SLOTS:
    // Each row pairs a code with its full text. Literals given as char pointers are stored as
    // QString decoded from UTF-8, so this source has to stay UTF-8 for the accented letters to
    // match.
    void validityDetail_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // Codes 6 and 47 must give the same advice, so the text is written once and used by both
        // rows.
        const QString update =
            QStringLiteral("Provare ad aggiornare l'Elenco Pubblico dei Certificatori");
        QTest::newRow("0") << 0 << "";
        QTest::newRow("6") << 6 << update;
        QTest::newRow("47") << 47 << update;
        QTest::newRow("7") << 7 << "Il certificato non è affidabile";
        QTest::newRow("8") << 8 << onDate;
        QTest::newRow("15") << 15 << onDate;
        QTest::newRow("20")
            << 20
            << "La firma dell'autorità di certificazione associata al certificato non è valida";
        QTest::newRow("109") << 109 << "La firma del certificato di sottoscrizione è corrotta";
        QTest::newRow("121") << 121 << "Algoritmo di hashing non supportato";
        QTest::newRow("124") << 124
                             << "Algoritmo di hash impiegato per la sottoscrizione del certificato "
                                "diverso da SHA-256";
        // An unlisted code gives an empty string, the same result as code 0. A caller therefore
        // cannot tell "no error" from "unknown error" by the text alone.
        QTest::newRow("other") << 999 << "";
    }
    // QTEST fetches the named column of the current row and compares it with the actual value, so
    // the column names given here must match those added in the _data slot.
    void validityDetail()
    {
        QFETCH(int, code);
        QTEST(Certificate::validityErrorDetail(code), "text");
    }

    // The same number can mean something different, or nothing, in another table: code 6 is advice
    // to update a list among the validity texts but an untrusted CRL here.
    void crlMessage_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "";
        QTest::newRow("6") << 6 << "La CRL non è attendibile";
        QTest::newRow("16")
            << 16
            << "Il certificato del firmatario non rispetta la Determinazione 189/2017 di AgID "
               "(art. 18 DL CNIPA 45/2009). Informazioni di revoca non disponibili";
        QTest::newRow("17") << 17 << "Il distribution point non è supportato";
        QTest::newRow("19") << 19 << "L'algoritmo non è supportato";
        QTest::newRow("122") << 122 << "L'algoritmo non è supportato";
        QTest::newRow("25") << 25 << "Errore di connessione. Riprovare più tardi";
        QTest::newRow("54") << 54
                            << "Il certificato non riporta i riferimenti per il recupero delle "
                               "informazioni di revoca";
        QTest::newRow("119") << 119 << "La firma della CRL non è verificata";
        QTest::newRow("136") << 136 << "Informazione non presente nei dati LTV";
        // Code 15 has a text as a validity error but none as a CRL error, so the lookups cannot be
        // merged into one table keyed by code.
        QTest::newRow("15") << 15 << "";
        QTest::newRow("49 is OCSP only") << 49 << "";
    }
    void crlMessage()
    {
        QFETCH(int, code);
        QTEST(Certificate::crlErrorMessage(code), "text");
    }

    // The response status is a second input beside the code. The rows vary it for code 53 alone
    // and leave it at 0 for the other codes.
    void ocspMessage_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("responseStatus");
        QTest::addColumn<QString>("text");
        const QString unknown = QStringLiteral(
            "E' stata tentata la verifica OCSP ma il server non ha informazioni sul certificato");
        QTest::newRow("0") << 0 << 0 << "";
        // Codes 6, 25, 54 and 136 are expected to read the same here as in the CRL table, so a
        // wording change for one of them has to be made in both.
        QTest::newRow("6") << 6 << 0 << "La CRL non è attendibile";
        QTest::newRow("25") << 25 << 0 << "Errore di connessione. Riprovare più tardi";
        QTest::newRow("49") << 49 << 0 << "Il certificato non è predisposto per la verifica OCSP";
        QTest::newRow("50") << 50 << 0 << ocspNoAnswer;
        QTest::newRow("51") << 51 << 0 << unknown;
        QTest::newRow("52") << 52 << 0 << unknown;
        QTest::newRow("54") << 54 << 0
                            << "Il certificato non riporta i riferimenti per il recupero delle "
                               "informazioni di revoca";
        QTest::newRow("136") << 136 << 0 << "Informazione non presente nei dati LTV";
        QTest::newRow("154") << 154 << 0 << "Risposta OCSP fuori periodo di validità";
        // For code 53 the status selects the sentence: 1 to 6 each have their own, while 0 and 7
        // fall back to the general "no correct answer" text of code 50.
        QTest::newRow("53/0") << 53 << 0 << ocspNoAnswer;
        QTest::newRow("53/1")
            << 53 << 1
            << "E' stata tentata la verifica OCSP ma il server ha rifiutato la richiesta";
        QTest::newRow("53/2")
            << 53 << 2
            << "E' stata tentata la verifica OCSP ma il server ha restituito un errore interno";
        QTest::newRow("53/3") << 53 << 3
                              << "E' stata tentata la verifica OCSP ma il server ha risposto di "
                                 "ritentare successivamente";
        QTest::newRow("53/4")
            << 53 << 4
            << "E' stata tentata la verifica OCSP ma il server ha restituto un errore sconosciuto";
        QTest::newRow("53/5")
            << 53 << 5
            << "E' stata tentata la verifica OCSP ma il server necessita di una richiesta firmata";
        QTest::newRow("53/6")
            << 53 << 6
            << "E' stata tentata la verifica OCSP ma il server non ha autorizzato la richiesta";
        QTest::newRow("53/7") << 53 << 7 << ocspNoAnswer;
        // The reverse of the CRL table's row for 49: code 17 has a text there and must stay silent
        // here.
        QTest::newRow("17 is CRL only") << 17 << 0 << "";
    }
    // Unlike the validity and CRL lookups, which are called without an object, this one needs a
    // Certificate because it reads the response status stored in it. The status must be set before
    // the call.
    void ocspMessage()
    {
        QFETCH(int, code);
        QFETCH(int, responseStatus);
        Certificate c;
        c.ocspResponseStatus = responseStatus;
        QTEST(c.ocspErrorMessage(code), "text");
    }

    // Checks how the certificate's list methods gather texts: they append to the caller's list,
    // skip a text that is already in it, and keep an empty text as an entry.
    void messageLists()
    {
        Certificate c;
        // Codes 8 and 15 share one text, so they leave one entry, and the unknown 999 adds an
        // empty string. Three codes thus give two entries.
        c.setValidityErrors({8, 15, 999});
        QStringList validity;
        c.validityErrorMessages(validity);
        QCOMPARE(validity, QStringList({onDate, QString()}));

        c.setCrlRevocationErrors({19, 122, 0, 54});
        // The list already holds the text of codes 19 and 122, so neither adds anything. Code 0
        // then adds an empty entry and 54 its sentence, giving three entries in all. This shows
        // that duplicates are looked up in what the caller passed in, not just among the new
        // texts.
        QStringList crl{QStringLiteral("L'algoritmo non è supportato")};
        c.crlRevocationErrorMessages(crl);
        QCOMPARE(crl, QStringList({"L'algoritmo non è supportato", "",
                                   "Il certificato non riporta i riferimenti per il recupero delle "
                                   "informazioni di revoca"}));

        // Status 3 picks the "retry later" sentence for code 53 and leaves code 50 unaffected.
        c.ocspResponseStatus = 3;
        // The second 50 repeats a text already listed and is dropped, so the result keeps the
        // order of first appearance: 50, then 53.
        c.setOcspRevocationErrors({50, 53, 50});
        QStringList ocsp;
        c.ocspRevocationErrorMessages(ocsp);
        QCOMPARE(ocsp, QStringList({ocspNoAnswer,
                                    "E' stata tentata la verifica OCSP ma il server ha risposto di "
                                    "ritentare successivamente"}));
    }

    // Reasons 0 to 10, apart from 7, have their own text. The gap at 7, a value past the end and a
    // negative one all give "Non disponibile", so here an unknown input yields a visible text
    // rather than an empty string.
    void revocationReason_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "Non specificato";
        QTest::newRow("1") << 1 << "La sicurezza della chiave privata è compromessa";
        QTest::newRow("2") << 2 << "La sicurezza della CA del certificato è compromessa";
        QTest::newRow("3") << 3 << "Alcune informazioni del certificato sono state modificate";
        QTest::newRow("4") << 4 << "Il certificato è stato sostituito";
        QTest::newRow("5")
            << 5
            << "Il certificato non è più richiesto per le operazioni per il quale è stato emesso";
        QTest::newRow("6") << 6 << "Il certificato è sospeso";
        QTest::newRow("7") << 7 << "Non disponibile";
        QTest::newRow("8") << 8 << "Il certificato è stato rimosso dalla CRL";
        QTest::newRow("9") << 9 << "Privilegi ritirati";
        QTest::newRow("10") << 10 << "AA compormessa";
        QTest::newRow("11") << 11 << "Non disponibile";
        QTest::newRow("-1") << -1 << "Non disponibile";
    }
    // Checks the static conversion and both accessors against the same column. Both reason fields
    // get the same value, so the CRL and OCSP accessors must agree with each other as well as with
    // the table.
    void revocationReason()
    {
        QFETCH(int, reason);
        QTEST(Certificate::revocationReason2Text(reason), "text");
        Certificate c;
        c.crlReason = reason;
        c.ocspReason = reason;
        QTEST(c.crlRevocationReasonText(), "text");
        QTEST(c.ocspRevocationReasonText(), "text");
    }

    // Dates arrive as fourteen digits: year, month, day, hour, minute, second. An empty string and
    // an unreadable one are kept apart: the first gives the "not available" placeholder, the
    // second gives no text at all.
    void revocationDate_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("text");
        // In the interface language (Italian before any translation is installed), not
        // in the tests' C locale.
        QTest::newRow("empty") << ""
                               << "&ltnon disponibile&gt";
        // The digits split as 2026 03 29 02 15 30, and the hour appears unchanged with UTC after
        // it. Italian clocks jump from 02:00 to 03:00 that night, so 02:15:30 does not exist there
        // as local time. Code that treated the value as Italian local time could not be relied on
        // to show it unchanged.
        QTest::newRow("date") << "20260329021530"
                              << "domenica, 29 marzo 2026 alle 02:15:30 UTC";
        QTest::newRow("unreadable") << "2026-03-29"
                                    << "";
        // The shape is right but 30 February does not exist, so checking the length and the digits
        // is not enough; the calendar date must be valid too.
        QTest::newRow("no such day") << "20260230120000"
                                     << "";
    }
    void revocationDate()
    {
        QFETCH(QString, date);
        QTEST(Certificate::revocationDate2Text(date), "text");
        Certificate c;
        c.crlRevocationDate = date;
        QTEST(c.crlRevocationDateText(), "text");
        // A certificate whose OCSP date was not set must show the placeholder, as an empty date
        // does. The check does not depend on the row and is repeated for each one.
        Certificate fresh;
        QCOMPARE(fresh.ocspRevocationDateText(), QStringLiteral("&ltnon disponibile&gt"));
    }

    // A signature code can depend on profile and level as well. The profile numbers are 0 for
    // CAdES, 1 for PAdES and 2 for XAdES. Where a text does not vary in this table, the rows
    // mostly use profile 0 and level 1.
    void signatureErrorDetail_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("profile");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("text");
        const QString cmsAnomaly = QStringLiteral(
            "La firma ha un formato non ammesso dallo standard PAdES (busta CMS anomala)");
        const QString badFormat = QStringLiteral("Il formato della firma non è valido");
        QTest::newRow("12") << 12 << 0 << 1 << "";
        QTest::newRow("13") << 13 << 0 << 1 << altered;
        QTest::newRow("28") << 28 << 1 << 1 << altered;
        QTest::newRow("41") << 41 << 2 << 1 << altered;
        QTest::newRow("22") << 22 << 0 << 1 << "Il file contiene una marca temporale non valida";
        QTest::newRow("30")
            << 30 << 0 << 1
            << "E' stato trovato un ulteriore certificato associato a questo firmatario";
        QTest::newRow("31") << 31 << 0 << 1 << "Il documento potrebbe essere corrotto";
        QTest::newRow("32") << 32 << 0 << 1
                            << "Il SubFilter non rientra tra i casi previsti dello standard PAdES";
        QTest::newRow("34") << 34 << 0 << 1 << "Non è stato possibile trovare il certificato";
        QTest::newRow("35") << 35 << 0 << 1 << badFormat;
        QTest::newRow("36") << 36 << 0 << 1 << badFormat;
        QTest::newRow("40") << 40 << 0 << 1 << "Non è stato trovato il valore firmato";
        QTest::newRow("42") << 42 << 0 << 1 << "La chiave non corrisponde al certificato";
        QTest::newRow("43") << 43 << 0 << 1 << "Non è stato possibile trovare la chiave di firma";
        QTest::newRow("44") << 44 << 0 << 1
                            << "Non è presente la chiave pubblica per la verifica della firma";
        // The missing signer certificate is reported for PAdES, while the same code under CAdES
        // gives nothing. Codes 93, 113 and 127 follow the same pattern below.
        QTest::newRow("60 pades") << 60 << 1 << 1
                                  << "La firma non contiene il certificato del firmatario";
        QTest::newRow("60 cades") << 60 << 0 << 1 << "";
        QTest::newRow("61") << 61 << 0 << 1 << "Non è specificato il tempo di firma";
        QTest::newRow("62") << 62 << 0 << 1 << "I dati LTV (Long Term Validation) non sono validi";
        QTest::newRow("64") << 64 << 0 << 1 << "Filtro di firma sconosciuto";
        QTest::newRow("65") << 65 << 0 << 1
                            << "La firma ha un formato non ammesso dallo standard PAdES (busta CMS "
                               "con più firmatari)";
        QTest::newRow("66") << 66 << 0 << 1 << "Tipo contentuto non valido";
        QTest::newRow("67") << 67 << 0 << 1 << "La firma presenta più di una marca temporale";
        QTest::newRow("68") << 68 << 0 << 1
                            << "Il contentuto della firma presenta più di una marca temporale";
        QTest::newRow("69") << 69 << 0 << 1 << "La struttura PADES non è codificata in DER";
        QTest::newRow("70") << 70 << 0 << 1 << "La firma non è detached";
        QTest::newRow("71")
            << 71 << 0 << 1
            << "La firma ha un formato non ammesso dallo standard PAdES (ByteRange non valido)";
        QTest::newRow("72") << 72 << 0 << 1
                            << "Sono specificati più riferimenti temporali sul documento";
        QTest::newRow("73") << 73 << 0 << 1
                            << "Il certificato non è usato per gli scopi specificati";
        QTest::newRow("74") << 74 << 0 << 1 << "Il tipo di struttura PADES è errato";
        QTest::newRow("75") << 75 << 0 << 1 << "Il policy identifier è invalido";
        QTest::newRow("90")
            << 90 << 0 << 1
            << "La firma ha un formato non ammesso dallo standard XAdES-BES (schema non validato)";
        QTest::newRow("91") << 91 << 0 << 1
                            << "Rilevati più valori differenti per l'attributo signing-time";
        QTest::newRow("92") << 92 << 0 << 1
                            << "L'attributo signing-time ha un valore ripetuto più volte";
        QTest::newRow("93 pades") << 93 << 1 << 1 << cmsAnomaly;
        QTest::newRow("93 xades") << 93 << 2 << 1 << "";
        // Level 0 does not silence this code for PAdES, unlike codes 114 and 115, which need a
        // level above 0 there.
        QTest::newRow("113 pades") << 113 << 1 << 0 << cmsAnomaly;
        QTest::newRow("113 cades") << 113 << 0 << 1 << "";
        QTest::newRow("94") << 94 << 0 << 1
                            << "Vai alla <a href=\"showonsignature\">versione firmata</a>";
        QTest::newRow("95") << 95 << 0 << 1
                            << "Il documento ha un formato non aderente al PDF (ISO 32000/2008)";
        QTest::newRow("101") << 101 << 0 << 1
                             << "È stato utilizzato l'algoritmo MD5 per la generazione della firma";
        // Code 114 has three outcomes. CAdES gives the short sentence even at level 0, PAdES gives
        // a longer one that speaks of the declared format, and XAdES gives nothing.
        QTest::newRow("114 cades")
            << 114 << 0 << 0 << "Non è presente l'attributo firmato contentType";
        QTest::newRow("114 pades") << 114 << 1 << 1
                                   << "La firma ha un formato non ammesso dallo standard PAdES-BES "
                                      "dichiarato (mancanza dell'attributo firmato contentType)";
        // At level 0 the PAdES sentence is withheld. It speaks of a declared PAdES-BES format, and
        // level 0 is worded as PAdES-Basic in the format sentences.
        QTest::newRow("114 pades level 0") << 114 << 1 << 0 << "";
        QTest::newRow("114 xades") << 114 << 2 << 1 << "";
        QTest::newRow("115 cades")
            << 115 << 0 << 3 << "Non è presente l'attributo firmato messageDigest";
        QTest::newRow("115 pades") << 115 << 1 << 7
                                   << "La firma ha un formato non ammesso dallo standard PAdES-BES "
                                      "dichiarato (mancanza dell'attributo firmato messageDigest)";
        QTest::newRow("115 pades level 0") << 115 << 1 << 0 << "";
        QTest::newRow("127 pades")
            << 127 << 1 << 1
            << "La firma ha un formato non ammesso dallo standard PAdES-BES dichiarato (mancanza "
               "dell'attributo firmato signingCertificate)";
        QTest::newRow("127 cades") << 127 << 0 << 1 << "";
        QTest::newRow("128") << 128 << 1 << 1 << "";
        QTest::newRow("140") << 140 << 1 << 1 << "";
        QTest::newRow("130") << 130 << 0 << 1
                             << "La firma ha un formato non ammesso dallo standard XAdES-BES "
                                "(formato del file non valido)";
        QTest::newRow("134")
            << 134 << 0 << 1
            << "La firma ha un formato non ammesso dallo standard PAdES (uso di busta PKCS#1)";
        QTest::newRow("135")
            << 135 << 0 << 1
            << "Compresenza degli attributi firmati signingCertificate e signingCertificateV2";
        // Codes 146 and 147 build the format name into the sentence from profile and level.
        // Profile 1 with level 7 becomes "PAdES-LTV", and profile 0 with level 3 becomes
        // "CAdES-T".
        QTest::newRow("146 pades ltv") << 146 << 1 << 7
                                       << "Errore durante la verifica PAdES-LTV, dati LTV (Long "
                                          "Term Validation) non sono validi, perchè non protetti";
        QTest::newRow("147 cades t") << 147 << 0 << 3
                                     << "Errore durante la verifica CAdES-T, dati LTV (Long Term "
                                        "Validation) non sono validi";
        // Level 12 has no suffix, so the sentence names the bare profile, "XAdES", instead of
        // failing or printing the number.
        QTest::newRow("147 xades unknown level")
            << 147 << 2 << 12
            << "Errore durante la verifica XAdES, dati LTV (Long Term Validation) non sono validi";
        QTest::newRow("148") << 148 << 0 << 1 << "";
    }
    // Profile and level go into the record before the lookup because several texts are chosen from
    // them.
    void signatureErrorDetail()
    {
        QFETCH(int, code);
        Signature s;
        QFETCH(int, profile);
        QFETCH(int, level);
        s.profile = profile;
        s.level = level;
        QTEST(s.signatureErrorDetail(code), "text");
    }

    void signatureTypeText_data()
    {
        QTest::addColumn<int>("profile");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("withLevel");
        // The index is the level, so the order of the entries matters: level 3 gives "-T" and
        // level 8 "-LTA". Level 0 has an empty suffix, which makes both forms of the name equal.
        const char *suffixes[] = {"",   "-B (BES)", "-B (EPES)", "-T",  "-C",
                                  "-X", "-XL",      "-LTV",      "-LTA"};
        // The bound must stay in step with the nine suffixes above; a larger one would read past
        // the array.
        for (int level = 0; level <= 8; ++level)
            QTest::addRow("cades %d", level)
                << 0 << level << "CAdES" << QStringLiteral("CAdES") + suffixes[level];
        QTest::newRow("pades 7") << 1 << 7 << "PAdES"
                                 << "PAdES-LTV";
        QTest::newRow("xades 1") << 2 << 1 << "XAdES"
                                 << "XAdES-B (BES)";
        // A profile outside the known ones is named CAdES and still gets its level suffix, so -1
        // with level 3 reads "CAdES-T".
        QTest::newRow("unknown profile") << -1 << 3 << "CAdES"
                                         << "CAdES-T";
        // Levels just outside 0 to 8, on both sides, give the plain name without a suffix.
        QTest::newRow("level 9") << 1 << 9 << "PAdES"
                                 << "PAdES";
        QTest::newRow("level -1") << 2 << -1 << "XAdES"
                                  << "XAdES";
    }
    // The flag decides whether the level suffix is added. Both forms are checked on one record, so
    // the profile and level stay the same between the two calls.
    void signatureTypeText()
    {
        Signature s;
        QFETCH(int, profile);
        QFETCH(int, level);
        s.profile = profile;
        s.level = level;
        QTEST(s.signatureTypeText(false), "plain");
        QTEST(s.signatureTypeText(true), "withLevel");
    }

    // These sentences do not use the same suffixes as the short type names. Level 0 reads PKCS7
    // for CAdES and "-Basic" for PAdES, and level 7 ends in "-LT" for CAdES and XAdES but "-LTV"
    // for PAdES.
    void formatSentences_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("cades");
        QTest::addColumn<QString>("pades");
        QTest::addColumn<QString>("xades");
        const QString c = QStringLiteral("La firma è in formato CAdES");
        const QString p = QStringLiteral("La firma è in formato PAdES");
        const QString x = QStringLiteral("La firma è in formato XAdES");
        QTest::newRow("0") << 0 << "La firma è in formato PKCS7" << p + "-Basic" << x;
        QTest::newRow("1") << 1 << c + "-B (BES)" << p + "-B (BES)" << x + "-B (BES)";
        QTest::newRow("2") << 2 << c + "-B (EPES)" << p + "-B (EPES)" << x + "-B (EPES)";
        QTest::newRow("3") << 3 << c + "-T" << p + "-T" << x + "-T";
        // Levels 4 to 6 separate the three methods: CAdES gives an empty string, PAdES the
        // sentence without a suffix, and XAdES the full name. The out-of-range levels 9 and -1
        // give the same as these for CAdES and PAdES, while XAdES loses its suffix.
        QTest::newRow("4") << 4 << "" << p << x + "-C";
        QTest::newRow("5") << 5 << "" << p << x + "-X";
        QTest::newRow("6") << 6 << "" << p << x + "-XL";
        QTest::newRow("7") << 7 << c + "-LT" << p + "-LTV" << x + "-LT";
        QTest::newRow("8") << 8 << c + "-LTA" << p + "-LTA" << x + "-LTA";
        QTest::newRow("9") << 9 << "" << p << x;
        QTest::newRow("-1") << -1 << "" << p << x;
    }
    void formatSentences()
    {
        Signature s;
        QFETCH(int, level);
        s.level = level;
        // The method called decides the format name, so a record with profile 2 must still give
        // the CAdES sentence when asked for it. A mismatch ends the slot for that row, and the
        // remaining profiles are then not tried.
        for (int profile : {0, 1, 2}) { // the sentences do not look at the profile
            s.profile = profile;
            QTEST(s.cadesSignatureText(), "cades");
            QTEST(s.padesSignatureText(), "pades");
            QTEST(s.xadesSignatureText(), "xades");
        }
    }

    // The kind decides which wording is used for the codes. Kinds 0, 2 and 3 give signature texts
    // here, and 1, 4, 6, 7 and 8 give time stamp texts.
    void integrityErrorDetails_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<Codes>("codes");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("one message for three codes")
            << 0 << Codes{13, 28, 41} << QStringList{altered};
        // A code without text adds no entry. The certificate lists differ here: they keep an empty
        // string for such a code.
        QTest::newRow("128 alone") << 0 << Codes{128} << QStringList{};
        // Code 34 comes first, 13 adds the altered-document text, the second 34 is a repeat, 999
        // has no text and 28 repeats the text of 13. Five codes leave two messages, ordered by
        // first appearance.
        QTest::newRow("first appearance order")
            << 2 << Codes{34, 13, 34, 999, 28}
            << QStringList{"Non è stato possibile trovare il certificato", altered};
        // Code 13 changes its wording for a time stamp, and 22 adds no entry of its own, though it
        // has a sentence for a signature. The row for kind 3 gives the same two codes to a
        // signature and gets two messages.
        for (int kind : {1, 4, 6, 7, 8})
            QTest::addRow("time stamp kind %d", kind)
                << kind << Codes{13, 22, 13} << QStringList{"La marca temporale risulta corrotta"};
        QTest::newRow("signature kind 3")
            << 3 << Codes{13, 22}
            << QStringList{altered, "Il file contiene una marca temporale non valida"};
    }
    // The profile and level are fixed at CAdES and 1, because the signature texts can depend on
    // them and these rows are about the kind and the list handling.
    void integrityErrorDetails()
    {
        QFETCH(int, kind);
        QFETCH(Codes, codes);
        Signature s;
        s.kind = kind;
        s.profile = 0;
        s.level = 1;
        s.setIntegrityErrors(codes);
        QTEST(s.integrityErrorDetails(), "messages");
    }

    // Codes 13 and 28 share a text for signatures but not for time stamps: 13 has one and 28 gives
    // an empty string.
    void timestampErrorDetail()
    {
        Signature s;
        QCOMPARE(s.timestampErrorDetail(13), QStringLiteral("La marca temporale risulta corrotta"));
        QCOMPARE(s.timestampErrorDetail(28), QString());
    }

    // The expected text depends on three inputs: the law, the kind of signature and the code. Some
    // codes give a fragment placed after a prefix that names the law, others give a whole sentence
    // without a prefix.
    void nationalMessages_data()
    {
        QTest::addColumn<int>("law");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // The prefixes for laws 1, 2 and 3 follow in that order. Each ends with a space because
        // the fragment is joined on directly, and losing that space would break every prefixed
        // row.
        const QString p1 = QStringLiteral(
            "Il certificato del firmatario non rispetta la Deliberazione CNIPA 45/2009 ss.mm.ii ");
        const QString p2 = QStringLiteral(
            "Il certificato del firmatario non rispetta la Determinazione 189/2017 di AgID ");
        const QString p3 = QStringLiteral(
            "Il certificato del firmatario non rispetta la Determinazione 147/2019 di AgID ");
        // Used for a time stamp under law 3, where the certificate is described as the time
        // stamp's instead of the signer's.
        const QString p3ts = QStringLiteral(
            "Il certificato di marca temporale non rispetta la Determinazione 147/2019 di AgID ");
        const QString art42 = QStringLiteral(
            "La firma non rispetta la Deliberazione CNIPA 45/2009 ss.mm.ii (art. 4 comma 2)");
        // Prefixed texts, one row each, under the AgID 147/2019 rules.
        const QList<QPair<int, QString>> prefixed{
            {8, "La tipologia di marca temporale non è valida"},
            {9, "Il certificato non è predisposto per la verifica OCSP"},
            {256, "Attributo firmato contentType non presente"},
            {512, "Attributo firmato messageDigest non presente"},
            {768, "Attributo firmato signingCertificateV2 non presente"},
            {2048,
             "La firma non è aderente allo standard XAdES-BES: assenza delle SignedProperties"},
            {2304, "(modifica art. 12 comma 2)"},
            {2560, "Estensione \"KeyUsage\" non marcata critica"},
            {2816, "Attributo di non ripudio non presente nel certificato"},
            {3072, "Uso non esclusivo dell'attributo di non ripudio nel certificato"},
            {3328, "(modifica art. 12 comma 3)"},
            {3584, "(modifica art. 12 comma 4)"},
            {3840, "(art. 15 comma 1 punto d DL CNIPA 45/2009)"},
            {3841, "(art. 15 comma 1 punto a DL CNIPA 45/2009)"},
            {3842, "(modifica art. 3 comma 1)"},
            {3843, "(Campo agIDcert non presente nell'estensione del certificato)"},
            {3844, "(modifica art. 12 comma 5 punto a)"},
            {3845, "(paragrafo 4.1 punto 4)"},
            {3846, "(paragrafo 4.1 punto 1)"},
            {3847, "(art. 15 comma 1 punto b DL CNIPA 45/2009)"},
            {3848, "Attributo keyIdentifierper non presente"},
            {3849, "(art. 14 comma 1 punto c DL CNIPA 45/2009)"},
            {3850, "(par. 4.1 punto 3)"},
            {3851, "(par. 4.1 punto 2)"},
            {3852, "(paragrafo 4.1 punto 2)"},
            {3853, "(paragrafo 4.1 punto 2)"},
            {3854, "(paragrafo 4.1 punto 2)"},
            {3855, "(par. 4.4. Informazioni di revoca non disponibili)"},
            {3856, "(par. 4.2 punto 4)"},
            {3857, "(paragrafo 4.2 punto 5)"},
            {3858, "(par. 4.2 punto 5)"},
            {3859, "(par. 4.1 punto 4"},
            {3860, "(modifica art. 12 comma 5 punto c)"},
            {3861, "(modifica art. 12 comma 5 punto f)"},
            {3862, "(art. 14 comma 1 punto a DL CNIPA 45/2009)"},
            {3863, "(par. 3.1)"},
            {3867, "(par. 5.1)"},
            {3868, "(par. 4.1 punto 5)"},
            {3869, "(par. 4.1 punto 5)"},
            {3870, "(par. 4.2 punto 5)"},
            {3871, "(par. 4.2 punto 5)"},
            {3872, "(par. 4.4. Informazioni di revoca non disponibili)"},
            {3876, "(art. 12 comma 3 punto c)"},
            {3877, "(art. 12 comma 3 punto d)"}};
        // Each pair becomes a row named after its code, run with law 3 and kind 0. Code 3851, for
        // example, expects the law 3 prefix followed by "(par. 4.1 punto 2)".
        for (const auto &row : prefixed)
            QTest::addRow("%d", row.first) << 3 << 0 << row.first << p3 + row.second;
        // The kind can change the fragment as well as the prefix: for code 3859 a time stamp
        // refers to a different point than a signature does.
        QTest::newRow("3859 time stamp") << 3 << 1 << 3859 << p3ts + "(par. 4.2 punto 5)";
        QTest::newRow("3876 law 1") << 1 << 0 << 3876 << p1 + "(art. 12 comma 3 punto c)";
        QTest::newRow("3851 law 2") << 2 << 0 << 3851 << p2 + "(par. 4.1 punto 2)";
        // With law 0 the prefix is dropped and the fragment stands alone. The rows around it show
        // the same style of fragment behind the prefix of another law.
        QTest::newRow("3851 no law") << 0 << 0 << 3851 << "(par. 4.1 punto 2)";
        // Codes 1 and 2 give one complete sentence naming CNIPA 45/2009 even though law 3 is
        // selected, so the law prefix must not be added to them.
        QTest::newRow("1") << 3 << 0 << 1 << art42;
        QTest::newRow("2") << 3 << 0 << 2 << art42;
        QTest::newRow("2 time stamp") << 3 << 4 << 2
                                      << "La marca temporale non rispetta la Deliberazione CNIPA "
                                         "45/2009 ss.mm.ii (art. 4 comma 2)";
        QTest::newRow("4")
            << 1 << 0 << 4
            << "La firma non rispetta la Deliberazione CNIPA 45/2009 ss.mm.ii (art. 4 comma 1)";
        QTest::newRow("3864") << 2 << 0 << 3864
                              << "La firma non rispetta la Determinazione 189/2017 di Agid (art. 4 "
                                 "comma 2 DL CNIPA 45/2009)";
        QTest::newRow("3865")
            << 3 << 0 << 3865
            << "La firma non rispetta la Determinazione 147/2019 di Agid (par 3.1)";
        QTest::newRow("247")
            << 2 << 0 << 247
            << "La Lista di revoca (CRL) del firmatario non rispetta la Determinazione 189/2017 di "
               "Agid (art. 18 comma 5 DL CNIPA 45/2009). Informazioni di revoca non conformi. Non "
               "è possibile effettuare la verifica alla data.";
        QTest::newRow("3873")
            << 1 << 0 << 3873
            << "La Lista di revoca (CRL) del firmatario non rispetta la Deliberazione CNIPA "
               "45/2009 ss.mm.ii (art. 18 comma 5). Informazioni di revoca non conformi";
        QTest::newRow("3874")
            << 2 << 0 << 3874
            << "La Lista di revoca (CRL) del firmatario non rispetta la Determinazione 189/2017 di "
               "AgID (art. 18 comma 5 DL CNIPA 45/2009). Informazioni di revoca non conformi";
        QTest::newRow("3875")
            << 3 << 0 << 3875
            << "La Lista di revoca (CRL) del firmatario non rispetta la Determinazione 147/2019 di "
               "AgID (par. 4.4). Informazioni di revoca non conformi";
        QTest::newRow("3878")
            << 1 << 0 << 3878
            << "“La Lista di revoca (CRL) del firmatario non rispetta la Deliberazione CNIPA "
               "45/2009 ss.mm.ii (art. 18 comma 5). Informazioni di revoca non conformi. Non è "
               "possibile effettuare la verifica alla data.";
        QTest::newRow("3880")
            << 3 << 0 << 3880
            << "La Lista di revoca (CRL) del firmatario non rispetta la determinazione 147/2019 di "
               "Agid (par. 4.4). Informazioni di revoca non conformi. Non è possibile effettuare "
               "la verifica alla data.";
        // These codes must produce no national message. Some of them, such as 1280, 1536 and 1792,
        // are also given to the European check below, so being silent here does not make a code
        // unused.
        for (int silent : {-1, 1024, 1280, 1536, 1792, 3866, 3879, 5})
            QTest::addRow("%d silent", silent) << 3 << 0 << silent << "";
    }
    void nationalMessages()
    {
        QFETCH(int, law);
        QFETCH(int, kind);
        QFETCH(int, code);
        QFETCH(QString, text);
        Signature s;
        s.kind = kind;
        s.enableLegalVerification(LegalLaw(law));
        // The code is passed twice on purpose, so each row also checks that a repeated code gives
        // a single message.
        s.setLegalVerificationErrors(Codes{code, code});
        // An empty expected text stands for an empty list, not for a list holding an empty string:
        // codes without text are left out.
        QCOMPARE(s.legalVerificationErrorMessages(LegalNational, false, false),
                 text.isEmpty() ? QStringList() : QStringList{text});
    }

    // Covers what the one-code rows cannot: two codes seen together, and the two flags that filter
    // the national messages.
    void nationalMessageLists()
    {
        Signature s;
        s.kind = 0;
        s.enableLegalVerification(LegalLawAgid189_2017);
        // The pair yields one entry, not two. Its text differs from what the rows above expect for
        // 768 alone, and 1024 alone is silent there. Code that handles each number separately has
        // to keep this combined result.
        s.setLegalVerificationErrors(Codes{768, 1024});
        QCOMPARE(
            s.legalVerificationErrorMessages(LegalNational, false, false),
            QStringList{
                "Il certificato del firmatario non rispetta la Determinazione 189/2017 di AgID "
                "La firma non è aderente allo standard CAdES-BES: mancanza del "
                "SigningCertificate"});

        Signature split;
        split.enableLegalVerification(LegalLawNone);
        // One code of each sort for the filters: 3851 gives a bare fragment when no law is set,
        // and 9 gives the text about OCSP verification.
        split.setLegalVerificationErrors(Codes{3851, 9});
        // The first flag removes the message of 9 and keeps that of 3851. The second flag, tried
        // next, does the opposite, and with both set nothing is left.
        QCOMPARE(split.legalVerificationErrorMessages(LegalNational, true, false),
                 QStringList{"(par. 4.1 punto 2)"});
        QCOMPARE(split.legalVerificationErrorMessages(LegalNational, false, true),
                 QStringList{"Il certificato non è predisposto per la verifica OCSP"});
        QCOMPARE(split.legalVerificationErrorMessages(LegalNational, true, true), QStringList());
        // A type value of 2 returns an empty list even with both filters off, so the codes stored
        // above must not leak into it.
        QCOMPARE(split.legalVerificationErrorMessages(LegalVerificationType(2), false, false),
                 QStringList());
    }

    // European results are enabled and stored through their own setters, apart from the national
    // ones, and are asked for with the European type.
    void europeanMessages()
    {
        Signature s;
        s.enableEuropeanLegalVerification(true);
        // Six codes are given and three messages are expected. The repeated 1536 must not add a
        // second entry, and codes without a European text are left out.
        s.setEuropeanLegalVerificationErrors(Codes{2048, 1536, 1280, 1536, 1792, 9});
        const QStringList expected{"L'attributo firmato signingTime non è in formato UTC",
                                   "L'attributo firmato signingTime non è presente",
                                   "La firma non è aderente allo standard PAdES-BES richiesto "
                                   "dalla normativa europea (uso di subfilter diverso "
                                   "da ETSI.CAdES.detached)"};
        QCOMPARE(s.legalVerificationErrorMessages(LegalEuropean, false, false), expected);
        // The two flags that empty the national list when both are set have no effect on the
        // European one, so the same three messages come back.
        QCOMPARE(s.legalVerificationErrorMessages(LegalEuropean, true, true), expected);
    }

    // The statements in and outside Europe. The system locale is read once per process:
    // the tests' C locale counts as Italy, and a second run of this function under an
    // American locale checks the other side.
    void qcStatements()
    {
        Certificate c;
        c.data.isCertQualified = c.data.isTransaction = c.data.isRetainPeriod = c.data.isSecured =
            true;
        // The limit and the currency are printed as they are stored, giving "50000 EUR" without
        // digit grouping.
        c.data.transactionLimit = 50000;
        c.data.transactionCurrency = QStringLiteral("EUR");
        c.data.retainPeriod = 20;
        // The second location has a language but no address. It must still be listed, with an
        // empty link, and the language codes are shown in capitals.
        c.data.pdsLocations = {{{"url", "https://pds/en"}, {"language", "en"}},
                               {{"language", "it"}}};
        c.data.qcType = QStringLiteral("id-etsi-qct-esign");
        const QStringList pds{
            "PKI Disclosure Statement (EN):<br/>&nbsp;&nbsp;&nbsp;&nbsp;<a "
            "href=\"openpds|https://pds/en\">https://pds/en</a>",
            "PKI Disclosure Statement (IT):<br/>&nbsp;&nbsp;&nbsp;&nbsp;<a href=\"openpds|\"></a>"};
        QStringList statements;
        c.qcStatementsText(statements);

        // This branch runs in the child process. The same certificate then yields just the two
        // disclosure links: the conformity, limit, retention, device and type statements are all
        // absent. The return matters too, because without it the child would go on to start
        // another child.
        if (qEnvironmentVariableIsSet(outsideEurope)) {
            QCOMPARE(statements, pds);
            return;
        }
        QCOMPARE(
            statements,
            QStringList(
                {"Il certificato è conforme al Regolamento UE 910/2014 (eIDAS)",
                 "Per questo certificato è presente un limite di 50000 EUR nelle transazioni.",
                 "Il certificato è conservato dalla CA per almeno 20 anni.",
                 "La chiave privata associata al certificato è memorizzata in un dispositivo "
                 "sicuro conforme al Regolamento UE 910/2014 (eIDAS)"})
                + pds
                + QStringList{"Certificato di firma elettronica conforme al <a href=\"regulation\">"
                              "Regolamento UE 910/2014 (eIDAS)</a>"});
        // An unknown type drops its own statement, the last one, and leaves the others and their
        // order unchanged. A fresh list is used so that the earlier statements are not mixed in.
        c.data.qcType = QStringLiteral("id-etsi-qct-other");
        QStringList other;
        c.qcStatementsText(other);
        QCOMPARE(other, statements.mid(0, statements.size() - 1));

        QProcess outside;
        // The child starts from a copy of this process's environment plus the marker variable.
        // initMain in the child sees the marker and sets the American locale before anything reads
        // it.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(outsideEurope), QStringLiteral("1"));
        outside.setProcessEnvironment(environment);
        // The argument is the name of this slot, which makes QtTest run it alone. If the slot is
        // renamed, this string must change with it.
        outside.start(QCoreApplication::applicationFilePath(), {QStringLiteral("qcStatements")});
        // Waits up to 30 seconds. A child that does not start or does not finish in that time
        // fails here, before its exit code is read.
        QVERIFY(outside.waitForFinished(30000));
        // A QtTest program exits with 0 when no test failed. The child's output becomes the
        // failure message, because its own report would otherwise not be seen.
        QVERIFY2(outside.exitCode() == 0, outside.readAllStandardOutput().constData());
    }

    // Covers two further types; the electronic signature type is already checked in the slot
    // above.
    void qcTypes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("seal") << "id-etsi-qct-seal"
                              << "sigillo elettronico";
        QTest::newRow("web") << "id-etsi-qct-web"
                             << "autenticazione di siti web";
    }
    void qcTypes()
    {
        QFETCH(QString, type);
        QFETCH(QString, text);
        Certificate c;
        c.data.qcType = type;
        QStringList statements;
        c.qcStatementsText(statements);
        // Only the type is set, so exactly one statement is expected. It does not depend on the
        // certificate being marked as qualified, and the fields left at their defaults must add
        // nothing.
        QCOMPARE(statements,
                 QStringList{
                     "Certificato di " + text
                     + " conforme al <a href=\"regulation\">Regolamento UE 910/2014 (eIDAS)</a>"});
    }
};

// The generated main creates a QCoreApplication, so the tests need no display, and the statements
// test can ask for the path of the running binary. The moc output is included afterwards because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestVerifyTexts)
#include "tst_verifytexts.moc"
