// The real Trellin.exe: its command-line mode on an installation that lies on a signing
// device (placeholders, launch variables, pid file, exit code), its refusals, the
// single dock that a second start wakes up, and the engine archive that a started
// program imports its engine from.

#include "recorder.h"

#include "testsupport.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/time.h>

namespace {

// True while a process runs with that program file among its arguments (a script's
// interpreter names it there).
bool running(const QString &program)
{
    // The entries of /proc that are not process ids convert to 0 and are skipped before their
    // files are opened. A process that ends during the loop merely fails to open.
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(entry));
        // The arguments in cmdline are separated by NUL bytes. Splitting there compares whole
        // arguments, so a longer path that merely begins with the program's does not match.
        if (entry.toLongLong() > 0 && commandLine.open(QIODevice::ReadOnly)
            && commandLine.readAll().split('\0').contains(QFile::encodeName(program)))
            return true;
    }
    return false;
}

// What `head -c 512 /dev/urandom` could give, the same on every run.
void writeRandomLink(const QString &path)
{
    QByteArray noise(512, '\0');
    // The fixed seed gives the same 512 bytes on each run. dockLeavesOutUnparsedLinks() depends on
    // it, since it expects one particular reason for the refusal.
    QRandomGenerator bytes(47);
    for (char &c : noise)
        c = char(bytes.bounded(256));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(noise);
}

// A file that cannot be opened gives a null string, which compares equal to the text of an empty
// file.
QString readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestTrellin : public QObject {
    Q_OBJECT

private:
    // The X's are replaced with random characters, and the folder goes with all its content when
    // the test object is destroyed. The full path is needed, as a bare template would be created
    // in the current folder.
    QTemporaryDir work{QDir::tempPath() + QStringLiteral("/trellin-XXXXXX")};
    // <work>/device/flash holds the installation; <work>/device/cdrom is the other partition.
    QString device() const { return work.filePath(QStringLiteral("device")); }
    // The helpers build on each other: bin() comes out as <work>/device/flash/suite/bin. Moving
    // one folder therefore moves all that lies below it.
    QString flash() const { return device() + QStringLiteral("/flash"); }
    QString cdrom() const { return device() + QStringLiteral("/cdrom"); }
    QString suite() const { return flash() + QStringLiteral("/suite"); }
    QString bin() const { return suite() + QStringLiteral("/bin"); }
    QString commons() const { return suite() + QStringLiteral("/Commons"); }
    // The recorder gets this folder in RECORD_DIR, and readRecords() reads it back.
    QString records() const { return work.filePath(QStringLiteral("records")); }
    QString runtime() const { return work.filePath(QStringLiteral("runtime")); }

    // Starts from the tester's own environment and replaces what would tie a run to that person's
    // session: the display, the home and runtime folders and the session bus.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), work.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        env.insert(QStringLiteral("RECORD_DIR"), records());
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
        // Planted values for the variables a launch sets itself. commandLineRun() expects exact
        // values, so any trace of "from-outside" in a record shows that a variable was inherited
        // or merely added to.
        for (const char *name :
             {"LD_LIBRARY_PATH", "PYTHONPATH", "PYTHONHOME", "INTPLAT", "RESOURCEDIR", "RWROOT"})
            env.insert(QString::fromLatin1(name), QStringLiteral("from-outside"));
        return env;
    }

    // The launcher's own diagnostics on, all others off.
    static QProcessEnvironment withDiagnostics(QProcessEnvironment env)
    {
        // When several rules match, Qt goes by the last one, so the launcher's rule must stand
        // after the general one.
        env.insert(QStringLiteral("QT_LOGGING_RULES"),
                   QStringLiteral("*.debug=false;trellin.debug=true"));
        return env;
    }

    // The outcome of one finished start. An exit code of -1 means that the program did not start
    // or crashed, and a pid of 0 that it did not start.
    struct Run {
        int exitCode = -1;
        qint64 pid = 0;
        QString errors;
    };

    // Starts the dock with the start-up probe and waits for its first paint; its standard
    // error so far is in `output`.
    bool startPaintedDock(QProcess &dock, QProcessEnvironment env, QByteArray &output) const
    {
        // With this variable set, the dock reports its first paint on standard error, which is the
        // line waited for below.
        env.insert(QStringLiteral("SUITE_STARTUP_PROBE"), QStringLiteral("1"));
        dock.setProcessEnvironment(env);
        dock.start(bin() + QStringLiteral("/Trellin.exe"), QStringList());
        // Up to ten seconds for the process to start, then up to fifteen for the paint. The wait
        // keeps the event loop going, so output can arrive meanwhile.
        return dock.waitForStarted(10000)
               && QTest::qWaitFor(
                   [&]() {
                       // Each poll appends what is new and then searches the whole text, so a
                       // marker split between two reads is still found. What is read here is gone
                       // from the process, so callers must go on appending to the same array.
                       return (output += dock.readAllStandardError()).contains("first-paint-ns");
                   },
                   15000);
    }

    // Runs the program to its end and gathers what the tests look at. No arguments means a dock
    // start, which comes back by itself only if another dock is already there.
    Run trellin(const QStringList &arguments, const QProcessEnvironment &env)
    {
        QProcess process;
        process.setProcessEnvironment(env);
        // Not bin(), so that nothing is found just because the current folder happens to be the
        // program's.
        process.setWorkingDirectory(work.path());
        process.start(bin() + QStringLiteral("/Trellin.exe"), arguments);
        Run run;
        if (!process.waitForStarted(10000))
            return run;
        // Must be read while the process is known to run, since QProcess gives 0 once it has
        // finished. commandLineRun() compares it with what %pid% became.
        run.pid = process.processId();
        if (!process.waitForFinished(30000))
            process.kill();
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.errors = QString::fromLocal8Bit(process.readAllStandardError());
        return run;
    }

private Q_SLOTS:
    // Qt Test calls this once before the other tests, and a failed check here keeps them from
    // running.
    void initTestCase()
    {
        QVERIFY(work.isValid());
        const QString built = TestSupport::suiteDir();
        // The two partitions, each with its hidden folder. commandLineRun() expects %flash% and
        // %CDROM% to come out as the folders that hold these.
        QVERIFY(QDir().mkpath(flash() + QStringLiteral("/.firmwareflash")));
        QVERIFY(QDir().mkpath(cdrom() + QStringLiteral("/.firmwarecdrom")));
        QVERIFY(QDir().mkpath(bin()) && QDir().mkpath(records()) && QDir().mkpath(runtime())
                && QDir().mkpath(work.filePath(QStringLiteral("home"))));
        // A runtime folder must be open to its owner alone. Qt prints a warning about other
        // permissions, and diagnosticsOnlyWhenAsked() expects an empty standard error.
        QFile::setPermissions(runtime(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                             | QFileDevice::ExeOwner);
        // A copy and not a symbolic link: a program's own path is resolved through links, so
        // %exepath% would then name the build folder instead of bin().
        QVERIFY(QFile::copy(built + QStringLiteral("/bin/Trellin.exe"),
                            bin() + QStringLiteral("/Trellin.exe")));
        QVERIFY(TestSupport::copyTree(built + QStringLiteral("/bin/links"),
                                      bin() + QStringLiteral("/links")));
        QVERIFY(QFile::copy(built + QStringLiteral("/bin/links.conf"),
                            bin() + QStringLiteral("/links.conf")));
        QVERIFY(TestSupport::copyTree(built + QStringLiteral("/Commons"), commons()));
        // Whatever profile the built suite has gathered must not influence the tests.
        QDir(commons() + QStringLiteral("/profile")).removeRecursively();
        // Fixes the language: %lang% must give en_GB, and messages such as "Link not found" are
        // expected in English.
        QFile lang(commons() + QStringLiteral("/lang.ini"));
        QVERIFY(lang.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lang.write("[lang]\nlang=en_GB\n");
        // Closed by hand so that the text is on disk before the first program starts.
        lang.close();
        // Stands in for a real program: it notes its arguments, folder, variables and process id,
        // and the tests read these back.
        QVERIFY(writeRecorder(bin() + QStringLiteral("/recorder.exe")));
    }

    // Everything a launch hands over, for a link given by path and by button name.
    void commandLineRun_data()
    {
        // A value with a slash is completed to a full path by the test; "probe" is passed on as it
        // is, for the launcher to look up among its links.
        QTest::addColumn<QString>("link");
        QTest::newRow("link file") << "links/probe.link";
        QTest::newRow("button name") << "probe";
    }

    void commandLineRun()
    {
        QFETCH(QString, link);
        // Records of earlier tests would spoil the count of exactly one below.
        QDir(records()).removeRecursively();
        QDir().mkpath(records());
        // The blank in the name shows that the folder is passed on whole.
        const QString wd = work.filePath(QStringLiteral("working folder"));
        QDir().mkpath(wd);
        // The link brings arguments of its own. They must not appear in the record, because those
        // after "--" on the command line take their place.
        writeLink(bin() + QStringLiteral("/links/probe.link"),
                  {{QStringLiteral("button/wpath"), wd},
                   {QStringLiteral("click/type"), QStringLiteral("OPENFILE")}, // RUN all the same
                   {QStringLiteral("click/path"), QStringLiteral("%exepath%/recorder.exe")},
                   {QStringLiteral("click/arguments"), QStringLiteral("ignored")}});
        const QString pidFile = work.filePath(QStringLiteral("run.pid"));
        QProcessEnvironment env = environment();
        // The recorder gets the same path as the launcher, so it can note what the pid file held
        // while the program was running.
        env.insert(QStringLiteral("RECORD_PIDFILE"), pidFile);
        env.insert(QStringLiteral("TRELLIN_TEST"), QStringLiteral("valore"));
        const QString linkArgument =
            link.contains(QLatin1Char('/')) ? bin() + QLatin1Char('/') + link : link;
        // What follows "--" belongs to the program. The list mixes placeholders, one set and one
        // unset variable, and a doubled slash that must survive untouched.
        const Run run = trellin(
            {QStringLiteral("--run"), linkArgument, QStringLiteral("--pidfile"), pidFile,
             QStringLiteral("--"), QStringLiteral("%flash%/dati"), QStringLiteral("%CDROM%"),
             QStringLiteral("%root%"), QStringLiteral("$TRELLIN_TEST/x"),
             QStringLiteral("$TRELLIN_UNSET"), QStringLiteral("a//b"), QStringLiteral("%exepath%"),
             QStringLiteral("%respath%"), QStringLiteral("%lang%"), QStringLiteral("%pid%")},
            env);
        QCOMPARE(run.exitCode, 0);
        QList<Record> found;
        // The launcher does not wait for the program, so its exit code can come before the record.
        // The folder is read again until one record is there or the time is up, and the last
        // reading stays in "found".
        QTRY_COMPARE((found = readRecords(records())).size(), 1);
        const Record &record = found.first();
        // The unset variable leaves an empty argument in its place, so those after it do not move
        // up. "$TRELLIN_TEST/x" becomes "valore/x", and %pid% is the launcher's own id, not the
        // program's.
        QCOMPARE(record.arguments,
                 (QStringList{flash() + QStringLiteral("/dati"), cdrom(),
                              QStorageInfo(commons()).rootPath(), QStringLiteral("valore/x"),
                              QString(), QStringLiteral("a//b"), bin(), commons(),
                              QStringLiteral("en_GB"), QString::number(run.pid)}));
        // A process sees its folder with symbolic links resolved, and the temporary folder may lie
        // behind one, so the expected path is resolved too.
        QCOMPARE(record.cwd, QFileInfo(wd).canonicalFilePath());
        // Seen from inside the program, the file already held its id; the next line checks that it
        // still does afterwards.
        QCOMPARE(record.pidFileContent, record.pid);
        QCOMPARE(readFile(pidFile), record.pid);
        // The whole map is compared, so a missing variable fails as well as a wrong one.
        // PYTHONPATH names a file, the engine archive, and RESOURCEDIR follows the link's working
        // folder, not Commons.
        const QMap<QString, QString> expected{
            {QStringLiteral("LD_LIBRARY_PATH"),
             bin() + QStringLiteral(":") + bin() + QStringLiteral("/lib")},
            {QStringLiteral("PYTHONPATH"),
             QFileInfo(commons() + QStringLiteral("/blob.bin")).canonicalFilePath()},
            {QStringLiteral("PYTHONHOME"), bin()},
            {QStringLiteral("INTPLAT"), QStringLiteral("linux")},
            {QStringLiteral("RESOURCEDIR"), QFileInfo(wd).canonicalFilePath()},
            {QStringLiteral("RWROOT"), flash()}};
        QCOMPARE(record.variables, expected);
    }

    // A pid file named on the line is emptied whatever goes wrong, before anything can:
    // a caller that signals the id it finds there must never find an old one.
    void commandLineRefusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("pidFileEmptied");
        // Replaced with the real path in the test, as is %BIN% in the messages.
        const QString pid = QStringLiteral("%PIDFILE%");
        QTest::newRow("no link") << QStringList{QStringLiteral("--pidfile"), pid} << "Manca --run"
                                 << true;
        // No pid file is named on this line, so the one on disk must keep its old content.
        QTest::newRow("link without value")
            << QStringList{QStringLiteral("--run")} << "Manca il valore di --run" << false;
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("--show")} << "Argomento sconosciuto: --show" << false;
        // The error comes before --pidfile on the line, yet the file must be emptied. Arguments
        // therefore cannot simply be handled from left to right, stopping at the first bad one.
        QTest::newRow("unknown option before the pid file")
            << QStringList{QStringLiteral("--show"), QStringLiteral("--run"),
                           QStringLiteral("good"), QStringLiteral("--pidfile"), pid}
            << "Argomento sconosciuto: --show" << true;
        QTest::newRow("missing link")
            << QStringList{QStringLiteral("--run"), QStringLiteral("nessuno"),
                           QStringLiteral("--pidfile"), pid}
            << "Link not found: nessuno" << true; // the installation speaks English
        // The file exists but does not parse, and is refused with the same words as a link that is
        // not there.
        QTest::newRow("link file of random bytes")
            << QStringList{QStringLiteral("--run"), QStringLiteral("rand"),
                           QStringLiteral("--pidfile"), pid}
            << "Link not found: rand" << true;
        QTest::newRow("missing program")
            << QStringList{QStringLiteral("--run"), QStringLiteral("ghost"),
                           QStringLiteral("--pidfile"), pid}
            << "Trellin: Program not found: %BIN%/ghost.exe" << true;
        QTest::newRow("program that is a folder")
            << QStringList{QStringLiteral("--run"), QStringLiteral("folder"),
                           QStringLiteral("--pidfile"), pid}
            << "Trellin: %BIN%/links is a folder, not a program" << true;
        // The message ends with a colon and a blank because the system's own reason follows, whose
        // wording is left open.
        QTest::newRow("program refused")
            << QStringList{QStringLiteral("--run"), QStringLiteral("plain"),
                           QStringLiteral("--pidfile"), pid}
            << "Trellin: Cannot start %BIN%/plain.exe: " << true;
        // The pid file is written or the run fails: the program is not started then.
        QTest::newRow("pid file that cannot be written")
            << QStringList{QStringLiteral("--run"), QStringLiteral("good"),
                           QStringLiteral("--pidfile"), QStringLiteral("/nonexistent/dir/p")}
            << "Trellin: Cannot write the file /nonexistent/dir/p: " << false;
    }

    // Sets up all the links for each row, though a row uses one at most, so that the rows differ
    // only in their arguments.
    void commandLineRefusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QFETCH(bool, pidFileEmptied);
        writeLink(bin() + QStringLiteral("/links/ghost.link"),
                  {{QStringLiteral("click/path"), QStringLiteral("%exepath%/ghost.exe")}});
        writeLink(bin() + QStringLiteral("/links/folder.link"),
                  {{QStringLiteral("click/path"), QStringLiteral("%exepath%/links")}});
        writeRandomLink(bin() + QStringLiteral("/links/rand.link"));
        // An empty file, created without permission to execute: it exists, so the search for the
        // program succeeds and only the start itself fails.
        QFile plain(bin() + QStringLiteral("/plain.exe"));
        QVERIFY(plain.open(QIODevice::WriteOnly | QIODevice::Truncate));
        plain.close();
        writeLink(bin() + QStringLiteral("/links/plain.link"),
                  {{QStringLiteral("click/path"), QStringLiteral("%exepath%/plain.exe")}});
        // A program of its own, so that no other test's can be taken for one started here.
        const QString unwanted = bin() + QStringLiteral("/unwanted.exe");
        QVERIFY(writeRecorder(unwanted));
        writeLink(bin() + QStringLiteral("/links/good.link"),
                  {{QStringLiteral("click/path"), QStringLiteral("%exepath%/unwanted.exe")}});
        QDir(records()).removeRecursively();
        QDir().mkpath(records());
        message.replace(QStringLiteral("%BIN%"), bin());
        const QString pidFile = work.filePath(QStringLiteral("refused.pid"));
        QFile old(pidFile);
        QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Plays the id of an earlier run. Afterwards the file shows which happened: empty if it
        // was named on the line, still 777 if not.
        old.write("777");
        old.close();
        arguments.replaceInStrings(QStringLiteral("%PIDFILE%"), pidFile);
        const Run run = trellin(arguments, environment());
        // The links go before the first check, since a failed check leaves the function at once
        // and would leave them behind as buttons for later docks.
        QFile::remove(bin() + QStringLiteral("/links/ghost.link"));
        QFile::remove(bin() + QStringLiteral("/links/folder.link"));
        QFile::remove(bin() + QStringLiteral("/links/rand.link"));
        QFile::remove(bin() + QStringLiteral("/links/plain.link"));
        QFile::remove(bin() + QStringLiteral("/links/good.link"));
        QCOMPARE(run.exitCode, 1);
        // Only a part must match, as the system's reason may follow. The full output is printed on
        // failure.
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        // A program the launcher started has been executed by the time it ended: it runs
        // still, or has left its record.
        QVERIFY(!running(unwanted));
        // The second half of the proof: running() would miss a program that has already ended, but
        // that one would have left a record.
        QCOMPARE(QDir(records()).entryList({QStringLiteral("record-*")}, QDir::Files),
                 QStringList());
        // A refused start leaves an empty file, never an old or a made-up id.
        QCOMPARE(readFile(pidFile), pidFileEmptied ? QString() : QStringLiteral("777"));
    }

    // A link file that does not parse is no button; the log says which file and why.
    void dockLeavesOutUnparsedLinks()
    {
        // A links folder of its own, without a button order, named by the user's links.conf.
        const QString folder = bin() + QStringLiteral("/unparsed");
        QVERIFY(QDir().mkpath(folder));
        // A good link beside the bad one, so the dock still has a button to show.
        writeLink(folder + QStringLiteral("/probe.link"),
                  {{QStringLiteral("click/path"), QStringLiteral("%exepath%/recorder.exe")}});
        const QString rand = folder + QStringLiteral("/rand.link");
        writeRandomLink(rand);
        // Lies under the HOME that environment() sets. The relative name "unparsed" in it leads to
        // the folder beside the program.
        const QString personal = work.filePath(QStringLiteral("home/Trellin/links.conf"));
        QVERIFY(QDir().mkpath(QFileInfo(personal).absolutePath()));
        writeLink(personal, {{QStringLiteral("load/confpath"), QStringLiteral("unparsed")}});
        // Runs even when a check leaves the function early; otherwise later docks would go on
        // using this folder. The process below is declared after the guard and so destroyed before
        // it, which ends the dock before its files are removed.
        auto remove = qScopeGuard([&]() {
            QFile::remove(personal);
            QDir(folder).removeRecursively();
        });
        QProcess dock;
        // The line looked for is a diagnostic and would not be printed without the rule.
        const QProcessEnvironment env = withDiagnostics(environment());
        QByteArray output;
        QVERIFY(startPaintedDock(dock, env, output));
        dock.terminate();
        QVERIFY(dock.waitForFinished(10000));
        // Adds what came after the paint; the earlier part was already taken out of the process by
        // startPaintedDock().
        output += dock.readAllStandardError();
        // The path is compared as the raw bytes of the file system, and the reason must be the NUL
        // byte that the fixed random content contains.
        QVERIFY2(output.contains("Link left out of the dock: " + QFile::encodeName(rand)
                                 + " - holds a NUL byte"),
                 output.constData());
    }

    // Diagnostics stay off standard error unless a logging rule asks for them.
    void diagnosticsOnlyWhenAsked_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<bool>("shown");
        QTest::newRow("no rule") << "" << false;
        QTest::newRow("asked for") << "trellin.debug=true" << true;
    }

    void diagnosticsOnlyWhenAsked()
    {
        QFETCH(QString, rules);
        QFETCH(bool, shown);
        writeLink(bin() + QStringLiteral("/links/probe.link"),
                  {{QStringLiteral("click/path"), QStringLiteral("%exepath%/recorder.exe")}});
        QProcessEnvironment env = environment();
        // The tester's own rules may be set in the inherited environment and would decide the "no
        // rule" row.
        env.remove(QStringLiteral("QT_LOGGING_RULES"));
        if (!rules.isEmpty())
            env.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
        const Run run = trellin({QStringLiteral("--run"), QStringLiteral("probe")}, env);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.errors.contains(QLatin1String("Launching command line")), shown);
        // Stricter than the check above: without a rule nothing at all may appear, not even a
        // warning from Qt.
        if (!shown)
            QCOMPARE(run.errors, QString());
    }

    // The private folders of earlier RUNINTEMP launches go at the next start, in the
    // command-line mode and once the dock has painted, but for one a process still runs
    // from and one a launch may still be filling.
    void staleRunInTempFolders_data()
    {
        QTest::addColumn<bool>("dock");
        // Both ways to start must tidy up, but at different moments: the command-line mode before
        // it ends, the dock some time after its first paint.
        QTest::newRow("command line") << false;
        QTest::newRow("dock") << true;
    }

    void staleRunInTempFolders()
    {
        QFETCH(bool, dock);
        // The system's temporary folder and not the test's own, because the started program looks
        // for its leftovers there.
        const QString temporary = QDir::tempPath();
        // Three names carry six characters after the dash, like those a temporary folder gets.
        // "longer-name" does not fit that pattern and must be left alone, however old it is.
        const QString stale = temporary + QStringLiteral("/Trellin-st4le0");
        const QString busy = temporary + QStringLiteral("/Trellin-bu5y00");
        const QString fresh = temporary + QStringLiteral("/Trellin-fr35h0");
        const QString other = temporary + QStringLiteral("/Trellin-longer-name");
        for (const QString &folder : {stale, busy, fresh, other}) {
            QVERIFY(QDir().mkpath(folder));
            QFile file(folder + QStringLiteral("/program.exe"));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Sets both times to 1000000000 seconds after the epoch, far in the past. It must follow
        // the creation of the files, since adding a file renews the folder's modification time.
        const auto age = [](const QString &path) {
            const struct timeval old[2] = {{1000000000, 0}, {1000000000, 0}};
            return ::utimes(QFile::encodeName(path).constData(), old) == 0;
        };
        // The fresh folder is left out: its recent time alone marks it as one that a launch may
        // still be filling. The other one is aged, so that only its name can save it.
        QVERIFY(age(stale) && age(busy) && age(other));
        QProcess sleeper;
        // The sleeping process has the folder as its working directory, which is enough for the
        // folder to count as in use.
        sleeper.setWorkingDirectory(busy);
        sleeper.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(sleeper.waitForStarted());
        writeLink(bin() + QStringLiteral("/links/probe.link"),
                  {{QStringLiteral("click/path"), QStringLiteral("%exepath%/recorder.exe")}});
        if (dock) {
            QProcess process;
            QByteArray output;
            QVERIFY(startPaintedDock(process, environment(), output));
            // The dock tidies up after painting, so the folder may still be there for a moment.
            // The test waits while the dock runs and only then stops it.
            QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(stale), 15000);
            process.terminate();
            QVERIFY(process.waitForFinished(10000));
        } else {
            // No waiting is needed here: the old folder must be gone by the time the process has
            // ended.
            const Run run =
                trellin({QStringLiteral("--run"), QStringLiteral("probe")}, environment());
            QCOMPARE(run.exitCode, 0);
        }
        // Stopped before the checks, so that a failed one does not leave it running.
        sleeper.kill();
        sleeper.waitForFinished();
        QVERIFY(!QFileInfo::exists(stale));
        // The program inside is looked for and not just the folder, so a folder that was emptied
        // but kept would fail too.
        QVERIFY(QFileInfo::exists(busy + QStringLiteral("/program.exe")));
        QVERIFY(QFileInfo::exists(fresh + QStringLiteral("/program.exe")));
        QVERIFY(QFileInfo::exists(other + QStringLiteral("/program.exe")));
        // These lie outside the test's own folder and would otherwise remain on the machine.
        for (const QString &folder : {busy, fresh, other})
            QDir(folder).removeRecursively();
    }

    // The launcher has no engine: it must not even load the interpreter's library.
    void noPythonLibrary()
    {
        if (!TRELLIN_LAYERED_COMMONS)
            QSKIP("the common library is one static library whose single moc object pulls in "
                  "the engine embedding; Trellin links only the core and dialogs layers once "
                  "commons_core and commons_dialogs exist");
        QProcess ldd;
        // ldd also lists the libraries that other libraries bring in, so an indirect dependency
        // shows up as well.
        ldd.start(QStringLiteral("ldd"),
                  {TestSupport::suiteDir() + QStringLiteral("/bin/Trellin.exe")});
        QVERIFY(ldd.waitForFinished(10000));
        const QString libraries = QString::fromLocal8Bit(ldd.readAllStandardOutput());
        // Proves that ldd gave a real list. With empty output the next check would pass without
        // having tested anything.
        QVERIFY(libraries.contains(QLatin1String("libQt6Widgets")));
        QVERIFY2(!libraries.contains(QLatin1String("libpython")), qPrintable(libraries));
    }

    // A second dock start wakes the first and ends; the command-line mode takes no lock.
    void singleDock()
    {
        // Only the first dock needs the diagnostics, since the wake-up is reported by the one that
        // is woken.
        const QProcessEnvironment env = withDiagnostics(environment());
        QProcess first;
        QByteArray output;
        QVERIFY(startPaintedDock(first, env, output));

        // Gets the same home and runtime folders as the first, so the two can find each other.
        // Without a dock already there, this start would stay open instead of ending with 0.
        const Run second = trellin({}, environment());
        QCOMPARE(second.exitCode, 0);
        // The message may arrive after the second process has ended, so the output is collected
        // until it appears.
        QTRY_VERIFY_WITH_TIMEOUT(
            (output += first.readAllStandardError()).contains("Trellin: woken up"), 10000);
        // Being woken must not end or replace the first dock.
        QCOMPARE(first.state(), QProcess::Running);

        // Written while the dock is up: the run below must succeed beside it and not be turned
        // into another wake-up.
        writeLink(bin() + QStringLiteral("/links/probe.link"),
                  {{QStringLiteral("click/path"), QStringLiteral("%exepath%/recorder.exe")}});
        QCOMPARE(
            trellin({QStringLiteral("--run"), QStringLiteral("probe")}, environment()).exitCode, 0);

        // Asks the dock to end in an orderly way; it has ten seconds to do so.
        first.terminate();
        QVERIFY(first.waitForFinished(10000));
    }
};

QTEST_MAIN(TestTrellin)
#include "tst_trellin.moc"
