/*
 * Runs the real verify program as a child process and checks it from outside: through the JSON its
 * window probe answers, the log of engine calls, and what it leaves behind, such as exit codes,
 * saved files and started programs. Each test first writes a scenario, which sets the engine's
 * answers and clears the call log, then starts a VerifyRun, waits for the run or a dialog to
 * settle, and compares. One installation and one folder of generated samples serve the whole
 * class, so a test that changes a shared file has to put it back or remove it. The expected texts
 * are the Italian ones, except in the English test.
 */
#include "localsockets.h"
#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <functional>

#include <sys/stat.h>

using TestSupport::Installation;
using TestSupport::Scenario;

namespace {

// verify.exe driven through its window probe.
class VerifyRun {
public:
    // Starts the program at once and waits until it is up. Since the engine reads its scenario in
    // that process, useScenario() has to come before the construction. Each extra environment
    // entry has the form NAME=value.
    VerifyRun(const Installation &installation, const QStringList &arguments,
              const QStringList &extraEnvironment = {})
    {
        QProcessEnvironment environment = installation.environment();
        // The probe variable is what makes the program answer the command lines that send() writes
        // to its standard input. The bus address is one that cannot be connected to, which keeps
        // the desktop session of the machine out of the test.
        environment.insert("VERIFY_WINDOW_PROBE", "1");
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        // The split is at the first equals sign, so the value may hold more of them: "A=b=c" sets
        // A to "b=c".
        for (const QString &pair : extraEnvironment)
            environment.insert(pair.section('=', 0, 0), pair.section('=', 1));
        process.setProcessEnvironment(environment);
        process.start(installation.program("verify"), arguments);
        process.waitForStarted();
    }
    // A failed QVERIFY or QCOMPARE returns from the test in the middle, often before "close" was
    // sent. The destructor then ends the process, so that it does not run on into the next test.
    ~VerifyRun()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    // One command line out, one line of JSON back. The caller has to send commands one after the
    // other, since nothing in a reply is matched against the command it belongs to.
    QJsonObject send(const QString &line)
    {
        process.write(line.toUtf8() + '\n');
        QElapsedTimer timer;
        timer.start();
        // Output can arrive in pieces, so the loop goes on until a whole line is there, in slices
        // of 100 ms. It also ends after 15 seconds or when the process stops. Without a line the
        // parser gets nothing and the result is an empty object, whose fields read as false or
        // empty, so the caller's comparison fails instead of the test hanging.
        while (!process.canReadLine() && timer.elapsed() < 15000
               && process.state() == QProcess::Running)
            process.waitForReadyRead(100);
        return QJsonDocument::fromJson(process.readLine()).object();
    }

    // Asks for the state (only the named fields, when given) until `done` holds (or
    // `limit` ms pass); the last state seen.
    QJsonObject waitFor(const std::function<bool(const QJsonObject &)> &done,
                        const QString &fields = QString(), int limit = 30000)
    {
        // The limit is looked at between two requests, and one request can itself take up to 15
        // seconds, so the wait may last longer than `limit`. The caller can't tell a timeout from
        // success by the return value alone and has to check the state it gets.
        QElapsedTimer timer;
        timer.start();
        QJsonObject state;
        const QString command = fields.isEmpty() ? QStringLiteral("state") : "state " + fields;
        while (timer.elapsed() < limit && process.state() == QProcess::Running) {
            state = send(command);
            if (done(state))
                break;
            // qWait() keeps the test's own event loop turning between two requests, which a plain
            // sleep would not do.
            QTest::qWait(50);
        }
        return state;
    }
    // A run is over when the status text begins with the word shared by the closing messages and
    // the window is enabled again. The frequent requests name just those two fields; the full
    // state, with tree and panes, is fetched once at the end. The prefix does not tell one outcome
    // from another, so tests that care compare the whole status.
    QJsonObject waitUntilDone(int limit = 30000)
    {
        waitFor(
            [](const QJsonObject &s) {
                return s.value("status").toString().startsWith("Operazione")
                       && s.value("enabled").toBool();
            },
            QStringLiteral("status enabled"), limit);
        return send("state");
    }
    // Waits for a dialog of whatever kind. A test that expects one dialog to follow another has to
    // wait for its title or text instead, because the first one would already satisfy this.
    QJsonObject waitForModal()
    {
        waitFor([](const QJsonObject &s) { return s.contains("modal"); }, QStringLiteral("modal"));
        return send("state");
    }
    bool finished(int timeoutMs = 15000) { return process.waitForFinished(timeoutMs); }
    int exitCode() const { return process.exitCode(); }

    QProcess process;
};

// Searches depth first, each row before its children. The rows form a tree: "0|1.1" may sit below
// "0|1", and that below "0|d". An empty object means not found, which can't be mistaken for a
// match because a matching row holds at least its key.
QJsonObject row(const QJsonArray &rows, const QString &key)
{
    for (const QJsonValue &value : rows) {
        const QJsonObject item = value.toObject();
        if (item.value("key").toString() == key)
            return item;
        const QJsonObject inner = row(item.value("children").toArray(), key);
        if (!inner.isEmpty())
            return inner;
    }
    return {};
}

// The keys of the top-level rows only, cut to their first two fields. A failure row carries its
// message in the rest of the key, so "1|d|some text" becomes "1|d" and the list can be compared
// without the wording.
QStringList keys(const QJsonArray &rows)
{
    QStringList found;
    for (const QJsonValue &value : rows)
        found << value.toObject().value("key").toString().section('|', 0, 1);
    return found;
}

// The demo configuration with no trusted-list prompt, changed by `changes`.
QJsonObject configuration(const QJsonObject &changes = {})
{
    QJsonObject values{{"verify_tsl_check", "0"},
                       {"verify_save_report", "1"},
                       {"verify_print_report", "1"},
                       {"verify_enable_cert_exporting", "1"},
                       {"verify_check_decision_ce_2011_130_eu", "1"}};
    // Inserting under a name that is there already replaces its value, so a test can pass
    // {"verify_tsl_check", "1"} and turn the default "0" around. The values are strings, not
    // numbers.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

// The names of the called functions in the order of the log. The log also holds the calls the
// engine makes back into the program, which have `callback` set; they are left out so that the
// list shows the chain the program drives.
QStringList functions(const QList<TestSupport::EngineCall> &calls)
{
    QStringList names;
    for (const auto &call : calls)
        if (call.callback.isEmpty())
            names << call.function;
    return names;
}

} // namespace

// The real verify.exe over the stand-in engine: its command line, its chains of engine
// calls and what its window shows, on files the signing stand-in signed in the demo token.
class TestVerifyProgram : public QObject {
    Q_OBJECT

private:
    // Created in initTestCase() and shared by the tests that follow. It holds the programs, the
    // scenario and the call log, all of them files that a started verify reads or writes.
    std::unique_ptr<Installation> installation;
    QString samples;
    // Gives each row of panesShowTheCurrentRow() a folder of its own: "lotto-1", "lotto-2" and so
    // on.
    int batches = 0;

    QString sample(const QString &name) const { return samples + '/' + name; }

    // Call this before starting a VerifyRun. Removing the log makes calls() show the calls since
    // this point; without it, counts such as "three verifies" would include those of earlier
    // tests.
    void useScenario(const Scenario &scenario)
    {
        QVERIFY(installation->writeScenario(scenario));
        QFile::remove(installation->callLogPath());
    }

private Q_SLOTS:
    // Qt Test runs this once before the other tests and skips them if it fails. It sets up the
    // installation, puts a recording script in place of the signing program, and generates the
    // sample files by running a Python script.
    void initTestCase()
    {
        TestSupport::pinEnvironment();
        installation = std::make_unique<Installation>(
            QStringList{"verify", "Inkrill", "Brackwen", "Folioscope"});
        QVERIFY(installation->isValid());
        // The signing program records the arguments it is started with, one a line.
        QFile sign(installation->program("sign"));
        QVERIFY(sign.open(QIODevice::WriteOnly));
        // The script writes to a ".part" file and then renames it. signingActions() waits for the
        // record to exist, and the rename makes it appear with its content complete. An empty
        // argument becomes an empty line, which is how an empty reference can be seen later.
        sign.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$SIGN_RECORD.part\"\n"
                   "mv \"$SIGN_RECORD.part\" \"$SIGN_RECORD\"\n");
        sign.close();
        // The file has to be executable, or verify could not start the script as a program.
        QVERIFY(sign.setPermissions(sign.permissions() | QFile::ExeOwner));
        samples = installation->root() + "/samples";
        QProcess maker;
        // The interpreter and the script path are compile-time definitions. The script gets the
        // installation's common folder and the target folder; it has two minutes, and its error
        // output becomes the failure message.
        maker.start(PYTHON_EXECUTABLE,
                    {QStringLiteral(MAKE_SAMPLES), installation->commonsDir(), samples});
        QVERIFY(maker.waitForFinished(120000));
        QVERIFY2(maker.exitCode() == 0, maker.readAllStandardError().constData());
    }

    // Each argument list must make the program end by itself with its own code, with no command
    // sent to the probe. The last column tells whether the trusted-list updater has to have been
    // started on the way: "--tsl" starts it even though the missing file then gives code 4.
    void exitCodes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("brackwen");
        QTest::newRow("nothing") << QStringList{} << 1 << false;
        QTest::newRow("rootdir last") << QStringList{"--rootdir"} << 2 << false;
        QTest::newRow("rootdir file") << QStringList{"--rootdir", "/etc/hostname"} << 3 << false;
        QTest::newRow("missing file") << QStringList{"/nonexistent/x.pdf"} << 4 << false;
        QTest::newRow("tsl, then a missing file")
            << QStringList{"--tsl", "/nonexistent/x.pdf"} << 4 << true;
        QTest::newRow("empty batch") << QStringList{"--massive-input"} << 1 << false;
    }
    void exitCodes()
    {
        QFETCH(QStringList, arguments);
        const QString log = installation->root() + "/brackwen.log";
        // The log path is the same for each row, so a log left by an earlier row has to go before
        // the program starts.
        QFile::remove(log);
        VerifyRun run(*installation, arguments, {"BRACKWEN_LOG=" + log});
        QVERIFY(run.finished());
        QTEST(run.exitCode(), "code");
        QFETCH(bool, brackwen);
        QFile file(log);
        // A log that can't be opened counts as empty, which is the expected result for the rows
        // that must not start the updater. Trimming takes off the line end after the logged
        // command.
        QCOMPARE(file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray(),
                 brackwen ? QByteArray("Brackwen.exe --nointeractive") : QByteArray());
    }

    // One sample for each signature format and for each way a signature can fail. The details are
    // lines that must all be found in the pane's text; the pane may hold more than these.
    void demoSignatures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("signer");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QStringList>("details");
        QTest::newRow("CAdES") << "lettera.txt.p7m"
                               << "Mario Rossi"
                               << "Firma valida"
                               << QStringList{"La firma è integra", "Il certificato è valido",
                                              "Il certificato non è revocato"};
        QTest::newRow("revoked") << "revocata.txt.p7m"
                                 << "Anna Villa"
                                 << "Firma non valida"
                                 << QStringList{
                                        "Il certificato è revocato",
                                        "Motivo: La sicurezza della chiave privata è compromessa"};
        QTest::newRow("altered") << "alterata.txt.p7m"
                                 << "Mario Rossi"
                                 << "Firma non valida"
                                 << QStringList{"La firma non è integra",
                                                "Il documento potrebbe essere stato alterato"};
        QTest::newRow("PAdES") << "documento.pdf"
                               << "Mario Rossi"
                               << "Firma valida" << QStringList{"La firma è in formato PAdES"};
        QTest::newRow("XAdES") << "fattura.xml"
                               << "Mario Rossi"
                               << "Firma valida" << QStringList{"La firma è in formato XAdES"};
    }
    // Files signed by the signing stand-in, verified with their real signer certificates.
    void demoSignatures()
    {
        QFETCH(QString, file);
        useScenario(Scenario().result("initialize_module", {0, configuration()}));
        VerifyRun run(*installation, {sample(file)});
        const QJsonObject state = run.waitUntilDone();
        QCOMPARE(state.value("status").toString(), QString("Operazione completata"));
        QCOMPARE(state.value("title").toString(), "Verifica - " + file);
        // A signer's key is the index of the file in the run, a bar, and the signer's number
        // counted from 1. With one file and one signer that is "0|1".
        const QJsonObject signer = row(state.value("tree").toArray(), "0|1");
        QTEST(signer.value("signer").toString(), "signer");
        QTEST(signer.value("verdict").toString(), "verdict");
        QFETCH(QStringList, details);
        for (const QString &line : details)
            QVERIFY2(state.value("detail").toString().contains(line), qPrintable(line));
        QVERIFY(
            state.value("certificate").toString().contains("Emesso da: Firma Demo Qualified CA"));
        // The "Documento" heading shows the file's verdict, not a tick regardless.
        const QString html = state.value("detailHtml").toString();
        // The first picture in the pane belongs to the heading. Thirteen characters are cut from
        // where its path begins: ":/res/err.png" is exactly that long, and ":/res/ok.png" is one
        // shorter, so its expected text includes the closing quote of the attribute.
        const QString icon = html.mid(html.indexOf(":/res/"), 13);
        QCOMPARE(icon, signer.value("verdict").toString() == "Firma valida" ? ":/res/ok.png\""
                                                                            : ":/res/err.png");
        // Every tool shown has its picture, and the window its tiled background.
        int shown = 0;
        for (const QJsonValue &tool : state.value("tools").toArray()) {
            if (!tool["visible"].toBool())
                continue;
            ++shown;
            QVERIFY2(tool["icon"].toBool(), qPrintable(tool["tip"].toString()));
        }
        // Without a minimum, a window that reported no tools at all would pass the loop above with
        // nothing checked.
        QVERIFY(shown >= 3);
        QCOMPARE(state.value("background").toString(), QString("#f4f6f9"));
        // A poller gets the fields it names and no others; an unknown command is named back.
        const QJsonObject some = run.send("state status tree");
        // QJsonObject gives its keys in sorted order, so this list must be alphabetical whatever
        // the order of the request.
        QCOMPARE(some.keys(), QStringList({"status", "tree"}));
        QCOMPARE(some.value("tree"), state.value("tree"));
        QCOMPARE(run.send("frobnicate 1").value("error").toString(), QString("frobnicate 1"));

        // One call at a time, in the chain's order; closing releases the handle first.
        QCOMPARE(run.send("close").value("closed").toBool(), true);
        QVERIFY(run.finished());
        QCOMPARE(run.exitCode(), 0);
        const auto calls = installation->calls();
        // The expected calls for a file with one signer. After the signer's own check come the
        // validity of the certificate and then its revocation; an altered signature stops before
        // both. The log is read after the program has ended, so the closing call is in it.
        QStringList expected{"initialize_module", "verify", "get_signer_details", "verify_signer",
                             "verify_certificate_validity"};
        // An altered signature gets no certificate checks.
        if (file.startsWith("alterata"))
            expected.removeLast();
        else
            expected << "verify_revocation";
        expected << "close_handles";
        QCOMPARE(functions(calls), expected);
        // The positions of the verify arguments that this class reads: 0 is the path, 2 the date,
        // 3 the kind of file, 4 the index in the run, 6 is 1 when verifying again. For the kind, a
        // PDF gives 1, XML gives 2 and the .p7m envelopes give 0.
        const auto verify = TestSupport::callsOf(calls, "verify").first().args;
        QCOMPARE(verify.value(0).toString(), sample(file));
        QCOMPARE(verify.value(3).toInt(), file.endsWith(".pdf")   ? 1
                                          : file.endsWith(".xml") ? 2
                                                                  : 0);
        QCOMPARE(TestSupport::callsOf(calls, "close_handles").first().args, QVariantList{"1"});
    }

    // A batch of three whose second file cannot be read: a failure row for it, the run
    // goes on, and the file rows carry each file's verdict.
    void batchWithFailingFile()
    {
        useScenario(Scenario().result("initialize_module",
                                      {0, configuration({{"verify_massive_verification", "1"}})}));
        // Nothing creates this file, so the path does not exist when the batch reaches it.
        const QString missing = samples + "/mancante.p7m";
        VerifyRun run(*installation, {"--massive-input", sample("lettera.txt.p7m"), missing,
                                      sample("revocata.txt.p7m")});
        const QJsonObject state = run.waitUntilDone();
        const QJsonArray tree = state.value("tree").toArray();
        // Between two files stands a row of its own with "b" in its key, and none follows the last
        // file. Three files therefore give five top-level rows, and file number i is at position 2
        // * i: the failure of file 1 is tree.at(2).
        QCOMPARE(keys(tree), (QStringList{"0|d", "0|b", "1|d", "1|b", "2|d"}));
        QCOMPARE(row(tree, "0|d").value("verdict").toString(), "Tutte le firme risultano valide");
        QCOMPARE(row(tree, "2|d").value("verdict").toString(), "Almeno una firma non valida");
        const QJsonObject failure = tree.at(2).toObject();
        QCOMPARE(failure.value("signer").toString(), "mancante.p7m");
        QCOMPARE(failure.value("verdict").toString(), "File non trovato");
        QVERIFY(failure.value("key").toString().contains("Il file non esiste"));
        QCOMPARE(row(tree, "2|1").value("signer").toString(), "Anna Villa");
        QVERIFY(state.value("title").toString() == "Verifica");
        const auto verifies = TestSupport::callsOf(installation->calls(), "verify");
        // The missing file reaches the engine as well, so there are three calls and not two,
        // numbered 0, 1 and 2 in batch order.
        QCOMPARE(verifies.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(verifies.at(i).args.value(4).toInt(), i);
    }

    // At the end of a batch the panes show the highlighted row, the newest one, enabled
    // as its kind wants: its file's detail and its signer's certificate, or a failure and
    // no certificate. Each file has a name of its own, so a pane showing another is seen.
    void panesShowTheCurrentRow_data()
    {
        // The expected key is a prefix. The number is the index of the last file: four names
        // copied ten times are forty files, so 39; seven names copied three times are twenty-one,
        // so 20. A prefix ending in "|d|" asks for a failure row, the others for a signer's row.
        QTest::addColumn<QStringList>("originals");
        QTest::addColumn<int>("copies");
        QTest::addColumn<QString>("current");
        const QStringList signedOnes{"lettera.txt.p7m", "controfirmata.txt.p7m", "doppia.pdf",
                                     "revocata.txt.p7m"};
        QTest::newRow("three signed files") << signedOnes.mid(0, 3) << 1 << "2|";
        QTest::newRow("forty signed files") << signedOnes << 10 << "39|";
        QTest::newRow("three files, the last one a failure")
            << QStringList{"lettera.txt.p7m", "appunti.txt", "casuale.p7m"} << 1 << "2|d|";
        QTest::newRow("signed files, the last ones failures")
            << signedOnes + QStringList{"appunti.txt", "vuota.p7m", "casuale.p7m"} << 3 << "20|d|";
    }
    void panesShowTheCurrentRow()
    {
        QFETCH(QStringList, originals);
        QFETCH(int, copies);
        QFETCH(QString, current);
        useScenario(Scenario().result("initialize_module",
                                      {0, configuration({{"verify_massive_verification", "1"}})}));
        // The folder is new for each row of the table, and leftovers under the same name are
        // removed first, because QFile::copy() does not overwrite an existing file.
        const QString folder = samples + "/lotto-" + QString::number(++batches);
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        QStringList files;
        for (int copy = 0; copy < copies; ++copy) {
            for (const QString &name : originals) {
                // files.size() is read before the path is appended, so it equals the file's index
                // in the batch. The number makes the names differ between copies, and it lets the
                // first field of a row's key be used as an index into `files` below.
                const QString path =
                    QStringLiteral("%1/%2-%3").arg(folder).arg(files.size()).arg(name);
                QVERIFY(QFile::copy(sample(name), path));
                files << path;
            }
        }
        VerifyRun run(*installation, QStringList{"--massive-input"} + files);
        // A batch of forty takes minutes in the sanitized build on a busy machine.
        const QJsonObject state = run.waitUntilDone(600000);
        QCOMPARE(state.value("status").toString(), QString("Operazione completata"));
        const QString key = state.value("current").toString();
        QVERIFY2(key.startsWith(current), qPrintable(key));
        // Two truth values are compared: the highlighted row must be a failure row exactly when
        // the table says so.
        QCOMPARE(key.section('|', 1, 1) == "d", current.endsWith("|d|"));
        const QString file = QFileInfo(files.at(key.section('|', 0, 0).toInt())).fileName();
        const QJsonObject shown = row(state.value("tree").toArray(), key);
        const QString detail = state.value("detail").toString();
        QVERIFY2(detail.contains(file), qPrintable(detail));
        QVERIFY(state.value("detailEnabled").toBool());
        if (key.section('|', 1, 1) == "d") {
            QCOMPARE(shown.value("signer").toString(), file);
            // For a failure the pane's first line is the message, and the same message is part of
            // the row's key, so the pane can be checked against the row without naming the text
            // here.
            QVERIFY2(key.contains(detail.section('\n', 0, 0)), qPrintable(detail));
            QCOMPARE(state.value("certificate").toString(), QString());
            QVERIFY(!state.value("certificateEnabled").toBool());
        } else {
            // For a signer the certificate pane has to be usable and name the signer shown in the
            // highlighted row. A pane still showing an earlier file's certificate is caught where
            // the signers differ.
            QVERIFY(state.value("certificateEnabled").toBool());
            QVERIFY2(
                state.value("certificate").toString().contains(shown.value("signer").toString()),
                qPrintable(state.value("certificate").toString()));
        }
    }

    // Files that hold no signature are said to be what they are, each in its row.
    void filesWithoutSignatures()
    {
        useScenario(Scenario().result("initialize_module",
                                      {0, configuration({{"verify_massive_verification", "1"}})}));
        const QString folder = samples + "/cartella.p7m";
        QVERIFY(QDir().mkpath(folder));
        const QString fifo = samples + "/coda.p7m";
        // The pipe may be there from an earlier call, and mkfifo() fails on an existing name.
        // Opening a pipe for reading blocks while nobody writes to it, so the program has to
        // recognise it before it tries to read, or the batch would never end.
        QVERIFY(QFileInfo::exists(fifo) || mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        const QStringList files{sample("appunti.txt"),
                                sample("vuota.p7m"),
                                sample("casuale.p7m"),
                                sample("mancante.pdf"),
                                folder,
                                fifo};
        VerifyRun run(*installation, QStringList{"--massive-input"} + files);
        const QJsonArray tree = run.waitUntilDone().value("tree").toArray();
        // A folder and a pipe are named as the command line names them.
        const QList<QPair<QString, QString>> expected{
            {"Nessuna firma", "Il file non contiene firme"},
            {"Nessuna firma", "Il file non contiene firme"},
            {"Formato non riconosciuto", "Il file non è in un formato di firma riconosciuto"},
            {"File non trovato", "Il file non esiste"},
            {"Non è un file", QString("&quot;%1&quot; è una cartella, non un file").arg(folder)},
            {"Non è un file", QString("&quot;%1&quot; è una pipe, non un file").arg(fifo)}};
        // Six files give six failure rows and five rows between them: 2 * 6 - 1 = 11.
        QCOMPARE(tree.size(), 2 * files.size() - 1);
        // Failure rows are at the even positions. The message is looked up in the key, where it
        // stands as HTML, which is why the expected texts for the folder and the pipe are written
        // with &quot; around the path.
        for (int i = 0; i < files.size(); ++i) {
            const QJsonObject failure = tree.at(2 * i).toObject();
            const QString key = failure.value("key").toString();
            QVERIFY2(key.startsWith(QString::number(i) + "|d|"), qPrintable(key));
            QCOMPARE(failure.value("verdict").toString(), expected.at(i).first);
            QVERIFY2(key.contains(expected.at(i).second), qPrintable(key));
            // None of these files has a signature to judge, so no message may speak of one being
            // intact or of a corrupt file.
            QVERIFY2(!key.contains("integra") && !key.contains("corrotto"), qPrintable(key));
            QCOMPARE(failure.value("colour").toString(), QString("#800000"));
        }
    }

    // The end of a run reaches the screen: the window is painted only a few times a second
    // while a run goes on, and the last picture must not be one taken before its end.
    void endOfRunIsShown_data()
    {
        // One run ends in a failure row and the other in a signer's row, so both ways of finishing
        // a file are covered.
        QTest::addColumn<QString>("file");
        QTest::newRow("a file without signatures") << "appunti.txt";
        QTest::newRow("a signed file") << "lettera.txt.p7m";
    }
    void endOfRunIsShown()
    {
        QFETCH(QString, file);
        useScenario(Scenario().result("initialize_module", {0, configuration()}));
        VerifyRun run(*installation, {sample(file)});
        QVERIFY(run.waitUntilDone().value("status").toString().startsWith("Operazione"));
        // The probe is asked once, straight after the end of the run was seen, with no repeated
        // tries that could hide a late repaint.
        QCOMPARE(run.send("onscreen").value("onScreen").toBool(), true);
    }

    // A PDF changed after its signatures never shows as valid: the rows, the pane and the
    // file's verdict say so, with the link to the signed version.
    void modifiedAfterLastSignature()
    {
        useScenario(Scenario().result("initialize_module", {0, configuration()}));
        {
            // This run lives in a block of its own: its process is ended by the destructor before
            // the next scenario is written and the call log removed.
            VerifyRun run(*installation, {sample("modificata.pdf")});
            const QJsonObject state = run.waitUntilDone();
            const QJsonArray tree = state.value("tree").toArray();
            for (const QString key : {"0|1", "0|2"}) {
                QCOMPARE(row(tree, key).value("verdict").toString(),
                         QString("Documento modificato dopo la firma"));
                QCOMPARE(row(tree, key).value("colour").toString(), QString("#cccc00"));
            }
            const QString detail = state.value("detail").toString();
            QVERIFY(detail.contains("Il documento è stato modificato dopo l'ultima firma"));
            QVERIFY(state.value("detailHtml").toString().contains("showonsignature"));
            const QString html = state.value("detailHtml").toString();
            // The warning picture's path has fourteen characters, one more than the error
            // picture's in demoSignatures(), so the cut is longer here.
            QCOMPARE(html.mid(html.indexOf(":/res/"), 14), QString(":/res/warn.png"));
        }
        // Two signatures over the whole file are not a change.
        useScenario(Scenario().result("initialize_module",
                                      {0, configuration({{"verify_massive_verification", "1"}})}));
        // The modified file becomes number 0 in the batch and the one with two signatures number
        // 1, which gives the first field of the keys below.
        VerifyRun run(*installation,
                      {"--massive-input", sample("modificata.pdf"), sample("doppia.pdf")});
        const QJsonArray tree = run.waitUntilDone().value("tree").toArray();
        QCOMPARE(row(tree, "0|d").value("verdict").toString(),
                 QString("Il documento è stato modificato dopo l'ultima firma"));
        QCOMPARE(row(tree, "0|d").value("colour").toString(), QString("#cccc00"));
        QCOMPARE(row(tree, "1|2").value("verdict").toString(), QString("Firma valida"));
        // The first signature covers the revision before the second: a warning that says
        // why, and a file row no greener than it.
        QCOMPARE(row(tree, "1|1").value("verdict").toString(),
                 QString("Firma presenta un problema"));
        QCOMPARE(row(tree, "1|d").value("verdict").toString(),
                 QString("Almeno una firma presenta un problema"));
        // The file row takes the worse of its two signers: one is valid, the other has a warning,
        // and the file is shown in the warning colour.
        QCOMPARE(row(tree, "1|d").value("colour").toString(), QString("#cccc00"));
        // The detail pane shows the highlighted row, so the row has to be selected before the pane
        // is read. "1|1" is the first signature of the second file.
        QVERIFY(run.send("select 1|1").value("selected").toBool());
        const QString detail = run.send("state detail").value("detail").toString();
        QVERIFY2(detail.contains("La firma copre una versione precedente del documento"),
                 qPrintable(detail));
    }

    // Conformity to the European rules from what the signature holds: the suite's own
    // signature conforms; one that is not intact, openssl's without signed attributes or
    // with SHA-1, and xmlsec1's plain XML-DSig (named as such) do not.
    void conformity_data()
    {
        // There are three possible headings: conforming, not fully conforming with the reasons
        // listed, and not conforming when the signature is not intact. The lines are the reasons
        // that must appear in the pane.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("demo CAdES") << "lettera.txt.p7m"
                                    << "Conforme alla normativa europea" << QStringList{};
        QTest::newRow("not intact")
            << "alterata.txt.p7m"
            << "Non conforme alla normativa europea" << QStringList{"La firma non è integra"};
        QTest::newRow("openssl -noattr")
            << "senza-attributi.txt.p7m"
            << "Non pienamente conforme alla normativa europea"
            << QStringList{"L'attributo firmato signingTime non è presente",
                           "Non è presente l'attributo firmato contentType",
                           "La firma è in formato PKCS7"};
        QTest::newRow("openssl -md sha1")
            << "sha1.txt.p7m"
            << "Non pienamente conforme alla normativa europea"
            << QStringList{"L'algoritmo SHA-1 è ammesso solo per le firme precedenti al 30 giugno "
                           "2011",
                           "L'attributo firmato signingCertificate non è presente"};
        QTest::newRow("xmlsec1 XML-DSig")
            << "xmldsig.xml"
            << "Non pienamente conforme alla normativa europea"
            << QStringList{"La firma è in formato XML-DSig, senza le proprietà firmate di XAdES",
                           "L'attributo firmato signingTime non è presente"};
    }
    void conformity()
    {
        QFETCH(QString, file);
        QFETCH(QString, heading);
        QFETCH(QStringList, lines);
        useScenario(Scenario().result("initialize_module", {0, configuration()}));
        VerifyRun run(*installation, {sample(file)});
        run.waitUntilDone();
        QVERIFY(run.send("select 0|1").value("selected").toBool());
        const QString detail = run.send("state detail").value("detail").toString();
        QVERIFY2(detail.contains(heading), qPrintable(detail));
        // The search is case sensitive. Both negative headings have the word in lower case, "Non
        // conforme" and "Non pienamente conforme", so the capital letter matches only the positive
        // heading, which must not appear beside a negative one.
        if (!heading.startsWith("Conforme"))
            QVERIFY2(!detail.contains("Conforme alla normativa europea"), qPrintable(detail));
        for (const QString &line : lines)
            QVERIFY2(detail.contains(line), qPrintable(line + "\n" + detail));
        // Holds for each row: no sample here is an XAdES signature, and the plain XML one must not
        // be described as such.
        QVERIFY(!detail.contains("in formato XAdES"));
    }

    // A detached signature whose signed file is not beside it: the user is asked for it,
    // and without it the row says the content is missing, not that the signature is broken.
    void missingDetachedContent()
    {
        useScenario(Scenario().result("initialize_module",
                                      {0, configuration({{"verify_massive_verification", "1"}})}));
        // The second file shows that the batch goes on after the refused prompt and still verifies
        // what follows.
        VerifyRun run(*installation,
                      {"--massive-input", sample("staccata.txt.p7s"), sample("lettera.txt.p7m")});
        // The batch's progress dialog is up too: the prompt is the one named so.
        const QJsonObject modal =
            run.waitFor(
                   [](const QJsonObject &s) {
                       return s.value("modal").toObject().value("title") == "Selezione contenuto";
                   },
                   QStringLiteral("modal"))
                .value("modal")
                .toObject();
        QCOMPARE(modal.value("title").toString(), QString("Selezione contenuto"));
        QVERIFY(modal.value("text").toString().contains("firma detached non è stato trovato"));
        // Declining is what leads to the failure row. The run stands still until the dialog is
        // answered, so waiting for its end before this would time out.
        QVERIFY(run.send("press No").value("pressed").toBool());
        const QJsonArray tree = run.waitUntilDone().value("tree").toArray();
        const QJsonObject failure = tree.at(0).toObject();
        const QString key = failure.value("key").toString();
        QCOMPARE(failure.value("verdict").toString(), QString("Contenuto non trovato"));
        QVERIFY2(key.contains("Il file firmato dalla firma detached non è stato trovato"),
                 qPrintable(key));
        QVERIFY2(!key.contains("corrotto") && !key.contains("integra"), qPrintable(key));
        QCOMPARE(row(tree, "1|d").value("verdict").toString(),
                 QString("Tutte le firme risultano valide"));
        // Collects the engine's calls back into the program by the name of the callback, the kind
        // of entry that functions() leaves out.
        QList<TestSupport::EngineCall> asked;
        for (const auto &call : installation->calls())
            if (call.callback == "interface.ask_content_file")
                asked << call;
        // The engine asks a single time, and the path it asks for is the signature's own name
        // without ".p7s".
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().args, QVariantList{sample("staccata.txt")});
    }

    // The verdicts in English read as English.
    void englishTexts()
    {
        const QString lang = installation->commonsDir() + "/lang.ini";
        QFile file(lang);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray italian = file.readAll();
        file.close();
        // The language file belongs to the shared installation. The guard runs however the test is
        // left, also when a check returns early, so the tests that follow find the Italian texts
        // again. It is set up after the old content was read and before the file is overwritten.
        const auto restore = qScopeGuard([&] {
            QFile back(lang);
            if (back.open(QIODevice::WriteOnly | QIODevice::Truncate))
                back.write(italian);
        });
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[lang]\nlang=en_GB\n");
        file.close();
        useScenario(Scenario().result("initialize_module", {0, configuration()}));
        VerifyRun run(*installation, {sample("documento.pdf")});
        // waitUntilDone() can't be used here: it waits for the Italian status, which an English
        // window does not show.
        run.waitFor(
            [](const QJsonObject &s) {
                return s.value("status").toString().startsWith("Operation")
                       && s.value("enabled").toBool();
            },
            QStringLiteral("status enabled"));
        QVERIFY(run.send("select 0|1").value("selected").toBool());
        const QString detail = run.send("state detail").value("detail").toString();
        QVERIFY2(detail.contains("The signature is in PAdES-B (BES) format"), qPrintable(detail));
        QVERIFY2(!detail.contains("format-"), qPrintable(detail));
        QCOMPARE(
            row(run.send("state tree").value("tree").toArray(), "0|1").value("verdict").toString(),
            QString("Signature valid"));
    }

    // A signer whose certificate is not valid gets no revocation check, and the pane says
    // that none was made rather than one running.
    void revocationNotChecked()
    {
        useScenario(Scenario().result("initialize_module", {0, configuration()}));
        VerifyRun run(*installation, {sample("scaduta.txt.p7m")});
        const QJsonObject state = run.waitUntilDone();
        QCOMPARE(row(state.value("tree").toArray(), "0|1").value("verdict").toString(),
                 QString("Firma non valida"));
        // The pane is read without selecting a row, because after the run the newest row, here the
        // only signer, is the highlighted one.
        const QString detail = state.value("detail").toString();
        QVERIFY(detail.contains("Verifica dello stato di revoca non effettuata"));
        QVERIFY(!detail.contains("in corso"));
        QVERIFY(TestSupport::callsOf(installation->calls(), "verify_revocation").isEmpty());
    }

    // The saved report is a document in the window's words: the file, the date of the
    // verification, its verdict, and each signature with what the pane shows of it.
    void savedReport()
    {
        useScenario(Scenario().result("initialize_module", {0, configuration()}));
        // The test never types a name. It accepts the one offered in the save dialog, so this path
        // also checks the suggestion: the document's name with "-report" before the ".pdf", in the
        // same folder.
        const QString report = samples + "/modificata-report.pdf";
        // A report from an earlier run would make a failed save look like a good one, and could
        // bring up a question about overwriting.
        QFile::remove(report);
        VerifyRun run(*installation, {sample("modificata.pdf")});
        run.waitUntilDone();
        QVERIFY(run.send("select 0|1").value("selected").toBool());
        QVERIFY(run.send("press Salva report di verifica...").value("pressed").toBool());
        run.waitForModal();
        // The label of the dialog's button can be Italian or English. The second command is sent
        // only if no button with the first label was pressed.
        QVERIFY(run.send("press Salva").value("pressed").toBool()
                || run.send("press Save").value("pressed").toBool());
        // The save dialog is itself modal, so waiting for just a dialog could return too early.
        // The wait is for the text of the message that follows it.
        const QJsonObject done = run.waitFor([](const QJsonObject &s) {
            return s.value("modal").toObject().value("text") == "Il report è stato salvato";
        });
        QCOMPARE(done.value("modal").toObject().value("title").toString(), "Informazione");
        QProcess text;
        // The report is read back with another program: pdftotext writes the text to standard
        // output because of the final "-", and "-layout" keeps it in the arrangement of the page.
        text.start("pdftotext", {"-layout", report, "-"});
        QVERIFY(text.waitForFinished(10000));
        QCOMPARE(text.exitCode(), 0);
        const QString page = QString::fromUtf8(text.readAllStandardOutput());
        for (const QString &line :
             {QString("Rapporto di verifica"), QString("Data di verifica: "),
              QString("Esito: Il documento è stato modificato dopo l'ultima firma"),
              QString("1. Firma - Mario Rossi"), QString("2. Firma - Mario Rossi"),
              QString("Documento modificato dopo la firma"), QString("La firma è in formato PAdES"),
              QString("Il certificato è valido"), QString("Il certificato non è revocato"),
              QString("La firma copre una versione precedente del documento"),
              QString("Emesso da: Firma Demo Qualified CA"), QString("Data di firma: ")})
            QVERIFY2(page.contains(line), qPrintable(line + "\n" + page));
        // A path longer than the page is wrapped over lines: joined, it reads whole.
        const auto joined = [](QString text) {
            return text.remove(QRegularExpression(QStringLiteral("\\s+")));
        };
        // All white space is taken out of both sides before comparing, so a line break in the
        // middle of the path makes no difference.
        QVERIFY2(joined(page).contains(joined("File: " + sample("modificata.pdf"))),
                 qPrintable(page));
        // These names belong to the pane's HTML, such as the target of its link. The report is
        // made from the same content, and they must not turn up in its text.
        QVERIFY(!page.contains("verified_signature_enabled") && !page.contains("showonsignature"));
        run.send("press OK");
        run.send("close");
        QVERIFY(run.finished());
    }

    // What the suite writes is read as what it is: a countersignature below its signature,
    // the time-stamp tool's m7m and tsd around a plain file as a time stamp.
    void suiteFormats_data()
    {
        // The key tells where the entry has to be found. "0|1.1" is the first countersignature of
        // signer 1 in file 0; the stamps appear as "0|1", as a signer would.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("countersignature") << "controfirmata.txt.p7m"
                                          << "0|1.1"
                                          << "Firma valida";
        // The demo authority's stamps verify as real ones: its list answers for it.
        QTest::newRow("m7m of a plain file") << "lettera.txt.m7m"
                                             << "0|1"
                                             << "Marca temporale valida";
        QTest::newRow("tsd of a plain file") << "lettera.txt.tsd"
                                             << "0|1"
                                             << "Marca temporale valida";
    }
    void suiteFormats()
    {
        QFETCH(QString, file);
        QFETCH(QString, key);
        useScenario(Scenario().result("initialize_module", {0, configuration()}));
        VerifyRun run(*installation, {sample(file)});
        const QJsonObject state = run.waitUntilDone();
        const QJsonObject entry = row(state.value("tree").toArray(), key);
        // An empty object means that row() found no such key; the whole state is then printed,
        // since the tree shows what was found instead.
        QVERIFY2(!entry.isEmpty(), qPrintable(QJsonDocument(state).toJson()));
        QTEST(entry.value("verdict").toString(), "verdict");
        QVERIFY(!state.value("detail").toString().contains("non è integra"));
        QVERIFY(!state.value("detail").toString().contains("non riporta i riferimenti"));
    }

    // "Aggiungi informazioni LTV..." writes a copy with long-term data that pdfsig still
    // finds valid, and that is not read as a document changed after its signature.
    void longTermData()
    {
        useScenario(Scenario().result("initialize_module", {0, configuration()}));
        // As with the report, this is the name the program is expected to offer by itself: "-ltv"
        // added before the ending. It is removed first, so that the file examined later is the one
        // written in this run.
        const QString output = samples + "/documento-ltv.pdf";
        QFile::remove(output);
        {
            VerifyRun run(*installation, {sample("documento.pdf")});
            run.waitUntilDone();
            QVERIFY(run.send("select 0|1").value("selected").toBool());
            // "trigger" works on an action of the window by its text, while "press" works on a
            // button. The action applies to the selected signature, so the selection comes first.
            QVERIFY(run.send("trigger Aggiungi informazioni LTV...").value("triggered").toBool());
            run.waitForModal();
            QVERIFY(run.send("press Salva").value("pressed").toBool()
                    || run.send("press Save").value("pressed").toBool());
            // Waits for the title of the closing message and not for any dialog, because the save
            // dialog may still be up when the first answer comes back.
            const QJsonObject done = run.waitFor([](const QJsonObject &s) {
                return s.value("modal").toObject().value("title") == "Informazione";
            });
            QCOMPARE(done.value("modal").toObject().value("text").toString(),
                     QString("Il file è stato salvato correttamente"));
            run.send("press OK");
            run.send("close");
            QVERIFY(run.finished());
        }
        QProcess pdfsig;
        // pdfsig judges the written file independently of the program that wrote it. The first run
        // has been closed by now, so the file is complete.
        pdfsig.start("pdfsig", {output});
        QVERIFY(pdfsig.waitForFinished(30000));
        QVERIFY(pdfsig.readAllStandardOutput().contains("Signature is Valid"));
        // The copy is then verified as an ordinary document. Data added after a signature must
        // leave it at the plain valid verdict, where modifiedAfterLastSignature() expects a
        // warning for a real change.
        VerifyRun again(*installation, {output});
        const QJsonObject state = again.waitUntilDone();
        QCOMPARE(row(state.value("tree").toArray(), "0|1").value("verdict").toString(),
                 QString("Firma valida"));
    }

    // The content inside an envelope is saved into the run's private folder and verified
    // as a file of its own, one level down.
    void innerContent()
    {
        useScenario(
            Scenario().result("initialize_module",
                              {0, configuration({{"verify_enable_content_verification", "1"}})}));
        // A PDF inside a CAdES envelope. The outer file is number 0 of the run and the content
        // taken from it becomes number 1, although just one file was on the command line.
        VerifyRun run(*installation, {sample("contratto.pdf.p7m")});
        const QJsonObject state = run.waitUntilDone();
        const QJsonArray tree = state.value("tree").toArray();
        const QJsonObject outer = row(tree, "0|d");
        QCOMPARE(outer.value("signer").toString(), "Livello 1 - contratto.pdf.p7m");
        QCOMPARE(row(tree, "0|1").value("verdict").toString(), "Firma valida");
        // row() searches the children too, so the inner file's row is found wherever it hangs in
        // the tree.
        const QJsonObject inner = row(tree, "1|d");
        QCOMPARE(inner.value("signer").toString(), "Livello 2 - contratto.pdf");
        QCOMPARE(row(tree, "1|1").value("verdict").toString(), "Firma valida");
        QCOMPARE(outer.value("verdict").toString(), "Tutte le firme risultano valide");

        const QString folder = state.value("workFolder").toString();
        QVERIFY(!folder.isEmpty());
        // In Qt's permission flags the last two hexadecimal digits are the rights of the group and
        // of others. Masked with 0x0077 nothing may remain: only the owner can enter the folder
        // that holds the extracted content.
        QCOMPARE(QFileInfo(folder).permissions() & 0x0077, QFile::Permissions());
        const auto calls = installation->calls();
        const auto saved = TestSupport::callsOf(calls, "save_content");
        // The PDF's own content is asked for too; the engine has none, and that ends it.
        QCOMPARE(saved.size(), 2);
        // Content is asked for signer by signer: first for the envelope's, then for the PDF's. The
        // second request yields nothing, so there is no third file and verify is called twice.
        QCOMPARE(saved.first().args.value(1).toString(), "0|1");
        QCOMPARE(saved.at(1).args.value(1).toString(), "1|1");
        QCOMPARE(saved.first().args.value(2).toString(), folder + "/contratto.pdf");
        const auto verifies = TestSupport::callsOf(calls, "verify");
        QCOMPARE(verifies.size(), 2);
        // The second verification works on the very path that the content was saved to, and its
        // kind is 1 as for any other PDF.
        QCOMPARE(verifies.at(1).args.value(0).toString(), folder + "/contratto.pdf");
        QCOMPARE(verifies.at(1).args.value(3).toInt(), 1);
        QCOMPARE(verifies.at(1).args.value(7).toInt(), 1);

        // Closing removes the private folder; a link in it is removed, not followed.
        const QString outside = installation->root() + "/outside";
        // The folder outside is given a subfolder of its own. If the clean-up went through the
        // link, that subfolder would be lost, and this is what is checked after closing.
        QVERIFY(QDir().mkpath(outside + "/x.asics"));
        QVERIFY(QFile::link(outside, folder + "/link.asics"));
        // A folder that is not empty, so that removing only files or empty folders would leave the
        // private folder behind.
        QVERIFY(QDir().mkpath(folder + "/y.asics/inner"));
        run.send("close");
        QVERIFY(run.finished());
        QVERIFY(QFileInfo::exists(outside + "/x.asics"));
        QVERIFY(!QFileInfo::exists(folder));
    }

    // Verifies one file three times in the same window by following links of the detail pane: as
    // opened, again, and at a chosen date. The engine's arguments tell the three apart, and the
    // tree must still have one top-level row at the end, because the later runs reuse the file's
    // row.
    void verifyAgainAndAtDate()
    {
        useScenario(Scenario().result("initialize_module", {0, configuration()}));
        VerifyRun run(*installation, {sample("lettera.txt.p7m")});
        QCOMPARE(run.waitUntilDone().value("status").toString(), QString("Operazione completata"));
        run.send("anchor verifyagain");
        QJsonObject state = run.waitFor([](const QJsonObject &s) {
            return s.value("enabled").toBool()
                   && s.value("status").toString() == "Operazione completata";
        });
        auto verifies = TestSupport::callsOf(installation->calls(), "verify");
        QCOMPARE(verifies.size(), 2);
        // The argument at position 5 goes up by one for the repeated verification, and position 6
        // becomes 1.
        QCOMPARE(verifies.at(1).args.value(5).toInt(), verifies.at(0).args.value(5).toInt() + 1);
        QCOMPARE(verifies.at(1).args.value(6).toInt(), 1);

        run.send("anchor verifyondate");
        state = run.waitForModal();
        QCOMPARE(state.value("modal").toObject().value("title").toString(), "Seleziona una data");
        // The digits given to the date dialog must reach the engine unchanged behind the prefix
        // "EXPLICIT:".
        QCOMPARE(run.send("pickdate 20200131120000").value("picked").toBool(), true);
        // The window was enabled before the date was chosen as well, so that alone proves nothing.
        // The verdict is part of the condition because it was valid until now and changes only
        // with this run.
        state = run.waitFor([](const QJsonObject &s) {
            return s.value("enabled").toBool()
                   && row(s.value("tree").toArray(), "0|1").value("verdict") == "Firma non valida";
        });
        verifies = TestSupport::callsOf(installation->calls(), "verify");
        QCOMPARE(verifies.size(), 3);
        QCOMPARE(verifies.at(2).args.value(2).toString(), "EXPLICIT:20200131120000");
        // A verification at a date is not counted as verifying again: the argument that was 1 in
        // the second call is back to 0.
        QCOMPARE(verifies.at(2).args.value(6).toInt(), 0);
        // Before the signer's certificate began, the signature is not valid.
        QCOMPARE(row(state.value("tree").toArray(), "0|1").value("verdict").toString(),
                 "Firma non valida");
        QCOMPARE(state.value("tree").toArray().size(), 1);
    }

    // Hidden details are offered by a box under the tree: a click shows both panes, the
    // next hides them again.
    void hiddenDetails()
    {
        // The setting makes the window start without its panes. The first click has to show them
        // and the second has to hide them, so the box is a switch in both directions.
        useScenario(Scenario().result("initialize_module",
                                      {0, configuration({{"verify_hide_details", "1"}})}));
        VerifyRun run(*installation, {sample("documento.pdf")});
        QCOMPARE(run.waitUntilDone().value("panes").toBool(), false);
        QVERIFY(run.send("details").value("clicked").toBool());
        QCOMPARE(run.send("state panes").value("panes").toBool(), true);
        QVERIFY(run.send("details").value("clicked").toBool());
        QCOMPARE(run.send("state panes").value("panes").toBool(), false);
    }

    // Two status values have a message of their own; 7 represents the remaining ones, which share
    // a general text.
    void initialisationFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("55") << 55 << "Le risorse risultano corrotte";
        QTest::newRow("2") << 2 << "Non è stato possibile caricare il modulo di verifica";
        QTest::newRow("other") << 7 << "Impossibile inizializzare l'applicazione";
    }
    void initialisationFailures()
    {
        QFETCH(int, status);
        // The answer has the usual form of status and configuration, but the configuration is
        // empty because the status already says that nothing can be started.
        useScenario(Scenario().result("initialize_module", {status, QJsonObject()}));
        VerifyRun run(*installation, {sample("lettera.txt.p7m")});
        const QJsonObject modal = run.waitForModal().value("modal").toObject();
        QCOMPARE(modal.value("title").toString(), "Errore");
        QTEST(modal.value("text").toString(), "text");
        run.send("press OK");
        QVERIFY(run.finished());
        // The program ends normally after the message, with code 0. No file was verified, so there
        // is no handle to release and the log holds the one call.
        QCOMPARE(run.exitCode(), 0);
        QCOMPARE(functions(installation->calls()), QStringList{"initialize_module"});
    }

    // Each row scripts one answer of verify: an exception, a bare number where a tuple is
    // expected, and a well-formed tuple whose list of signers is empty. An empty message in the
    // table means that the program must go on and show the result in its tree.
    void malformedAnswers_data()
    {
        QTest::addColumn<QJsonObject>("verifyStep");
        QTest::addColumn<QString>("message");
        QTest::newRow("raised") << QJsonObject{{"raise", "broken"}}
                                << "Si è verificato un errore in fase di verifica";
        QTest::newRow("not a tuple")
            << QJsonObject{{"raw", 5}} << "Si è verificato un errore in fase di verifica";
        QTest::newRow("no signers")
            << QJsonObject{{"result", QJsonArray{0, QJsonArray(), 4, QJsonArray(), 0, ""}}}
            << QString();
    }
    // Whatever the engine answers, the program keeps running or ends with a message.
    void malformedAnswers()
    {
        QFETCH(QJsonObject, verifyStep);
        QFETCH(QString, message);
        useScenario(Scenario()
                        .result("initialize_module", {0, configuration()})
                        .step("verify", verifyStep));
        VerifyRun run(*installation, {sample("lettera.txt.p7m")});
        // With a message expected, confirming it must end the program, so there is no tree to look
        // at and the test stops here.
        if (!message.isEmpty()) {
            QCOMPARE(run.waitForModal().value("modal").toObject().value("text").toString(),
                     message);
            run.send("press OK");
            QVERIFY(run.finished());
            return;
        }
        const QJsonObject state = run.waitUntilDone();
        const QJsonArray tree = state.value("tree").toArray();
        // Without signers the file still gets its row, a failure row with "d" in the key, and
        // nothing is asked about signers that do not exist.
        QCOMPARE(tree.size(), 1);
        QVERIFY(tree.at(0).toObject().value("key").toString().startsWith("0|d|"));
        QCOMPARE(tree.at(0).toObject().value("verdict").toString(), "Firma non valida");
        QVERIFY(TestSupport::callsOf(installation->calls(), "get_signer_details").isEmpty());
    }

    // A signer whose revocation check is skipped skips alone: the next one is checked.
    void skippedRevocation()
    {
        // The last number makes the difference: 0 lets the revocation check follow, while the
        // answer scripted first for certificate validity has 1 there and skips it.
        const QJsonArray valid{0, QJsonArray(), 0};
        // Two answers are scripted for verify_certificate_validity, one after the other, and they
        // go to the two signers in order: "0|1" gets the one that skips, "0|2" the valid one.
        useScenario(Scenario()
                        .result("initialize_module", {0, configuration()})
                        .result("verify", {0, QJsonArray(), 9, QJsonArray{"0|1", "0|2"}, 0,
                                           "UTC:20261227100000"})
                        .result("get_signer_details",
                                {0, QJsonObject{{"subject", "Firmatario"}}, 0, 0, QJsonObject()})
                        .result("verify_signer", {0, QJsonArray(), QJsonArray{1, "sha256"},
                                                  QJsonArray{0, QJsonArray()}})
                        .result("verify_certificate_validity", {0, QJsonArray(), 1})
                        .result("verify_certificate_validity", valid)
                        .result("verify_revocation", {0, QJsonObject{{"type", "crl"}}}));
        VerifyRun run(*installation, {sample("lettera.txt.p7m")});
        run.waitUntilDone();
        const auto revocations = TestSupport::callsOf(installation->calls(), "verify_revocation");
        QCOMPARE(revocations.size(), 1);
        // 9 is the handle that verify answered with, passed on to the later calls. The signer must
        // be the second; a skip that ended the whole chain would leave this list empty.
        QCOMPARE(revocations.first().args, (QVariantList{9, "0|2"}));
    }

    // A detached time stamp without its content: declining to choose one ends the program
    // without verifying.
    void timestampWithoutContent()
    {
        useScenario(Scenario().result("initialize_module", {0, configuration()}));
        // The name without ".tsr" would be the content, and no such file is created. What the
        // stamp holds does not matter: the question is asked before the engine sees the file.
        const QString stamp = samples + "/solo.txt.tsr";
        QFile file(stamp);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.close();
        VerifyRun run(*installation, {stamp});
        const QJsonObject modal = run.waitForModal().value("modal").toObject();
        QCOMPARE(modal.value("title").toString(), "Selezione contenuto");
        run.send("press No");
        QVERIFY(run.finished());
        // With the question declined there is nothing to verify, so the engine must not have been
        // asked, not even with the stamp alone.
        QVERIFY(TestSupport::callsOf(installation->calls(), "verify").isEmpty());
    }

    // A due trusted-list update, accepted without Listkeeper: Brackwen restarts verify.
    void trustListPrompt()
    {
        useScenario(Scenario().result("initialize_module",
                                      {0, configuration({{"verify_tsl_check", "1"}})}));
        const QString log = installation->root() + "/brackwen.log";
        QFile::remove(log);
        // The variable names the file in which the started updater records its command line, as in
        // exitCodes().
        VerifyRun run(*installation, {sample("lettera.txt.p7m")}, {"BRACKWEN_LOG=" + log});
        const QJsonObject modal = run.waitForModal().value("modal").toObject();
        // The title's source text is English; the Italian catalogue gives it in Italian.
        QCOMPARE(modal.value("title").toString(), "Aggiornamento delle radici affidabili");
        run.send("press Sì");
        QVERIFY(run.finished());
        // The updater is a process of its own that can still be starting after verify has ended,
        // so its log is waited for.
        QTRY_VERIFY(QFileInfo::exists(log));
        QFile file(log);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The command line holds what is needed to come back: the path of verify itself as the
        // program to start on exit, and the file it was opened with as that program's argument.
        QCOMPARE(QString::fromUtf8(file.readAll().trimmed()),
                 "Brackwen.exe --nosilent --onexitproc " + installation->program("verify")
                     + " --onexitprocargs " + sample("lettera.txt.p7m"));
        QVERIFY(TestSupport::callsOf(installation->calls(), "verify").isEmpty());
    }

    void signingActions_data()
    {
        // "%1" in the arguments is replaced by the sample's path in the test. The signer's
        // reference is scripted only for the row that needs a special one; the others take it from
        // the real file.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("arguments"); // empty: refused
        QTest::addColumn<QString>("reference"); // set: the engine's reference path
        QTest::newRow("add to a PDF") << "documento.pdf"
                                      << "Aggiungi firma" << QStringList{"%1"} << QString();
        QTest::newRow("add to an envelope")
            << "lettera.txt.p7m"
            << "Aggiungi firma" << QStringList{"--addsign", "%1"} << QString();
        QTest::newRow("countersign")
            << "lettera.txt.p7m"
            << "Aggiungi controfirma" << QStringList{"--countersign", "1", "%1"} << QString();
        // An enveloped signature's empty reference is the document itself.
        QTest::newRow("enveloped XAdES")
            << "fattura.xml"
            << "Aggiungi firma" << QStringList{"--xaddsign", "", "%1"} << QString();
        // A reference beginning with a dash would be taken by sign for an option of its own, so
        // the action has to be refused with a warning.
        QTest::newRow("reference read as an option") << "fattura.xml"
                                                     << "Aggiungi firma" << QStringList{} << "-x";
    }
    // "Aggiungi firma" and "Aggiungi controfirma" close verify, which then starts sign.
    void signingActions()
    {
        QFETCH(QString, file);
        QFETCH(QString, button);
        QFETCH(QStringList, arguments);
        QFETCH(QString, reference);
        // The scenario is kept in a variable because one more answer may be added to it. result()
        // changes the object it is called on, so its return value is not needed there.
        Scenario scenario = Scenario().result("initialize_module", {0, configuration()});
        if (!reference.isEmpty())
            scenario.result("get_signer_details", {0, QJsonObject{{"subject", "Firmatario"}}, 2, 0,
                                                   QJsonObject{{"reference_path", reference}}});
        useScenario(scenario);
        const QString record = installation->root() + "/sign.args";
        QFile::remove(record);
        VerifyRun run(*installation, {sample(file)}, {"SIGN_RECORD=" + record});
        run.waitUntilDone();
        QVERIFY(run.send("select 0|1").value("selected").toBool());
        QVERIFY(run.send("press " + button).value("pressed").toBool());
        if (arguments.isEmpty()) {
            QCOMPARE(run.waitForModal().value("modal").toObject().value("title").toString(),
                     "Attenzione");
            run.send("press OK");
            run.send("close");
            QVERIFY(run.finished());
            // That something does not happen can't be waited for. The pause gives a wrongly
            // started sign the time to write its record before the check that there is none.
            QTest::qWait(300);
            QVERIFY(!QFileInfo::exists(record));
            return;
        }
        QVERIFY(run.finished());
        // sign starts after verify has ended, so the record can appear a little after finished()
        // returned.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 10000);
        QFile recorded(record);
        QVERIFY(recorded.open(QIODevice::ReadOnly));
        QStringList got = QString::fromUtf8(recorded.readAll()).split('\n');
        // Each argument is followed by a line end, so the split gives one empty piece too many:
        // "a\nb\n" becomes "a", "b" and "". Only that last piece is dropped; an empty argument in
        // the middle stays.
        got.removeLast(); // after the last line's end
        arguments.replaceInStrings("%1", sample(file));
        QCOMPARE(got, arguments);
        // The handles were released before sign started.
        QCOMPARE(functions(installation->calls()).last(), QString("close_handles"));
    }

    // "Visualizza firma..." starts Folioscope listening on verify's socket; the next
    // request goes over that socket to the same viewer.
    void viewerLink()
    {
        useScenario(Scenario().result("initialize_module",
                                      {0, configuration({{"verify_massive_verification", "1"}})}));
        // The second request has to be for another path, otherwise the engine's log could not show
        // which document the viewer loaded.
        const QString copy = samples + "/copia.pdf";
        QFile::remove(copy);
        QVERIFY(QFile::copy(sample("documento.pdf"), copy));
        VerifyRun run(*installation, {"--massive-input", sample("documento.pdf"), copy});
        run.waitUntilDone();
        QVERIFY(run.send("select 0|1").value("selected").toBool());
        QVERIFY(run.send("trigger Visualizza firma...").value("triggered").toBool());
        // The socket's name is made from verify's process number, so each running verify has a
        // viewer of its own.
        const QString name = QString::number(run.process.processId()) + ".viewer";
        // Lists the arguments of each viewer that is a direct child of this verify. /proc has
        // folders other than processes, and a process can vanish while the list is being read;
        // whatever can't be opened is passed over.
        const auto viewers = [&run]() {
            QList<QStringList> found;
            for (const QString &pid : QDir("/proc").entryList(QDir::Dirs)) {
                QFile status("/proc/" + pid + "/stat");
                QFile command("/proc/" + pid + "/cmdline");
                if (!status.open(QIODevice::ReadOnly) || !command.open(QIODevice::ReadOnly))
                    continue;
                // In /proc/<pid>/stat the fourth field, index 3, is the number of the parent
                // process.
                const QList<QByteArray> fields = status.readAll().split(' ');
                // The arguments in cmdline are each ended by a zero byte, so the split leaves an
                // empty piece at the end. With a program and two arguments there are four pieces;
                // mid(1, 2) then keeps exactly the two arguments.
                const QStringList line = QString::fromUtf8(command.readAll()).split(QChar(0));
                if (fields.value(3).toLongLong() == run.process.processId()
                    && line.value(0).endsWith("Folioscope.exe"))
                    found << line.mid(1, line.size() - 2);
            }
            return found;
        };
        // The viewer is started as a separate process and needs time to appear, so the list is
        // built anew until it holds one entry.
        QTRY_COMPARE_WITH_TIMEOUT(viewers().size(), 1, 10000);
        const QStringList arguments = viewers().first();
        QCOMPARE(arguments.first(), sample("documento.pdf"));
        QCOMPARE(arguments.mid(arguments.size() - 3),
                 (QStringList{"--socket", name, "--noverify"}));
        // The viewer uses the same engine log as verify, and a document it loads shows up there as
        // one call of get_pades_signatures. The count therefore tells how many documents were
        // loaded.
        const auto loads = [this]() {
            return TestSupport::callsOf(installation->calls(), "get_pades_signatures").size();
        };
        QTRY_COMPARE_WITH_TIMEOUT(loads(), 1, 20000);
        // The viewer answers "busy" until its page is drawn: wait until it takes requests.
        const auto idle = [&name]() {
            QLocalSocket socket;
            socket.connectToServer(localSocketPath(name));
            if (!socket.waitForConnected(1000))
                return false;
            socket.write("t");
            socket.waitForBytesWritten(1000);
            QByteArray reply;
            // Reads until three seconds pass without data or the other side closes the connection.
            // What is still in the buffer after that is added below, and only the complete answer
            // "ok" counts as idle.
            while (socket.waitForReadyRead(3000))
                reply += socket.readAll();
            return reply + socket.readAll() == "ok";
        };
        QTRY_VERIFY_WITH_TIMEOUT(idle(), 60000);

        // The request for the other file reaches the running viewer, which loads it.
        QVERIFY(run.send("select 1|1").value("selected").toBool());
        QVERIFY(run.send("trigger Visualizza firma...").value("triggered").toBool());
        QTRY_COMPARE_WITH_TIMEOUT(loads(), 2, 10000);
        // Still one process: the second request was taken by the running viewer, and the last load
        // in the log must be the copy's.
        QCOMPARE(viewers().size(), 1);
        QCOMPARE(TestSupport::callsOf(installation->calls(), "get_pades_signatures")
                     .last()
                     .args.value(0)
                     .toString(),
                 copy);
        run.send("close");
        QVERIFY(run.finished());
    }

    // What verify writes to a viewer listening under its name, and a "busy" answer.
    void viewerRequestAndBusyAnswer()
    {
        useScenario(Scenario().result("initialize_module", {0, configuration()}));
        VerifyRun run(*installation, {sample("documento.pdf")});
        run.waitUntilDone();
        // The test itself listens under the name verify will look for, before the action is
        // triggered, so verify connects here and starts no viewer. The name is known only once the
        // process runs, as it contains its number.
        QLocalServer viewer;
        QVERIFY(
            viewer.listen(localSocketPath(QString::number(run.process.processId()) + ".viewer")));
        QByteArray request;
        // The handlers run in the test's event loop, which the QTRY check below keeps turning. The
        // request is added up, since it may come in more than one piece, and is answered with
        // "BUSY" as a viewer in the middle of something would do.
        connect(&viewer, &QLocalServer::newConnection, this, [&]() {
            QLocalSocket *client = viewer.nextPendingConnection();
            connect(client, &QLocalSocket::readyRead, client, [client, &request]() {
                request += client->readAll();
                client->write("BUSY");
                client->flush();
            });
        });
        QVERIFY(run.send("select 0|1").value("selected").toBool());
        QVERIFY(run.send("trigger Visualizza firma...").value("triggered").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(!request.isEmpty(), 10000);
        // The request begins with the letter "v" and one further byte, which is not checked here.
        // From the third byte on it is the path, in the encoding of file names and with nothing
        // after it.
        QCOMPARE(request.at(0), 'v');
        QCOMPARE(request.mid(2), QFile::encodeName(sample("documento.pdf")));
        const QJsonObject modal = run.waitForModal().value("modal").toObject();
        // The busy answer must reach the user as a warning, and verify has to stay usable
        // afterwards: it still takes the commands to confirm and to close.
        QCOMPARE(modal.value("title").toString(), "Attenzione");
        QVERIFY(modal.value("text").toString().startsWith("Il visualizzatore è occupato."));
        run.send("press OK");
        run.send("close");
        QVERIFY(run.finished());
    }
};

// This main creates an application object with an event loop, which the local server, the sockets
// and the waits above depend on.
QTEST_MAIN(TestVerifyProgram)
#include "tst_verify_program.moc"
