// updater.exe from outside, on an X server: its command line and single instance, the
// hand-over to the copier by flags (what is staged, with which modes, which program
// starts with what), and the demo update applied end to end by Ferrish, CD-ROM included.

#include "testsupport.h"
#include "xdriver.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>

using TestSupport::Installation;
using TestSupport::Scenario;

namespace {

// FIXTURES_DIR must expand to a plain string literal from the build, because QStringLiteral takes
// nothing else.
const QString Fixtures = QStringLiteral(FIXTURES_DIR);
using Conf = QMap<QString, QString>;
using Modes = QMap<QString, int>;

// Gives back trimmed standard output and nothing about failure: a program that is absent or exits
// with an error may yield empty text, so callers must check the content they expect.
QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    tool.waitForFinished(30000);
    return tool.readAllStandardOutput().trimmed();
}

// Uses lstat, so a symbolic link reports its own bits and not those of its target. The mask drops
// the file type: 0100600 becomes 0600. A missing path gives -1, which makes each comparison with a
// mode a check of existence too.
int mode(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : -1;
}

// A file that cannot be opened reads as empty, so the tests can poll a log before its writer has
// created it. Where absence matters, test for it separately.
QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the file and creates its folders as needed. The mode is set by chmod after closing, so
// the umask has no say in it, and the buffered data is on its way to the file before the result is
// given.
bool write(const QString &path, const QByteArray &data, int fileMode = 0644)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        return false;
    file.close();
    return ::chmod(QFile::encodeName(path).constData(), fileMode) == 0;
}

// QFile::copy refuses to overwrite, so the target must not exist yet. The chmod makes the fixture
// executable whatever mode it has in the source tree.
bool install(const QString &fixture, const QString &target)
{
    QDir().mkpath(QFileInfo(target).absolutePath());
    return QFile::copy(Fixtures + "/" + fixture, target)
           && ::chmod(QFile::encodeName(target).constData(), 0755) == 0;
}

// Presses Return on the window of that title once it shows: its default button.
bool pressReturnOn(const QString &title, int timeoutMs = 60000)
{
    // An empty name means that the window did not show in time; no key is sent then, and the
    // caller's QVERIFY fails.
    const QString window = TestSupport::X::waitForWindow(0, title, timeoutMs);
    if (window.isEmpty())
        return false;
    return TestSupport::X::keys(window, {QStringLiteral("Return")});
}

// An installation whose program folder holds updater.exe and a test program to end.
struct Setup {
    // Declared before the two processes and so destroyed after them.
    Installation installation{{"updater"}};
    QProcess parent;
    QProcess updater;
    QString profile() const { return installation.profileDir(); }
    QString bin() const { return installation.programDir(); }

    Setup() { QDir().mkpath(profile() + "/updater"); }
    ~Setup()
    {
        // QVERIFY and QCOMPARE leave a test by returning, so this also runs after a failed check
        // and keeps the updater and the 120-second sleep from outliving it.
        for (QProcess *process : {&updater, &parent}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    // Written as the engine's reader takes it: plain "key = value" lines.
    bool configure(const QMap<QString, QString> &keys)
    {
        // Nothing is escaped, so a value must not hold a line break. Each call rewrites the whole
        // file: a key left out of the map is unset for the updater, not kept from an earlier call.
        QByteArray text = "[updater]\n";
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            text += it.key().toUtf8() + " = " + it.value().toUtf8() + "\n";
        return write(installation.commonsDir() + "/configuration.conf", text);
    }

    // The test program: a copy of sleep, inside the program folder or not.
    bool startParent(bool inside)
    {
        // The location of the executable is what differs: the process is the same sleep, but
        // handover() expects the updater to end the copy in the program folder and to leave
        // /bin/sleep running. QFile::copy carries the permissions over, so the copy can be
        // executed.
        QString program = "/bin/sleep";
        if (inside) {
            program = bin() + "/parent.exe";
            QFile::copy("/bin/sleep", program);
        }
        parent.start(program, {"120"});
        return parent.waitForStarted();
    }

    QProcessEnvironment environment(const QTemporaryDir &runtime) const
    {
        // The X environment with the start-up probe, whose mark the keys wait for.
        QProcessEnvironment env =
            TestSupport::X::environment(installation.environment(), runtime.path());
        // The logs and the kept image lie under this installation's root, so one test cannot read
        // what another left behind.
        env.insert("FAKE_COPIER_LOG", installation.root() + "/copier.log");
        env.insert("PYSUDO_LOG", installation.root() + "/runner.log");
        env.insert("QUILLBY_LOG", installation.root() + "/quillby.log");
        env.insert("QUILLBY_KEEP", installation.root() + "/kept");
        // Put first in PATH, so that the gksudo installed there by handover() is found before one
        // of the system.
        env.insert("PATH", installation.root() + "/path:" + env.value("PATH"));
        return env;
    }
};

} // namespace

// Each test builds its own Setup and shares just the runtime folder with the others. The order
// inside a test matters: scenario, configuration and program files come first, then the parent,
// whose process id goes on the updater's command line, then the updater. Results are read from
// outside, through exit codes, file modes and the logs that the helper programs write.
class TestUpdaterProgram : public QObject {
    Q_OBJECT

    QTemporaryDir runtime{QDir::tempPath() + "/runtime-XXXXXX"};

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase skips the whole class, so without a display no test runs and none
        // fails.
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("no X server: run through scripts/xvfb-exec, as CTest does");
        ::chmod(QFile::encodeName(runtime.path()).constData(), 0700);
    }

    // Position 1 "--show" in any case shows the window; position 2 is the parent's id, 0
    // when it is no number. A second updater ends with 1 and leaves the first alone.
    void commandLine_data()
    {
        // The expected text holds a flag and the parent's id. The flag is false when the window is
        // asked for: "--SHOW 1234" gives "false 1234", while "-x 5" gives "true 5", since position
        // 2 is read even if position 1 is not recognised.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("line");
        QTest::newRow("--SHOW 1234") << QStringList{"--SHOW", "1234"} << "updater: false 1234";
        QTest::newRow("none") << QStringList{} << "updater: true 0";
        QTest::newRow("--show abc") << QStringList{"--show", "abc"} << "updater: false 0";
        QTest::newRow("other 5") << QStringList{"-x", "5"} << "updater: true 5";
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        Setup setup;
        // With this answer the updater makes one engine call and stays up, which the checks on its
        // state and on the number of calls rely on.
        QVERIFY(setup.installation.writeScenario(Scenario().result("read_configuration", {-1})));
        QProcessEnvironment env = setup.environment(runtime);
        // The arguments read are a debugging line of the updater's own category.
        env.insert("QT_LOGGING_RULES", "firma.updater.debug=true");
        setup.updater.setProcessEnvironment(env);
        setup.updater.start(setup.installation.program("updater"), arguments);
        QVERIFY(setup.updater.waitForStarted());
        // The recorded call shows that the first updater is well past its start. Starting the
        // second one sooner would leave open which of the two becomes the single instance.
        QTRY_VERIFY_WITH_TIMEOUT(!setup.installation.calls().isEmpty(), 20000);

        QProcess second;
        // The same environment gives both updaters the same installation and runtime folder, so
        // that they compete as two starts by one user would.
        second.setProcessEnvironment(env);
        second.start(setup.installation.program("updater"), {"--show"});
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitCode(), 1);
        QCOMPARE(setup.updater.state(), QProcess::Running);
        // Still one call: the second updater ended before it reached the engine.
        QCOMPARE(setup.installation.calls().size(), 1);

        ::kill(setup.updater.processId(), SIGTERM);
        QVERIFY(setup.updater.waitForFinished(20000));
        // An unhandled SIGTERM would be reported as CrashExit, so this pair of checks proves that
        // the updater catches the signal and closes in order.
        QCOMPARE(setup.updater.exitStatus(), QProcess::NormalExit);
        QCOMPARE(setup.updater.exitCode(), 0);
        QFETCH(QString, line);
        // Read after the process has ended, when standard error is complete.
        QVERIFY(QString::fromLocal8Bit(setup.updater.readAllStandardError()).contains(line));
    }

    // Without the rule standard error carries no debugging line.
    void noDebugLines()
    {
        Setup setup;
        QVERIFY(setup.installation.writeScenario(Scenario().result("read_configuration", {-1})));
        QProcessEnvironment env = setup.environment(runtime);
        // The environment may come with a rule set by whoever runs the tests, which could switch
        // on the very lines that must be absent.
        env.remove("QT_LOGGING_RULES");
        setup.updater.setProcessEnvironment(env);
        setup.updater.start(setup.installation.program("updater"), {"--show", "7"});
        QVERIFY(setup.updater.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!setup.installation.calls().isEmpty(), 20000);
        ::kill(setup.updater.processId(), SIGTERM);
        QVERIFY(setup.updater.waitForFinished(20000));
        const QString errors = QString::fromLocal8Bit(setup.updater.readAllStandardError());
        // The same prefix that commandLine() looks for, so the two tests stay a pair: change the
        // wording of the line in both.
        QVERIFY2(!errors.contains("updater:"), qPrintable(errors));
    }

    // The hand-over by flags. Runners: "direct" (the copier itself), "pysudo", "gksudo",
    // "none" (refused: nothing starts, the parent stays).
    void handover_data()
    {
        // The elevation column becomes the second value that start_update answers; pysudo says
        // whether that runner is installed at all. An empty staged map means that no staging
        // folder may appear.
        QTest::addColumn<Conf>("conf");
        QTest::addColumn<int>("elevation");
        QTest::addColumn<bool>("pysudo");
        QTest::addColumn<bool>("parentInside");
        QTest::addColumn<QString>("runner");
        // Staged file (relative to the staging folder) -> mode.
        QTest::addColumn<Modes>("staged");
        QTest::newRow("local copier, portable; parent outside the folder stays")
            << Conf{{"updater_local_copier", "1"}, {"options_is_portable", "1"}} << 0 << true
            << false << "direct" << Modes{};
        // none.exe is listed but handover() does not create it: a missing extra file must not stop
        // the hand-over. pysudo is installed here and must stay unused.
        QTest::newRow("staged, portable")
            << Conf{{"updater_local_copier", "0"}, {"updater_copier_files", "helper.exe,none.exe"}}
            << 0 << true << true << "direct"
            << Modes{{"fakecopier.exe", 0700}, {"helper.exe", 0700}, {"index.bat", 0600}};
        // The modes follow the kind of file, not its source: the libraries are 0755 in the program
        // folder and data.txt is 0644, yet they are staged as 0600. QTLIBS brings in the lib
        // folder with its platforms subfolder.
        QTest::newRow("staged with Qt libraries, not portable: pysudo")
            << Conf{{"updater_local_copier", "0"},
                    {"options_is_portable", "0"},
                    {"updater_copier_files", "QTLIBS,data.txt"}}
            << 0 << true << true << "pysudo"
            << Modes{{"fakecopier.exe", 0700},
                     {"data.txt", 0600},
                     {"index.bat", 0600},
                     {"lib/libQt6Core.so.6", 0600},
                     {"lib/platforms/libqxcb.so", 0600},
                     {"lib", 0700},
                     {"lib/platforms", 0700}};
        // The answer 1 asks for elevation by itself, with options_is_portable unset. The folder
        // name would break the command line handed to /bin/sh if its blank or quote were not
        // protected.
        QTest::newRow("elevation without pysudo: gksudo; blank and quote in the path")
            << Conf{{"updater_local_copier", "0"}, {"updater_tmp_path", "%ROOT%/stage it's"}} << 1
            << false << true << "gksudo" << Modes{{"fakecopier.exe", 0700}, {"index.bat", 0600}};
        // handover() creates this folder with mode 0755, so others can enter and list it, and the
        // updater must not stage a program there.
        QTest::newRow("staging folder open to others is refused")
            << Conf{{"updater_local_copier", "0"}, {"updater_tmp_path", "%ROOT%/open"}} << 0 << true
            << true << "none" << Modes{};
    }

    void handover()
    {
        QFETCH(Conf, conf);
        QFETCH(int, elevation);
        QFETCH(bool, pysudo);
        QFETCH(bool, parentInside);
        QFETCH(QString, runner);
        QFETCH(Modes, staged);
        Setup setup;
        const QString root = setup.installation.root();
        // The root is known only once Setup exists, so the rows carry a placeholder: "%ROOT%/open"
        // becomes the open folder under this installation.
        for (auto it = conf.begin(); it != conf.end(); ++it)
            it.value().replace("%ROOT%", root);
        conf.insert("updater_copier", "fakecopier.exe");
        QVERIFY(setup.configure(conf));
        QVERIFY(install("fakecopier.sh", setup.bin() + "/fakecopier.exe"));
        // These source modes differ on purpose from some of the staged ones, so a plain copy that
        // kept them would fail the mode checks further down.
        QVERIFY(write(setup.bin() + "/helper.exe", "#!/bin/sh\n", 0755));
        QVERIFY(write(setup.bin() + "/data.txt", "data\n", 0644));
        QVERIFY(write(setup.bin() + "/lib/libQt6Core.so.6", "core", 0755));
        QVERIFY(write(setup.bin() + "/lib/platforms/libqxcb.so", "xcb", 0755));
        if (pysudo)
            QVERIFY(install("pysudo.sh",
                            setup.installation.commonsDir() + "/linux/hutils/bin/pysudo.exe"));
        // Installed for every row, so an empty runner log in the "direct" rows shows that the
        // updater chose no runner, not that it found none.
        QVERIFY(install("gksudo.sh", root + "/path/gksudo"));
        QVERIFY(write(setup.profile() + "/updater/index.bat", "REM total 0\r\n", 0600));
        QVERIFY(QDir().mkpath(root + "/open"));
        ::chmod(QFile::encodeName(root + "/open").constData(), 0755);
        QVERIFY(
            setup.installation.writeScenario(Scenario().result("start_update", {0, elevation})));
        // Has to run before the updater starts, because its process id is an argument there.
        QVERIFY(setup.startParent(parentInside));

        setup.updater.setProcessEnvironment(setup.environment(runtime));
        setup.updater.start(setup.installation.program("updater"),
                            {"--show", QString::number(setup.parent.processId())});
        QVERIFY(setup.updater.waitForStarted());
        QVERIFY(pressReturnOn("Avviso"));

        // Without updater_tmp_path the updater stages below the profile; the expected paths that
        // follow derive from this one.
        const QString staging = conf.contains("updater_tmp_path")
                                    ? conf.value("updater_tmp_path")
                                    : setup.profile() + "/updater/tmp";
        const QString copierLog = root + "/copier.log";
        if (runner == "none") {
            // A refusal leaves no mark to wait for, so the copier gets this time to appear wrongly
            // before its absence is checked.
            QTest::qWait(1500);
            QCOMPARE(setup.updater.state(), QProcess::Running); // shown: the error stays
            QVERIFY(!QFile::exists(copierLog));
            QCOMPARE(setup.parent.state(), QProcess::Running);
            QVERIFY(QFile::exists(setup.profile() + "/updater/index.bat"));
            QVERIFY(!QFile::exists(staging + "/fakecopier.exe"));
            return;
        }
        QVERIFY(setup.updater.waitForFinished(30000));
        QCOMPARE(setup.updater.exitCode(), 0);
        // The copier is a process of its own and may still be writing when the updater has ended.
        // The "count" line follows the "script" line, so once it is there the script path can be
        // checked.
        QTRY_VERIFY_WITH_TIMEOUT(read(copierLog).contains("count"), 20000);
        const QString log = QString::fromLocal8Bit(read(copierLog));
        const bool local = conf.value("updater_local_copier") == "1";
        // A local copier runs from the program folder and reads the script in the profile; a
        // staged one runs from the staging folder and reads the copy beside it.
        const QString copier =
            local ? setup.bin() + "/fakecopier.exe" : staging + "/fakecopier.exe";
        const QString script =
            local ? setup.profile() + "/updater/index.bat" : staging + "/index.bat";
        QVERIFY2(log.contains("program " + copier + "\n"), qPrintable(log));
        QVERIFY2(log.contains("script " + script + "\ncount 1\n"), qPrintable(log));

        const QString runnerLog = QString::fromLocal8Bit(read(root + "/runner.log"));
        if (runner == "direct") {
            QVERIFY(runnerLog.isEmpty());
        } else {
            // Expected for both runners, even in the gksudo row, which stages no libraries.
            QVERIFY2(log.contains("lib " + staging + "/lib\n"), qPrintable(log));
            QTRY_VERIFY(read(root + "/runner.log").contains("exit 0"));
            if (runner == "pysudo") {
                QVERIFY2(QRegularExpression("^pysudo /bin/sh \\S+/updater-\\w+\\.sh\n")
                             .match(runnerLog)
                             .hasMatch(),
                         qPrintable(runnerLog));
            } else {
                QVERIFY2(runnerLog.startsWith(
                             "gksudo\narg -m\narg Per procedere alla copia inserire le credenziali "
                             "di amministratore\narg /bin/sh\narg "),
                         qPrintable(runnerLog));
            }
            const QString lineFile =
                runnerLog.section('\n', runner == "pysudo" ? 0 : 4, runner == "pysudo" ? 0 : 4)
                    .section(' ', -1);
            // This check must come before the next: a missing file would read as empty and pass
            // the test for the final newline, but here it gives -1.
            QCOMPARE(mode(lineFile), 0600);
            QVERIFY(!read(lineFile).endsWith('\n'));
            // The file is still there after the runner has ended, so the test clears it away.
            QFile::remove(lineFile);
        }
        if (staged.isEmpty()) {
            QVERIFY(!QFile::exists(setup.profile() + "/updater/tmp"));
        } else {
            // The folder itself must be closed to others, besides the files in it, since a
            // privileged program may be started from it.
            QCOMPARE(mode(staging), 0700);
            for (auto it = staged.cbegin(); it != staged.cend(); ++it)
                QVERIFY2(mode(staging + "/" + it.key()) == it.value(), qPrintable(it.key()));
            // Compared byte for byte, so the CR LF line ending has to survive the staging.
            QCOMPARE(read(staging + "/index.bat"), QByteArray("REM total 0\r\n"));
        }
        if (parentInside) {
            // sleep does not handle SIGTERM, so Qt reports a crash with the signal number as exit
            // code. That tells the updater's request from a SIGKILL and from sleep simply running
            // out.
            QVERIFY(setup.parent.waitForFinished(10000));
            QCOMPARE(setup.parent.exitStatus(), QProcess::CrashExit);
            QCOMPARE(setup.parent.exitCode(), SIGTERM);
        } else {
            QCOMPARE(setup.parent.state(), QProcess::Running);
        }
    }

    // The demo update, end to end: the engine checks the signed package and writes the
    // script; the updater stages Ferrish with its image tools, starts it through the
    // privilege runner and then ends the test program; Ferrish installs the files and
    // rebuilds the CD-ROM image, which the writer checks and keeps.
    void demoUpdateEndToEnd()
    {
        Setup setup;
        const QString root = setup.installation.root();
        for (const char *name : {"Ferrish.exe", "Quillby.exe", "mkisofs.exe", "copier.ini"})
            QVERIFY(QFile::copy(TestSupport::suiteDir() + "/bin/" + QString::fromLatin1(name),
                                setup.bin() + "/" + QString::fromLatin1(name)));
        QVERIFY(
            install("pysudo.sh", setup.installation.commonsDir() + "/linux/hutils/bin/pysudo.exe"));
        // Differs from the packaged file in content and mode, 0600 against 0644, so both changes
        // can be seen after the update.
        QVERIFY(write(setup.bin() + "/readme.txt", "versione 1\n", 0600));

        // The signing device: this installation is its flash partition, a sibling folder
        // its CD-ROM partition.
        QVERIFY(QDir().mkpath(root + "/.firmwareflash"));
        // Created next to the root, not inside it, with its own marker folder. The files written
        // here are what the rebuilt image has to carry over or leave untouched.
        QTemporaryDir cdrom(QFileInfo(root).absolutePath() + "/cdrom-XXXXXX");
        QVERIFY(QDir().mkpath(cdrom.path() + "/.firmwarecdrom"));
        QVERIFY(write(cdrom.path() + "/autorun.inf", "[autorun]\n"));
        QVERIFY(write(cdrom.path() + "/docs/old.txt", "old\n"));

        // The package, signed with the demo material of this profile.
        const QString package = root + "/package";
        QVERIFY(QDir().mkpath(setup.profile()));
        const QStringList files{"readme.txt", "tools/hello.exe"};
        QProcess maker;
        QProcessEnvironment makerEnv = QProcessEnvironment::systemEnvironment();
        makerEnv.insert("PYTHONPATH", setup.installation.commonsDir() + "/engine");
        maker.setProcessEnvironment(makerEnv);
        // With -c the arguments that follow start at sys.argv[1]: the package folder, then the
        // profile. The doubled backslashes leave \n for Python to interpret. -B keeps it from
        // writing bytecode into the engine folder.
        maker.start(
            "/usr/bin/python3",
            {"-B", "-c",
             "import sys, updatepackage\n"
             "f = {'readme.txt': (b'versione 2\\n', 0o644),"
             " 'tools/hello.exe': (b'#!/bin/sh\\necho ciao\\n', 0o755)}\n"
             "c = {'docs/guide.txt': (b'guida 2\\n', 0o644)}\n"
             "updatepackage.make(sys.argv[1], sys.argv[2], f, version=2, admin=1, cdrom=c)\n",
             package, setup.profile()});
        QVERIFY(maker.waitForFinished(60000));
        QVERIFY2(maker.exitCode() == 0, maker.readAllStandardError().constData());
        QProcess openssl;
        // Checks the package independently of the engine: the signature is detached, so the
        // manifest is passed with -content, and -binary keeps its line endings from being
        // converted. A failure here points to the package and not to the updater.
        openssl.start("openssl", {"cms", "-verify", "-binary", "-inform", "DER", "-in",
                                  package + "/manifest.p7s", "-content", package + "/manifest.txt",
                                  "-purpose", "any", "-CAfile",
                                  setup.profile() + "/democerts/root.pem", "-out", "/dev/null"});
        QVERIFY(openssl.waitForFinished(30000));
        QVERIFY2(openssl.exitCode() == 0, openssl.readAllStandardError().constData());

        // updater_copier is left unset, and the check for the staged Ferrish.exe confirms that the
        // updater falls back to it. The listed tools have to be staged as well, because Ferrish
        // runs from that folder.
        QVERIFY(setup.configure(
            {{"updater_demo_source", package},
             {"updater_local_copier", "0"},
             {"updater_copier_files", "QTLIBS,mkisofs.exe,Quillby.exe,copier.ini"}}));
        QVERIFY(setup.startParent(true));
        setup.updater.setProcessEnvironment(setup.environment(runtime));
        setup.updater.start(setup.installation.program("updater"),
                            {"--show", QString::number(setup.parent.processId())});
        QVERIFY(setup.updater.waitForStarted());
        QVERIFY(pressReturnOn("Avviso", 60000));
        QVERIFY(setup.updater.waitForFinished(60000));
        QCOMPARE(setup.updater.exitStatus(), QProcess::NormalExit);
        QCOMPARE(setup.updater.exitCode(), 0);
        QVERIFY(setup.parent.waitForFinished(10000));
        QCOMPARE(setup.parent.exitStatus(), QProcess::CrashExit);
        QCOMPARE(setup.parent.exitCode(), SIGTERM);
        const QString staging = setup.profile() + "/updater/tmp";
        QCOMPARE(mode(staging), 0700);
        QCOMPARE(mode(staging + "/Ferrish.exe"), 0700);

        // Ferrish works, then waits for "Fine": the image was kept, the files are in.
        const QString image = root + "/kept/tmpiso.iso";
        // Prints the logs when a check below returns early. It refers to root and setup, which
        // outlive it because they are declared earlier; success calls dismiss() at the end.
        auto report = qScopeGuard([&]() {
            qWarning("runner: %s\nquillby: %s\nscript: %s", read(root + "/runner.log").constData(),
                     read(root + "/quillby.log").constData(),
                     read(setup.profile() + "/updater/index.bat").constData());
        });
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(image), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(setup.profile() + "/updater/tmpupdater"), 20000);
        // Ferrish was started through the runner and is no child of this test, so its id is looked
        // up by the path of its executable.
        const qint64 ferrish = TestSupport::X::processOf(staging + "/Ferrish.exe");
        QVERIFY(ferrish > 0);
        // Compares the installed files with those in the package. A missing file or a cmp that
        // cannot run counts as not installed, so the lambda can be polled while Ferrish is still
        // copying.
        const auto installed = [&]() {
            for (const QString &name : files) {
                QProcess cmp;
                cmp.start("cmp", {"-s", package + "/files/" + name, setup.bin() + "/" + name});
                if (!cmp.waitForFinished() || cmp.exitCode() != 0)
                    return false;
            }
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(installed(), 60000);
        // The modes are those given to updatepackage.make: readme.txt goes from 0600 to 0644, and
        // hello.exe arrives as 0755 in a folder that did not exist before.
        QCOMPARE(mode(setup.bin() + "/readme.txt"), 0644);
        QCOMPARE(mode(setup.bin() + "/tools/hello.exe"), 0755);
        // GUIDE.TXT comes from the package and AUTORUN.INF from the old CD-ROM folder, so finding
        // both proves a merge. Case is ignored because ISO 9660 names may be listed in capitals.
        // Without isoinfo the listing is empty and the check fails.
        const QString listing = QString::fromLatin1(run("isoinfo", {"-l", "-i", image}));
        QVERIFY2(listing.contains("GUIDE.TXT", Qt::CaseInsensitive)
                     && listing.contains("AUTORUN.INF", Qt::CaseInsensitive),
                 qPrintable(listing));
        QVERIFY(read(root + "/quillby.log").trimmed().endsWith(" ok"));
        QCOMPARE(read(cdrom.path() + "/docs/old.txt"),
                 QByteArray("old\n")); // the device is read only

        ::kill(ferrish, SIGTERM);
        // The runner ends after Ferrish does, so its "exit 0" shows that Ferrish closed normally
        // on the signal.
        QTRY_VERIFY_WITH_TIMEOUT(read(root + "/runner.log").contains("exit 0"), 20000);
        // The number passed to updatepackage.make as version.
        QVERIFY(read(setup.profile() + "/updater/current_version.conf").contains("version=2"));
        report.dismiss();
        // The first line of the log is the pysudo command, whose last word is the file with the
        // shell line; it is removed here as in handover().
        QFile::remove(QString::fromLocal8Bit(
            read(root + "/runner.log").split('\n').first().split(' ').last()));
    }
};

// The class is declared in this source file, so its moc output has to be included after it or the
// test would not link.
QTEST_MAIN(TestUpdaterProgram)
#include "tst_updater_program.moc"
