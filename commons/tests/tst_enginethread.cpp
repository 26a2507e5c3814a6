/*
 * Runs Python workers against a probe engine and checks how their interpreters start, prompt and
 * stop. Calls go to a worker and results come back through a signal named by string, while the
 * engine's prompts cross a pair of links to a window and back. A scenario file steers the engine
 * and a call log records what it was asked, which lets tests wait for a call to begin before
 * acting. Quitting is tested on a separate process, since its exit status is the result.
 */
#include "enginesession.h"
#include "pyembed.h"
#include "pythoninterfacelink.h"
#include "pythonworker.h"
#include "qtinterfacelink.h"
#include "testsupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <atomic>

using TestSupport::Scenario;

// A worker whose engine may prompt, with the window end connected as a program does.
class PromptingWorker : public PythonWorker {
    Q_OBJECT

public:
    PromptingWorker() : PythonWorker(QStringLiteral("probe")) { }

    // Set while the worker's interpreter is being initialized and read from the test's thread,
    // hence atomic. It stays null until then.
    std::atomic<PythonInterfaceLink *> link{nullptr};

Q_SIGNALS:
    void done(QList<QVariant> result);

protected:
    void py_initialize_embedded() override { link = EngineSession::addInterface(); }
};

class TestEngineThread : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString callLog;
    QString scenario;

    // An entry made by a callback is listed under the callback's name, any other under the
    // function's, so counting a function does not count its prompts.
    QStringList logged() const
    {
        QStringList names;
        for (const TestSupport::EngineCall &call : TestSupport::readCallLog(callLog))
            names.append(call.callback.isEmpty() ? call.function : call.callback);
        return names;
    }

private Q_SLOTS:
    void initTestCase()
    {
        callLog = dir.filePath(QStringLiteral("calls.jsonl"));
        scenario = dir.filePath(QStringLiteral("scenario.json"));
        qputenv("ENGINE_CALL_LOG", callLog.toLocal8Bit());
        qputenv("ENGINE_SCENARIO", scenario.toLocal8Bit());
        // Python reads this variable when an interpreter starts, so it has to be set before the
        // first worker. The probe engine's directory comes first and wins over a module of the
        // same name further on. The process started by the quitting test inherits all three
        // variables.
        qputenv("PYTHONPATH", qgetenv("PROBE_ENGINE") + ':' + qgetenv("PYTHONPATH"));
    }

    void init()
    {
        // The tests count log entries, so one left from an earlier test would satisfy a wait too
        // soon.
        QFile::remove(callLog);
        QFile::remove(scenario);
    }

    void everyInterpreterHasItsOwnInterface()
    {
        // Each worker brings an interpreter of its own; the second one's engine must find
        // "interface" as the first one's did, and its prompt must reach the window.
        QVERIFY(Scenario()
                    .step(QStringLiteral("echo"),
                          {{"callbacks", QJsonArray{Scenario::callback("interface", "ask_otp")}},
                           {"result", QJsonArray{0, Scenario::answer(0)}}})
                    .write(scenario));
        // The worker is destroyed at the end of each round, so the second round starts with a
        // fresh interpreter in the same process.
        for (int round = 0; round < 2; ++round) {
            QWidget window;
            auto *qtLink = new QtInterfaceLink(&window);
            window.show();
            PromptingWorker worker;
            QSignalSpy done(&worker, &PromptingWorker::done);
            // A first call without a prompt makes sure the interpreter is up. Until it has
            // finished the link may be null and could not be connected.
            worker.call(QStringLiteral("empty"), {}, QStringLiteral("done(QList<QVariant>)"));
            QVERIFY(done.wait(10000));
            PythonInterfaceLink *link = worker.link;
            QVERIFY(link);
            connect(link, &PythonInterfaceLink::callRequested, qtLink,
                    &QtInterfaceLink::onCallRequested);
            connect(qtLink, &QtInterfaceLink::callDone, link, &PythonInterfaceLink::onCallDone);
            // Armed before the call because the prompt opens while done.wait() is running the
            // event loop.
            const auto pressed =
                TestSupport::answerNextModal(QStringLiteral(" Richiedi via SMS "), 10000);
            worker.call(QStringLiteral("echo"), {}, QStringLiteral("done(QList<QVariant>)"));
            QVERIFY(done.wait(10000));
            QVERIFY(*pressed);
            QCOMPARE(done.last().first().toList().value(0).toLongLong(), 0);
            // The prompt's own answer: a new code by SMS.
            QCOMPARE(done.last().first().toList().value(1).toList().value(0).toLongLong(), 50);
        }
    }

    void linkOutsideAnInterpreterIsNone()
    {
        // Asked on a thread with no interpreter, there is no link to share.
        QVERIFY(!PyEmbed::isInitialized());
        QVERIFY(!PythonInterfaceLink::getInstance());
    }

    void destroyedDuringACallWithoutStoppingItself()
    {
        // The subclass does nothing in its destructor: the base stops the thread, and the
        // result of the running call must not be looked up on a half-destroyed object.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("was not defined")));
        QElapsedTimer clock;
        {
            auto worker = std::make_unique<PromptingWorker>();
            worker->call(QStringLiteral("slow"), {0.5, QStringLiteral("late")},
                         QStringLiteral("done(QList<QVariant>)"));
            // Destroying the worker earlier could find the call not yet started, and the test
            // would miss the case it is for.
            QTRY_VERIFY_WITH_TIMEOUT(logged().contains(QStringLiteral("slow")), 10000);
            clock.start();
        }
        // The destructor has to wait for the running call. Part of the 0.5 passed to "slow" may be
        // gone before the log entry is noticed, so only 200 ms are demanded.
        QVERIFY(clock.elapsed() >= 200);
        QVERIFY(!PyEmbed::isInitialized());
        // Delivers anything still queued for this thread, so a late result lookup would raise its
        // warning while failOnWarning() is in force.
        QCoreApplication::processEvents();
    }

    // The delays are set against the quit: with a delay of 0.8 and a quit at 300 ms, the prompt is
    // asked for only after the program has been told to end. With no delay and a quit at 1000 ms,
    // it is already open.
    void quittingEndsTheProcess_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QJsonObject>("step"); // steering of "empty"
        QTest::addColumn<int>("afterMs"); // from the call's start to the quit

        const QJsonArray prompt{Scenario::callback("interface", "ask_otp")};
        QTest::newRow("idle") << "echo" << QStringList{} << QJsonObject{} << 500;
        QTest::newRow("during a call")
            << "empty" << QStringList{} << QJsonObject{{"delay", 1.0}} << 300;
        QTest::newRow("prompt about to open")
            << "empty" << QStringList{} << QJsonObject{{"delay", 0.8}, {"callbacks", prompt}}
            << 300;
        QTest::newRow("prompt open")
            << "empty" << QStringList{} << QJsonObject{{"callbacks", prompt}} << 1000;
        QTest::newRow("engine thread left running")
            << "start_thread" << QStringList{"600", "false"} << QJsonObject{} << 500;
    }
    void quittingEndsTheProcess()
    {
        QFETCH(QString, function);
        QFETCH(QStringList, arguments);
        QFETCH(QJsonObject, step);
        QFETCH(int, afterMs);
        if (!step.isEmpty())
            QVERIFY(Scenario().step(QStringLiteral("empty"), step).write(scenario));
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(qEnvironmentVariable("QUIT_PROBE"), QStringList{function} + arguments);
        QVERIFY(program.waitForStarted(10000));
        // The wait for the quit starts only when the log shows the call: two entries for "echo",
        // one for the others.
        QTRY_VERIFY_WITH_TIMEOUT(logged().count(function) == (function == "echo" ? 2 : 1), 20000);
        QTest::qWait(afterMs);
        program.terminate();
        QVERIFY2(program.waitForFinished(20000), "the program did not end");
        // A process killed by the termination request would report a crash, so this requires the
        // program to handle the request and leave through its normal exit.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_MAIN(TestEngineThread)
#include "tst_enginethread.moc"
