/*
 * Checks the trusted-list window at three depths: its texts alone, the window fed through its
 * slots as if the engine had answered, and installed programs run as separate processes. The
 * window tests replace exitProcess, so that the end of the program becomes a number they can read
 * instead of the end of the test run. Tests of the delayed close and of closing during a call let
 * the event loop run, since timers and engine answers arrive there. The last test also needs the
 * openssl program on the path.
 */
#include "listkeeper.h"
#include "listkeeperthread.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>

using TestSupport::Installation;
using TestSupport::Scenario;

class TestListkeeper : public QObject {
    Q_OBJECT

private:
    static QString line(Listkeeper &window, const char *name)
    {
        // Labels are found by object name, so renaming one in the form breaks these tests at run
        // time, not when compiling.
        return TestSupport::findByName<QLabel>(&window, name)->text();
    }

private Q_SLOTS:
    void initTestCase() { TestSupport::pinEnvironment(); }

    void errorMessages_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<int>("sub");
        QTest::addColumn<QString>("text");
        // The marker stays in this text; the rows below fill it with their own sub code.
        const QString server = "Il server non risponde correttamente %1";
        // Code 20 has one fixed text: the detail "x" and the sub code 9 are given to show that
        // neither gets in.
        QTest::newRow("20") << 20 << "x" << 9 << "Errore durante la verifica della firma";
        QTest::newRow("25/60") << 25 << "x" << 60
                               << "Il servizio non appartiene alle identità affidabili.";
        QTest::newRow("25/77") << 25 << "" << 77
                               << "Impossibile trovare l'elenco dei servizi affidabili.";
        QTest::newRow("25/100") << 25 << "" << 100
                                << "Si è verificato un errore nella connessione a Internet";
        // These three sub codes share one text, and the detail passed along must not appear in it.
        for (int sub : {5, 6, 7})
            QTest::addRow("25/%d", sub)
                << 25 << "dettaglio" << sub << "Si è verificato un errore nella connessione";
        // A sub code without its own text falls to the server line with the number in it; a detail
        // follows on a second line, and an empty one adds no line break.
        QTest::newRow("25/3 detail") << 25 << "dettaglio" << 3 << server.arg(3) + "\ndettaglio";
        QTest::newRow("25/3 no detail") << 25 << "" << 3 << server.arg(3);
        QTest::newRow("143") << 143 << "x" << 1 << "Dati Errati";
        // Code 144 uses the same server line but leaves the detail out, unlike 25 with sub code 3.
        QTest::newRow("144") << 144 << "dettaglio" << 503 << server.arg(503);
        // A code outside the known ones gives an empty text, even with a detail and a sub code
        // that 25 would show.
        QTest::newRow("7") << 7 << "dettaglio" << 3 << "";
    }

    void errorMessages()
    {
        QFETCH(int, code);
        QFETCH(QString, detail);
        QFETCH(int, sub);
        QTEST(Listkeeper::getErrorMessage(code, detail, sub), "text");
    }

    void messageTexts_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("text");
        QTest::newRow("send_request")
            << "send_request" << QStringList{} << "Caricamento dati in corso";
        QTest::newRow("request_recived") << "request_recived" << QStringList{} << "Dati ricevuti";
        QTest::newRow("update_store")
            << "update_store_in_progress" << QStringList{} << "Controllo dati";
        QTest::newRow("copying") << "copying_files" << QStringList{}
                                 << "Caricamento lista dei certificatori";
        // This text has no marker, so the value "v2" is dropped and the line stays as it is.
        QTest::newRow("version") << "writing_remote_version" << QStringList{"v2"}
                                 << "Scrittura dati remoti";
        QTest::newRow("remove") << "remove_old_store" << QStringList{}
                                << "Rimozione precedente lista dei certificatori";
        // The blank at the end is part of the text and of its translation key; trimming it in one
        // place only would fail here.
        QTest::newRow("trailing blank")
            << "loading_new_store" << QStringList{} << "Caricamento nuova lista dei certificatori ";
        // An id missing from the table is used as the text itself, and its markers are still
        // filled.
        QTest::newRow("unknown") << "da %1 a %2" << QStringList{"uno", "due"} << "da uno a due";
        QTest::newRow("unknown, markers swapped")
            << "%2-%1" << QStringList{"uno", "due"} << "due-uno";
    }

    void messageTexts()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, args);
        QTEST(ListkeeperThread::getInstance()->messageText(id, args), "text");
    }

    // Minimized windows come forward for messages above level 0 and for failures only.
    void minimizedOrRaised_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<QVariant>>("outcome");
        QTest::addColumn<bool>("minimizedAfterMessage");
        QTest::addColumn<bool>("minimizedAtEnd");
        // Neither the level nor the outcome calls for attention, so the window stays minimized to
        // the end.
        QTest::newRow("level 0, updated") << 0 << QList<QVariant>{1, 0, ""} << true << true;
        // The message leaves the window down and the failed outcome alone brings it up.
        QTest::newRow("level 0, failed") << 0 << QList<QVariant>{25, 77} << true << false;
        // Here the message has already raised the window, and the good outcome does not minimize
        // it again.
        QTest::newRow("level 1") << 1 << QList<QVariant>{0, 0, ""} << false << false;
        // A negative level counts as quiet like 0, and a result without any entry counts as a
        // failure.
        QTest::newRow("level -1, empty result") << -1 << QList<QVariant>{} << true << false;
    }

    void minimizedOrRaised()
    {
        QFETCH(int, level);
        QFETCH(QList<QVariant>, outcome);
        Listkeeper window(nullptr, false);
        int exited = -1;
        // Must be set before an outcome arrives, since the window would otherwise end the test
        // program itself.
        window.exitProcess = [&exited](int code) { exited = code; };
        window.showMinimized();
        window.onMessageReceived(level, "Dati ricevuti");
        QCOMPARE(line(window, "m_step"), QString("Aggiornamento in corso attendere"));
        QCOMPARE(line(window, "m_info"), QString("Dati ricevuti"));
        QTEST(window.isMinimized(), "minimizedAfterMessage");
        // Called directly, so the labels, the bar and the window state can be read at once; the
        // test returns before the closing delay has passed.
        window.onTslCheckDone(outcome);
        QTEST(window.isMinimized(), "minimizedAtEnd");
        // Full after an update, empty beside an error: never a full bar with a failure.
        auto *bar = TestSupport::findByName<QProgressBar>(&window, "progressBar");
        // With the range ending at 1, the bar can only be empty or full.
        QCOMPARE(bar->maximum(), 1);
        // The default -1 stands for an empty result, so that row expects an empty bar as the
        // failed one does.
        const int status = outcome.value(0, -1).toInt();
        QCOMPARE(bar->value(), status == 0 || status == 1 ? 1 : 0);
    }

    void outcomeAndClose_data()
    {
        QTest::addColumn<QList<QVariant>>("result");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("info");
        const QString done = "Aggiornamento completato";
        const QString failed = "Non è stato possibile aggiornare la lista dei Certificatori";
        // Status 0 and status 1 are both successes and share the step line; only the info line
        // tells whether the list was changed.
        QTest::newRow("current") << QList<QVariant>{0, 0, ""} << done
                                 << "La lista dei Certificatori è già aggiornata";
        // A result with the status alone is enough; the missing entries must not turn it into a
        // failure.
        QTest::newRow("updated") << QList<QVariant>{1} << done
                                 << "Lista dei Certificatori aggiornata correttamente";
        // With no code to look up there is nothing to explain, so the info line is empty under the
        // failure title.
        QTest::newRow("empty") << QList<QVariant>{} << failed << "";
        QTest::newRow("144") << QList<QVariant>{144, 503, "x"} << failed
                             << "Il server non risponde correttamente 503";
    }

    void outcomeAndClose()
    {
        QFETCH(QList<QVariant>, result);
        Listkeeper window(nullptr, true);
        int exited = -1;
        window.exitProcess = [&exited](int code) { exited = code; };
        window.show();
        QElapsedTimer timer;
        // Started before the outcome is handed over, so the measured time cannot come out shorter
        // than the window's own delay.
        timer.start();
        window.onTslCheckDone(result);
        QTEST(line(window, "m_step"), "step");
        QTEST(line(window, "m_info"), "info");
        // 2500 ms lies below the delay of 3000 ms, so the process must not have ended yet.
        QTest::qWait(2500);
        QCOMPARE(exited, -1);
        // The wait goes on for up to 2000 ms, which lets the exit come as late as about 4500 ms
        // after the outcome.
        QTRY_COMPARE_WITH_TIMEOUT(exited, 0, 2000);
        QVERIFY(timer.elapsed() >= Listkeeper::CloseDelayMs);
        QVERIFY(!window.isVisible());
    }

    // However fast the engine's lines follow, each stays on the window: the one a newer
    // line replaces moves to the list above it. The outcome's two lines show whole.
    void earlierLinesStay()
    {
        Listkeeper window(nullptr, true);
        window.exitProcess = [](int) {};
        window.show();
        // The height checks below need a window that is really on screen, with its layout done.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Every step of the engine's table, in the order the stand-in sends them.
        QStringList sent;
        // Written out because the table is a sorted map, whose order is not the order of the
        // steps.
        for (const char *id :
             {"send_request", "request_recived", "update_store_in_progress", "copying_files",
              "writing_remote_version", "remove_old_store", "loading_new_store"})
            sent << ListkeeperThread::getInstance()->messageText(id, {});
        // The messages follow without a return to the event loop, the fastest they can come; a
        // line kept only by a timer would be lost.
        for (const QString &message : sent)
            window.onMessageReceived(0, message);
        auto *log = TestSupport::findByName<QPlainTextEdit>(&window, "m_log");
        QCOMPARE(line(window, "m_info"), sent.last());
        // Seven lines were sent: the last is the current one, so the list holds the six before it.
        QCOMPARE(log->toPlainText().split('\n'), sent.mid(0, sent.size() - 1));

        // The result carries code, sub code, detail, while getErrorMessage() takes the detail
        // second. The outcome takes the info line, which moves the seventh message into the list.
        window.onTslCheckDone({25, 3, "dettaglio"});
        QCOMPARE(log->toPlainText().split('\n'), sent);
        QCOMPARE(line(window, "m_info"), "Il server non risponde correttamente 3\ndettaglio");
        auto *info = TestSupport::findByName<QLabel>(&window, "m_info");
        // The two-line text needs more height than the messages did, and the layout grows only
        // when events are handled, hence the repeated check.
        QTRY_VERIFY(info->height() >= info->heightForWidth(info->width()));
        QVERIFY(info->geometry().bottom() < window.centralWidget()->height());
        // The list shows every line without scrolling, and every text shows whole.
        QCOMPARE(log->verticalScrollBar()->maximum(), 0);
        QCOMPARE(TestSupport::clippedTexts(&window), QStringList());
    }

    // Closing hides at once; while an engine call runs the process ends only when it returns.
    void closeWaitsForTheEngine()
    {
        Listkeeper window(nullptr, true);
        int exited = -1;
        window.exitProcess = [&exited](int code) { exited = code; };
        window.show();
        // Posts an engine call whose answer needs the event loop, so the call is surely open when
        // close() runs on the next line.
        window.loadApplication();
        window.close();
        QVERIFY(!window.isVisible());
        QCOMPARE(exited, -1);
        // The long limit leaves room for the interpreter to start and load the application.
        QTRY_COMPARE_WITH_TIMEOUT(exited, 0, 30000);
        QVERIFY(!window.isVisible()); // the check was not started

        // No call was posted for this window, so its end comes from within close(), without any
        // wait.
        Listkeeper idle(nullptr, true);
        int idleExit = -1;
        idle.exitProcess = [&idleExit](int code) { idleExit = code; };
        idle.show();
        idle.close();
        QCOMPARE(idleExit, 0);
    }

    // Two programs at once over the demo source: the second waits and ends with 1, the
    // first updates the store, which the demo root verifies.
    void twoInstancesUpdateTheStore()
    {
        Installation installation({"Listkeeper"});
        QVERIFY(installation.isValid());
        // The delay of 3 s keeps the first program inside its check long enough for the second to
        // start and find it running.
        QVERIFY(installation.writeScenario(
            Scenario().step("_listkeeper_.check_tsl_and_download", QJsonObject{{"delay", 3}})));
        QProcess first;
        first.setProcessEnvironment(installation.environment());
        first.start(installation.program("Listkeeper"), {"--nosilent"});
        QVERIFY(first.waitForStarted());
        // The first holds the store once it is checking the list, which takes 3 s.
        QTRY_VERIFY_WITH_TIMEOUT(
            !TestSupport::callsOf(installation.calls(), "check_tsl_and_download").isEmpty(), 60000);
        QProcess second;
        second.setProcessEnvironment(installation.environment());
        // Without --nomessage the second program would stop at a question box that nobody answers.
        second.start(installation.program("Listkeeper"), {"--nosilent", "--nomessage"});
        QVERIFY(second.waitForStarted());
        QVERIFY(second.waitForFinished(60000));
        // 1 is the code of an instance that found another one running, also after a successful
        // wait.
        QCOMPARE(second.exitCode(), 1);
        QVERIFY(first.waitForFinished(60000));
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.exitCode(), 0);
        QVERIFY(first.state() == QProcess::NotRunning);

        const QString store = installation.profileDir() + "/tsl/store.p7m";
        QVERIFY(QFileInfo::exists(store));
        QProcess openssl;
        // The command fails unless the signature holds and its chain leads to the demo root.
        // "-purpose any" lifts the limit on what the signing certificate may be used for, and the
        // signed content is thrown away.
        openssl.start("openssl",
                      {"cms", "-verify", "-inform", "DER", "-in", store, "-purpose", "any",
                       "-CAfile", installation.profileDir() + "/democerts/root.pem", "-out",
                       "/dev/null"});
        QVERIFY(openssl.waitForFinished());
        QVERIFY2(openssl.exitCode() == 0, openssl.readAllStandardError().constData());

        // Run again: the list is already current and the store is not rewritten.
        const QDateTime written = QFileInfo(store).lastModified();
        QProcess again;
        again.setProcessEnvironment(installation.environment());
        again.start(installation.program("Listkeeper"), {"--nosilent"});
        QVERIFY(again.waitForFinished(60000));
        QCOMPARE(again.exitCode(), 0);
        QCOMPARE(QFileInfo(store).lastModified(), written);
        // Hidden files are counted too, so a temporary file left behind by either run would make
        // more than two.
        QCOMPARE(
            QDir(installation.profileDir() + "/tsl").entryList(QDir::Files | QDir::Hidden).size(),
            2);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestListkeeper)
#include "tst_listkeeper.moc"
