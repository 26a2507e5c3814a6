/*
 * Starts the installed program as a child process and judges it from outside, by its exit status,
 * its run report and the call log its engine leaves. One temporary installation and one tree of
 * fixture files are built once and serve each row, so a test clears the old logs before it starts
 * the program. The command-line rows wait either for a refusal to exit or for the engine's first
 * call, then compare what was taken in. The quitting rows script that first call through a
 * scenario, ask the process to end at a chosen moment and expect a normal exit with code 0.
 */
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The command line of the real sign.exe, started in a temporary installation. A run it
// accepts is told apart from a refusal by its engine's first call; what it took in is
// read from the run report that SIGN_RUN_REPORT asks for.
class TestSignProgram : public QObject {
    Q_OBJECT

    std::unique_ptr<TestSupport::Installation> installation;
    QString root; // the working folder of every run, with the input fixtures

    // Makes a one-byte file together with the folders above it, so a name such as
    // "data/in/sub.pdf/deeper/y.txt" needs no step of its own. A QVERIFY that fails in here marks
    // the test as failed but returns from this helper only.
    static void touch(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

private Q_SLOTS:
    void initTestCase()
    {
        installation = std::make_unique<TestSupport::Installation>(QStringList{"sign", "Brackwen"});
        QVERIFY(installation->isValid());
        root = installation->root() + QStringLiteral("/work");
        // The names are chosen for the folder rows: a file without a dot, a folder "sub.pdf" that
        // itself fits "*.pdf" and holds no PDF, and a PDF inside "other", a folder that fits no
        // pattern.
        for (const char *name :
             {"plain/a.pdf", "plain/b.pdf", "plain/f.xml", "data/in/a.pdf", "data/in/b.p7m",
              "data/in/c.txt", "data/in/nodot", "data/in/sub.pdf/x.doc",
              "data/in/sub.pdf/deeper/y.txt", "data/in/other/z.pdf"})
            touch(root + QLatin1Char('/') + QLatin1String(name));
        // A link back up from below the root: walking it must end.
        QVERIFY(QFile::link(root + QStringLiteral("/data/in"),
                            root + QStringLiteral("/data/in/sub.pdf/back.d")));
        QVERIFY(QDir().mkpath(root + QStringLiteral("/out")));
    }

    // Each row gives the arguments and what the run must make of them. For a refused row only
    // "trustList" is looked at besides the refusal itself, so its "inputs" and "run" stay empty.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("inputs"); // sorted; "{root}" is the working folder
        QTest::addColumn<QJsonObject>("run"); // the other members of the run
        QTest::addColumn<bool>("trustList");

        // Builds the expected members apart from the input files. A signType of -1 is what the
        // report must show when the arguments choose no type.
        const auto run = [](int mode, const QString &target, const QString &outputDir, int signType,
                            bool erase = false, const QString &rootDir = QString()) {
            return QJsonObject{{"mode", mode},           {"target", target},
                               {"outputDir", outputDir}, {"signType", signType},
                               {"eraseInput", erase},    {"rootDir", rootDir}};
        };
        const QJsonObject none;
        const QStringList ab{"plain/a.pdf", "plain/b.pdf"};
        const QStringList a{"plain/a.pdf"};

        QTest::newRow("no argument") << QStringList{} << false << QStringList{} << none << false;
        QTest::newRow("--sign alone")
            << QStringList{"--sign"} << false << QStringList{} << none << false;
        QTest::newRow("--sign a file")
            << QStringList{"--sign", "plain/a.pdf"} << true << a << run(0, "", "", -1) << false;
        // A missing path is dropped and the run goes on with the rest; the next row shows that a
        // run left with no file is refused.
        QTest::newRow("plain paths, one missing") << QStringList{"plain/a.pdf", "plain/missing.pdf"}
                                                  << true << a << run(0, "", "", -1) << false;
        QTest::newRow("plain path missing")
            << QStringList{"plain/missing.pdf"} << false << QStringList{} << none << false;
        // The number after "--signex" counts the files: two paths are taken, then "out" is the
        // output folder and the last "1" the signature type.
        QTest::newRow("--signex to a folder with a type")
            << QStringList{"--signex", "2", "plain/a.pdf", "plain/b.pdf", "out", "1"} << true << ab
            << run(0, "", "out", 1) << false;
        QTest::newRow("--signex to a folder without a type")
            << QStringList{"--signex", "2", "plain/a.pdf", "plain/b.pdf", "out"} << true << ab
            << run(0, "", "out", -1) << false;
        // The count may be larger than the list: with 3 announced and two paths present, both are
        // taken and neither is mistaken for an output folder.
        QTest::newRow("--signex count beyond the list")
            << QStringList{"--signex", "3", "plain/a.pdf", "plain/b.pdf"} << true << ab
            << run(0, "", "", -1) << false;
        QTest::newRow("--signex too short")
            << QStringList{"--signex", "1"} << false << QStringList{} << none << false;
        QTest::newRow("--addsign") << QStringList{"--addsign", "plain/f.xml"} << true
                                   << QStringList{"plain/f.xml"} << run(1, "", "", -1) << false;
        // The argument right after the option becomes the target and is not an input. That is why
        // "--countersign S" below is refused: no file is left.
        QTest::newRow("--xaddsign") << QStringList{"--xaddsign", "S", "plain/f.xml"} << true
                                    << QStringList{"plain/f.xml"} << run(1, "S", "", -1) << false;
        QTest::newRow("--countersign")
            << QStringList{"--countersign", "S", "plain/f.xml"} << true
            << QStringList{"plain/f.xml"} << run(2, "S", "", -1) << false;
        QTest::newRow("--countersign without a file")
            << QStringList{"--countersign", "S"} << false << QStringList{} << none << false;
        QTest::newRow("--massive-input")
            << QStringList{"--massive-input", "plain/a.pdf", "plain/b.pdf"} << true << ab
            << run(0, "", "", -1) << false;
        QTest::newRow("--massive-input alone")
            << QStringList{"--massive-input"} << false << QStringList{} << none << false;
        // The patterns stand after the last slash, separated by commas, and only the folder itself
        // is reported as rootDir. They apply to folder names too: "sub.pdf" fits "*.pdf", so its
        // whole content is taken, x.doc and deeper/y.txt included, while other/z.pdf stays out
        // because "other" fits neither pattern. The link back.d adds nothing to the list.
        QTest::newRow("root folder with patterns")
            << QStringList{"--sign", "--rootdir", "{root}/data/in/*.pdf,*.p7m"} << true
            << QStringList{"{root}/data/in/a.pdf", "{root}/data/in/b.p7m",
                           "{root}/data/in/sub.pdf/deeper/y.txt", "{root}/data/in/sub.pdf/x.doc"}
            << run(0, "", "", -1, false, "{root}/data/in") << false;
        // "*.*" takes every name, with a dot or not, in every folder below.
        QTest::newRow("root folder")
            << QStringList{"--sign", "--rootdir", "{root}/data/in"} << true
            << QStringList{"{root}/data/in/a.pdf",        "{root}/data/in/b.p7m",
                           "{root}/data/in/c.txt",        "{root}/data/in/nodot",
                           "{root}/data/in/other/z.pdf",  "{root}/data/in/sub.pdf/deeper/y.txt",
                           "{root}/data/in/sub.pdf/x.doc"}
            << run(0, "", "", -1, false, "{root}/data/in") << false;
        QTest::newRow("root folder without matches")
            << QStringList{"--sign", "--rootdir", "{root}/data/in/*.none"} << false << QStringList{}
            << none << false;
        QTest::newRow("root folder missing")
            << QStringList{"--sign", "--rootdir"} << false << QStringList{} << none << false;
        // An option without its value refuses the whole run, even though a valid file came before
        // it.
        QTest::newRow("--outdir last") << QStringList{"--sign", "plain/a.pdf", "--outdir"} << false
                                       << QStringList{} << none << false;
        QTest::newRow("--outdir empty") << QStringList{"--sign", "plain/a.pdf", "--outdir", ""}
                                        << false << QStringList{} << none << false;
        // plain/b.pdf exists but comes after the value of "--outdir", so it is not added to the
        // files.
        QTest::newRow("--outdir ends the files")
            << QStringList{"--sign", "plain/a.pdf", "--outdir", "out", "plain/b.pdf"} << true << a
            << run(0, "", "out", -1) << false;
        QTest::newRow("--erase-input and --sign-type")
            << QStringList{"--sign", "plain/a.pdf", "--erase-input", "--sign-type", "2"} << true
            << a << run(0, "", "", 2, true) << false;
        // The type 1 given by position is overridden by the later option. The expected 0 is a real
        // choice, distinct from the -1 of no choice.
        QTest::newRow("--sign-type replaces the type of --signex")
            << QStringList{"--signex", "1", "plain/a.pdf", "out", "1", "--sign-type", "0"} << true
            << a << run(0, "", "out", 0) << false;
        // "--tsl" between "--sign" and the path neither ends the file list nor counts as a file.
        QTest::newRow("--tsl anywhere") << QStringList{"--sign", "--tsl", "plain/a.pdf"} << true
                                        << a << run(0, "", "", -1) << true;
        // The other program is started although the run itself is then refused for want of a file.
        QTest::newRow("--tsl alone")
            << QStringList{"--tsl"} << false << QStringList{} << none << true;
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, accepted);
        QFETCH(QStringList, inputs);
        QFETCH(QJsonObject, run);
        QFETCH(bool, trustList);

        const QString report = installation->root() + QStringLiteral("/run.json");
        const QString brackwen = installation->root() + QStringLiteral("/brackwen.log");
        // Leftovers would decide the row wrongly: an old call log would end the wait for the
        // engine at once, and an old report would fail a refused row or be read in place of the
        // new one.
        QFile::remove(report);
        QFile::remove(brackwen);
        QFile::remove(installation->callLogPath());
        for (QString &argument : arguments)
            argument.replace(QLatin1String("{root}"), root);

        QProcessEnvironment environment = installation->environment();
        environment.insert(QStringLiteral("SIGN_RUN_REPORT"), report);
        environment.insert(QStringLiteral("BRACKWEN_LOG"), brackwen);
        // Brackwen takes its time: a program that does not wait for it would go on first.
        environment.insert(QStringLiteral("BRACKWEN_DELAY_MS"), QStringLiteral("300"));
        QProcess sign;
        sign.setProcessEnvironment(environment);
        sign.setWorkingDirectory(root);
        sign.start(installation->program(QStringLiteral("sign")), arguments);
        QVERIFY(sign.waitForStarted());

        // A refusal has to be an ordinary exit with code 1, with no report written and the engine
        // not called.
        if (!accepted) {
            QVERIFY(sign.waitForFinished(20000));
            QCOMPARE(sign.exitStatus(), QProcess::NormalExit);
            QCOMPARE(sign.exitCode(), 1);
            QVERIFY(!QFile::exists(report));
            QVERIFY(TestSupport::callsOf(installation->calls(), QStringLiteral("load_application"))
                        .isEmpty());
        } else {
            // Running, with its worker thread started: the engine got its first call.
            QTRY_VERIFY_WITH_TIMEOUT(
                !TestSupport::callsOf(installation->calls(), QStringLiteral("load_application"))
                     .isEmpty(),
                20000);
            QCOMPARE(sign.state(), QProcess::Running);
            // An accepted run does not end by itself here, so it is killed and its exit status
            // means nothing. The report must have been written by this time.
            sign.kill();
            sign.waitForFinished();

            QFile file(report);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QJsonObject got = QJsonDocument::fromJson(file.readAll()).object();
            QStringList files;
            for (const QJsonValue &value : got.value(QStringLiteral("inputFiles")).toArray())
                files.append(value.toString());
            // Sorting makes the comparison independent of the order in which the folders were
            // walked. Only this side is sorted, so a row must list its inputs in sorted order, for
            // example "deeper/y.txt" before "x.doc".
            files.sort();
            for (QString &input : inputs)
                input.replace(QLatin1String("{root}"), root);
            QCOMPARE(files, inputs);
            // Only the members named by the row are compared; the report may carry others.
            for (auto it = run.begin(); it != run.end(); ++it) {
                QJsonValue expected = it.value();
                if (expected.isString())
                    expected = expected.toString().replace(QLatin1String("{root}"), root);
                QCOMPARE(got.value(it.key()), expected);
            }
        }

        QFile log(brackwen);
        // A log that does not exist counts as empty, which is what a row without "--tsl" expects.
        // The exact comparison also fails on a second launch or on other arguments.
        const QByteArray ran = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
        QCOMPARE(ran, trustList ? QByteArray("Brackwen.exe --nointeractive\n") : QByteArray());
    }

    // Quitting ends the process whatever the engine is doing; the engine's first call,
    // load_application, is steered into each stage.
    void quittingEndsTheProcess_data()
    {
        QTest::addColumn<QJsonObject>("step"); // of load_application; empty: the demo
        QTest::addColumn<bool>("leaveThread"); // the engine leaves a thread running
        QTest::addColumn<int>("afterMs"); // from the call's start to the quit

        const QJsonArray prompt{TestSupport::Scenario::callback("interface", "ask_otp")};
        QTest::newRow("idle") << QJsonObject{} << false << 800;
        // The call would outlast the 60 seconds the test allows, so the process has to end without
        // the call returning.
        QTest::newRow("during a long call") << QJsonObject{{"delay", 600}} << false << 300;
        // The delay of 0.8 holds the prompt back beyond the quit at 300 ms, so the prompt falls
        // due while the program is already ending. The next row has no delay, and its prompt is
        // open when the quit comes at 1000 ms.
        QTest::newRow("prompt about to open")
            << QJsonObject{{"delay", 0.8}, {"callbacks", prompt}} << false << 300;
        QTest::newRow("prompt open") << QJsonObject{{"callbacks", prompt}} << false << 1000;
        QTest::newRow("engine thread left running") << QJsonObject{} << true << 800;
    }
    void quittingEndsTheProcess()
    {
        QFETCH(QJsonObject, step);
        QFETCH(bool, leaveThread);
        QFETCH(int, afterMs);
        QFile::remove(installation->callLogPath());
        TestSupport::Scenario scenario;
        if (!step.isEmpty())
            scenario.step(QStringLiteral("load_application"), step);
        // The card listing answers at once: making the demo token is slow under the
        // sanitizers, and "idle" must mean an engine with nothing to do.
        scenario.step(QStringLiteral("get_certificates"),
                      QJsonObject{{"result", QJsonArray{0, 0, "", QJsonArray{}}}});
        // The engine runs in the child process, so its scenario must be on disk before the start.
        QVERIFY(installation->writeScenario(scenario));

        QProcessEnvironment environment = installation->environment();
        QTemporaryDir wrapper;
        // Python joins its non-daemon threads when it shuts down. An orderly shutdown of the
        // interpreter would therefore hang on the 600-second sleep, ten times as long as the wait
        // further down.
        if (leaveThread) {
            // The real engine module, wrapped so that importing it starts a thread that
            // never ends and is no daemon.
            QFile module(wrapper.filePath(QStringLiteral("_signModule_.py")));
            QVERIFY(module.open(QIODevice::WriteOnly));
            // The wrapper executes the real source in its own namespace, so the module imported
            // under this name still offers what the real one defines.
            const QString real = TestSupport::engineDir() + QStringLiteral("/_signModule_.py");
            module.write(QStringLiteral("import threading, time\n"
                                        "exec(compile(open(%1).read(), %1, 'exec'))\n"
                                        "threading.Thread(target=time.sleep, args=(600,),"
                                        " name='left-behind').start()\n")
                             .arg(QLatin1Char('"') + real + QLatin1Char('"'))
                             .toUtf8());
            module.close();
            // Python imports the first match on its path, so the wrapper's folder must come before
            // the entries already there; those stay for the other modules.
            environment.insert(QStringLiteral("PYTHONPATH"),
                               wrapper.path() + QLatin1Char(':')
                                   + environment.value(QStringLiteral("PYTHONPATH")));
        }
        QProcess sign;
        sign.setProcessEnvironment(environment);
        sign.setWorkingDirectory(root);
        sign.start(installation->program(QStringLiteral("sign")), {QStringLiteral("plain/a.pdf")});
        QVERIFY(sign.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(
            !TestSupport::callsOf(installation->calls(), QStringLiteral("load_application"))
                 .isEmpty(),
            20000);
        // The time runs from the moment the call is seen in the log, not from the program's start,
        // so a slow start does not shift the stage a row aims at.
        QTest::qWait(afterMs);
        // This is a request, not a kill. On Unix it sends SIGTERM, and a process that died of the
        // signal would be reported as crashed, so the checks below demand that the program catches
        // it and leaves on its own.
        sign.terminate();
        // The stacks have to be collected now, while the process still runs: the QProcess
        // destructor kills it when the test returns.
        if (!sign.waitForFinished(60000))
            QFAIL(TestSupport::stacksOf(sign.processId()).prepend("sign.exe did not end:\n"));
        QCOMPARE(sign.exitStatus(), QProcess::NormalExit);
        QVERIFY2(sign.exitCode() == 0, sign.readAllStandardError().right(4000).constData());
    }
};

// The test process opens no window itself, so it does without a GUI application object.
QTEST_GUILESS_MAIN(TestSignProgram)
#include "tst_signprogram.moc"
