/*
 * Checks the updater from its texts up to whole runs of its window against an engine that follows
 * a written scenario. A Session gives each run its own scenario file, call log and profile and
 * points the environment at them, so it must exist before the window starts the engine. Tests then
 * show the window, press its buttons and compare the logged engine calls, which prove what was
 * asked and in which order. The window's quitApplication is replaced wherever a run may reach the
 * end of the program. The remaining tests cover step counting, message texts and the quoting of
 * the copier's start line.
 */
#include "handover.h"
#include "testsupport.h"
#include "updater.h"
#include "updaterthread.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using TestSupport::EngineCall;
using TestSupport::Scenario;

namespace {

// One text for several causes: an unknown outcome, an exception in the engine and an update that
// cannot be staged.
const QString Failure = QStringLiteral("Si è verificato un errore durante l'operazione");

QStringList details(Updater &window)
{
    // Rows are read from the top, so the result is in the order in which the lines were added.
    QStringList lines;
    auto *list = TestSupport::findByName<QTreeWidget>(&window, "treeWidget_details");
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        lines.append(list->topLevelItem(i)->text(0));
    return lines;
}

QString text(Updater &window, const char *name)
{
    return TestSupport::findByName<QLabel>(&window, name)->text();
}

int bar(Updater &window, const char *name)
{
    return TestSupport::findByName<QProgressBar>(&window, name)->value();
}

QStringList functions(const QList<EngineCall> &log)
{
    QStringList names;
    for (const EngineCall &call : log)
        if (call.callback.isEmpty())
            names.append(call.function);
    return names;
}

// A run of the window over a steered engine: its own scenario, call log and profile.
struct Session {
    // Removed with the session, so the scenario, the log and the profile of one run cannot reach
    // the next.
    QTemporaryDir dir;
    QString scenario() const { return dir.filePath("scenario.json"); }
    QString log() const { return dir.filePath("calls.jsonl"); }
    QString profile() const { return dir.filePath("profile"); }
    QList<EngineCall> calls() const { return TestSupport::readCallLog(log()); }

    explicit Session(const Scenario &steps)
    {
        // Tests whose scenario needs the profile path pass an empty one here and write the file
        // again once the session has given them that path.
        steps.write(scenario());
        qputenv("ENGINE_SCENARIO", scenario().toUtf8());
        qputenv("ENGINE_CALL_LOG", log().toUtf8());
        // "$RESOURCEDIR/profile", the default profile, lies here too.
        qputenv("RESOURCEDIR", dir.path().toUtf8());
    }
    ~Session()
    {
        // Unset so that a later test without a session does not read a scenario from a folder that
        // is gone.
        qunsetenv("ENGINE_SCENARIO");
        qunsetenv("ENGINE_CALL_LOG");
    }
};

QJsonObject configuration(const Session &session, const QJsonObject &extra = {})
{
    QJsonObject values{{"profile_path", session.profile()}, {"updater_local_copier", "0"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

} // namespace

class TestUpdater : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestSupport::pinEnvironment(); }

    // Step titles and the overall bar as the steps begin: the step counter goes on across
    // totals, a total below 1 counts as 1, and a step beyond the total passes 100.
    void stepTitles_data()
    {
        QTest::addColumn<QStringList>("reports"); // "total N" or a step id
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<int>>("progress");
        // The bar shows the steps finished before the one that begins: the third of five gives 2 *
        // 100 / 5 = 40.
        QTest::newRow("download as third of five")
            << QStringList{"total 5", "init", "version_check", "download"}
            << QStringList{"Fase 1: Inizializzazione", "Fase 2: Controllo versione",
                           "Fase 3: Download aggiornamenti"}
            << QList<int>{0, 20, 40};
        QTest::newRow("four steps")
            << QStringList{"total 4", "file_check", "delete", "end", "init"}
            << QStringList{"Fase 1: Controllo file pre-esistenti",
                           "Fase 2: Cancellazione file non necessari", "Fase 3: Finalizzazione",
                           "Fase 4: Inizializzazione"}
            << QList<int>{0, 25, 50, 75};
        // The id becomes part of the title with its marker untouched, so the title must not be put
        // through another replacement.
        QTest::newRow("unknown id, marker in it")
            << QStringList{"total 2", "passo %1"} << QStringList{"Fase 1: passo %1"}
            << QList<int>{0};
        // Without a total the first step starts at 0, and the second already has the one expected
        // step behind it, which makes 100.
        QTest::newRow("no total: one step")
            << QStringList{"init", "end"}
            << QStringList{"Fase 1: Inizializzazione", "Fase 2: Finalizzazione"}
            << QList<int>{0, 100};
        QTest::newRow("total 0 counts as 1")
            << QStringList{"total 0", "init", "end"}
            << QStringList{"Fase 1: Inizializzazione", "Fase 2: Finalizzazione"}
            << QList<int>{0, 100};
        // Treated as a total of 1; the first step has nothing behind it and shows 0 rather than a
        // negative value.
        QTest::newRow("negative total") << QStringList{"total -3", "init"}
                                        << QStringList{"Fase 1: Inizializzazione"} << QList<int>{0};
        // Steps one to three against a total of 2 give 0, 50 and 100. The new total of 4 leaves
        // the counter alone, so the next step is number 4 with three behind it: 75, a step back on
        // the bar.
        QTest::newRow("beyond the total; numbering goes on after a new total")
            << QStringList{"total 2", "init", "download", "end", "total 4", "init"}
            << QStringList{"Fase 1: Inizializzazione", "Fase 2: Download aggiornamenti",
                           "Fase 3: Finalizzazione", "Fase 4: Inizializzazione"}
            << QList<int>{0, 50, 100, 75};
    }

    void stepTitles()
    {
        QFETCH(QStringList, reports);
        // The step counter lives in the shared instance and has no reset here, so each row starts
        // with a new one.
        UpdaterThread::release();
        UpdaterThread *thread = UpdaterThread::getInstance();
        // Both spies are connected before the first report and record directly, as the methods are
        // called from this same thread without any engine.
        QSignalSpy titles(thread, &UpdaterThread::sendTitle);
        QSignalSpy progress(thread, &UpdaterThread::sendGlobalProgress);
        for (const QString &report : reports) {
            // The prefix "total " is six characters long, and the rest is the number, with its
            // sign in "total -3".
            if (report.startsWith("total "))
                thread->totalSteps(report.mid(6).toInt());
            else
                thread->beginStep(report);
        }
        QStringList titleTexts;
        for (const QList<QVariant> &signal : titles)
            titleTexts.append(signal.at(0).toString());
        QList<int> values;
        for (const QList<QVariant> &signal : progress)
            values.append(signal.at(0).toInt());
        QTEST(titleTexts, "titles");
        QTEST(values, "progress");
        // Released so that the counted steps do not carry over into the tests that follow.
        UpdaterThread::release();
    }

    void messageTexts_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("text");
        // The last percent sign is plain text: "(%3%)" with 40 gives "(40%)".
        QTest::newRow("three markers in order")
            << "writing_file" << QStringList{"a.dll", "/opt/app", "40"}
            << "Scrittura file a.dll su /opt/app (40%)";
        // With no values the text comes back unfilled instead of with blanks in place of the
        // markers.
        QTest::newRow("no list: markers stay")
            << "writing_file" << QStringList{} << "Scrittura file %1 su %2 (%3%)";
        QTest::newRow("hash") << "downloaded_file_hash" << QStringList{"a.dll", "ab12"}
                              << "File a.dll scaricato (hash:ab12)";
        // Only the first marker has a value; the second stays readable in the line.
        QTest::newRow("fewer values than markers")
            << "downloaded_file_hash" << QStringList{"a.dll"} << "File a.dll scaricato (hash:%2)";
        QTest::newRow("plain text") << "configuration_file_not_found" << QStringList{}
                                    << "File di configurazione non presente";
        QTest::newRow("unknown id takes the values")
            << "da %2 a %1" << QStringList{"uno", "due"} << "da due a uno";
        // A value without a marker to take it is dropped, so the id comes back alone.
        QTest::newRow("unknown id without markers") << "bad" << QStringList{"x"} << "bad";
    }

    void messageTexts()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, args);
        QTEST(UpdaterThread::getInstance()->messageText(id, args), "text");
        UpdaterThread::release();
    }

    // The progress module through the real interpreter: each report reaches the window,
    // and its answer is 1 until a stop was asked for, then 0 (send_total_progress: 0).
    void progressReports_data()
    {
        QTest::addColumn<bool>("stopFirst");
        QTest::addColumn<QList<int>>("answers");
        // One answer for each callback below, in the same order; the fourth belongs to
        // send_total_progress, which gives 0 even while running.
        QTest::newRow("running") << false << QList<int>{1, 1, 1, 0, 1, 1};
        QTest::newRow("after a stop") << true << QList<int>{0, 0, 0, 0, 0, 0};
    }

    void progressReports()
    {
        QFETCH(bool, stopFirst);
        QFETCH(QList<int>, answers);
        QTemporaryDir dir;
        Scenario steps;
        // Built from an empty scenario, because the configuration in the next line needs the path
        // of the session's profile.
        Session session(steps);
        steps.result("read_configuration", {0, configuration(session)});
        // The calls the engine makes during start_update; their order has to match the columns of
        // expected answers.
        const QJsonArray callbacks{
            Scenario::callback("progress_controller", "total_steps", {5}),
            Scenario::callback("progress_controller", "begin_step", {"init"}),
            Scenario::callback("progress_controller", "send_progress", {30}),
            Scenario::callback("progress_controller", "send_total_progress", {7}),
            Scenario::callback("progress_controller", "send_log",
                               {"downloaded_file_hash", QJsonArray{"a.dll", "ab12"}}),
            Scenario::callback("progress_controller", "send_message", {"writing_file"})};
        // The first number of the result is the outcome; 1 means that no update is needed, which
        // leads on to writing the updater's version.
        steps.step("start_update", {{"callbacks", callbacks}, {"result", QJsonArray{1, 0}}});
        steps.result("write_current_updater_version", {0});
        steps.write(session.scenario());

        Updater window(nullptr, false);
        bool quit = false;
        window.quitApplication = [&quit]() { quit = true; };
        // Asked for before the window is shown, so that even the first report of the run finds the
        // stop already set.
        if (stopFirst)
            window.workerThread()->requestStop();
        window.show();
        // Configuration, update and version: once the third is logged, start_update has returned
        // and its callbacks are all in the log.
        QTRY_COMPARE_WITH_TIMEOUT(functions(session.calls()).size(), 3, 20000);
        QList<int> answered;
        for (const EngineCall &call : session.calls())
            if (!call.callback.isEmpty())
                answered.append(call.answer.toInt());
        QCOMPARE(answered, answers);
        // Reports come from the engine's thread and reach the list through the event loop,
        // possibly after the log shows them.
        QTRY_VERIFY(details(window).contains("File a.dll scaricato (hash:ab12)"));
        QVERIFY(details(window).contains(">> Fase 1: Inizializzazione"));
        // The message from the engine was in this label before; the end of the run replaces it.
        QCOMPARE(text(window, "label_message"), QString("Terminato"));
        QTRY_VERIFY_WITH_TIMEOUT(quit, 5000); // no update: closes after a second
    }

    void displayRouting()
    {
        Scenario steps;
        Session session(steps);
        // A configuration that fails stops the sequence after one call, which keeps the engine out
        // of the display checks.
        steps.result("read_configuration", {-1});
        steps.write(session.scenario());
        Updater window(nullptr, false);
        // The slots are called directly on a window not yet shown, so only the routing of each
        // kind of report is tested.
        window.onTitleReceived("Fase 1: Inizializzazione");
        window.onLogReceived("File a scaricato");
        window.onMessageReceived("Scrittura header...");
        window.onSetGlobalProgress(25);
        window.onSetCurrentProgress(60);
        QCOMPARE(text(window, "label_global_progress"), QString("Fase 1: Inizializzazione"));
        QCOMPARE(text(window, "label_message"), QString("Scrittura header..."));
        // A title goes both to its label and, marked, to the list; a log line goes to the list
        // only, and a message to its label only.
        QCOMPARE(details(window), (QStringList{">> Fase 1: Inizializzazione", "File a scaricato"}));
        auto *list = TestSupport::findByName<QTreeWidget>(&window, "treeWidget_details");
        QVERIFY(list->topLevelItem(0)->font(0).bold());
        QVERIFY(!list->topLevelItem(1)->font(0).bold());
        // The newest row is made the current one, which keeps it in sight as the list grows.
        QCOMPARE(list->currentItem(), list->topLevelItem(1));
        QCOMPARE(bar(window, "progressBar_global"), 25);
        QCOMPARE(bar(window, "progressBar_substep"), 60);
        QCOMPARE(window.windowTitle(), QString("Updater"));

        // Shown, hidden and shown again: the configuration is asked for once.
        window.show();
        window.hide();
        window.show();
        QTRY_COMPARE(text(window, "label_global_progress"), QString("Conf not loaded"));
        // Gives a second request, if showing again had posted one, time to reach the log before it
        // is compared.
        QTest::qWait(200);
        QCOMPARE(functions(session.calls()), QStringList{"read_configuration"});
    }

    // The sequence, by what the engine answers and what the user says.
    void sequence_data()
    {
        QTest::addColumn<QJsonArray>("conf"); // the read_configuration result; null: empty
        QTest::addColumn<QList<QJsonArray>>("updates"); // start_update results in turn
        QTest::addColumn<QStringList>("answers"); // buttons pressed, in turn
        QTest::addColumn<bool>("minimized");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("closes");
        const QStringList conf{"read_configuration"};
        const QStringList check{"read_configuration", "start_update"};
        const QStringList version{"read_configuration", "start_update",
                                  "write_current_updater_version"};
        // The empty object is filled in by the test, since the profile path is not known until a
        // session exists.
        const QJsonArray ok{0, QJsonObject{}};
        QTest::newRow("conf -1") << QJsonArray{-1} << QList<QJsonArray>{} << QStringList{} << false
                                 << conf << "Conf not loaded" << false;
        QTest::newRow("conf empty") << QJsonArray{} << QList<QJsonArray>{} << QStringList{} << false
                                    << conf << "Conf not loaded" << false;
        // Code 55 is no failure: the run goes on with the default profile under the resource
        // folder, which the path check in the test expects.
        QTest::newRow("conf 55: defaults, no update")
            << QJsonArray{55} << QList<QJsonArray>{{1, 0}} << QStringList{} << false << version
            << "Aggiornamenti non necessari" << true;
        // The empty title means that the label is not compared in this row.
        QTest::newRow("optional refused")
            << ok << QList<QJsonArray>{{2, 0}} << QStringList{"No"} << false << check << "" << true;
        // Outcome 2 asks the user; after Yes start_update runs a second time, now confirmed, and
        // its answer 1 ends the run as up to date.
        QTest::newRow("optional accepted")
            << ok << QList<QJsonArray>{{2, 0}, {1, 0}} << QStringList{"Yes"} << false
            << QStringList{"read_configuration", "start_update", "start_update",
                           "write_current_updater_version"}
            << "Aggiornamenti non necessari" << true;
        // Refusing a finished download ends the program without a failure, and the updater's
        // version is not written.
        QTest::newRow("downloaded, refused") << ok << QList<QJsonArray>{{0, 0}} << QStringList{"No"}
                                             << false << check << "Aggiornamenti scaricati" << true;
        // The version is written before the copier is staged, so that call is expected although
        // the run then fails. The window stays open to show the error.
        QTest::newRow("downloaded, accepted, no copier to stage")
            << ok << QList<QJsonArray>{{0, 1}} << QStringList{"Yes"} << false << version << Failure
            << false;
        QTest::newRow("other outcome, shown")
            << ok << QList<QJsonArray>{{7}} << QStringList{} << false << check << Failure << false;
        // The same failure as in the row above, but a minimized window has nobody reading it and
        // ends by itself.
        QTest::newRow("other outcome, minimized: closes later")
            << ok << QList<QJsonArray>{{9, 1}} << QStringList{} << true << check << Failure << true;
        // The list holds one empty array, which the test turns into an exception; an empty list
        // would leave start_update without any step.
        QTest::newRow("start_update raises") << ok << QList<QJsonArray>{QJsonArray()}
                                             << QStringList{} << false << check << Failure << false;
    }

    void sequence()
    {
        QFETCH(QJsonArray, conf);
        QFETCH(QList<QJsonArray>, updates);
        QFETCH(QStringList, answers);
        QFETCH(bool, minimized);
        QFETCH(QString, title);
        QFETCH(bool, closes);
        Scenario steps;
        Session session(steps);
        // Only the {0, {}} results have two entries; the error results stay as written in the
        // table.
        if (conf.size() == 2)
            conf[1] = configuration(session);
        steps.result("read_configuration", conf);
        for (const QJsonArray &update : updates) {
            if (update.isEmpty())
                steps.raise("start_update", "no service");
            else
                steps.result("start_update", update);
        }
        // Present in each row, though only the runs that reach the version call use it.
        steps.result("write_current_updater_version", {0});
        steps.write(session.scenario());
        const QString downloaded = session.profile() + "/updater/index.bat";
        QDir().mkpath(session.profile() + "/updater");
        // An empty file is enough, since only its survival is checked after the run.
        QFile(downloaded).open(QIODevice::WriteOnly);

        Updater window(nullptr, minimized);
        bool quit = false;
        window.quitApplication = [&quit]() { quit = true; };
        QList<std::shared_ptr<bool>> pressed;
        // Set up before the window is shown, because a question box runs its own event loop and
        // would hold the test until something presses a button.
        for (const QString &answer : answers)
            pressed.append(TestSupport::answerNextModal(answer, 20000));
        if (minimized)
            window.showMinimized();
        else
            window.show();
        for (const auto &press : pressed)
            QTRY_VERIFY_WITH_TIMEOUT(*press, 20000);
        QFETCH(QStringList, calls);
        QTRY_COMPARE_WITH_TIMEOUT(functions(session.calls()), calls, 20000);
        // The title is set after the last engine call has returned, so it may arrive later than
        // the log entry.
        if (!title.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(text(window, "label_global_progress"), title, 10000);
        if (closes)
            QTRY_VERIFY_WITH_TIMEOUT(quit, 10000);
        else
            QVERIFY(!quit);
        const QList<EngineCall> updateCalls = TestSupport::callsOf(session.calls(), "start_update");
        for (int i = 0; i < updateCalls.size(); ++i) {
            QCOMPARE(updateCalls.at(i).args.size(), 9);
            QCOMPARE(updateCalls.at(i).args.at(3).toString(), QString("/")); // no device
            // The sixth argument is the user's consent: 0 in the first call and 1 in the repeated
            // one.
            QCOMPARE(updateCalls.at(i).args.at(5).toInt(), i); // confirmed the second time
            QCOMPARE(updateCalls.at(i).args.at(1).toString(),
                     (conf.size() == 2 ? session.profile() : session.dir.path() + "/profile")
                         + "/updater");
        }
        QVERIFY(QFile::exists(downloaded)); // the downloaded files stay
    }

    // The copier's start line read by the shell gives back the three paths exactly, with
    // the library path in the copier's environment.
    void copierLineQuoting_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "stage";
        QTest::newRow("blank") << "stage here";
        // The hardest case for single quotes: the name itself ends the quoted text unless its
        // quote is escaped.
        QTest::newRow("single quote") << "l'aggiornamento";
        QTest::newRow("quote at the end") << "stage'";
        // Unquoted, the shell would expand the variable, run the command, split the words and
        // match the star against files.
        QTest::newRow("shell characters") << "$HOME `id` \\ \"x\" ; & *";
    }

    void copierLineQuoting()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString folder = dir.filePath(name);
        QVERIFY(QDir().mkpath(folder));
        // The quote in the program's name means that even the plain row exercises the escaping.
        const QString copier = folder + "/copier's.exe";
        QFile file(copier);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The script prints its library path, its own path, the number of its arguments and the
        // first one, a line each. A path split at a blank would show as a different number.
        file.write("#!/bin/sh\nprintf '%s\\n' \"$LD_LIBRARY_PATH\" \"$0\" \"$#\" \"$1\"\n");
        // Closing writes the content out; a file still open for writing could also not be started.
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString line = Handover::copierLine(folder + "/lib", copier, folder + "/index.bat");
        // Whoever passes the line on adds the line end, so one inside would cut the command in
        // two.
        QVERIFY(!line.contains('\n'));
        QProcess shell;
        shell.start("/bin/sh", {"-c", line});
        QVERIFY(shell.waitForFinished(10000));
        // Compared as a whole, so that an extra line or a changed character in any path fails; the
        // 1 in the middle is the argument count.
        QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()),
                 folder + "/lib\n" + copier + "\n1\n" + folder + "/index.bat\n");
    }

    // Updates switched off in the profile: the program ends before asking the service.
    void updatesDisabled()
    {
        Scenario steps;
        Session session(steps);
        steps.result("read_configuration", {0, configuration(session)});
        steps.write(session.scenario());
        QDir().mkpath(session.profile());
        // The settings object is temporary and writes its file when destroyed at the end of this
        // statement, before the window reads it.
        QSettings(session.profile() + "/default.conf", QSettings::IniFormat)
            .setValue("updater/disabled", 1);
        Updater window(nullptr, false);
        bool quit = false;
        window.quitApplication = [&quit]() { quit = true; };
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(quit, 20000);
        // Time for a start_update that should not come; without it the log could be read too early
        // to notice one.
        QTest::qWait(200);
        QCOMPARE(functions(session.calls()), QStringList{"read_configuration"});
    }

    // Closed before its first frame: the engine call, which waits for that frame, is
    // never posted and the program ends at once.
    void closedBeforeFirstFrame()
    {
        Scenario steps;
        Session session(steps);
        steps.result("read_configuration", {0, configuration(session)});
        steps.write(session.scenario());
        Updater window(nullptr, false);
        bool quit = false;
        window.quitApplication = [&quit]() { quit = true; };
        window.show();
        // Follows show() without any event handling in between, so no frame has been painted yet.
        window.close();
        // Checked without waiting: with no engine call open, the program's end has to come from
        // within close().
        QVERIFY(quit);
        // Past the second after which the call would go without a frame.
        QTest::qWait(1500);
        QCOMPARE(functions(session.calls()), QStringList());
        // The worker's thread was not even started, as no call was posted to it.
        QVERIFY(!window.workerThread()->isRunning());
    }

    // "Termina" during a download: the window goes at once, the engine's next report
    // answers 0, and the program ends when the call has returned.
    void quitDuringDownload()
    {
        Scenario steps;
        Session session(steps);
        steps.result("read_configuration", {0, configuration(session)});
        steps.step("start_update",
                   {{"delay", 1.5},
                    {"callbacks", QJsonArray{Scenario::callback("progress_controller", "begin_step",
                                                                {"download"})}},
                    {"result", QJsonArray{0, 0}}});
        steps.write(session.scenario());
        Updater window(nullptr, false);
        bool quit = false;
        window.quitApplication = [&quit]() { quit = true; };
        window.show();
        // The second entry is logged when start_update begins, not when it returns, so the button
        // below is pressed during the call.
        QTRY_COMPARE_WITH_TIMEOUT(functions(session.calls()).size(), 2, 20000);
        TestSupport::findByName<QPushButton>(&window, "pushButton_quit")->click();
        QVERIFY(!window.isVisible());
        // The window is gone but the program has to stay until the call returns, as its thread is
        // still in use.
        QVERIFY(!quit);
        QTRY_VERIFY_WITH_TIMEOUT(quit, 20000);
        const QList<EngineCall> log = session.calls();
        QCOMPARE(log.last().callback, QString("progress_controller.begin_step"));
        QCOMPARE(log.last().answer.toInt(), 0);
        // The call returns as a finished download, yet after the quit it leads neither to a
        // question nor to the version call.
        QCOMPARE(functions(log), (QStringList{"read_configuration", "start_update"}));
    }
};

// The window tests need the QApplication that this main() creates.
QTEST_MAIN(TestUpdater)
#include "tst_updater.moc"
