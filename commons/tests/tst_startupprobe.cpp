// The start-up probe's memory lines: once settled, or at exit for a program that ends
// before settling, never both and never neither; its stop at the first frame.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <csignal>

namespace {

// The process state letter of /proc/PID/stat ('T' stopped), or 0 once it is gone.
char processState(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const qsizetype end = line.lastIndexOf(')');
    return end >= 0 && end + 2 < line.size() ? line.at(end + 2) : 0;
}

} // namespace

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

    // "stop-at-paint": the process stops itself with its first frame painted, before the
    // work queued after that frame; let go on, it does that work (here: quits 50 ms later).
    void stopsAtTheFirstFrame()
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("SUITE_STARTUP_PROBE"), QStringLiteral("stop-at-paint"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(PROBE_WINDOW), {QStringLiteral("50")});
        QVERIFY(program.waitForStarted(10000));
        const qint64 pid = program.processId();
        auto stop = qScopeGuard([&] {
            ::kill(pid, SIGKILL);
            program.waitForFinished(10000);
        });
        QTRY_COMPARE_WITH_TIMEOUT(processState(pid), 'T', 60000);
        QString errors;
        QTRY_VERIFY((errors += QString::fromLocal8Bit(program.readAllStandardError()))
                        .contains(QStringLiteral("startup-probe: first-paint-ns ")));
        QCOMPARE(program.state(), QProcess::Running);
        ::kill(pid, SIGCONT);
        QVERIFY2(program.waitForFinished(60000), "the window did not go on after the stop");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        stop.dismiss();
    }
};

QTEST_GUILESS_MAIN(StartupProbeTest)
#include "tst_startupprobe.moc"
