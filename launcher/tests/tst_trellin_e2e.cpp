// End to end on an X server: Trellin's command-line mode starts the suite's programs of
// a temporary installation; each is found through its pid file, its environment and
// folder are read from /proc, its window is found by title, and the signing program
// imports its engine from the engine archive alone.

#include "testsupport.h"
#include "xdriver.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

namespace X = TestSupport::X;

namespace {

// Reads the block under /proc, which holds the variables the process was given when its program
// was executed. A process that is gone or unreadable yields an empty map, so value() gives an
// empty string and a comparison with an expected path fails instead of crashing.
QMap<QString, QString> environmentOf(qint64 pid)
{
    QMap<QString, QString> variables;
    QFile file(QStringLiteral("/proc/%1/environ").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return variables;
    // Entries end with a NUL, so the split leaves an empty piece at the end; indexOf() gives -1
    // for it and it is dropped. Only the first equals sign separates: "A=b=c" becomes A with the
    // value "b=c".
    for (const QByteArray &entry : file.readAll().split('\0')) {
        const int equals = entry.indexOf('=');
        if (equals > 0)
            variables.insert(QString::fromLocal8Bit(entry.left(equals)),
                             QString::fromLocal8Bit(entry.mid(equals + 1)));
    }
    return variables;
}

} // namespace

// Both tests build a temporary installation from the built suite, start Trellin in it and judge
// the launched program from outside, through /proc and the X server. The first goes through the
// dock with mouse and keyboard, the second through --run, once per data row.
class TestTrellinEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase() skips the test functions as well, so without a display nothing
        // is started.
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("no X server: run through scripts/xvfb-exec, as CTest does");
    }

    // A click on the dock's "Firma", a file typed into the dialog, and the signing
    // program starts on it.
    void dockButtonStartsProgramWithFile()
    {
        TestSupport::Installation installation({QStringLiteral("Trellin"), QStringLiteral("sign")});
        QVERIFY(installation.isValid());
        const QString built = TestSupport::suiteDir() + QStringLiteral("/bin");
        QVERIFY(TestSupport::copyTree(built + QStringLiteral("/links"),
                                      installation.programDir() + QStringLiteral("/links")));
        QVERIFY(QFile::copy(built + QStringLiteral("/links.conf"),
                            installation.programDir() + QStringLiteral("/links.conf")));
        const QString document = installation.root() + QStringLiteral("/contratto.pdf");
        QVERIFY(QFile::copy(TestSupport::sourceDir()
                                + QStringLiteral("/resources/samples/documento-di-prova.pdf"),
                            document));

        // Declared before the process: locals go in reverse order, so the guards and the QProcess
        // destructor run before this folder is removed.
        QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/runtime-XXXXXX"));
        QProcess dock;
        dock.setProcessEnvironment(X::environment(installation.environment(), runtime.path()));
        dock.start(installation.program(QStringLiteral("Trellin")), QStringList());
        QVERIFY(dock.waitForStarted(10000));
        // A failing QVERIFY returns from the function at once; the guard stops the dock on that
        // path too.
        auto stopDock = qScopeGuard([&dock]() {
            dock.terminate();
            dock.waitForFinished(5000);
        });
        const QString window = X::waitForWindow(dock.processId(), QStringLiteral("Trellin"));
        QVERIFY(!window.isEmpty());
        // The first button, below the heading, once the dock takes input.
        QVERIFY(X::waitForFirstPaint(dock));
        // A fixed point inside the window, so a change to the dock's layout or to its first button
        // needs new coordinates here.
        X::click(window, 55, 70);
        const QString dialog = X::waitForWindow(0, QStringLiteral("Apri"));
        QVERIFY(!dialog.isEmpty());
        // Selects whatever the name field already holds, so that the typed path replaces it
        // instead of being added to it.
        QVERIFY(X::keys(dialog, {QStringLiteral("ctrl+a")}));
        QVERIFY(X::type(dialog, document));
        QVERIFY(X::keys(dialog, {QStringLiteral("Return")}));

        // Qt's own window of the program carries the program's name.
        QTRY_VERIFY_WITH_TIMEOUT(!X::windows({"--name", "^sign\\.exe$"}).isEmpty(), 60000);
        // Its window need not carry a pid: the process is found by its program file.
        const qint64 pid = X::processOf(installation.program(QStringLiteral("sign")));
        // Must come before the guard below: kill() with 0 would signal the test's own process
        // group, and with -1 every process it may signal.
        QVERIFY(pid > 0);
        auto stopSign = qScopeGuard([pid]() { ::kill(pid_t(pid), SIGTERM); });
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
        QVERIFY(commandLine.open(QIODevice::ReadOnly));
        // The arguments are separated by NULs: index 0 is the program and index 1 the document.
        // value(1) gives an empty array when there is no such argument, so the comparison fails
        // without reading out of range.
        const QList<QByteArray> argv = commandLine.readAll().split('\0');
        QCOMPARE(QString::fromLocal8Bit(argv.value(1)), document);
        QCOMPARE(environmentOf(pid).value("RESOURCEDIR"),
                 QFileInfo(installation.commonsDir()).canonicalFilePath());
        // Launching a program must leave the dock open, unlike the command-line mode, where
        // Trellin exits.
        QCOMPARE(dock.state(), QProcess::Running);
    }

    void programs_data()
    {
        // The title is matched whole against window names; an empty engineCall means that the row
        // expects no recorded call.
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("engineCall");
        const QString document =
            TestSupport::sourceDir() + QStringLiteral("/resources/samples/documento-di-prova.pdf");
        QTest::newRow("sign") << "sign" << QStringList{document} << "sign.exe"
                              << "load_application";
        // The settings program's document mode shows a page of the installation.
        QTest::newRow("options") << "options" << QStringList{document, QStringLiteral("Licenza")}
                                 << "Licenza"
                                 << "";
    }

    void programs()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, title);
        QFETCH(QString, engineCall);
        if (!QFileInfo::exists(TestSupport::suiteDir()
                               + QStringLiteral("/bin/%1.exe").arg(program)))
            QSKIP(qPrintable(QStringLiteral("%1.exe is not built in this tree yet; this row runs "
                                            "as soon as it is")
                                 .arg(program)));

        TestSupport::Installation installation({QStringLiteral("Trellin"), program});
        QVERIFY(installation.isValid());
        const QString built = TestSupport::suiteDir() + QStringLiteral("/bin");
        QVERIFY(TestSupport::copyTree(built + QStringLiteral("/links"),
                                      installation.programDir() + QStringLiteral("/links")));
        QVERIFY(QFile::copy(built + QStringLiteral("/links.conf"),
                            installation.programDir() + QStringLiteral("/links.conf")));
        // Only the archive can give the engine now.
        QVERIFY(QDir(installation.commonsDir() + QStringLiteral("/engine")).removeRecursively());

        QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/runtime-XXXXXX"));
        QProcessEnvironment env = X::environment(installation.environment(), runtime.path());
        // Has to happen before setProcessEnvironment(), which takes its own copy of the variables.
        env.remove(QStringLiteral("SUITE_STARTUP_PROBE"));
        const QString pidFile = installation.root() + QStringLiteral("/program.pid");
        QProcess trellin;
        trellin.setProcessEnvironment(env);
        // What follows "--" is handed to the program. Without the separator Trellin's parser would
        // refuse the document's path as an unknown argument and exit with 1.
        trellin.start(installation.program(QStringLiteral("Trellin")),
                      QStringList{QStringLiteral("--run"), program, QStringLiteral("--pidfile"),
                                  pidFile, QStringLiteral("--")}
                          + arguments);
        // Trellin ends once it has launched the program, so the pid file is read only after this
        // wait, and the program outlives its launcher.
        QVERIFY(trellin.waitForFinished(20000));
        QVERIFY2(trellin.exitCode() == 0, trellin.readAllStandardError().constData());

        QFile file(pidFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // An empty file or text that is no number converts to 0, which the next check refuses
        // before the pid can reach kill().
        const qint64 pid = file.readAll().toLongLong();
        QVERIFY(pid > 0);
        // The program is no child QProcess of this test, so it has to be stopped by its pid.
        auto stop = qScopeGuard([pid]() { ::kill(pid_t(pid), SIGTERM); });

        // The two expectations differ on purpose: the commons path has its symbolic links
        // resolved, the program folder is only made absolute. Mixing them up would fail wherever
        // the temporary folder is reached through a link.
        const QString commons = QFileInfo(installation.commonsDir()).canonicalFilePath();
        const QString bin = QFileInfo(installation.programDir()).absoluteFilePath();
        const QMap<QString, QString> variables = environmentOf(pid);
        QCOMPARE(variables.value("PYTHONPATH"), commons + QStringLiteral("/blob.bin"));
        QCOMPARE(variables.value("PYTHONHOME"), bin);
        // With a program folder of /tmp/x/bin the exact value is "/tmp/x/bin:/tmp/x/bin/lib";
        // order counts.
        QCOMPARE(variables.value("LD_LIBRARY_PATH"),
                 bin + QStringLiteral(":") + bin + QStringLiteral("/lib"));
        QCOMPARE(variables.value("INTPLAT"), QStringLiteral("linux"));
        QCOMPARE(variables.value("RESOURCEDIR"), commons);
        QVERIFY(variables.contains("RWROOT"));
        // The cwd entry is a symbolic link, and resolving it gives the folder the process is
        // working in.
        QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/cwd").arg(pid)).canonicalFilePath(), commons);

        // Escaped and anchored, "sign.exe" becomes "^sign\.exe$", so a longer title that merely
        // contains it does not match.
        QTRY_VERIFY_WITH_TIMEOUT(
            !X::windows({"--name", QLatin1Char('^') + QRegularExpression::escape(title) + '$'})
                 .isEmpty(),
            60000);
        // Polled, because the call may be recorded only after the window has appeared.
        if (!engineCall.isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(
                !TestSupport::callsOf(installation.calls(), engineCall).isEmpty(), 60000);
    }
};

QTEST_MAIN(TestTrellinEndToEnd)
#include "tst_trellin_e2e.moc"
