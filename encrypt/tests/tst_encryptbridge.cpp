/*
 * Checks the encryption bridge end to end: a test writes a scenario that scripts the engine's
 * answers, emits a request signal on the wizard, waits for the bridge's answer signal, then reads
 * the call log to see which arguments arrived. One bridge serves the whole run, started in
 * initTestCase and stopped in cleanupTestCase, so its members carry over from test to test. A test
 * must steer before it emits, since the request runs on another thread.
 */
#include "bridgefixture.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using TestSupport::Scenario;

// The bridge over the real interpreter and the stand-in engine, steered by scenarios:
// the statuses it makes of the engine's answers and the arguments it passes.
class TestEncryptBridge : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString scenarioPath, logPath, profile;
    BridgeFixture bridge;

    void steer(const Scenario &scenario)
    {
        QVERIFY(scenario.write(scenarioPath));
        // Starts a fresh log, so calls() sees just what was called since the latest steer.
        QFile::remove(logPath);
    }
    QList<TestSupport::EngineCall> calls(const QString &function) const
    {
        return TestSupport::callsOf(TestSupport::readCallLog(logPath), function);
    }
    static QJsonObject certificate(const QString &subject, const QByteArray &der)
    {
        // The DER is arbitrary bytes: the tests compare it as it went in and do not need a
        // parsable certificate.
        return QJsonObject{{"b64", QString::fromLatin1(der.toBase64())},
                           {"subject", subject},
                           {"tags", QJsonArray{"pkcs11"}},
                           {"non_repudiation", 0}};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        scenarioPath = dir.filePath("scenario.json");
        logPath = dir.filePath("calls.jsonl");
        profile = dir.filePath("profile");
        QVERIFY(QDir().mkpath(profile));
        // Both variables, and the first scenario, have to be in place before bridge.start, because
        // load_application is answered without a request from this test.
        qputenv("ENGINE_SCENARIO", scenarioPath.toLocal8Bit());
        qputenv("ENGINE_CALL_LOG", logPath.toLocal8Bit());
        // Keys that lower-case alike: the later one (in the engine's order) wins.
        steer(Scenario().result("load_application",
                                {0, QJsonObject{{"Profile_Path", "A"},
                                                {"profile_path", "B"},
                                                {"ENCRYPT_DEFAULT_CERTS", "x"}}}));
        QVERIFY(bridge.start(dir.filePath("first.txt")));
        QVariantList answer;
        QVERIFY(bridge.answered("applicationLoaded", &answer));
        QCOMPARE(answer.at(1).toInt(), 0);
        // QJsonObject sorts its keys, so "Profile_Path" comes before "profile_path" and B replaces
        // A.
        QCOMPARE(answer.at(0).value<Configuration>(),
                 (Configuration{{"profile_path", "B"}, {"encrypt_default_certs", "x"}}));
        // Sent once for the whole run; ldapStatuses and contactsCache compare their profile
        // argument with it.
        Q_EMIT bridge.wizard->setGlobalVariables(QDir(profile));
    }

    void cleanupTestCase() { bridge.stop(); }

    void loadStatuses_data()
    {
        QTest::addColumn<QJsonObject>("step");
        QTest::addColumn<int>("status");
        // A raised error must give 2 for this request, not the -1 of the others.
        QTest::newRow("raises") << QJsonObject{{"raise", "broken"}} << 2;
        QTest::newRow("status 55") << QJsonObject{{"result", QJsonArray{55, QJsonObject{}}}} << 55;
        // A text is neither a tuple nor an integer, so it ends in the same status as a raised
        // error.
        QTest::newRow("no tuple") << QJsonObject{{"raw", "nonsense"}} << 2;
    }
    void loadStatuses()
    {
        QFETCH(QJsonObject, step);
        QFETCH(int, status);
        steer(Scenario().step("load_application", step));
        Q_EMIT bridge.wizard->loadApplication("/r", "/r/rcc/encrypt.rcc");
        QVariantList answer;
        QVERIFY(bridge.answered("applicationLoaded", &answer));
        QCOMPARE(answer.at(1).toInt(), status);
        QVERIFY(answer.at(0).value<Configuration>().isEmpty());
    }

    // An empty card list is 5 even with cached contacts, which still arrive; the
    // sources text keeps its empty parts.
    void listings()
    {
        const QJsonObject cached = certificate("Bianchi Anna", "cached-der");
        steer(Scenario()
                  .result("get_encryption_certificates", {0, QJsonArray{}, "a::b"})
                  .result("get_cached_contacts", {0, QJsonArray{QJsonArray{cached, "l_x"}}}));
        Q_EMIT bridge.wizard->loadCertificateList("/lib/p11.so");
        QVariantList answer;
        QVERIFY(bridge.answered("sendEncryptionCertificates", &answer));
        // The engine said 0; the bridge turns the empty listing into 5.
        QCOMPARE(answer.at(0).toInt(), 5);
        QCOMPARE(answer.at(2).toStringList(), (QStringList{"a", "", "b"}));
        const auto cachedList = answer.at(3).value<QList<QCertificate>>();
        QCOMPARE(cachedList.size(), 1);
        QCOMPARE(cachedList.first().name, QString("Bianchi Anna"));
        QCOMPARE(cachedList.first().secondLabel, QString("l_x"));
        // Index 2 follows the resources folder and the profile.
        QCOMPARE(calls("get_encryption_certificates").first().args.value(2).toString(),
                 QString("/lib/p11.so"));

        // The reverse case: the card listing works and the contact cache raises. The status must
        // stay 0 and the cached list empty; without a third item in the answer the labels are
        // empty too.
        steer(Scenario()
                  .result("get_encryption_certificates",
                          {0, QJsonArray{QJsonArray{certificate("Rossi Mario", "der1"), "k_t"}}})
                  .raise("get_cached_contacts", "no cache"));
        Q_EMIT bridge.wizard->loadCertificateList("");
        QVERIFY(bridge.answered("sendEncryptionCertificates", &answer));
        QCOMPARE(answer.at(0).toInt(), 0);
        const auto card = answer.at(1).value<QList<QCertificate>>();
        QCOMPARE(card.size(), 1);
        QCOMPARE(card.first().data.der, QByteArray("der1"));
        QVERIFY(answer.at(2).toStringList().isEmpty());
        QVERIFY(answer.at(3).value<QList<QCertificate>>().isEmpty());
    }

    void ldapStatuses_data()
    {
        QTest::addColumn<QJsonObject>("step");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("count");
        QTest::newRow("nothing found")
            << QJsonObject{{"result", QJsonArray{0, QJsonArray{}}}} << 5 << 0;
        QTest::newRow("found") << QJsonObject{{"result",
                                               QJsonArray{0, QJsonArray{certificate("R", "d")}}}}
                               << 0 << 1;
        // The certificate sent along with a failure must be dropped, hence a count of 0.
        QTest::newRow("failed with a list")
            << QJsonObject{{"result", QJsonArray{1, QJsonArray{certificate("R", "d")}}}} << 1 << 0;
        QTest::newRow("raises") << QJsonObject{{"raise", "down"}} << -1 << 0;
    }
    void ldapStatuses()
    {
        QFETCH(QJsonObject, step);
        QFETCH(int, status);
        QFETCH(int, count);
        steer(Scenario().step("get_certificates_from_ldap", step));
        Q_EMIT bridge.wizard->getCertificateFromLdap("ldap://h", "(sn=*a*)", "u", "p");
        QVariantList answer;
        QVERIFY(bridge.answered("sendLdapCertificates", &answer));
        QCOMPARE(answer.at(0).toInt(), status);
        QCOMPARE(answer.at(1).value<QList<QCertificate>>().size(), count);
        const QVariantList args = calls("get_certificates_from_ldap").first().args;
        // The log shows the password masked, so this checks its position and not its value. Index
        // 4, the resources folder, is left out of the comparison.
        QCOMPARE(args.mid(0, 4), (QVariantList{"ldap://h", "(sn=*a*)", "u", "<hidden>"}));
        QCOMPARE(args.value(5).toString(), profile);
    }

    void certificateFile()
    {
        // Two results for one function are used up in turn: /x.cer fails, /y.cer succeeds.
        steer(Scenario()
                  .result("get_certificate_from_file", {1, "unreadable"})
                  .result("get_certificate_from_file", {0, certificate("F", "fd")}));
        Q_EMIT bridge.wizard->getCertificateFromFile("/x.cer");
        Q_EMIT bridge.wizard->getCertificateFromFile("/y.cer");
        QVariantList answer;
        // Waiting for the second file also covers the first, since requests are handled in the
        // order sent.
        QVERIFY(bridge.answered("sendFileCertificate", &answer));
        QCOMPARE(answer.at(0).value<QCertificate>().data.der, QByteArray("fd"));
        QCOMPARE(calls("get_certificate_from_file").size(), 2);
        // The failed one sent nothing: the only answer was the second file's.
        QVERIFY(!bridge.answered("sendFileCertificate", nullptr, 300));
    }

    // A store change reloads the list once, with the module of the last list request.
    void storeChangeReloads()
    {
        steer(Scenario().result("get_encryption_certificates", {0, QJsonArray{}}));
        // Sets the module path the bridge remembers; the next steer then clears the log, so that
        // just the reload is counted.
        Q_EMIT bridge.wizard->loadCertificateList("/lib/last.so");
        QVERIFY(bridge.answered("sendEncryptionCertificates"));
        steer(Scenario()
                  .result("add_certificate_to_store", {1})
                  .result("get_encryption_certificates", {0, QJsonArray{}}));
        QCertificate chosen;
        chosen.data.der = "stored";
        // The store call is scripted to return 1, and the reload is expected all the same.
        Q_EMIT bridge.wizard->addCertificateToOtherPeople(chosen);
        QVERIFY(bridge.answered("sendEncryptionCertificates"));
        // Gives a second, unwanted reload time to reach the log before the count of 1 is checked.
        QTest::qWait(200);
        const auto listed = calls("get_encryption_certificates");
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.first().args.value(2).toString(), QString("/lib/last.so"));
        QCOMPARE(calls("add_certificate_to_store").first().args.value(0).toString(),
                 QString::fromLatin1(QByteArray("stored").toBase64()));
    }

    void encryptCall_data()
    {
        QTest::addColumn<QJsonObject>("step");
        QTest::addColumn<int>("status");
        // A bare 19 has to pass through engineStatus unchanged, like the 0 inside a tuple.
        QTest::newRow("bare integer") << QJsonObject{{"raw", 19}} << 19;
        QTest::newRow("tuple") << QJsonObject{{"result", QJsonArray{0}}} << 0;
        QTest::newRow("raises") << QJsonObject{{"raise", "disk full"}} << -1;
    }
    void encryptCall()
    {
        QFETCH(QJsonObject, step);
        QFETCH(int, status);
        steer(Scenario().step("encrypt", step));
        // Three separate requests: the first two just fill the bridge's members, so they have to
        // be sent before requestEncrypt.
        Q_EMIT bridge.wizard->setInputFilename("/in/a.pdf");
        Q_EMIT bridge.wizard->setEncryptionPar("/out/a.pdf.p7e", QSignTypes::Aes128Cbc, true);
        QCertificate first, second;
        first.data.der = "one";
        second.data.der = "two";
        // The first certificate is given twice to show that repeats and order reach the engine
        // unchanged.
        Q_EMIT bridge.wizard->requestEncrypt({first, second, first});
        QVariantList answer;
        QVERIFY(bridge.answered("encryptEnd", &answer));
        QCOMPARE(answer.at(0).toInt(), status);
        const QString one = QString::fromLatin1(QByteArray("one").toBase64());
        const QString two = QString::fromLatin1(QByteArray("two").toBase64());
        // The last two numbers are Aes128Cbc passed as an integer and true passed as 1.
        QCOMPARE(calls("encrypt").first().args,
                 (QVariantList{"/in/a.pdf", "/out/a.pdf.p7e", QVariantList{one, two, one}, 2, 1}));
    }

    void contactsCache()
    {
        steer(Scenario().result("cache_contacts_list", {4}));
        QCertificate kept;
        kept.data.der = "kept";
        Q_EMIT bridge.wizard->doCacheContactsList({kept});
        // The cache request answers through encryptEnd too, so the engine's 4 is expected there.
        QVariantList answer;
        QVERIFY(bridge.answered("encryptEnd", &answer));
        QCOMPARE(answer.at(0).toInt(), 4);
        QCOMPARE(calls("cache_contacts_list").first().args,
                 (QVariantList{QVariantList{QString::fromLatin1(QByteArray("kept").toBase64())},
                               profile}));
    }
};

QTEST_MAIN(TestEncryptBridge)
#include "tst_encryptbridge.moc"
