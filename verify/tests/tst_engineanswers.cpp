/*
 * Feeds hand-made QVariantList answers to the EngineAnswers decoders and checks the fields they
 * yield, then applies those records to Signature, Certificate and InputFile objects. Later tests
 * skip the decoding: they set codes directly on a file's records, call setVerificationStatus and
 * compare the verdict, colour and level that VerifyTexts derives. Most tests are table driven,
 * with Qt Test running the function ending in _data first and then the test once for each row. The
 * expected Italian texts are literals, so they depend on the environment set up before the first
 * test.
 */
#include "certificate.h"
#include "engineanswers.h"
#include "inputfile.h"
#include "signature.h"
#include "testsupport.h"
#include "verifytexts.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using Codes = QList<int>;

// The engine's answers decoded into records, malformed ones included, and what the file
// and the texts make of them: no window involved.
class TestEngineAnswers : public QObject {
    Q_OBJECT

public:
    // Qt Test calls this before it creates the application object, so the environment is settled
    // before Qt reads it. It must stay public, because the generated main function calls it from
    // outside the class.
    static void initMain() { TestSupport::pinEnvironment(); }

private Q_SLOTS:
    void verifyAnswer_data()
    {
        QTest::addColumn<QVariantList>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("state");
        QTest::addColumn<Codes>("failure");
        QTest::addColumn<bool>("unverifiable");
        QTest::addColumn<bool>("moduleMissing");
        // An empty answer has status -1 but state 0 and no failure codes, so isUnverifiableContent
        // is what tells it apart from a good result.
        QTest::newRow("empty") << QVariantList{} << -1 << 0 << Codes{} << true << false;
        QTest::newRow("no codes") << QVariantList{0, QVariantList{}} << 0 << 0 << Codes{} << true
                                  << false;
        // Code 63 alone gives state 1 and is not listed as a failure.
        QTest::newRow("63") << QVariantList{0, QVariantList{63}} << 0 << 1 << Codes{} << true
                            << false;
        QTest::newRow("72, 63") << QVariantList{0, QVariantList{72, 63}} << 0 << 1 << Codes{}
                                << true << false;
        // Any failure beside 63 raises the state to 2, and only the other code is kept: 63 and 5
        // leave 5.
        QTest::newRow("63, 5") << QVariantList{0, QVariantList{63, 5}} << 0 << 2 << Codes{5}
                               << false << false;
        // Only one 63 is set aside; the second one counts as a failure and stays in the list.
        QTest::newRow("63, 63") << QVariantList{0, QVariantList{63, 63}} << 0 << 2 << Codes{63}
                                << false << false;
        // Same state as with code 5, but 33 leaves the content unverifiable, so the state alone
        // does not decide that flag.
        QTest::newRow("63, 33") << QVariantList{0, QVariantList{63, 33}} << 0 << 2 << Codes{33}
                                << true << false;
        QTest::newRow("missing file")
            << QVariantList{0, QVariantList{24}} << 0 << 2 << Codes{24} << true << false;
        QTest::newRow("module missing")
            << QVariantList{0, QVariantList{2}} << 0 << 2 << Codes{2} << false << true;
        // A text where the codes belong is not read as no codes: the file fails.
        QTest::newRow("codes not a list")
            << QVariantList{0, QStringLiteral("x"), QStringLiteral("y")} << 0 << 2 << Codes{-1}
            << true << false;
        // A text in place of the number reads as status 0, unlike a missing status, which reads as
        // -1.
        QTest::newRow("status not a number") << QVariantList{QStringLiteral("ok"), QVariantList{}}
                                             << 0 << 0 << Codes{} << true << false;
    }
    void verifyAnswer()
    {
        QFETCH(QVariantList, answer);
        const EngineAnswers::Verify decoded = EngineAnswers::verify(answer);
        QTEST(decoded.status, "status");
        QTEST(decoded.resultState(), "state");
        QTEST(decoded.failureCodes(), "failure");
        QTEST(decoded.isUnverifiableContent(), "unverifiable");
        QTEST(decoded.isModuleMissing(), "moduleMissing");
        // The handle is the third element, or -1 when the answer is shorter. In the row whose
        // third element is the text "y", toInt() gives 0, so 0 is expected there and not -1.
        QCOMPARE(decoded.handle, answer.size() > 2 ? answer.at(2).toInt() : -1);
    }

    void verificationMoment_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("moment");
        const QDate day(2020, 1, 31);
        const QTime time(23, 59, 59);
        // The prefix is accepted in capitals and in small letters.
        QTest::newRow("UTC") << "UTC:20200131235959" << QDateTime(day, time, Qt::UTC);
        QTest::newRow("utc") << "utc:20200131235959" << QDateTime(day, time, Qt::UTC);
        // Without a prefix the same digits are local time, which is a different moment wherever
        // the local zone is not UTC.
        QTest::newRow("no zone") << "20200131235959" << QDateTime(day, time, Qt::LocalTime);
        QTest::newRow("unreadable") << "UTC:ieri" << QDateTime();
        QTest::newRow("none") << QString() << QDateTime();
    }
    void verificationMoment()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, moment);
        // The fifth element, 1, is what modificationBlocked is read from below, and the sixth is
        // the text of the moment.
        const EngineAnswers::Verify decoded =
            EngineAnswers::verify({0, QVariantList{}, 1, QStringList{"0|1"}, 1, text});
        QCOMPARE(decoded.verificationTime, moment);
        // QDateTime compares moments, not zones, so on a machine set to UTC the comparison above
        // could not tell the two apart. An invalid QDateTime reports LocalTime, hence the
        // fallback.
        QCOMPARE(decoded.verificationTime.timeSpec(),
                 moment.isValid() ? moment.timeSpec() : Qt::LocalTime);
        QVERIFY(decoded.modificationBlocked);

        // The file's records take the moment, or keep their own when there is none.
        InputFile file(0, FileTypeCades);
        // The key "0|1" is passed twice, and the next check requires a single item for it. The
        // code 63 must end up in that item's integrity errors.
        file.makeItems(decoded.keys + QStringList{"0|1"}, {63}, decoded.verificationTime);
        QCOMPARE(file.items.size(), 1);
        const Signature *signature = file.signature("0|1");
        QCOMPARE(signature->verificationTimeSet, moment.isValid());
        if (moment.isValid())
            QCOMPARE(signature->verificationTime, moment);
        QCOMPARE(signature->errors.integrityErrors, Codes{63});
        QCOMPARE(signature->profile, 0);
    }

    void signerCheck()
    {
        EngineAnswers::SignerCheck decoded =
            EngineAnswers::signerCheck({5, QVariantList{12}, QVariantList{3, "sha256WithRSA"},
                                        QVariantList{2, QVariantList{9}}});
        // The leading status 5 is added after the listed codes, so the order is part of what is
        // checked.
        QCOMPARE(decoded.codes, (Codes{12, 5}));
        QCOMPARE(decoded.level, 3);
        QCOMPARE(decoded.algorithm, QString("sha256WithRSA"));
        QCOMPARE(decoded.law, 2);
        QCOMPARE(decoded.legalCodes, Codes{9});
        // An empty answer must count as a failed check: code -1, with the level and the law left
        // unset.
        decoded = EngineAnswers::signerCheck({});
        QCOMPARE(decoded.codes, Codes{-1});
        QCOMPARE(decoded.level, -1);
        QCOMPARE(decoded.law, 0);
    }

    void validity()
    {
        Certificate failed;
        // No answer must never look like a valid certificate: it becomes code -1 and an invalid
        // status, and it is not taken for a skipped revocation check.
        EngineAnswers::validity({}).apply(failed);
        QCOMPARE(failed.validityErrors(), Codes{-1});
        QCOMPARE(failed.validityStatus, StatusInvalid);
        QVERIFY(!failed.revocationSkipped);
        Certificate skipped;
        // The third element, 1, marks the revocation check as skipped; the certificate stays valid
        // and both CRL and OCSP are switched off.
        EngineAnswers::validity({0, QVariantList{}, 1}).apply(skipped);
        QCOMPARE(skipped.validityStatus, StatusValid);
        QVERIFY(skipped.revocationSkipped && !skipped.crlEnabled && !skipped.ocspEnabled);
    }

    void revocation_data()
    {
        QTest::addColumn<QVariantList>("answer");
        QTest::addColumn<int>("crl");
        QTest::addColumn<int>("ocsp");
        QTest::addColumn<QString>("crlSource");
        const QVariantMap crl{{"type", "CRL"}, {"errors", QVariantList{}}, {"source", "ca.crl"}};
        const QVariantMap ocsp{{"type", "ocsp"}, {"errors", QVariantList{}}};
        // The status not reported stays at -1, so it can be told from a check that succeeded,
        // which is 0.
        QTest::newRow("CRL alone") << QVariantList{0, crl} << 0 << -1 << "ca.crl";
        // The second map has no type and is expected to count as the CRL one: its code 15 gives
        // status 2 and its source is kept, while the OCSP status stays 0.
        QTest::newRow("OCSP, then CRL")
            << QVariantList{0, ocsp, QVariantMap{{"errors", QVariantList{15}}, {"source", "x"}}}
            << 2 << 0 << "x";
        // A failed call: the map missing reads as OCSP, with the code -1.
        QTest::newRow("failed") << QVariantList{} << -1 << 2 << "";
    }
    void revocation()
    {
        QFETCH(QVariantList, answer);
        Certificate certificate;
        EngineAnswers::revocation(answer).apply(certificate);
        // QTEST needs the value in the exact type of the column, so the status enum is cast to
        // int.
        QTEST(int(certificate.crlStatus), "crl");
        QTEST(int(certificate.ocspStatus), "ocsp");
        QTEST(certificate.crlSource, "crlSource");
    }

    void signerDetails()
    {
        const QVariantMap stamp{{"generalizedTime", "20261228100000"}, {"tsaName", "TSA"}};
        const QVariantList answer{
            0, QVariantMap{{"surname", "ROSSI"}, {"name", "MARIO"}, {"title", "Dott."}}, 2, 0,
            QVariantMap{{"x_timestamps", QVariantList{stamp, stamp}},
                        {"reference_path", ""},
                        {"signature_path", "/fattura/ds:Signature"},
                        {"signing_time", "20261228090000"}}};
        const EngineAnswers::SignerDetails decoded = EngineAnswers::signerDetails(answer);
        // The given name comes before the surname, though the map lists them the other way round;
        // the second flag adds the title in front.
        QCOMPARE(decoded.displayName(false, false), QString("MARIO ROSSI"));
        QCOMPARE(decoded.displayName(false, true), QString("Dott. MARIO ROSSI"));
        Signature signature;
        Certificate certificate;
        decoded.apply(signature, certificate, FileTypeXades, false, false);
        QCOMPARE(certificate.displayName, QString("MARIO ROSSI"));
        // The two stamps in the answer are identical and both must be kept.
        QCOMPARE(signature.timestamps.size(), 2);
        QCOMPARE(signature.timestamps.first()->kind, 8);
        QCOMPARE(signature.timestamps.first()->tsAuthority, QString("TSA"));
        QCOMPARE(signature.signaturePath, QString("/fattura/ds:Signature"));
        QVERIFY(signature.referencePath.isEmpty());
        QCOMPARE(signature.signingTime, QString("20261228090000"));
        // A stamp found not valid is not shown as good in the pane.
        InputFile file(0, FileTypeXades);
        // Runs the pane once without codes and once with 22, the code for a file that contains a
        // time stamp that is not valid. The stamp's section must go from level 0 to level 2.
        for (int codes : {0, 22}) {
            signature.setIntegrityErrors(codes ? Codes{codes} : Codes{});
            const auto sections = VerifyTexts::detailSections(file, signature, certificate, true);
            QCOMPARE(sections.last().title, QString("Marca temporale"));
            QCOMPARE(sections.last().level, codes ? 2 : 0);
        }

        // Nothing but garbage gives empty records.
        Signature other;
        Certificate none;
        // A number and a text stand where the maps belong. Decoding must go on without them: the
        // kind becomes 0 and the document index keeps its initial -1.
        EngineAnswers::signerDetails({0, 5, "x"}).apply(other, none, FileTypePades, false, false);
        QVERIFY(none.displayName.isEmpty());
        QCOMPARE(other.kind, 0);
        QCOMPARE(other.docIndex, -1);
    }

    void content()
    {
        // Content counts as written only with status 0 and a path; the next two lines each take
        // one of these away.
        QVERIFY(EngineAnswers::content({0, QByteArray("/tmp/x")}).written());
        QVERIFY(!EngineAnswers::content({0}).written());
        QVERIFY(!EngineAnswers::content({1, QByteArray("/tmp/x")}).written());
        // The path arrives as raw bytes and is read as UTF-8: c3 a8 becomes one letter.
        QCOMPARE(EngineAnswers::content({0, QByteArray("/tmp/caff\xc3\xa8")}).path,
                 QString::fromUtf8("/tmp/caffè"));
    }

    // A PDF changed after its last signature, against signatures that cover it whole.
    void modifiedAfterLastSignature_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<Codes>>("signatures"); // integrity codes of 0|1, 0|2 ...
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("verdict");
        using Rows = QList<Codes>;
        // What decides is the last signature: with 94 on it the document was modified, while 94 on
        // an earlier one is only a warning.
        QTest::newRow("both short of the end")
            << 1 << Rows{{94}, {94}} << true
            << "Il documento è stato modificato dopo l'ultima firma";
        // The first signature, over an earlier revision, is a warning: so is the file.
        QTest::newRow("last covers the end")
            << 1 << Rows{{94}, {}} << false << "Almeno una firma presenta un problema";
        QTest::newRow("one signature")
            << 1 << Rows{{94}} << true << "Il documento è stato modificato dopo l'ultima firma";
        // The same code on a file of type 0 does not count as a modification.
        QTest::newRow("not a PDF")
            << 0 << Rows{{94}} << false << "Almeno una firma presenta un problema";
        QTest::newRow("no signatures") << 1 << Rows{} << false << "Tutte le firme risultano valide";
        // A broken signature outranks the modification in the verdict, though the file still
        // reports itself as modified.
        QTest::newRow("broken and modified")
            << 1 << Rows{{94, 13}} << true << "Almeno una firma non valida";
    }
    void modifiedAfterLastSignature()
    {
        QFETCH(int, type);
        QFETCH(QList<Codes>, signatures);
        InputFile file(0, FileType(type));
        QStringList keys;
        for (int i = 1; i <= signatures.size(); ++i)
            keys << QStringLiteral("0|%1").arg(i);
        // A time stamp inside a signature covers what its signature covers.
        if (!keys.isEmpty())
            keys << QStringLiteral("0|1.1");
        // With two signatures the keys are 0|1, 0|2 and 0|1.1. The inner stamp comes last and gets
        // no code 94, so a search that took it for the last signature would miss the modification.
        file.makeItems(keys, {}, QDateTime());
        // Runs over the signatures only; the inner stamp keeps what makeItems gave it. The empty
        // certificate lists leave the integrity codes as the only cause of a problem.
        for (int i = 0; i < signatures.size(); ++i) {
            Signature *signature = file.signature(keys.at(i));
            signature->setIntegrityErrors(signatures.at(i));
            Certificate *certificate = file.certificate(keys.at(i));
            certificate->setValidityErrors({});
            certificate->setCrlRevocationErrors({});
        }
        // Has to follow the codes set above, since the file's status is worked out from its
        // records.
        file.setVerificationStatus();
        QTEST(file.modifiedAfterLastSignature(), "modified");
        QColor colour;
        QTEST(VerifyTexts::fileVerdict(file, colour), "verdict");
        // Never green when the document changed.
        QFETCH(bool, modified);
        if (modified)
            QVERIFY(colour != VerifyTexts::levelColour(0));

        // Without signatures there is no record "0|1" to ask for a message.
        if (signatures.isEmpty())
            return;
        int level = 0;
        const QString row = VerifyTexts::firstLevelMessage(
            *file.signature("0|1"), *file.certificate("0|1"), colour, level, modified);
        // In the row with code 13 the signature is broken, which is worse than modified, so the
        // modified text is expected only below level 2.
        if (modified && level < 2) {
            QCOMPARE(row, QString("Documento modificato dopo la firma"));
            QCOMPARE(level, 1);
            // A document time stamp says what it is.
            Signature *stamp = file.signature("0|1");
            stamp->kind = 4;
            QCOMPARE(VerifyTexts::firstLevelMessage(*stamp, *file.certificate("0|1"), colour, level,
                                                    modified),
                     QString("Documento modificato dopo la marca temporale"));
        }
        QVERIFY(!modified || VerifyTexts::fileSeverity(file) >= 1);
    }

    // A file's verdict, in its row and in the report, is never greener than its worst row:
    // a time stamp with a warning (as in an m7m), or a signature valid only before mid-2011.
    void fileVerdictFollowsWorstRow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("algorithm");
        QTest::addColumn<Codes>("crl");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("valid") << 0 << "SHA256withRSA" << Codes{}
                               << "Tutte le firme risultano valide";
        // The only fault is the revocation code 54 on the stamp's certificate, which is enough to
        // lower the verdict of the whole file.
        QTest::newRow("stamp with a warning")
            << 7 << "SHA256withRSA" << Codes{54} << "Almeno una firma presenta un problema";
        // No error code at all: the algorithm name alone has to bring the warning.
        QTest::newRow("SHA-1") << 0 << "SHA1withRSA" << Codes{}
                               << "Almeno una firma presenta un problema";
    }
    void fileVerdictFollowsWorstRow()
    {
        QFETCH(int, kind);
        QFETCH(QString, algorithm);
        QFETCH(Codes, crl);
        QFETCH(QString, verdict);
        InputFile file(0, FileTypeM7m);
        file.makeItems({QStringLiteral("0|1")}, {}, QDateTime());
        Signature *signature = file.signature("0|1");
        signature->kind = kind;
        signature->algorithm = algorithm;
        // The type is spelled out because a bare {} would choose the overload for a single code
        // and set code 0.
        signature->setIntegrityErrors(Codes{});
        file.certificate("0|1")->setValidityErrors({});
        file.certificate("0|1")->setCrlRevocationErrors(crl);
        file.setVerificationStatus();
        QColor colour;
        QCOMPARE(VerifyTexts::fileVerdict(file, colour), verdict);
        // The only verdict that begins with "Tutte" is the good one; the other two rows expect
        // level 1.
        const int level = verdict.startsWith("Tutte") ? 0 : 1;
        QCOMPARE(colour, VerifyTexts::levelColour(level));
        // With a single signature, its own level and the file's level in the report must agree. If
        // the report were empty, value(0) would give an empty map and the comparisons would fail
        // without a crash.
        const QVariantMap report = VerifyTexts::reportRows(file, true).value(0).toMap();
        QCOMPARE(report.value("file_verdict").toString(), verdict);
        QCOMPARE(report.value("file_level").toInt(), level);
        QCOMPARE(report.value("level").toInt(), level);
    }

    void notSignedFile_data()
    {
        QTest::addColumn<Codes>("codes");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("verdict"); // empty: a broken signature
        QTest::addColumn<QString>("title"); // empty: any
        const QString fifo = fifoPath();
        QTest::newRow("missing") << Codes{24} << ""
                                 << "File non trovato"
                                 << "Il file non esiste";
        // Shares code 12 with the pipe below: the two are told apart by what the path points to,
        // not by the code.
        QTest::newRow("unreadable") << Codes{12} << "/nonexistent"
                                    << "File non leggibile"
                                    << "Il file non può essere letto";
        QTest::newRow("a pipe") << Codes{12} << fifo << "Non è un file"
                                << QString("&quot;%1&quot; è una pipe, non un file").arg(fifo);
        // Code 33 decides even beside 31, while 31 alone, further down, means a broken signature.
        QTest::newRow("no signature") << Codes{33, 31} << ""
                                      << "Nessuna firma"
                                      << "";
        QTest::newRow("unknown format") << Codes{39} << ""
                                        << "Formato non riconosciuto"
                                        << "";
        QTest::newRow("content missing")
            << Codes{40} << ""
            << "Contenuto non trovato"
            << "Il file firmato dalla firma detached non è stato trovato";
        QTest::newRow("corrupt") << Codes{31} << "" << QString() << "";
        // Code 24 alone means a missing file, but next to 13 the file is treated as a broken
        // signature.
        QTest::newRow("altered") << Codes{13, 24} << "" << QString() << "";
    }
    void notSignedFile()
    {
        QFETCH(Codes, codes);
        QFETCH(QString, path);
        QFETCH(QString, verdict);
        QFETCH(QString, title);
        QString shown;
        QString shownTitle;
        // The function returns true only when it has a verdict to show; for a broken signature it
        // returns false and leaves both texts empty.
        QCOMPARE(VerifyTexts::notSignedFile(codes, path, shown, shownTitle), !verdict.isEmpty());
        QCOMPARE(shown, verdict);
        // Checked even for the rows that accept any title: a verdict without a title, or the
        // reverse, is an error.
        QCOMPARE(shownTitle.isEmpty(), verdict.isEmpty());
        if (!title.isEmpty())
            QCOMPARE(shownTitle, title);
    }

private:
    // Removed together with the test object, so the pipe inside it does not outlive the run.
    QTemporaryDir folder;
    // Creates a real named pipe the first time and returns the same path afterwards. Nothing here
    // opens it for writing, so code that opened it for a blocking read would hang the test.
    QString fifoPath()
    {
        const QString path = folder.filePath("coda");
        if (!QFileInfo::exists(path))
            mkfifo(QFile::encodeName(path).constData(), 0600);
        return path;
    }
};

// Runs with a core application only, so the tests need no display; QColor works without a GUI
// application.
QTEST_GUILESS_MAIN(TestEngineAnswers)
#include "tst_engineanswers.moc"
