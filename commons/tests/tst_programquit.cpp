// Quitting ends every program that hosts the engine, at any moment: idle, with a box or
// a dialog up before the event loop, with an engine prompt open, and inside an engine
// call that never returns. Each row starts the real program in a temporary installation,
// waits for the state it needs (a window the start-up probe reports, the engine's call
// log), sends SIGTERM and reads how the process ended. A program that holds secrets
// leaves no core dump behind.

#include "testpdf.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using TestSupport::Installation;
using TestSupport::Scenario;

namespace {

const QStringList programs{"sign",    "verify",    "options",    "encrypt",
                           "decrypt", "timestamp", "Folioscope", "Listkeeper",
                           "updater", "Gearloft",  "Tumbrel",    "Inkrill"};

// A program's run: the installation, its files and the process with what it printed.
class ProgramRun {
public:
    ProgramRun() : installation(programs)
    {
        // Gearloft asks for the administrator's password unless its runner is there.
        const QString runner = installation.commonsDir() + "/linux/hutils/bin/pysudo.exe";
        QDir().mkpath(QFileInfo(runner).path());
        QFile script(runner);
        if (script.open(QIODevice::WriteOnly))
            script.write("#!/bin/sh\nexit 0\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        TestPdf::writeA4(installation.root() + "/a.pdf", 1);
        QFile envelope(installation.root() + "/a.p7e");
        if (envelope.open(QIODevice::WriteOnly))
            envelope.write("not an envelope");
        process.setProcessChannelMode(QProcess::SeparateChannels);
        QObject::connect(&process, &QProcess::readyReadStandardError, &process,
                         [this]() { errors += process.readAllStandardError(); });
    }

    void start(const QString &program, QStringList arguments, QProcessEnvironment environment,
               const QString &prefix = {})
    {
        arguments.replaceInStrings("{root}", installation.root());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(installation.root());
        if (prefix.isEmpty()) {
            process.start(installation.program(program), arguments);
        } else {
            process.start("/bin/sh", QStringList{"-c", prefix + "; exec \"$0\" \"$@\"",
                                                 installation.program(program)}
                                         + arguments);
        }
    }

    bool called(const QString &function) const
    {
        return !TestSupport::callsOf(installation.calls(), function).isEmpty();
    }

    Installation installation;
    QProcess process;
    QByteArray errors;
};

} // namespace

class TestProgramQuit : public QObject {
    Q_OBJECT

    // Whether the program without secrets left a core: -1 until its row ran.
    int machineDumps = -1;

private Q_SLOTS:
    void initTestCase() { TestSupport::pinEnvironment(); }

    void quitEndsTheProcess_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("function"); // steered, or empty
        QTest::addColumn<QJsonObject>("step");
        QTest::addColumn<QString>("waitFor"); // "window:TITLE", "settled" or "call"
        QTest::addColumn<bool>("noEngine"); // the engine module cannot be found
        QTest::addColumn<int>("exitCode");

        const QJsonObject never{{"delay", 600}};
        // The call ends once the prompt is answered, so that nothing else runs on.
        const QJsonObject prompt{
            {"callbacks", QJsonArray{Scenario::callback("interface", "ask_otp")}},
            {"raise", "answered"}};
        const QString otp = "window:Inserisci l";
        struct Program {
            const char *name;
            QStringList arguments;
            QString first; // the engine's first call
            QString prompting; // a call during which the program answers prompts, or none
            // The program waits for the user once started; the updater and Listkeeper
            // run their update at once.
            bool idles;
        };
        const QList<Program> table{
            {"sign", {"{root}/a.pdf"}, "load_application", "load_application", true},
            {"verify", {"{root}/a.pdf"}, "initialize_module", "verify", true},
            {"options", {}, "load_application", {}, true},
            {"encrypt", {"{root}/a.pdf"}, "load_application", {}, true},
            {"decrypt", {"{root}/a.p7e"}, "load_application", {}, true},
            {"timestamp", {"{root}/a.pdf"}, "load_application", "load_application", true},
            {"Folioscope", {"{root}/a.pdf"}, "get_pades_signatures", {}, true},
            {"Listkeeper", {"--nosilent"}, "load_application", "check_tsl_and_download", false},
            {"updater", {"--show"}, "read_configuration", "start_update", false},
            {"Gearloft", {}, "load_application", {}, true},
            {"Tumbrel", {}, "read_configuration", {}, true},
        };
        for (const Program &p : table) {
            const QByteArray name(p.name);
            if (p.idles)
                QTest::newRow(name + ": idle") << p.name << p.arguments << QString()
                                               << QJsonObject() << "settled" << false << 0;
            QTest::newRow(name + ": engine call that never returns")
                << p.name << p.arguments << p.first << never << "call" << false << 0;
            if (!p.prompting.isEmpty())
                QTest::newRow(name + ": prompt open")
                    << p.name << p.arguments << p.prompting << prompt << otp << false << 0;
        }
        QTest::newRow("decrypt: box for a missing file")
            << "decrypt" << QStringList{"{root}/missing.p7e"} << QString() << QJsonObject()
            << "window:Errore" << false << 1;
        QTest::newRow("Gearloft: administrator's password dialog")
            << "Gearloft" << QStringList{"--no-runner"} << QString() << QJsonObject()
            << "window:Password amministratore" << false << 1;
        QTest::newRow("Tumbrel: box for a missing engine")
            << "Tumbrel" << QStringList{} << QString() << QJsonObject() << "window:Errore" << true
            << 0;
    }
    void quitEndsTheProcess()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, function);
        QFETCH(QJsonObject, step);
        QFETCH(QString, waitFor);
        QFETCH(bool, noEngine);
        QFETCH(int, exitCode);

        ProgramRun run;
        QVERIFY(run.installation.isValid());
        if (arguments.removeAll("--no-runner"))
            QVERIFY(QFile::remove(run.installation.commonsDir() + "/linux/hutils/bin/pysudo.exe"));
        // The card and store listings of the start-up answer at once: idle means an
        // engine with nothing to do, and the demo material is slow to make on a loaded
        // machine.
        Scenario scenario;
        if (program == "sign")
            scenario.result("get_certificates", {0, 0, "", QJsonArray{}});
        if (program == "encrypt")
            scenario.result("get_encryption_certificates", {0, QJsonArray{}, ""});
        if (program == "options")
            scenario.result("get_certificate_store", {0, QJsonArray{}});
        if (!function.isEmpty())
            scenario.step(function, step);
        QVERIFY(run.installation.writeScenario(scenario));
        QProcessEnvironment environment = run.installation.environment();
        environment.insert("SUITE_STARTUP_PROBE", "1");
        if (noEngine)
            environment.insert("PYTHONPATH", run.installation.root() + "/nothing");
        run.start(program, arguments, environment);
        QVERIFY(run.process.waitForStarted(10000));

        if (waitFor == "call") {
            QTRY_VERIFY_WITH_TIMEOUT(run.called(function), 30000);
        } else if (waitFor == "settled") {
            QTRY_VERIFY_WITH_TIMEOUT(run.errors.contains("startup-probe: settled-rss-kb")
                                         || run.process.state() == QProcess::NotRunning,
                                     30000);
        } else {
            const QByteArray shown = "startup-probe: window-shown " + waitFor.mid(7).toUtf8();
            QTRY_VERIFY_WITH_TIMEOUT(run.errors.contains(shown), 30000);
        }
        QVERIFY2(run.process.state() == QProcess::Running, run.errors.right(2000).constData());
        QVERIFY(run.process.processId() > 0);
        ::kill(pid_t(run.process.processId()), SIGTERM);
        QVERIFY2(run.process.waitForFinished(20000),
                 qPrintable(program + " did not end after SIGTERM"));
        run.errors += run.process.readAllStandardError();
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(run.process.exitCode() == exitCode, run.errors.right(2000).constData());
        // Only a call that never returns is left behind, and the program says so; the
        // viewer never waits for its engine thread.
        QVERIFY2(run.errors.contains("ending without waiting")
                     == (waitFor == "call" && program != "Folioscope"),
                 run.errors.right(2000).constData());
    }

    // The start-up probe's quit ends a program whose first window is a box or a dialog
    // run before the event loop, as a termination signal does.
    void probeQuitEndsTheProcess_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");

        QTest::newRow("Gearloft: administrator's password dialog")
            << "Gearloft" << QStringList{"--no-runner"} << 1;
        QTest::newRow("decrypt: box for a missing file")
            << "decrypt" << QStringList{"{root}/missing.p7e"} << 1;
        QTest::newRow("Tumbrel: idle") << "Tumbrel" << QStringList{} << 0;
    }
    void probeQuitEndsTheProcess()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);

        ProgramRun run;
        QVERIFY(run.installation.isValid());
        if (arguments.removeAll("--no-runner"))
            QVERIFY(QFile::remove(run.installation.commonsDir() + "/linux/hutils/bin/pysudo.exe"));
        QProcessEnvironment environment = run.installation.environment();
        environment.insert("SUITE_STARTUP_PROBE", "quit");
        run.start(program, arguments, environment);
        QVERIFY(run.process.waitForStarted(10000));
        QVERIFY2(run.process.waitForFinished(60000),
                 qPrintable(program + " did not quit under the probe"));
        run.errors += run.process.readAllStandardError();
        QVERIFY2(run.errors.contains("startup-probe: settled-rss-kb"),
                 run.errors.right(2000).constData());
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(run.process.exitCode() == exitCode, run.errors.right(2000).constData());
    }

    // A program that holds a PIN or a password turns core dumps off; a program that holds
    // none shows that this machine writes them at all.
    void secretsLeaveNoCore_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("dumps");

        // First: it tells whether this machine writes core dumps at all.
        QTest::newRow("Folioscope (no secrets)")
            << "Folioscope" << QStringList{"{root}/a.pdf"} << true;
        QTest::newRow("sign") << "sign" << QStringList{"{root}/a.pdf"} << false;
        QTest::newRow("decrypt") << "decrypt" << QStringList{"{root}/a.p7e"} << false;
        QTest::newRow("Tumbrel") << "Tumbrel" << QStringList{} << false;
        QTest::newRow("Gearloft") << "Gearloft" << QStringList{} << false;
    }
    void secretsLeaveNoCore()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(bool, dumps);

#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer catches SIGSEGV and turns core dumps off itself");
#endif
        if (QFile::exists("/proc/sys/kernel/core_pattern")) {
            QFile pattern("/proc/sys/kernel/core_pattern");
            QVERIFY(pattern.open(QIODevice::ReadOnly));
            if (pattern.readAll().startsWith('|'))
                QSKIP("core dumps go to a program of the system, not to a file");
        }
        ProgramRun run;
        QVERIFY(run.installation.isValid());
        QProcessEnvironment environment = run.installation.environment();
        environment.insert("SUITE_STARTUP_PROBE", "1");
        run.start(program, arguments, environment,
                  "ulimit -c unlimited 2>/dev/null || ulimit -S -c \"$(ulimit -H -c)\"");
        QVERIFY(run.process.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(run.errors.contains("startup-probe: settled-rss-kb"), 30000);
        QVERIFY(run.process.state() == QProcess::Running && run.process.processId() > 0);
        ::kill(pid_t(run.process.processId()), SIGSEGV);
        QVERIFY(run.process.waitForFinished(60000));
        QCOMPARE(run.process.exitStatus(), QProcess::CrashExit);

        const QStringList cores =
            QDir(run.installation.root()).entryList({"core", "core.*"}, QDir::Files);
        for (const QString &core : cores)
            QFile::remove(run.installation.root() + "/" + core);
        if (dumps)
            machineDumps = cores.isEmpty() ? 0 : 1;
        if (machineDumps != 1)
            QSKIP("this machine writes no core dumps: nothing to compare with");
        QCOMPARE(!cores.isEmpty(), dumps);
    }
};

QTEST_MAIN(TestProgramQuit)
#include "tst_programquit.moc"
