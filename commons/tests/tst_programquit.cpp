// Quitting ends every program that hosts the engine, at any moment: idle, with a box or
// a dialog up before the event loop, with an engine prompt open, and inside an engine
// call that never returns. Each row starts the real program in a temporary installation,
// waits for the state it needs (a window the start-up probe reports, the engine's call
// log), sends SIGTERM and reads how the process ended. A program that holds secrets
// leaves no core dump behind, where the same program with dumps on leaves one that holds
// the PIN.

#include "probedprogram.h"
#include "testpdf.h"
#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

#include <sys/resource.h>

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

// The decrypt program up to its PIN page, the engine then holding the PIN in a call
// that does not return.
Scenario pinScenario()
{
    const QJsonObject context = Scenario::object("context");
    const QJsonObject recipient = Scenario::object("recipient");
    Scenario scenario;
    scenario.result("get_recipient", {0, context, recipient});
    scenario.result("is_recipient_none", {0});
    scenario.result("get_recipient_certificate",
                    {recipient, "etichetta", QJsonObject{{"subject", "Bianchi Anna"}}});
    scenario.result("get_encryption_algorithm", {0, "1.2.3", "4.5.6"});
    scenario.step("decrypt_key", {{"delay", 600}});
    return scenario;
}

// The core files the last run left in `folder`.
QStringList coresIn(const QString &folder)
{
    QStringList cores;
    for (const QString &name : QDir(folder).entryList({"core", "core.*"}, QDir::Files))
        cores << folder + "/" + name;
    return cores;
}

// Where the PIN lies: "ASCII" (one byte a digit), "UTF-16" (QString's form).
class PinSearch {
public:
    explicit PinSearch(const QByteArray &pin) : pin(pin)
    {
        for (char digit : pin)
            wide.append(digit).append('\0');
    }

    void search(QByteArrayView bytes)
    {
        ascii = ascii || bytes.indexOf(pin) >= 0;
        utf16 = utf16 || bytes.indexOf(wide) >= 0;
    }

    // Core files, as the kernel wrote them.
    QStringList inFiles(const QStringList &files)
    {
        for (const QString &path : files) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
                continue;
            if (const uchar *data = file.map(0, file.size()))
                search(QByteArrayView(data, file.size()));
        }
        return forms();
    }

    // The memory of a running process, as a dump would read it.
    QStringList inMemory(qint64 pid)
    {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
        QFile memory(QStringLiteral("/proc/%1/mem").arg(pid));
        if (!maps.open(QIODevice::ReadOnly) || !memory.open(QIODevice::ReadOnly))
            return {};
        for (const QByteArray &line : maps.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() < 2 || !fields.at(1).startsWith('r') || line.contains("[vvar]"))
                continue;
            const QList<QByteArray> range = fields.at(0).split('-');
            const qint64 from = range.value(0).toLongLong(nullptr, 16);
            const qint64 to = range.value(1).toLongLong(nullptr, 16);
            if (memory.seek(from))
                search(memory.read(to - from));
        }
        return forms();
    }

private:
    QStringList forms() const
    {
        QStringList found;
        if (ascii)
            found << "ASCII";
        if (utf16)
            found << "UTF-16";
        return found;
    }

    QByteArray pin, wide;
    bool ascii = false, utf16 = false;
};

// The core size limit of a running process, soft and hard, as /proc shows it.
QByteArray coreLimit(qint64 pid)
{
    QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!limits.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : limits.readAll().split('\n')) {
        if (line.startsWith("Max core file size")) {
            const QList<QByteArray> fields = line.mid(18).simplified().split(' ');
            return fields.value(0) + ' ' + fields.value(1);
        }
    }
    return {};
}

} // namespace

class TestProgramQuit : public QObject {
    Q_OBJECT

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
        QElapsedTimer quitting;
        quitting.start();
        ::kill(pid_t(run.process.processId()), SIGTERM);
        QVERIFY2(run.process.waitForFinished(20000),
                 qPrintable(program + " did not end after SIGTERM"));
        // A call that never calls back keeps the process no longer than the bound.
        qInfo("%s ended %lld ms after SIGTERM", qPrintable(program), quitting.elapsed());
        if (waitFor == "call")
            QVERIFY2(quitting.elapsed() < 3000, qPrintable(QString::number(quitting.elapsed())));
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

    // A program that holds a PIN or a password leaves no core behind. The control is the
    // same program with dumps left on (SUITE_TEST_CORE_DUMPS), killed at the same moment:
    // it must write a core, and where the PIN is in use that core must hold it, as typed
    // (UTF-16) and as the engine got it (ASCII). So a missing core of the real program
    // means the program stopped it, and the search would have found the PIN.
    void secretsLeaveNoCore_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("pinInUse"); // killed inside the engine call that got the PIN

        QTest::newRow("decrypt, PIN in the engine call")
            << "decrypt" << QStringList{"{root}/a.p7e"} << true;
        QTest::newRow("sign") << "sign" << QStringList{"{root}/a.pdf"} << false;
        QTest::newRow("Tumbrel") << "Tumbrel" << QStringList{} << false;
        QTest::newRow("Gearloft") << "Gearloft" << QStringList{} << false;
    }
    void secretsLeaveNoCore()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(bool, pinInUse);

#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer catches SIGSEGV and turns core dumps off itself");
#endif
        // Dumps piped to a program of the system leave no file to read: there the real
        // program's memory is searched where a dump would read it, and the limit that the
        // program sets is what tells that program to keep nothing.
        QFile pattern("/proc/sys/kernel/core_pattern");
        const bool piped = pattern.open(QIODevice::ReadOnly) && pattern.readAll().startsWith('|');
        // The programs inherit the limit: as high as this process may raise it.
        rlimit before{};
        QVERIFY(getrlimit(RLIMIT_CORE, &before) == 0);
        if (before.rlim_max == 0)
            QSKIP("core dumps are limited to nothing for this user");
        const rlimit raised{before.rlim_max, before.rlim_max};
        QVERIFY(setrlimit(RLIMIT_CORE, &raised) == 0);
        const auto restore = qScopeGuard([&] { setrlimit(RLIMIT_CORE, &before); });

        // Eight random digits: nothing else in a process's memory spells them by chance.
        QByteArray pin;
        for (int i = 0; i < 8; ++i)
            pin += char('0' + QRandomGenerator::global()->bounded(10));

        for (const bool control : {true, false}) {
            if (control && piped)
                continue;
            const QString run = control ? "control run" : "real program";
            ProgramRun runner;
            QVERIFY(runner.installation.isValid());
            QProcessEnvironment environment = runner.installation.environment();
            environment.insert("SUITE_STARTUP_PROBE", "1");
            environment.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
            if (control)
                environment.insert("SUITE_TEST_CORE_DUMPS", "1");
            std::unique_ptr<TestSupport::ProbedProgram> probed;
            qint64 pid = 0;
            if (pinInUse) {
                QVERIFY(runner.installation.writeScenario(pinScenario()));
                probed = std::make_unique<TestSupport::ProbedProgram>(
                    runner.installation, program, "DECRYPT_WINDOW_PROBE",
                    QStringList(arguments).replaceInStrings("{root}", runner.installation.root()),
                    environment);
                QCOMPARE(probed->waitForPage(1).value("page").toInt(), 1);
                QCOMPARE(probed->ask("type pinEdit " + pin).value("done").toBool(), true);
                QCOMPARE(probed->ask("press Successivo >").value("pressed").toBool(), true);
                QTRY_VERIFY_WITH_TIMEOUT(runner.called("decrypt_key"), 60000);
                pid = probed->process.processId();
            } else {
                Scenario idle;
                if (program == "sign")
                    idle.result("get_certificates", {0, 0, "", QJsonArray{}});
                QVERIFY(runner.installation.writeScenario(idle));
                runner.start(program, arguments, environment);
                QVERIFY(runner.process.waitForStarted(10000));
                QTRY_VERIFY_WITH_TIMEOUT(runner.errors.contains("startup-probe: settled-rss-kb"),
                                         30000);
                pid = runner.process.processId();
            }
            QProcess &process = probed ? probed->process : runner.process;
            QVERIFY(process.state() == QProcess::Running && pid > 0);
            if (piped) {
                if (pinInUse)
                    QCOMPARE(PinSearch(pin).inMemory(pid), (QStringList{"ASCII", "UTF-16"}));
                QCOMPARE(coreLimit(pid), QByteArray("0 0"));
                return;
            }
            ::kill(pid_t(pid), SIGSEGV);
            QVERIFY(process.waitForFinished(60000));
            QCOMPARE(process.exitStatus(), QProcess::CrashExit);

            const QStringList cores = coresIn(runner.installation.root());
            if (control) {
                if (cores.isEmpty())
                    QSKIP("this machine wrote no core for the control run: nothing to compare "
                          "with");
                if (pinInUse)
                    QCOMPARE(PinSearch(pin).inFiles(cores), (QStringList{"ASCII", "UTF-16"}));
            } else if (pinInUse) {
                QVERIFY2(PinSearch(pin).inFiles(cores).isEmpty(),
                         qPrintable(run + " left a core that holds the PIN"));
            } else {
                QVERIFY2(cores.isEmpty(), qPrintable(run + " left a core"));
            }
        }
    }
};

QTEST_MAIN(TestProgramQuit)
#include "tst_programquit.moc"
