/*
 * Runs the bridge with a Python path that holds nothing but an empty folder, emits the wizard's
 * requests one after another and compares the answers as one list: which come, in what order and
 * with what status. The fixture is started once, after the path is set, and stopped at the end;
 * its answers pile up across the whole run, starting with the configuration asked for at start.
 */
#include "bridgefixture.h"

#include <QTemporaryDir>

// No "_optionsModule_" on the module path: every call is "module missing".
class TestOptionsNoEngine : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    BridgeFixture fixture;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath("emptypath"));
        // Has to come before the fixture starts: an interpreter takes its search path from the
        // environment when it is initialised.
        qputenv("PYTHONPATH", dir.filePath("emptypath").toLocal8Bit());
        QVERIFY(fixture.start(dir.path()));
    }

    void cleanupTestCase() { fixture.stop(); }

    void everyCall()
    {
        // The thread's ready() asked for the configuration already.
        QVERIFY(fixture.waitAnswers(1));
        Q_EMIT fixture.wizard->getCertificateData(PythonCertificate());
        Q_EMIT fixture.wizard->getCertificateFromFile("/x.cer");
        Q_EMIT fixture.wizard->encryptConfValue("k", "v");
        Q_EMIT fixture.wizard->decryptConfValue("k", "v");
        Q_EMIT fixture.wizard->getCertificateStore();
        Q_EMIT fixture.wizard->getCertificateFromLdap("ldap://x", "y");
        Q_EMIT fixture.wizard->modifyCertificateStore({{"trusted", {QCertificate()}}}, {});
        Q_EMIT fixture.wizard->requestProxyAutoConf();
        QVERIFY(fixture.waitAnswers(6));
        // Time for a seventh answer to turn up. Without it, a reply to a call that should stay
        // silent could arrive after the comparison.
        QTest::qWait(100);
        QStringList seen;
        // "applicationLoaded" carries the configuration first and its status second; for the
        // others argument 0 is taken. A missing or non-numeric argument reads as 0.
        for (const Answer &a : fixture.answers)
            seen << a.signal + ' '
                        + QString::number(
                            a.args.value(a.signal == "applicationLoaded" ? 1 : 0).toInt());
        // Of the protection calls only a failed encryption is answered.
        QCOMPARE(seen, (QStringList{"applicationLoaded 2", "encryptConfValueFailed 0",
                                    "certificateStoreReceived 2", "sendLdapCertificates 2",
                                    "certificateStoreReceived 2", "sendProxyAutoConf 2"}));
        using Configuration = QHash<QString, QString>;
        QVERIFY(fixture.answers.first().args.at(0).value<Configuration>().isEmpty());
    }
};

QTEST_MAIN(TestOptionsNoEngine)
#include "tst_optionsnoengine.moc"
