// The start-up probe's memory lines: once settled, or at exit for a program that ends
// before settling, never both and never neither.

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

class StartupProbeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void memoryLines_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("absent");
        // The benchmark's mode: the probe itself quits once settled.
        QTest::newRow("settles, probe quits") << "quit" << QStringList() << "settled-rss-kb"
                                              << "exit-rss-kb";
        // Ends well before the settle time, on its own.
        QTest::newRow("ends before settling") << "quit" << QStringList{"50"} << "exit-rss-kb"
                                              << "settled-rss-kb";
        // Ends after settling on its own: the settled figure stands alone.
        QTest::newRow("ends after settling") << "1" << QStringList{"2500"} << "settled-rss-kb"
                                             << "exit-rss-kb";
    }

    void memoryLines()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        QFETCH(QString, absent);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("SUITE_STARTUP_PROBE"), mode);
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(PROBE_WINDOW), arguments);
        QVERIFY(program.waitForStarted(10000));
        QVERIFY2(program.waitForFinished(60000), "the window did not end by itself");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(errors.contains(QStringLiteral("startup-probe: first-paint-ns ")),
                 qPrintable(errors));
        const QRegularExpression line(QStringLiteral("startup-probe: %1 (\\d+)\\n").arg(expected));
        const QRegularExpressionMatch match = line.match(errors);
        QVERIFY2(match.hasMatch(), qPrintable(errors));
        // A resident size in kilobytes, not a failed read (-1) or zero.
        QVERIFY2(match.captured(1).toLong() > 1024, qPrintable(errors));
        QVERIFY2(errors.count(QRegularExpression(expected)) == 1, qPrintable(errors));
        QVERIFY2(!errors.contains(absent), qPrintable(errors));
    }
};

QTEST_GUILESS_MAIN(StartupProbeTest)
#include "tst_startupprobe.moc"
