/*
 * Checks the signing helpers on three fronts: the algorithm choice by date, the defaults and
 * constants other code relies on, and a message handler that must stay silent even when the
 * process dies. The last cannot be tested in-process, since a fatal message would end the test run
 * too. The executable therefore starts itself again with a special argument, and main takes a
 * separate path for that child.
 */
#include "folders.h"
#include "processes.h"
#include "qsigntypes.h"
#include "tsautils.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <cstdio>

class TestQSignTypes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void algorithm_data()
    {
        QTest::addColumn<int>("configured");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("expected");
        // Adjacent days around the switch show that the legal date itself already counts as after:
        // a configured 5 gives 1 on 31 August 2010 and 0 on 1 September.
        const QDate before(2010, 8, 31), legal(2010, 9, 1), later(2026, 1, 1);
        QTest::newRow("unset before the legal date") << -1 << before << 1;
        QTest::newRow("other value before the legal date") << 5 << before << 1;
        QTest::newRow("on the legal date") << 5 << legal << 0;
        QTest::newRow("after the legal date") << -1 << later << 0;
        // 0, 1 and 2 are kept whatever the date; only other values, such as -1 or 5, fall back to
        // the date rule.
        QTest::newRow("sha-256 stays") << 0 << before << 0;
        QTest::newRow("sha-1 stays") << 1 << later << 1;
        QTest::newRow("third value stays") << 2 << before << 2;
        QTest::newRow("third value stays later") << 2 << later << 2;
    }
    void algorithm()
    {
        QFETCH(int, configured);
        QFETCH(QDate, today);
        QFETCH(int, expected);
        QCOMPARE(getAlgorithm(configured, today), expected);
    }

    void defaults()
    {
        const QSignTypes::PdfOption pdf;
        QCOMPARE(pdf.position, -1);
        QCOMPARE(pdf.existingField, -1);
        QCOMPARE(pdf.padesForm, 1);
        QCOMPARE(pdf.stampSize, QSize(-1, -1));
        QCOMPARE(pdf.page, 0);
        QVERIFY(pdf.stamp.isEmpty());
        QVERIFY(pdf.passLegalFlag);
        QCOMPARE(pdf.rect, QRectF(0, 0, 0, 0));

        const QSignTypes::SignRequest request;
        QVERIFY(request.legal);
        QCOMPARE(request.cadesLevel, 0);
        QVERIFY(!QSignTypes::RemoteSignatureConf().lastUsed);
        QVERIFY(QSignTypes::XmlOption().addKeyInfoRef);
    }

    void constants()
    {
        QCOMPARE(QSignTypes::padesSubfilter[0], QStringLiteral("adbe.pkcs7.detached"));
        QCOMPARE(QSignTypes::padesSubfilter[1], QStringLiteral("ETSI.CAdES.detached"));
        QCOMPARE(QSignTypes::Pkcs11, QStringLiteral("libVessolk.so"));
        QCOMPARE(QSignTypes::legalDate, QDate(2010, 9, 1));
        QCOMPARE(QSignTypes::ExtAttachedRfc5544, QStringLiteral("rfc5544"));
        QCOMPARE(TSACONF_FILENAME, QStringLiteral("tsaConf.ini"));
        QCOMPARE(getSystemName(), QStringLiteral("linux"));
    }

    // Installed, the handler swallows every message and still ends the process on a fatal one.
    void blackHole()
    {
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--black-hole")});
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);
        // Empty stderr covers the fatal text as well as the three milder messages.
        QCOMPARE(process.readAllStandardError(), QByteArray());
        QCOMPARE(process.readAllStandardOutput(), QByteArray("before fatal\n"));
    }
};

int main(int argc, char **argv)
{
    // Handled before QTest sees the arguments, as it would reject this unknown option.
    if (argc > 1 && QByteArray(argv[1]) == "--black-hole") {
        qInstallMessageHandler(qDebugBlackHole);
        qDebug("debug");
        qWarning("warning");
        qCritical("critical");
        std::fputs("before fatal\n", stdout);
        // qFatal aborts without flushing stdio, so text still buffered for the pipe would be lost.
        std::fflush(stdout);
        qFatal("fatal");
        // Reached only if qFatal returned; the parent would then see a normal exit and fail.
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestQSignTypes test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_qsigntypes.moc"
