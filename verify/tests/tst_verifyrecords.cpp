/*
 * Checks how certificate dictionaries become records and how lists of error codes become a status,
 * from a single check up to a whole file. parseCertificate() is fed hand-made maps. Certificate
 * and Signature take codes through setters that compute the status at once, so switches such as
 * crlEnabled are set before them; InputFile then folds the statuses of its items into one. The
 * data tables write statuses as numbers: 0 valid, 1 warning, 2 invalid, 3 undetermined, -1
 * disabled. Each slot builds its own objects, so the order of the slots does not matter.
 */
#include "certificate.h"
#include "inputfile.h"
#include "parsecertificate.h"
#include "signature.h"
#include "testsupport.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

namespace {

using Codes = QList<int>;

// Gives a UTC time as fourteen digits, year first, with hours from 00 to 23. This is the layout
// crlNextUpdate is read in; a negative argument gives a moment in the past.
QString stampFromNow(qint64 seconds)
{
    return QDateTime::currentDateTimeUtc().addSecs(seconds).toString(
        QStringLiteral("yyyyMMddhhmmss"));
}

// Writes the statuses straight into the fields instead of going through the setters, so that
// setVerificationStatus() can be tried on combinations chosen freely. The parameters follow the
// order of the numbers in the fileStatus rows. The European status is not set and stays
// undetermined.
ItemData *item(VerificationStatus integrity, VerificationStatus legal, VerificationStatus validity,
               VerificationStatus crl, VerificationStatus ocsp, bool skipped)
{
    auto *data = new ItemData{new Signature, new Certificate};
    data->signature->integrityStatus = integrity;
    data->signature->legalVerificationStatus = legal;
    data->certificate->validityStatus = validity;
    data->certificate->crlStatus = crl;
    data->certificate->ocspStatus = ocsp;
    data->certificate->revocationSkipped = skipped;
    return data;
}

} // namespace

// The certificate reader, the three records and their status rules.
class TestVerifyRecords : public QObject {
    Q_OBJECT

public:
    // Qt Test calls a static initMain() before it creates the application object, earlier than
    // initTestCase() would run.
    static void initMain() { TestSupport::pinEnvironment(); }

private Q_SLOTS:
    // The mark has to be greater than zero: a missing key, 0 and -1 all leave the legal fields
    // empty, while 2 counts as much as 1.
    void legalFieldsOnlyForLegallyValid_data()
    {
        QTest::addColumn<QVariant>("legalValid");
        QTest::addColumn<bool>("read");
        QTest::newRow("missing") << QVariant() << false;
        QTest::newRow("zero") << QVariant(0) << false;
        QTest::newRow("negative") << QVariant(-1) << false;
        QTest::newRow("one") << QVariant(1) << true;
        QTest::newRow("two") << QVariant(2) << true;
    }
    void legalFieldsOnlyForLegallyValid()
    {
        QFETCH(QVariant, legalValid);
        QFETCH(bool, read);
        // Holds every field the test looks at, so an empty result comes from the legal mark and
        // not from missing input. The 7 among the locations is there on purpose as an element of
        // the wrong type.
        QVariantMap dict{{"cf", "RSSMRA80A01H501U"},
                         {"qc_type", "id-etsi-qct-esign"},
                         {"is_secured", 1},
                         {"ou", QVariantList{"Uno", "Due"}},
                         {"pds_locations",
                          QVariantList{QVariantMap{{"url", "https://pds"}, {"language", "it"}}, 7}},
                         {"organization", "ACME"},
                         {"title", "Dott."},
                         {"pseudonym", "Pseudo"},
                         {"name", "MARIO"},
                         {"surname", "ROSSI"}};
        // The invalid QVariant of the first row stands for an absent key, so nothing is inserted
        // for it.
        if (legalValid.isValid())
            dict.insert("is_legal_valid", legalValid);
        const QCertificateData data = parseCertificate(dict, true);
        QCOMPARE(data.isLegalValid, read);
        QCOMPARE(data.cf, read ? QStringLiteral("RSSMRA80A01H501U") : QString());
        QCOMPARE(data.qcType, read ? QStringLiteral("id-etsi-qct-esign") : QString());
        QCOMPARE(data.isSecured, read);
        QCOMPARE(data.ou, read ? QStringList({"Uno", "Due"}) : QStringList());
        // The element that is not a dictionary keeps its place, hence 2 and not 1.
        QCOMPARE(data.pdsLocations.size(), read ? 2 : 0);
        if (read) {
            QCOMPARE(data.pdsLocations.at(0).value("url"), QStringLiteral("https://pds"));
            QVERIFY(data.pdsLocations.at(1).isEmpty()); // not a dictionary: an empty table
        }
        // Read whatever the legal mark says.
        QCOMPARE(data.organization, QStringLiteral("ACME"));
        QCOMPARE(data.title, QStringLiteral("Dott."));
        QCOMPARE(data.pseudonym, QStringLiteral("Pseudo"));
        QCOMPARE(data.name, QStringLiteral("MARIO"));
        QCOMPARE(data.surname, QStringLiteral("ROSSI"));
    }

    // One dictionary covers the conversions that do not depend on the legal mark: numbers as
    // flags, text as numbers, dates, encodings, lists and the encoded certificate.
    void scalarsAndSkippedKeys()
    {
        // The length is given because the fourth byte is zero; without it the array would end
        // after three bytes.
        const QByteArray der("\x30\x82\x01\x00 some DER bytes \x00\xff", 20);
        QString broken = QString::fromLatin1(der.toBase64());
        // The later position goes first, so that both 8 and 4 count in the unbroken text. The
        // decoder has to skip these line breaks and still return the same bytes.
        broken.insert(8, "\n").insert(4, "\r\n");
        const QVariantMap dict{
            {"is_qualified", 2},
            {"non_repudiation", -1},
            {"legal_status", 4},
            {"key_length", "2048"},
            {"cert_validity", "x"},
            {"notBefore", "20260101120000"},
            {"notAfter", "not a date"},
            {"subject", QString::fromUtf8("Nicolò Ñandú")},
            {"issuer", QString::fromUtf8("CA\0tail", 7)},
            {"serialNumber", "0a0b"},
            {"issuer_o", "Issuer Org"},
            {"tags", QVariantList{"a", "b"}},
            {"general_info", QStringList{"Firma"}},
            {"general_info_details", QVariantMap{{"Non ripudio", QVariantMap{{"k", "v"}}}}},
            {"b64", broken}};
        const QCertificateData data = parseCertificate(dict, false);
        // Flags are true above zero: 2 gives true and -1 gives false.
        QVERIFY(data.isQualified);
        QVERIFY(!data.nonRepudiation);
        QCOMPARE(data.legalStatus, 4);
        // Text that holds a number is converted, while text that does not, such as the x of
        // cert_validity, gives 0.
        QCOMPARE(data.keyLength, 2048);
        QCOMPARE(data.certValidity, 0);
        QCOMPARE(data.notBefore, QStringLiteral("20260101120000"));
        // Dates are kept as the text that came in, without a check that they can be read.
        QCOMPARE(data.notAfter, QStringLiteral("not a date"));
        QCOMPARE(data.subject, QString::fromUtf8("Nicolò Ñandú"));
        // The issuer was built from seven characters with a zero after CA; the text is cut at that
        // zero.
        QCOMPARE(data.issuer, QStringLiteral("CA"));
        // Both keys are in the dictionary under these names and still leave their fields empty:
        // the reader does not take them from there.
        QVERIFY(data.serialNumber.isEmpty());
        QVERIFY(data.issuerO.isEmpty());
        // Lists are accepted both as QVariantList, like tags, and as QStringList, like
        // general_info.
        QCOMPARE(data.tags, QStringList({"a", "b"}));
        QCOMPARE(data.generalInfo, QStringList{"Firma"});
        QCOMPARE(data.generalInfoDetails.value("Non ripudio").value("k"), QStringLiteral("v"));
        QCOMPARE(data.der, der);
        // -1 means that no revocation check has run yet. Parsing leaves it so; the setters of
        // Certificate change it to 0 or 1.
        QCOMPARE(data.revocationStatus, -1);

        // An empty dictionary is valid input even with the chain requested, and gives empty
        // fields.
        const QCertificateData empty = parseCertificate({}, true);
        QVERIFY(empty.der.isEmpty());
        QVERIFY(empty.subject.isEmpty() && empty.chain.isEmpty() && !empty.isQualified);
    }

    // A field arrives as a list of label, value and category. The category selects the table, and
    // table holds the index expected in the list built by fields().
    void fields_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariantList>("parts");
        QTest::addColumn<int>("table"); // -1: no field
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("category");
        QTest::newRow("two texts") << "version" << QVariantList{"V3", "Versione 3"} << 0 << "V3"
                                   << "Versione 3"
                                   << "0";
        // A single text serves as both label and value, and a missing category counts as 0.
        QTest::newRow("one text") << "serial" << QVariantList{"01"} << 0 << "01"
                                  << "01"
                                  << "0";
        QTest::newRow("empty") << "none" << QVariantList{} << -1 << ""
                               << ""
                               << "";
        // Category 2 sends the field to the third table. Elements after the third are ignored.
        QTest::newRow("four elements")
            << "keyUsage" << QVariantList{"a", "b", "2", "ignored"} << 2 << "a"
            << "b"
            << "2";
        QTest::newRow("number category") << "prop" << QVariantList{"a", "b", 3} << 3 << "a"
                                         << "b"
                                         << "3";
        // A category without a table of its own falls back to table 0, yet its text is kept as it
        // came. The next row does the same with a word instead of a number.
        QTest::newRow("category 9") << "odd" << QVariantList{"a", "b", 9} << 0 << "a"
                                    << "b"
                                    << "9";
        QTest::newRow("category text") << "word" << QVariantList{"a", "b", "uno"} << 0 << "a"
                                       << "b"
                                       << "uno";
        // For the subject the bytes are read as UTF-8 and cut at the first zero: the 12 bytes of
        // the value end in a zero and an x, and neither comes through.
        QTest::newRow("subject utf-8")
            << "subject"
            << QVariantList{QByteArray("Nicol\xc3\xb2"), QByteArray("CN=Nicol\xc3\xb2\0x", 12)} << 0
            << QString::fromUtf8("Nicolò") << QString::fromUtf8("CN=Nicolò") << "0";
        // Qt 6 reads bytes as UTF-8 in both conversions; the plain one keeps what follows a zero.
        QTest::newRow("other key plain")
            << "issuerAltName" << QVariantList{QString::fromUtf8("Nicol\xc3\xb2\0x", 9)} << 0
            << QString::fromUtf8("Nicol\xc3\xb2\0x", 9) << QString::fromUtf8("Nicol\xc3\xb2\0x", 9)
            << "0";
    }
    void fields()
    {
        QFETCH(QString, key);
        QFETCH(QVariantList, parts);
        QFETCH(int, table);
        const QCertificateData data =
            parseCertificate({{"fields", QVariantMap{{key, parts}}}}, false);
        // The order matters: the table column of fields_data() is an index into this list.
        const QList<QHash<QString, QCertificateField>> tables{
            data.versionOneFields, data.extensionFields, data.criticalExtensionFields,
            data.propertyFields};
        // Checks every table, so a field copied into a second one fails too. With -1 no index
        // matches and the key must be absent everywhere.
        for (int i = 0; i < tables.size(); ++i)
            QCOMPARE(tables.at(i).contains(key), i == table);
        if (table < 0)
            return;
        const QCertificateField field = tables.at(table).value(key);
        QCOMPARE(field.key, key);
        QTEST(field.label, "label");
        QTEST(field.value, "value");
        QTEST(field.category, "category");
    }

    // The certificates of a chain are read without chains of their own, although both inner
    // dictionaries carry one. This also bounds the depth for a root that lists itself. The second
    // argument of parseCertificate() decides whether the chain is read at all.
    void chainOneLevelDeep()
    {
        const QVariantMap inner{{"subject", "Root"}};
        const QVariantList chain{QVariantMap{{"subject", "CA"}, {"chain", QVariantList{inner}}},
                                 QVariantMap{{"subject", "Root"}, {"chain", QVariantList{inner}}}};
        const QVariantMap dict{{"subject", "Signer"}, {"chain", chain}};
        const QCertificateData data = parseCertificate(dict, true);
        QCOMPARE(data.chain.size(), 2);
        QCOMPARE(data.chain.at(0).subject, QStringLiteral("CA"));
        QCOMPARE(data.chain.at(1).subject, QStringLiteral("Root"));
        QVERIFY(data.chain.at(0).chain.isEmpty() && data.chain.at(1).chain.isEmpty());
        QVERIFY(parseCertificate(dict, false).chain.isEmpty());
    }

    // Pins the state before any setter has run: nothing is decided, both revocation checks are on,
    // and a certificate without results does not count as revoked.
    void newCertificate()
    {
        Certificate c;
        QCOMPARE(c.validityStatus, StatusUndetermined);
        QCOMPARE(c.crlStatus, StatusUndetermined);
        QCOMPARE(c.ocspStatus, StatusUndetermined);
        QVERIFY(c.crlEnabled && c.ocspEnabled && c.noCdpIsWarning && !c.revocationSkipped);
        QCOMPARE(c.crlNumber, QStringLiteral("-1"));
        QCOMPARE(c.crlReason, -1);
        QVERIFY(!c.isRevokedByCrl() && !c.isRevokedByOcsp());
        QCOMPARE(c.data.revocationStatus, -1);
    }

    // Untrusted for the country takes three things: 47 is in the list, it is the sole code, and
    // the country is not Italy in either letter case. Adding 6 therefore turns the answer to false
    // while the status stays at 2.
    void validityAndCountry_data()
    {
        QTest::addColumn<Codes>("codes");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("country");
        QTest::addColumn<bool>("untrusted");
        QTest::newRow("none") << Codes{} << 0 << "de" << false;
        QTest::newRow("47 de") << Codes{47} << 2 << "de" << true;
        QTest::newRow("47 FR") << Codes{47} << 2 << "FR" << true;
        QTest::newRow("47 it") << Codes{47} << 2 << "it" << false;
        QTest::newRow("47 IT") << Codes{47} << 2 << "IT" << false;
        QTest::newRow("47 and 6") << Codes{47, 6} << 2 << "de" << false;
    }
    void validityAndCountry()
    {
        QFETCH(Codes, codes);
        QFETCH(QString, country);
        Certificate c;
        c.setValidityErrors(codes);
        QTEST(int(c.validityStatus), "status");
        QTEST(c.isUntrustedForCountry(country), "untrusted");
        QCOMPARE(c.validityErrors(), codes);
    }

    // The two lists have different warning codes: 49 is a warning for OCSP and an error for the
    // CRL. Code 54 follows noCdpIsWarning for the CRL but stays an error for OCSP even with the
    // flag on.
    void revocationStatus_data()
    {
        QTest::addColumn<bool>("crl"); // the CRL list, else the OCSP list
        QTest::addColumn<Codes>("codes");
        QTest::addColumn<bool>("noCdpIsWarning");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("revocation");
        QTest::newRow("crl empty") << true << Codes{} << true << 0 << 0;
        QTest::newRow("crl 54 warning") << true << Codes{54} << true << 1 << 0;
        QTest::newRow("crl 54 error") << true << Codes{54} << false << 2 << 0;
        QTest::newRow("crl warnings") << true << Codes{19, 25, 119, 122, 136} << true << 1 << 0;
        QTest::newRow("crl 49 is no warning") << true << Codes{49} << true << 2 << 0;
        // The error outweighs the warning beside it, and code 15 also sets the revocation mark to
        // 1. Other codes, errors included, leave the mark at 0.
        QTest::newRow("crl revoked") << true << Codes{25, 15} << true << 2 << 1;
        QTest::newRow("ocsp empty") << false << Codes{} << true << 0 << 0;
        QTest::newRow("ocsp warnings")
            << false << Codes{19, 25, 49, 120, 123, 136} << true << 1 << 0;
        QTest::newRow("ocsp 54 is an error") << false << Codes{54} << true << 2 << 0;
        QTest::newRow("ocsp revoked") << false << Codes{15} << true << 2 << 1;
    }
    void revocationStatus()
    {
        QFETCH(bool, crl);
        QFETCH(Codes, codes);
        Certificate c;
        QFETCH(bool, noCdpIsWarning);
        // Has to come before the setter, which works out the status from this flag during the
        // call.
        c.noCdpIsWarning = noCdpIsWarning;
        if (crl)
            c.setCrlRevocationErrors(codes);
        else
            c.setOcspRevocationErrors(codes);
        QTEST(int(crl ? c.crlStatus : c.ocspStatus), "status");
        QTEST(c.data.revocationStatus, "revocation");
        QCOMPARE(crl ? c.isRevokedByCrl() : c.isRevokedByOcsp(), codes.contains(15));
    }

    // Taken alone, the empty OCSP list would set the mark to 0. After a CRL that reports 15 it
    // must not clear the 1, although the OCSP status itself becomes valid.
    void revokedStaysRevoked()
    {
        Certificate c;
        c.setCrlRevocationErrors({15});
        c.setOcspRevocationErrors({});
        QCOMPARE(c.data.revocationStatus, 1);
        QCOMPARE(c.ocspStatus, StatusValid);
    }

    // With both checks off, even code 15 leaves no trace: the statuses read disabled and the mark
    // stays at -1.
    void disabledChecks()
    {
        Certificate c;
        c.crlEnabled = false;
        c.ocspEnabled = false;
        c.crlExpired = true;
        // One hour ahead, so an active CRL check would set crlExpired to false. That it is still
        // true at the end shows the setter did not touch it.
        c.crlNextUpdate = stampFromNow(3600);
        c.setCrlRevocationErrors({15, 5});
        c.setOcspRevocationErrors({15});
        QCOMPARE(c.crlStatus, StatusDisabled);
        QCOMPARE(c.ocspStatus, StatusDisabled);
        QCOMPARE(c.data.revocationStatus, -1);
        QVERIFY(c.crlExpired); // left as it was
    }

    // The stamps are made when the table is filled, shortly before the rows run; a minute on each
    // side absorbs that delay. A missing or unreadable date counts as not expired.
    void crlExpiry_data()
    {
        QTest::addColumn<QString>("nextUpdate");
        QTest::addColumn<bool>("expired");
        QTest::newRow("a minute ago") << stampFromNow(-60) << true;
        QTest::newRow("in a minute") << stampFromNow(60) << false;
        QTest::newRow("none") << QString() << false;
        QTest::newRow("unreadable") << "2026-01-01" << false;
    }
    void crlExpiry()
    {
        QFETCH(QString, nextUpdate);
        Certificate c;
        // Starts as true, so the rows that expect false prove that the setter writes the value.
        c.crlExpired = true;
        c.crlNextUpdate = nextUpdate;
        c.setCrlRevocationErrors({25});
        QTEST(c.crlExpired, "expired");
        // The status comes from code 25 alone; an expired list does not make it worse.
        QCOMPARE(c.crlStatus, StatusWarning);
    }

    // Codes 103, 128, 131, 111, 112 and 126 do not count as errors by themselves. Among the others
    // the worst decides: 128 with 30 gives a warning, 128 with 5 an error.
    void integrityStatus_data()
    {
        QTest::addColumn<Codes>("codes");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("level");
        QTest::addColumn<Codes>("legal");
        QTest::addColumn<Codes>("european");
        QTest::newRow("empty") << Codes{} << 0 << 5 << Codes{} << Codes{};
        QTest::newRow("103 only") << Codes{103} << 0 << 5 << Codes{} << Codes{};
        // Code 128 resets the level to 0, with or without other codes beside it.
        QTest::newRow("128") << Codes{128} << 0 << 0 << Codes{} << Codes{};
        QTest::newRow("128 30") << Codes{128, 30} << 1 << 0 << Codes{} << Codes{};
        QTest::newRow("128 5") << Codes{128, 5} << 2 << 0 << Codes{} << Codes{};
        QTest::newRow("every warning")
            << Codes{140, 30, 69, 61, 74, 70, 92, 94, 63, 147, 146, 136, 114, 115} << 1 << 5
            << Codes{} << Codes{};
        QTest::newRow("131") << Codes{131} << 0 << 5 << Codes{2048} << Codes{};
        // Each of these adds one code to the European list, in order: 111 gives 1280, 112 gives
        // 1536 and 126 gives 1792. In the row before, 131 adds 2048 to the national list instead.
        QTest::newRow("european codes")
            << Codes{111, 112, 126} << 0 << 5 << Codes{} << Codes{1280, 1536, 1792};
        QTest::newRow("13 is an error") << Codes{13} << 2 << 5 << Codes{} << Codes{};
        QTest::newRow("-1 is an error") << Codes{-1} << 2 << 5 << Codes{} << Codes{};
    }
    void integrityStatus()
    {
        QFETCH(Codes, codes);
        Signature s;
        // A starting value other than 0 makes the reset by code 128 visible in the rows.
        s.level = 5;
        s.setIntegrityErrors(codes);
        QTEST(int(s.integrityStatus), "status");
        QTEST(s.level, "level");
        QTEST(s.errors.legalVerificationErrors, "legal");
        QTEST(s.errors.europeanLegalVerificationErrors, "european");
        // The national rules are off: the derived code leaves the legal status untouched.
        QCOMPARE(s.legalVerificationStatus, StatusUndetermined);
    }

    // The setter appends its codes and then walks the whole stored list again, so the derived
    // codes pile up with each call. Splitting one list over several calls gives a different result
    // from passing it once.
    void derivedCodesAddedAtEveryRun()
    {
        Signature s;
        s.setIntegrityErrors(Codes{111});
        s.setIntegrityErrors(Codes{111});
        // Two runs over [111], then over [111, 111].
        QCOMPARE(s.errors.europeanLegalVerificationErrors, Codes({1280, 1280, 1280}));
        Signature single;
        // The overload for a single code appends as well, and the status is computed again from
        // both codes: 111 alone is no error, the 5 makes it invalid.
        single.setIntegrityErrors(111);
        single.setIntegrityErrors(5);
        QCOMPARE(single.errors.integrityErrors, Codes({111, 5}));
        QCOMPARE(single.integrityStatus, StatusInvalid);
    }

    // Code 1024 has no effect alone, and the warning in 768 1024 comes from 768. Close numbers can
    // differ in weight: 3866 is an error, 3873 a warning.
    void legalStatus_data()
    {
        QTest::addColumn<Codes>("codes");
        QTest::addColumn<int>("status");
        QTest::newRow("none") << Codes{} << 0;
        QTest::newRow("1024 alone") << Codes{1024} << 0;
        QTest::newRow("768 1024") << Codes{768, 1024} << 1;
        QTest::newRow("-1") << Codes{-1} << 2;
        QTest::newRow("3328") << Codes{3328} << 1;
        QTest::newRow("3866") << Codes{3866} << 2;
        QTest::newRow("3873 is not a certificate rule") << Codes{3873} << 1;
        // The worst code decides even when a milder one comes first: 9 alone would be a warning,
        // 2816 raises the result to 2.
        QTest::newRow("warning then certificate rule") << Codes{9, 2816} << 2;
    }
    void legalStatus()
    {
        QFETCH(Codes, codes);
        Signature s;
        // Without a law switched on first, the setter stores the codes but leaves the status
        // undetermined.
        s.enableLegalVerification(LegalLawAgid147_2019);
        s.setLegalVerificationErrors(codes);
        QTEST(int(s.legalVerificationStatus), "status");
    }

    // A new signature already has LegalLawNone, yet its status is undetermined; it becomes
    // disabled once that value is passed to enableLegalVerification(). The codes are kept in
    // either state, one from the first call and two from the second, hence 3.
    void legalSwitchedOff()
    {
        Signature s;
        s.setLegalVerificationErrors(3866);
        QCOMPARE(s.legalVerificationStatus, StatusUndetermined);
        s.enableLegalVerification(LegalLawNone);
        QCOMPARE(s.legalVerificationStatus, StatusDisabled);
        s.setLegalVerificationErrors(Codes{-1, 9});
        QCOMPARE(s.legalVerificationStatus, StatusDisabled);
        QCOMPARE(s.errors.legalVerificationErrors.size(), 3);
    }

    // The European rules go no further than a warning in these rows: even -1, an error in the
    // national list, leaves the status at 1. Code 2048 is ignored here.
    void europeanStatus_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<Codes>("codes");
        QTest::addColumn<int>("status");
        QTest::newRow("2048") << true << Codes{2048} << 0;
        QTest::newRow("1536") << true << Codes{1536} << 1;
        QTest::newRow("1280 1792 -1") << true << Codes{1280, 1792, -1} << 1;
        QTest::newRow("off") << false << Codes{1536} << -1;
    }
    void europeanStatus()
    {
        QFETCH(bool, on);
        QFETCH(Codes, codes);
        Signature s;
        s.enableEuropeanLegalVerification(on);
        s.setEuropeanLegalVerificationErrors(codes);
        QTEST(int(s.europeanLegalVerificationStatus), "status");
    }

    // The numbers are cast to FileType, so reordering that enum changes what each row tests. Types
    // 1 and 2 have a profile of their own, and the other types listed share profile 0.
    void profileFromFileType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("profile");
        QTest::newRow("cades") << 0 << 0;
        QTest::newRow("pdf") << 1 << 1;
        QTest::newRow("xml") << 2 << 2;
        QTest::newRow("m7m") << 3 << 0;
        QTest::newRow("tsd") << 4 << 0;
        QTest::newRow("tsr") << 5 << 0;
        QTest::newRow("asics") << 6 << 0;
    }
    void profileFromFileType()
    {
        QFETCH(int, type);
        Signature s;
        s.setProfile(FileType(type));
        QTEST(s.profile, "profile");
    }

    void newSignature()
    {
        // Taken before the object exists, so its verification time must fall between this moment
        // and the one read in the last check.
        const QDateTime before = QDateTime::currentDateTimeUtc();
        Signature s;
        QCOMPARE(s.kind, -1);
        QCOMPARE(s.profile, -1);
        QVERIFY(s.signerKey.isNull() && s.tsPolicyId.isNull() && s.signingTime.isNull());
        // Null and empty differ here: tsAccuracy starts as an empty text that is not null, unlike
        // the signer key and the policy id.
        QVERIFY(!s.tsAccuracy.isNull() && s.tsAccuracy.isEmpty());
        QCOMPARE(s.integrityStatus, StatusUndetermined);
        QCOMPARE(s.legalVerificationStatus, StatusUndetermined);
        QCOMPARE(s.europeanLegalVerificationStatus, StatusUndetermined);
        QCOMPARE(s.legalLaw, LegalLawNone);
        QVERIFY(s.timestampValid && !s.verificationTimeSet);
        QCOMPARE(s.verificationTime.timeSpec(), Qt::UTC);
        QVERIFY(s.verificationTime >= before
                && s.verificationTime <= QDateTime::currentDateTimeUtc());
    }

    // Each inner list is one item, and the worst item decides in either order. The two revocation
    // checks count together: one that passed makes up for one that failed, and skipped sets both
    // aside. Undetermined counts as a warning, disabled as nothing.
    void fileStatus_data()
    {
        QTest::addColumn<QList<QList<int>>>(
            "items"); // integrity, legal, validity, crl, ocsp, skipped
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("status");
        using Rows = QList<QList<int>>;
        QTest::newRow("no items") << Rows{} << 0 << 0;
        QTest::newRow("ocsp passed") << Rows{{0, -1, 0, 2, 0, 0}} << 0 << 0;
        QTest::newRow("both failed") << Rows{{0, -1, 0, 2, 2, 0}} << 0 << 2;
        QTest::newRow("both failed but skipped") << Rows{{0, -1, 0, 2, 2, 1}} << 0 << 0;
        QTest::newRow("both undetermined") << Rows{{0, -1, 0, 3, 3, 0}} << 0 << 1;
        QTest::newRow("integrity undetermined") << Rows{{3, -1, 0, 0, 0, 0}} << 0 << 1;
        QTest::newRow("legal invalid") << Rows{{0, 2, 0, 0, 0, 0}} << 0 << 2;
        QTest::newRow("disabled checks") << Rows{{0, -1, 0, -1, -1, 0}} << 0 << 0;
        QTest::newRow("one and two") << Rows{{1, -1, 0, 0, 0, 0}, {0, -1, 2, 0, 0, 0}} << 0 << 2;
        QTest::newRow("two and one") << Rows{{0, -1, 2, 0, 0, 0}, {1, -1, 0, 0, 0, 0}} << 0 << 2;
        // The fold starts from the status the file already has, so a valid item does not bring a 2
        // back down.
        QTest::newRow("stays two") << Rows{{0, -1, 0, 0, 0, 0}} << 2 << 2;
    }
    void fileStatus()
    {
        QFETCH(QList<QList<int>>, items);
        QFETCH(int, before);
        InputFile file(0, FileTypeCades);
        file.status = VerificationStatus(before);
        int n = 0;
        for (const QList<int> &v : items) {
            // The counter rises before use, giving the keys 0|1, 0|2 and so on; distinct keys keep
            // one item from replacing another.
            file.items.insert(QStringLiteral("0|%1").arg(++n),
                              item(VerificationStatus(v[0]), VerificationStatus(v[1]),
                                   VerificationStatus(v[2]), VerificationStatus(v[3]),
                                   VerificationStatus(v[4]), v[5]));
        }
        file.setVerificationStatus();
        QTEST(int(file.status), "status");
    }

    // A European warning stays with its signature: the status of the file remains valid.
    void europeanStatusNotFolded()
    {
        InputFile file(0, FileTypePades);
        file.items.insert(
            "0|1", item(StatusValid, StatusDisabled, StatusValid, StatusValid, StatusValid, false));
        file.signature("0|1")->europeanLegalVerificationStatus = StatusWarning;
        file.setVerificationStatus();
        QCOMPARE(file.status, StatusValid);
    }

    // A new file starts as valid, not undetermined like the records, because
    // setVerificationStatus() raises the status from there. Looking up an unknown key returns a
    // null pointer, which callers have to check before use.
    void inputFileLookups()
    {
        InputFile file;
        QCOMPARE(file.index, -1);
        QCOMPARE(file.type, FileTypeUnknown);
        QCOMPARE(file.handle, -1);
        QCOMPARE(file.status, StatusValid);
        QCOMPARE(file.verificationTime.timeSpec(), Qt::UTC);
        ItemData *entry =
            item(StatusValid, StatusValid, StatusValid, StatusValid, StatusValid, false);
        file.items.insert("0|1", entry);
        QCOMPARE(file.signature("0|1"), entry->signature);
        QCOMPARE(file.certificate("0|1"), entry->certificate);
        QCOMPARE(file.signature("0|2"), nullptr);
        QCOMPARE(file.certificate("0|2"), nullptr);
        InputFile typed(4, FileTypeTsr);
        QCOMPARE(typed.index, 4);
        QCOMPARE(typed.type, FileTypeTsr);
    }
};

// These tests use no widgets, so this macro creates a QCoreApplication and the program runs
// without a display.
QTEST_GUILESS_MAIN(TestVerifyRecords)
#include "tst_verifyrecords.moc"
