/*
 * Drives PythonWorker through a small probe subclass and checks what comes back on its signals. A
 * case posts a function name, arguments and a signal signature as text, then waits for that
 * signal, whose list starts with 0 when the call worked and is empty when it failed. Calls to the
 * Python function "slow" can also be followed through a log file that the engine writes, so a case
 * can tell which requests really ran. The environment naming the log and the module path is set
 * once before the first worker starts, and the log is removed before each case.
 */
#include "pyembed.h"
#include "pythonworker.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Messages reach QTest's handler (and its expected messages) as before; the one looked
// for is noted on the way.
QtMessageHandler earlierHandler = nullptr;
// Atomic because a message handler runs in whichever thread logs, while the test thread polls this
// value.
QAtomicInt undefinedSignalWarned;

void noteUndefinedSignal(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QLatin1String("was not defined")))
        undefinedSignalWarned.storeRelease(1);
    // Passing the text on matters: QTest has to see the warning itself to tick off the
    // ignoreMessage() that expects it.
    earlierHandler(type, context, text);
}

} // namespace

class ProbeWorker : public PythonWorker {
    Q_OBJECT

public:
    explicit ProbeWorker(const QString &module = QStringLiteral("probe")) : PythonWorker(module) { }

Q_SIGNALS:
    // Two signals with the same parameters let a case prove that the one named in the request is
    // emitted, and not the other.
    void done(QList<QVariant> result);
    void other(QList<QVariant> result);
};

// Each case gets a worker of its own, and so an interpreter of its own.
class TestPythonWorker : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString callLog;

    // Reads the log afresh on each call, so it can be polled by the QTRY macros. The tag is the
    // second argument of "slow": {0.4, "running"} yields "running".
    QStringList calledTags() const
    {
        QStringList tags;
        for (const TestSupport::EngineCall &call : TestSupport::readCallLog(callLog)) {
            if (call.function == QLatin1String("slow"))
                tags.append(call.args.value(1).toString());
        }
        return tags;
    }

    static void post(ProbeWorker &worker, const QString &function, const QVariantList &args,
                     const char *signal = "done(QList<QVariant>)")
    {
        worker.call(function, args, QString::fromLatin1(signal), false, QThread::LowPriority);
    }

private Q_SLOTS:
    void initTestCase()
    {
        callLog = dir.filePath(QStringLiteral("calls.jsonl"));
        qputenv("ENGINE_CALL_LOG", callLog.toLocal8Bit());
        qputenv("ENGINE_SCENARIO", dir.filePath(QStringLiteral("none.json")).toLocal8Bit());
        // The probe directory goes in front, so its modules win over others of the same name.
        // Python reads PYTHONPATH when an interpreter starts, so this has to precede the first
        // worker.
        qputenv("PYTHONPATH", qgetenv("PROBE_ENGINE") + ':' + qgetenv("PYTHONPATH"));
    }

    void init() { QFile::remove(callLog); }

    void resultArrivesInGuiThread()
    {
        ProbeWorker worker;
        QSignalSpy spy(&worker, &ProbeWorker::done);
        QThread *receivedIn = nullptr;
        connect(&worker, &ProbeWorker::done, this,
                [&]() { receivedIn = QThread::currentThread(); });
        post(worker, QStringLiteral("echo"), {QStringLiteral("a"), 7});
        QVERIFY(spy.wait(60000));
        // The leading 0 comes before the echoed arguments, and the int 7 returns as a 64-bit
        // number.
        QCOMPARE(spy.first().first().toList(), (QVariantList{qlonglong(0), "a", qlonglong(7)}));
        QCOMPARE(receivedIn, thread());
    }

    void newerRequestsReplaceOlderOnes()
    {
        ProbeWorker worker;
        QSignalSpy spy(&worker, &ProbeWorker::done);
        post(worker, QStringLiteral("slow"), {0.4, QStringLiteral("running")});
        // The first call must have reached Python before more are posted; otherwise it could be
        // replaced while still waiting and never run.
        QTRY_COMPARE_WITH_TIMEOUT(calledTags(), QStringList{"running"}, 60000);
        post(worker, QStringLiteral("slow"), {0.0, QStringLiteral("replaced")});
        post(worker, QStringLiteral("slow"), {0.0, QStringLiteral("latest")});
        // Three posts give one result: "replaced" never starts, and "running" finishes without its
        // result being delivered because newer requests are waiting.
        QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, 60000);
        // Gives a surplus second result time to show up before the count is checked again.
        QTest::qWait(300);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().toList(), (QVariantList{qlonglong(0), "latest"}));
        QCOMPARE(calledTags(), (QStringList{"running", "latest"}));
    }

    void requestsChainedFromTheResultSlotAreTaken()
    {
        ProbeWorker worker;
        int received = 0;
        connect(&worker, &ProbeWorker::done, this, [&](const QList<QVariant> &result) {
            ++received;
            // Index 1 is the echoed number, after the leading 0. Starting from 1, each answer
            // posts the next number until 50 comes back, so exactly 50 results are expected.
            if (result.value(1).toLongLong() < 50)
                post(worker, QStringLiteral("echo"), {result.value(1).toLongLong() + 1});
        });
        post(worker, QStringLiteral("echo"), {1});
        QTRY_COMPARE_WITH_TIMEOUT(received, 50, 10000);
        QVERIFY(worker.isRunning());
    }

    void destroyingWaitsForTheRunningCall()
    {
        QElapsedTimer clock;
        {
            ProbeWorker worker;
            post(worker, QStringLiteral("slow"), {0.5, QStringLiteral("last")});
            QTRY_COMPARE_WITH_TIMEOUT(calledTags(), QStringList{"last"}, 60000);
            // Started only once the call is logged, when part of its half second has already
            // passed; hence the bound of 300 ms below instead of 500.
            clock.start();
        }
        QVERIFY(clock.elapsed() >= 300);
        QVERIFY(!PyEmbed::isInitialized());
        QCOMPARE(calledTags(), QStringList{"last"});
    }

    void undeclaredSignalIsReported()
    {
        ProbeWorker worker;
        QSignalSpy done(&worker, &ProbeWorker::done);
        QSignalSpy other(&worker, &ProbeWorker::other);
        // The expected text has no spaces although the request below has them, so the signature is
        // normalized before it is looked up.
        QTest::ignoreMessage(QtWarningMsg, "Signal \"missing(QList<QVariant>)\" was not defined");
        undefinedSignalWarned.storeRelease(0);
        earlierHandler = qInstallMessageHandler(noteUndefinedSignal);
        post(worker, QStringLiteral("echo"), {}, "missing( QList<QVariant> )");
        // A request posted before the first has answered would replace it.
        const bool warned =
            QTest::qWaitFor([] { return undefinedSignalWarned.loadAcquire() != 0; }, 60000);
        // Restored before the check, because a failing QVERIFY returns at once and would leave the
        // handler installed for later cases.
        qInstallMessageHandler(earlierHandler);
        QVERIFY(warned);
        // The same worker must still serve requests after the failed lookup.
        post(worker, QStringLiteral("echo"), {}, "other(QList<QVariant>)");
        QVERIFY(other.wait(60000));
        QCOMPARE(done.size(), 0);
    }

    void conversions_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QVariantList>("expected");
        QTest::addColumn<int>("warnings");
        QTest::newRow("unsupported values become 0")
            << "echo" << QVariantList{QVariant(), 1.5, QStringLiteral("u")}
            << QVariantList{qlonglong(0), 0, 0, "u"} << 2;
        // 1 << 40 does not fit in 32 bits, so a detour through int would show here.
        QTest::newRow("64-bit argument unchanged")
            << "echo" << QVariantList{qlonglong(1) << 40}
            << QVariantList{qlonglong(0), qlonglong(1) << 40} << 0;
        QTest::newRow("byte array cut at zero") << "echo" << QVariantList{QByteArray("ab\0cd", 5)}
                                                << QVariantList{qlonglong(0), "ab"} << 0;
        QTest::newRow("bool becomes a number")
            << "types" << QVariantList{true}
            << QVariantList{qlonglong(0), QVariantList{"int"}, QVariantList{qlonglong(1)}} << 0;
        QTest::newRow("missing function") << "no_such" << QVariantList{} << QVariantList{} << 0;
        QTest::newRow("raised") << "fail" << QVariantList{} << QVariantList{} << 0;
    }
    void conversions()
    {
        QFETCH(QString, function);
        QFETCH(QVariantList, arguments);
        QFETCH(QVariantList, expected);
        QFETCH(int, warnings);
        // One ignoreMessage() covers one occurrence, and QTest fails the case if an expected
        // message never arrives. The first row needs two, for the invalid variant and for 1.5.
        for (int i = 0; i < warnings; ++i)
            QTest::ignoreMessage(QtWarningMsg, "Unsupported python type will be converted to NULL");
        ProbeWorker worker;
        QSignalSpy spy(&worker, &ProbeWorker::done);
        post(worker, function, arguments);
        QVERIFY(spy.wait(60000));
        QCOMPARE(spy.first().first().toList(), expected);
    }

    void missingModuleGivesEmptyResults()
    {
        ProbeWorker worker(QStringLiteral("no_such_engine"));
        QSignalSpy spy(&worker, &ProbeWorker::done);
        post(worker, QStringLiteral("echo"), {1});
        // A failed import must still be answered, or the caller would wait forever.
        QVERIFY(spy.wait(60000));
        QVERIFY(spy.first().first().toList().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPythonWorker)
#include "tst_pythonworker.moc"
