/*
 * Drives the password dialog, the window and the worker thread against an engine whose answers are
 * scripted. steer() writes those answers to a scenario file, the engine logs the calls it gets,
 * and calledFunctions() reads the log back for comparison. Modal dialogs block the call that opens
 * them, so answerModal() has to be armed beforehand. The tests share one worker, one scenario path
 * and one log, so a test that starts a chain waits for its end before it returns.
 */
#include "gearloftthread.h"
#include "gearloftwindow.h"
#include "passworddialog.h"
#include "testsupport.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using TestSupport::Installation;
using TestSupport::Scenario;

namespace {

// Answers the next modal dialog with the button of that text and keeps what it said.
struct ModalAnswer {
    // Stays empty when the dialog answered is not a QMessageBox.
    QString text;
    // Still false after a timeout, which is how a test learns that the dialog did not come.
    bool answered = false;
};

// Returns at once and polls from a timer, which goes on firing inside the event loop of the modal
// dialog. Two answers can be armed together: one whose button the current dialog lacks keeps
// waiting for a later dialog.
std::shared_ptr<ModalAnswer> answerModal(const QString &button, int timeoutMs = 20000)
{
    auto answer = std::make_shared<ModalAnswer>();
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    // Belongs to the application because it has to outlive this function; it deletes itself once
    // it has answered or given up.
    auto *timer = new QTimer(qApp);
    timer->setInterval(20);
    // Captures by copy, so the answer and the clock live as long as the timer does, even if the
    // test has already dropped its pointer.
    QObject::connect(timer, &QTimer::timeout, timer, [=]() {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            for (QAbstractButton *candidate : modal->findChildren<QAbstractButton *>()) {
                // A button text can carry the "&" of its keyboard shortcut, so "&Yes" has to match
                // "Yes".
                if (candidate->text().remove(QLatin1Char('&')) == button
                    && candidate->isVisible()) {
                    // Read before the click, since the box may no longer exist after it.
                    if (auto *box = qobject_cast<QMessageBox *>(modal))
                        answer->text = box->text();
                    answer->answered = true;
                    // Stopped before the click: click() can open another dialog and run its event
                    // loop, where a live timer would fire again and answer a second time.
                    timer->stop();
                    timer->deleteLater();
                    candidate->click();
                    return;
                }
            }
        }
        // Without this limit an answer that finds no dialog would go on polling and could press a
        // button in a later test.
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
    return answer;
}

QString status(GearloftWindow &window)
{
    return TestSupport::findByName<QLabel>(&window, "label_status")->text();
}

int bar(GearloftWindow &window)
{
    return TestSupport::findByName<QProgressBar>(&window, "progressBar")->value();
}

QPushButton *button(QWidget &window, const char *name)
{
    return TestSupport::findByName<QPushButton>(&window, name);
}

// The scripted answer of a step that returns its status alone: result(2) gives {"result": [2]},
// which arrives in the window's slot as a list holding 2.
QJsonObject result(int status)
{
    return QJsonObject{{"result", QJsonArray{status}}};
}

} // namespace

// Qt Test runs the slots in the order of their declaration, initTestCase() first and once. Those
// named with "_data" supply the rows for the test of the same name.
class TestGearloft : public QObject {
    Q_OBJECT

    QTemporaryDir work;
    // Fixed for the whole run: steer() replaces the contents of the file, never its path, because
    // a running worker keeps the environment it started with.
    QString scenarioPath;
    QString callLogPath;

    // Sets the engine's answers for the next calls and forgets the calls logged so far.
    void steer(const QJsonObject &steps)
    {
        // The keys are engine function names. A function left out answers with status 0, so
        // steer({}) lets a chain run through.
        Scenario scenario;
        for (auto it = steps.begin(); it != steps.end(); ++it)
            scenario.step(it.key(), it.value().toObject());
        // On failure QVERIFY returns from steer() only: the test is marked as failed, but its
        // remaining lines still run.
        QVERIFY(scenario.write(scenarioPath));
        // A log that does not exist reads as no calls, which is what the "stop while loading" row
        // expects.
        QFile::remove(callLogPath);
    }

    QStringList calledFunctions() const
    {
        QStringList names;
        // Entries that carry a callback are left out, so the list holds just the functions called,
        // in the order of the log.
        for (const auto &call : TestSupport::readCallLog(callLogPath))
            if (call.callback.isEmpty())
                names.append(call.function);
        return names;
    }

private Q_SLOTS:
    // All of this has to be in place before the first request starts the worker.
    void initTestCase()
    {
        TestSupport::pinEnvironment();
        QVERIFY(work.isValid());
        // The worker's interpreter reads its environment once, when it starts.
        scenarioPath = work.filePath("scenario.json");
        callLogPath = work.filePath("calls.jsonl");
        qputenv("ENGINE_SCENARIO", scenarioPath.toLocal8Bit());
        qputenv("ENGINE_CALL_LOG", callLogPath.toLocal8Bit());
        // The default profile folder is expected below this one: see the "defaults" row of
        // configurationKeys_data().
        qputenv("RESOURCEDIR", work.path().toLocal8Bit());
        // Gives stepArguments() a variable to expand in its paths.
        qputenv("GEARLOFT_TEST_DIR", "/opt/lettore");
    }

    void passwordDialog()
    {
        // Opened with show() and not exec(), so the test keeps control and can press the buttons
        // itself.
        PasswordDialog dialog(nullptr);
        auto *field = TestSupport::findByName<QLineEdit>(&dialog, "lineEdit_password");
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        QCOMPARE(dialog.windowTitle(), QString("Password amministratore"));
        auto *box = TestSupport::findByName<QDialogButtonBox>(&dialog, "buttonBox_OK_Cancel");
        dialog.show();

        // OK on an empty field asks again and leaves the dialog open.
        auto complaint = answerModal("OK");
        // Does not return until the error box is closed; the answer armed above closes it from
        // within that box's event loop.
        box->button(QDialogButtonBox::Ok)->click();
        QVERIFY(complaint->answered);
        QCOMPARE(complaint->text, QString("Immettere la password per procedere"));
        QVERIFY(dialog.isVisible());

        QTest::keyClicks(field, "segreto");
        box->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.getPassword(), QString("segreto"));
        dialog.clearPassword();
        QVERIFY(dialog.getPassword().isEmpty());
        QVERIFY(field->text().isEmpty());

        // done() hides the dialog without destroying it, so the same one serves again for Cancel
        // and then for Escape.
        dialog.show();
        box->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        dialog.show();
        // No slot of PasswordDialog handles Escape: QDialog itself turns the key into a rejection.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // The typed password reaches only load_application, hidden in the log, and is gone
    // from the dialog afterwards; a refused dialog posts nothing.
    void loadApplicationWithPassword()
    {
        // The answer is the status 0 followed by the configuration. "nopatch" and "nosvc" leave
        // out the driver and service steps, so the switch is the one call after loading.
        steer({
            {"load_application",
             QJsonObject{{"result", QJsonArray{0, QJsonObject{{"utility_device_name", "nopatch"},
                                                              {"utility_service_name", "nosvc"},
                                                              {"utility_switcher_path", "/s"}}}}}},
        });
        {
            GearloftWindow refused;
            // The password dialog has an OK button as well, so the Cancel answer must get to it
            // first. The OK answer is for the box that follows the refusal.
            auto cancel = answerModal("Cancel");
            auto message = answerModal("OK");
            QVERIFY(!refused.loadApplication());
            QVERIFY(cancel->answered);
            QCOMPARE(message->text, QString("Impossibile procedere"));
        }
        GearloftWindow window;
        // loadApplication() blocks in the password dialog, so the typing is scheduled ahead and
        // runs inside the dialog's event loop. The captured references stay valid because that
        // loop ends before this function does.
        QTimer::singleShot(100, [&]() {
            auto *dialog = qobject_cast<PasswordDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QTest::keyClicks(TestSupport::findByName<QLineEdit>(dialog, "lineEdit_password"),
                             "Amministratore-demo");
            // Return presses the dialog's default button, so the text passes through the same
            // check as a click on OK.
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        QVERIFY(window.loadApplication());
        // The worker makes its calls after loadApplication() has returned, so the log is polled
        // until both are there.
        QTRY_COMPARE(calledFunctions(), QStringList({"load_application", "linux_ccid_switch"}));
        const auto calls = TestSupport::readCallLog(callLogPath);
        // The arguments are the program, the configuration file, the password, and a last one that
        // is empty on this path.
        QCOMPARE(calls.first().args.size(), 4);
        QCOMPARE(calls.first().args.at(2).toString(), QString("<hidden>"));
        QVERIFY(calls.first().args.at(3).toString().isEmpty());
        QVERIFY(calls.first().args.at(0).toString().endsWith("/Gearloft.exe"));
        QVERIFY(calls.first().args.at(1).toString().endsWith("/configuration.conf"));
        auto *dialog = window.findChild<PasswordDialog *>();
        QVERIFY(dialog);
        QVERIFY(dialog->getPassword().isEmpty());
        QVERIFY(TestSupport::findByName<QLineEdit>(dialog, "lineEdit_password")->text().isEmpty());
    }

    void loadApplicationStatuses_data()
    {
        QTest::addColumn<QJsonObject>("step");
        QTest::addColumn<QString>("message");
        // Statuses 2 and 55 have messages of their own; any other outcome in this table falls back
        // to the general one.
        QTest::newRow("2") << result(2) << "Password di root errata";
        QTest::newRow("55") << result(55) << "Le risorse risultano corrotte";
        QTest::newRow("other") << result(3) << "Impossibile avviare l'applicazione";
        QTest::newRow("raised") << QJsonObject{{"raise", "no"}}
                                << "Impossibile avviare l'applicazione";
        // A bare 0 is not a list that starts with 0, so it must not pass for success.
        QTest::newRow("not a tuple")
            << QJsonObject{{"raw", 0}} << "Impossibile avviare l'applicazione";
        // The text "0" must not be converted to the number 0: that would count as success and
        // start the installation.
        QTest::newRow("status as text") << QJsonObject{{"result", QJsonArray{"0", QJsonObject{}}}}
                                        << "Impossibile avviare l'applicazione";
    }

    void loadApplicationStatuses()
    {
        QFETCH(QJsonObject, step);
        steer({{"load_application", step}});
        GearloftWindow window;
        window.show();
        auto message = answerModal("OK");
        // Asks the worker directly, so no password dialog opens; the window still gets the answer,
        // through the worker's signal.
        GearloftThread::getInstance()->loadApplication("/bin/Gearloft.exe", "/c.conf", "", "/p");
        QTRY_VERIFY_WITH_TIMEOUT(message->answered, 20000);
        QTEST(message->text, "message");
        // The window closes by itself once the message has been dismissed.
        QTRY_VERIFY(!window.isVisible());
        // A failed load must not post any installation step.
        QCOMPARE(calledFunctions(), QStringList{"load_application"});
    }

    void configurationKeys_data()
    {
        QTest::addColumn<QVariantMap>("configuration");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("profile");
        // An empty configuration shows the fallbacks: the built-in product name, and a profile
        // folder below RESOURCEDIR.
        QTest::newRow("defaults") << QVariantMap{} << "Kestrane" << work.filePath("profile");
        QTest::newRow("named") << QVariantMap{{"product_name", "Corvina"},
                                              {"profile_path", work.filePath("p2")}}
                               << "Corvina" << work.filePath("p2");
        QTest::newRow("upper-case keys do not match")
            << QVariantMap{{"PRODUCT_NAME", "Corvina"}, {"PROFILE_PATH", work.filePath("p3")}}
            << "Kestrane" << work.filePath("profile");
    }

    void configurationKeys()
    {
        QFETCH(QVariantMap, configuration);
        // These settings cut the chain down to the switch; the test is about the two values read
        // before it.
        configuration.insert("utility_device_name", "nopatch");
        configuration.insert("utility_service_name", "nosvc");
        configuration.insert("utility_switcher_path", "/s");
        steer({});
        GearloftWindow window;
        // Calls the slot with the list that the worker's signal would carry: the status, then the
        // configuration.
        window.onApplicationLoaded({0, configuration});
        QTEST(window.getProductName(), "product");
        QTEST(window.getProfileDir().absolutePath(), "profile");
        // The window has to create the folder, since nothing in the test does.
        QVERIFY(window.getProfileDir().exists());
        // Waits for the end of the chain, so that no call of this window lands in the log of the
        // next row or test.
        QTRY_COMPARE(status(window), QString("Il lettore è ora pronto per l'utilizzo"));
    }

    // The chain as a state table: the engine's answers, the moment the stop button is
    // pressed, the answer to the browser question; then the calls made, the end text
    // and what the message boxes said.
    void chain_data()
    {
        // An empty stopAt means that stop is not pressed, an empty answer that no question is
        // expected, and an empty message that no box is.
        QTest::addColumn<QVariantMap>("configuration");
        QTest::addColumn<QJsonObject>("steps");
        QTest::addColumn<QString>("stopAt");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");

        // The end text tells how far the chain went: this one without the browser steps, noCcid
        // when the switch was left out after driver status 1, complete after the browser steps.
        const QString ready = "Il lettore è ora pronto per l'utilizzo";
        const QString noCcid =
            "Il lettore è ora pronto per l'utilizzo (conversione CCID non effettuata)";
        const QString complete = "Installazione completata";
        const QString stopped = "Interrotto";
        const QString drivers = "linux_install_drivers", service = "linux_install_service",
                      ccid = "linux_ccid_switch", manager = "linux_install_cardmanager",
                      check = "linux_is_mozilla_firefox_installed",
                      configure = "linux_configure_mozilla_firefox";
        // Holds no settings, so the fallbacks apply: drivers, service and switch run, while the
        // card manager and browser steps do not.
        const QVariantMap plain;
        const QVariantMap browser{{"utility_configure_firefox", "1"}};
        // Slow but successful, so an end text of "Interrotto" can only come from the stop, not
        // from the step's result.
        const QJsonObject delayed{{"delay", 0.6}, {"result", QJsonArray{0}}};
        const QJsonObject raised{{"raise", "step failed"}};

        QTest::newRow("all steps") << plain << QJsonObject{} << ""
                                   << "" << QStringList{drivers, service, ccid} << ready << "";
        QTest::newRow("nopatch") << QVariantMap{{"utility_device_name", "nopatch"}} << QJsonObject{}
                                 << ""
                                 << "" << QStringList{service, ccid} << ready << "";
        QTest::newRow("nopatch, nosvc")
            << QVariantMap{{"utility_device_name", "nopatch"}, {"utility_service_name", "nosvc"}}
            << QJsonObject{} << ""
            << "" << QStringList{ccid} << ready << "";
        // Driver status 1 is neither a full success nor a failure. The service is still installed,
        // then the chain ends without an error although a card manager and the browser are
        // configured.
        QTest::newRow("drivers 1: no switch, no manager, no browser")
            << QVariantMap{{"utility_cardmanager_path", "/m"}, {"utility_configure_firefox", "1"}}
            << QJsonObject{{drivers, result(1)}} << ""
            << "" << QStringList{drivers, service} << noCcid << "";
        // With the service left out as well, the chain ends straight after the drivers, with the
        // same text.
        QTest::newRow("drivers 1, nosvc") << QVariantMap{{"utility_service_name", "nosvc"}}
                                          << QJsonObject{{drivers, result(1)}} << ""
                                          << "" << QStringList{drivers} << noCcid << "";
        // From status 2 the drivers count as failed, and the service step is not reached. An
        // exception, in the next row, has the same effect.
        QTest::newRow("drivers fail")
            << plain << QJsonObject{{drivers, result(2)}} << ""
            << "" << QStringList{drivers}
            << "Si è verificato un errore durante l'installazione dei driver del lettore"
            << "";
        QTest::newRow("drivers raise")
            << plain << QJsonObject{{drivers, raised}} << ""
            << "" << QStringList{drivers}
            << "Si è verificato un errore durante l'installazione dei driver del lettore"
            << "";
        QTest::newRow("service fails")
            << plain << QJsonObject{{service, result(1)}} << ""
            << "" << QStringList{drivers, service}
            << "Si è verificato un errore durante l'installazione dei driver HID/CCID"
            << "";
        // Switch status 8 ends like 0, while status 1 in the next row is an error: a plain test
        // for non-zero would be wrong here.
        QTest::newRow("switch 8") << plain << QJsonObject{{ccid, result(8)}} << ""
                                  << "" << QStringList{drivers, service, ccid} << ready << "";
        QTest::newRow("switch 1 fails")
            << plain << QJsonObject{{ccid, result(1)}} << ""
            << "" << QStringList{drivers, service, ccid}
            << "Si è verificato un errore durante la conversione del lettore"
            << "";
        QTest::newRow("card manager")
            << QVariantMap{{"utility_cardmanager_path", "/m"}} << QJsonObject{} << ""
            << "" << QStringList{drivers, service, ccid, manager} << ready << "";
        QTest::newRow("card manager fails")
            << QVariantMap{{"utility_cardmanager_path", "/m"}} << QJsonObject{{manager, raised}}
            << ""
            << "" << QStringList{drivers, service, ccid, manager}
            << "Si è verificato un errore durante l'installazione del card manager"
            << "";
        // The stop comes before the configuration does, so not even the first step is posted.
        QTest::newRow("stop while loading")
            << plain << QJsonObject{} << "Inizializzazione dell'applicazione"
            << "" << QStringList{} << stopped << "";
        // A stop does not cut the running step short: its call stays in the list, and the chain
        // ends when it returns.
        QTest::newRow("stop during drivers")
            << plain << QJsonObject{{drivers, delayed}} << "Aggiornamento dei driver in corso"
            << "" << QStringList{drivers} << stopped << "";
        QTest::newRow("stop during service")
            << plain << QJsonObject{{service, delayed}} << "Installazione del servizio HID/CCID"
            << "" << QStringList{drivers, service} << stopped << "";
        // No step would have followed the switch here, and it succeeded, yet the end is still
        // "Interrotto" and not the ready text.
        QTest::newRow("stop during switch, status 0")
            << plain << QJsonObject{{ccid, delayed}} << "Switch del lettore in modalità CCID"
            << "" << QStringList{drivers, service, ccid} << stopped << "";
        // The text waited for is that of the switch, the step before; chain() then holds the click
        // back until the card manager's call is in the log.
        QTest::newRow("stop during card manager")
            << QVariantMap{{"utility_cardmanager_path", "/m"}} << QJsonObject{{manager, delayed}}
            << "Switch del lettore in modalità CCID"
            << "" << QStringList{drivers, service, ccid, manager} << stopped << "";
        // The presence of the key decides, not its value: an empty setting runs the check, while
        // the "all steps" row, without the key, skips it.
        QTest::newRow("browser setting empty runs the check")
            << QVariantMap{{"utility_configure_firefox", ""}} << QJsonObject{{check, result(0)}}
            << ""
            << "" << QStringList{drivers, service, ccid, check} << complete << "";
        QTest::newRow("browser not installed")
            << browser << QJsonObject{{check, result(0)}} << ""
            << "" << QStringList{drivers, service, ccid, check} << complete << "";
        // A check that raises counts as a browser that is not installed, not as a failed
        // installation.
        QTest::newRow("browser check raises")
            << browser << QJsonObject{{check, raised}} << ""
            << "" << QStringList{drivers, service, ccid, check} << complete << "";
        // Check status 1 means that the browser is there, so the question comes up; "No" leaves
        // the configuration call out.
        QTest::newRow("browser: No")
            << browser << QJsonObject{{check, result(1)}} << ""
            << "No" << QStringList{drivers, service, ccid, check} << complete << "";
        // In this row and the next two, configure statuses 0, 1 and 2 change only the message box.
        // The end text stays the same even for a failure, since the reader is already set up.
        QTest::newRow("browser: Yes, configured")
            << browser << QJsonObject{{check, result(1)}, {configure, result(0)}} << ""
            << "Yes" << QStringList{drivers, service, ccid, check, configure} << complete
            << "Mozilla Firefox configurato con successo";
        QTest::newRow("browser: Yes, already configured")
            << browser << QJsonObject{{check, result(1)}, {configure, result(1)}} << ""
            << "Yes" << QStringList{drivers, service, ccid, check, configure} << complete
            << "Mozilla Firefox risulta già configurato";
        QTest::newRow("browser: Yes, fails")
            << browser << QJsonObject{{check, result(1)}, {configure, result(2)}} << ""
            << "Yes" << QStringList{drivers, service, ccid, check, configure} << complete
            << "Si è verificato un errore durante la configurazione di Mozilla Firefox";
        // The click falls while the check is running, yet the question, the configuration and the
        // usual end still follow.
        QTest::newRow("stop during the browser steps changes nothing")
            << browser
            << QJsonObject{{check, QJsonObject{{"delay", 0.6}, {"result", QJsonArray{1}}}},
                           {configure, result(0)}}
            << "Configurazione di Mozilla Firefox in corso..."
            << "Yes" << QStringList{drivers, service, ccid, check, configure} << complete
            << "Mozilla Firefox configurato con successo";
    }

    void chain()
    {
        QFETCH(QVariantMap, configuration);
        QFETCH(QJsonObject, steps);
        QFETCH(QString, stopAt);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        steer(steps);
        GearloftWindow window;
        window.show();
        // This stop has to precede onApplicationLoaded(), which starts the chain.
        // isStopRequested() is then already true, so the later block that waits and clicks is
        // passed over.
        if (stopAt == "Inizializzazione dell'applicazione")
            window.onTerminateButtonPressed();
        // Both answers are armed before the chain starts. They don't get in each other's way, as
        // the question is answered by "Yes" or "No" and the message box by "OK".
        auto question = answer.isEmpty() ? nullptr : answerModal(answer);
        auto box = message.isEmpty() ? nullptr : answerModal("OK");
        window.onApplicationLoaded({0, configuration});
        if (!stopAt.isEmpty() && !window.isStopRequested()) {
            QTRY_COMPARE(status(window), stopAt);
            // The stop is meant for the slow step, whose call is logged as it starts; a
            // status can be that of the step before it.
            for (auto it = steps.constBegin(); it != steps.constEnd(); ++it) {
                if (it.value().toObject().contains("delay"))
                    QTRY_VERIFY_WITH_TIMEOUT(calledFunctions().contains(it.key()), 30000);
            }
            // Pressed through the button itself, which also checks that it is enabled and
            // connected; click() on a disabled button does nothing.
            button(window, "pushButton_cancel")->click();
        }
        // Done becomes enabled at the end of the chain, whether it succeeded, failed or was
        // stopped, so the checks below see the final state.
        QTRY_VERIFY_WITH_TIMEOUT(button(window, "pushButton_done")->isEnabled(), 20000);
        QTEST(status(window), "end");
        // The bar goes to 100 on failure and after a stop too, so it says that the chain has
        // ended, not that it worked.
        QCOMPARE(bar(window), 100);
        QVERIFY(!button(window, "pushButton_cancel")->isEnabled());
        QTEST(calledFunctions(), "calls");
        if (question)
            QVERIFY(question->answered);
        if (box) {
            QVERIFY(box->answered);
            QCOMPARE(box->text, message);
        }
        button(window, "pushButton_done")->click();
        QVERIFY(!window.isVisible());
    }

    // "nopatch" goes past the driver step within init(): the bar is at 40 at once.
    void nopatchSkipsWithinTheCall()
    {
        // The delay holds the service step back, so the bar can be read at 40 before the next
        // result moves it.
        steer({{"linux_install_service", QJsonObject{{"delay", 0.3}, {"result", QJsonArray{0}}}}});
        GearloftWindow window;
        window.onApplicationLoaded(
            {0, QVariantMap{{"utility_device_name", "nopatch"}, {"product_name", "Corvina"}}});
        // Compared without waiting: no event loop has run since the call, so the value was set
        // within it.
        QCOMPARE(bar(window), 40);
        QCOMPARE(status(window), QString("Installazione del servizio HID/CCID"));
        // Lets the delayed step finish before the window and the scenario go.
        QTRY_COMPARE(bar(window), 100);
    }

    // What reaches the engine: expanded absolute folders, the pairs split keeping an
    // empty part, and the locale last where the step takes one.
    void stepArguments()
    {
        steer({});
        GearloftWindow window;
        // The paths show the expansion: an unset variable becomes nothing, so the switcher path
        // turns into "/opt/lettore//convert" and is then tidied to "/opt/lettore/convert". The
        // trailing slash of the drivers folder and the double one in "/opt//manager" go the same
        // way.
        window.onApplicationLoaded(
            {0,
             QVariantMap{{"utility_vid_pid", "0x1:0x2,"},
                         {"utility_start_hid_src", "$GEARLOFT_TEST_DIR/drivers/"},
                         {"utility_switcher_path", "$GEARLOFT_TEST_DIR/$NO_SUCH_VARIABLE/convert"},
                         {"utility_cardmanager_path", "/opt//manager"},
                         {"utility_configure_firefox", "si"}}});
        QTRY_COMPARE(status(window), QString("Installazione completata"));
        const auto calls = TestSupport::readCallLog(callLogPath);
        // Drivers, service, switch, card manager and browser check. The check answers 0, so no
        // question opens and no configuration call follows.
        QCOMPARE(calls.size(), 5);
        // Taken from the first call and not written out, as it depends on the environment; the
        // service call has to carry the same one.
        const QString locale = calls.at(0).args.last().toString();
        QVERIFY(!locale.isEmpty());
        // "Harnel T9" here and "omrid" in the next call are not in the configuration above: they
        // are the window's fallbacks.
        QCOMPARE(calls.at(0).args,
                 QVariantList({"Harnel T9", QVariantList{"0x1:0x2", ""}, locale}));
        QCOMPARE(calls.at(1).args, QVariantList({"/opt/lettore/drivers", "omrid", locale}));
        QCOMPARE(calls.at(2).args, QVariantList{"/opt/lettore/convert"});
        QCOMPARE(calls.at(3).args, QVariantList{"/opt/manager"});
        QCOMPARE(calls.at(4).args, QVariantList{});
    }

    void identifiersKeepEmptyParts_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("one") << "0x2021:0x0001" << QStringList{"0x2021:0x0001"};
        QTest::newRow("two") << "0x1:0x2,0x3:0x4" << QStringList{"0x1:0x2", "0x3:0x4"};
        QTest::newRow("trailing comma") << "0x1:0x2," << QStringList{"0x1:0x2", ""};
        // An empty setting gives one empty part, not an empty list.
        QTest::newRow("empty") << "" << QStringList{""};
        // Only the comma separates; the parts are not checked for being complete pairs.
        QTest::newRow("colon kept") << "a:,:b" << QStringList{"a:", ":b"};
    }

    void identifiersKeepEmptyParts()
    {
        QFETCH(QString, value);
        QTEST(GearloftWindow::splitIdentifiers(value), "parts");
    }

    // Without the engine module every operation still posts, and every signal carries an
    // empty result.
    void requestsWithoutEngine()
    {
        GearloftThread *thread = GearloftThread::getInstance();
        // Stops the running worker, so the next request starts one that reads the changed
        // PYTHONPATH.
        thread->stopEngine();
        const QByteArray saved = qgetenv("PYTHONPATH");
        // Names a folder that is never created, so no engine module can be found there.
        qputenv("PYTHONPATH", work.filePath("no-engine").toLocal8Bit());
        // The spies are set up before the requests, so that no signal can be missed.
        QSignalSpy loaded(thread, &GearloftThread::applicationLoaded);
        QSignalSpy drivers(thread, &GearloftThread::linuxDriversInstalled);
        QSignalSpy configured(thread, &GearloftThread::linuxMozillaFirefoxConfigured);
        thread->loadApplication("/bin/Gearloft.exe", "/c.conf", "", "/p");
        QVERIFY(loaded.wait(20000));
        thread->linuxInstallDrivers("Harnel T9", {"0x1:0x2"});
        QVERIFY(drivers.wait(20000));
        thread->linuxConfigureMozillaFirefox();
        QVERIFY(configured.wait(20000));
        // The result is an empty list, which holds no status at all and so cannot be mistaken for
        // 0.
        for (const QSignalSpy *spy : {&loaded, &drivers, &configured})
            QCOMPARE(spy->first().first().toList(), QVariantList{});
        // Stopped again before the path is restored: a worker left running would still have no
        // engine and would give requestsOfTheThread() empty results.
        thread->stopEngine();
        qputenv("PYTHONPATH", saved);
    }

    // The locale goes with the calls that take it, read when each is posted.
    void requestsOfTheThread()
    {
        steer({});
        GearloftThread *thread = GearloftThread::getInstance();
        QSignalSpy spy(thread, &GearloftThread::linuxMozillaFirefoxConfigured);
        QSignalSpy check(thread, &GearloftThread::linuxIsMozillaFirefoxInstalledCheckDone);
        thread->linuxIsMozillaFirefoxInstalled();
        QVERIFY(check.wait(20000));
        thread->linuxConfigureMozillaFirefox();
        QVERIFY(spy.wait(20000));
        const auto calls = TestSupport::readCallLog(callLogPath);
        QCOMPARE(calls.size(), 2);
        // The check takes no arguments, while the configuration call below carries the locale
        // alone.
        QVERIFY(calls.at(0).args.isEmpty());
        QCOMPARE(calls.at(1).args.size(), 1);
        // Status 0 is the answer of a function that steer({}) left unscripted.
        QCOMPARE(check.first().first().toList(), QVariantList{0});
    }
};

// Creates the QApplication that the widgets and the timers of answerModal() need. The .moc file
// has to be included after it because the Q_OBJECT class is declared in a source file, not a
// header.
QTEST_MAIN(TestGearloft)
#include "tst_gearloft.moc"
