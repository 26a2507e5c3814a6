#include "bridgefixture.h"

#include <QTemporaryDir>

// The bridge when the engine module cannot be imported: every request still gets its
// answer, with status 2 where there is one, and quitting ends cleanly.
class TestEncryptBridgeNoEngine : public QObject {
    Q_OBJECT

    QTemporaryDir emptyPath;
    BridgeFixture bridge;

private Q_SLOTS:
    void everyAnswerIsTwo()
    {
        qputenv("PYTHONPATH", emptyPath.path().toLocal8Bit());
        QVERIFY(bridge.start(emptyPath.filePath("in.txt")));
        QVariantList answer;
        QVERIFY(bridge.answered("applicationLoaded", &answer));
        QCOMPARE(answer.at(0).value<Configuration>(), (Configuration{}));
        QCOMPARE(answer.at(1).toInt(), 2);

        Q_EMIT bridge.wizard->loadCertificateList(QString());
        QVERIFY(bridge.answered("sendEncryptionCertificates", &answer));
        QCOMPARE(answer.at(0).toInt(), 2);
        Q_EMIT bridge.wizard->requestEncrypt({});
        QVERIFY(bridge.answered("encryptEnd", &answer));
        QCOMPARE(answer.at(0).toInt(), 2);
        Q_EMIT bridge.wizard->getCertificateFromLdap("ldap://h", "", "", "");
        QVERIFY(bridge.answered("sendLdapCertificates", &answer));
        QCOMPARE(answer.at(0).toInt(), 2);
        bridge.stop();
    }
};

QTEST_MAIN(TestEncryptBridgeNoEngine)
#include "tst_encryptbridgenoengine.moc"
