/*
 * Drives the dialog and the information view through their widgets, with a scenario file supplying
 * the engine's answers and a call log showing what was asked of it. A test first calls steer, then
 * builds a Harness, since the dialog reads its configuration while it is constructed. It then
 * types, clicks or calls slots, and compares the recorded messages, the widgets and the log. The
 * two file paths are shared by the tests through environment variables, so each steer replaces the
 * previous scenario and clears the log. The information view's formatting is tested without any
 * engine.
 */
#include "dialog.h"
#include "infodialog.h"
#include "testsupport.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>

#include <memory>

using TestSupport::Scenario;
using Infos = QHash<QString, QString>;
using Objects = QHash<QString, QStringList>;

// Lets QTest columns and QFETCH carry an operation as a typed value.
Q_DECLARE_METATYPE(Dialog::Operation)

namespace {

// The plain text for a wrong current PIN, expected when the card's flags say nothing about the
// remaining tries or cannot be read.
const QString wrongPin = "Il PIN attuale è errato.\nAttenzione: troppi tentativi errati potrebbero "
                         "bloccare il PIN!";
// Expected when the flags report a low count but the dialog has no usable counter to name a
// number.
const QString firstTry = "PIN attuale errato, primo tentativo fallito. Attenzione: troppi "
                         "tentativi errati potrebbero bloccare il PIN!";

// Builds one scenario step. The first value is the engine's status and the rest is its data:
// result({0, 0x400}) answers with status 0 and flags 0x400, result({0xA0}) with a bare status.
QJsonObject result(const QJsonArray &values)
{
    return QJsonObject{{"result", values}};
}

// A dialog whose messages and end are recorded instead of shown.
struct Harness {
    std::unique_ptr<Dialog> dialog;
    QStringList messages;
    bool ended = false;

    // The hooks are replaced only after the Dialog constructor has returned. A message raised
    // during construction therefore opens a real message box and is not recorded; tests that
    // expect one must arm an answer before building the Harness. The hooks capture this, so a
    // Harness has to stay where it was built.
    explicit Harness(Dialog::Operation operation) : dialog(std::make_unique<Dialog>(operation))
    {
        dialog->showMessage = [this](const QString &, const QString &text, bool) {
            messages.append(text);
        };
        dialog->endProgram = [this]() { ended = true; };
    }
    // Line edits are the default type because most lookups are for input fields. Widgets of the
    // information view are looked up from infoDialog() instead.
    template<typename T = QLineEdit> T *find(const char *name) const
    {
        return TestSupport::findByName<T>(dialog.get(), name);
    }
    QPushButton *ok() const
    {
        return find<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Ok);
    }
    // Reads the titles in tab order. count() includes hidden tabs, so the expected lists require a
    // disabled tab to be taken out of the widget, not just hidden.
    QStringList tabTitles() const
    {
        auto *tabs = find<QTabWidget>("tabWidget");
        QStringList titles;
        for (int i = 0; i < tabs->count(); ++i)
            titles.append(tabs->tabText(i));
        return titles;
    }
    // setText emits textChanged but not textEdited, so this sets up fields without imitating a
    // user. Tests of the typing rules send key clicks instead.
    void fill(const char *first, const char *second, const char *third, const QString &a,
              const QString &b, const QString &c) const
    {
        find(first)->setText(a);
        find(second)->setText(b);
        find(third)->setText(c);
    }
};

} // namespace

// Functions ending in _data supply the rows for the test of the same name. Nothing but the
// temporary folder, the two paths and the environment carries over from one test to the next.
class TestTumbrel : public QObject {
    Q_OBJECT

    QTemporaryDir work;
    QString scenarioPath;
    QString callLogPath;

    // The engine's answers for the dialogs built from here on; the call log starts empty.
    void steer(const QJsonObject &steps)
    {
        // Must run before the Harness is built, because read_configuration is already called by
        // the constructor.
        Scenario scenario;
        for (auto it = steps.begin(); it != steps.end(); ++it) {
            // An array holds the answers to successive calls of one function, in order; a lone
            // object is a single step. attemptCounter uses the array form to give each wrong PIN
            // its own flags.
            if (it.value().isArray()) {
                for (const auto &step : it.value().toArray())
                    scenario.step(it.key(), step.toObject());
            } else {
                scenario.step(it.key(), it.value().toObject());
            }
        }
        // A failed check leaves only this helper, not the test that called it, though that test is
        // still marked as failed.
        QVERIFY(scenario.write(scenarioPath));
        // Calls are counted over the whole file, so entries left by an earlier dialog would spoil
        // the counts.
        QFile::remove(callLogPath);
    }

    // Gives the first argument of each call to the function, so the list's size is the number of
    // calls. For the card and flag requests without a PIN the entry is the module path; a call
    // without arguments adds an empty string.
    QStringList called(const QString &function) const
    {
        QStringList found;
        for (const auto &call : TestSupport::readCallLog(callLogPath))
            if (call.function == function)
                found.append(call.args.value(0).toString());
        return found;
    }

    // A pin_management of another version, in a folder of its own put first on the path.
    QString otherEngine(const QString &name, const QByteArray &source)
    {
        const QString folder = work.filePath(name);
        QDir().mkpath(folder);
        // With an empty source the folder is made but holds no module, which is how missingEngine
        // gets an import that fails. An empty return value means the file could not be written.
        if (!source.isEmpty()) {
            QFile file(folder + "/pin_management.py");
            if (!file.open(QIODevice::WriteOnly))
                return QString();
            file.write(source);
        }
        return folder;
    }

private Q_SLOTS:
    // Runs once before the other tests. The variables must be in place before the first Harness,
    // since its dialog starts the engine.
    void initTestCase()
    {
        TestSupport::pinEnvironment();
        QVERIFY(work.isValid());
        scenarioPath = work.filePath("scenario.json");
        callLogPath = work.filePath("calls.jsonl");
        qputenv("ENGINE_SCENARIO", scenarioPath.toLocal8Bit());
        qputenv("ENGINE_CALL_LOG", callLogPath.toLocal8Bit());
        // The configuration test stores its default.conf in the profile folder below this
        // directory.
        qputenv("RESOURCEDIR", work.path().toLocal8Bit());
    }

    void options_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<Dialog::Operation>("operation");
        // No arguments at all are accepted and leave the default operation, unlike arguments that
        // hold no option.
        QTest::newRow("none") << QStringList{} << true << Dialog::OpDefault;
        QTest::newRow("-cpin in capitals") << QStringList{"-CPIN"} << true << Dialog::OpChangePin;
        // Letter case matters for this option but not for -cpin: "-CPIN" is accepted in the row
        // above, "-SPIN" is refused.
        QTest::newRow("-spin in capitals") << QStringList{"-SPIN"} << false << Dialog::OpDefault;
        // The position on the command line does not count. "-info" is given first, yet the change
        // of the PIN wins because its option is looked for earlier.
        QTest::newRow("table order decides")
            << QStringList{"-info", "-cpin"} << true << Dialog::OpChangePin;
        // The same rule between two other options: "-acard" wins although it is given second.
        QTest::newRow("-acard before -apin")
            << QStringList{"-apin", "-acard"} << true << Dialog::OpActivateCard;
        // Unknown arguments do no harm as long as one known option is among them.
        QTest::newRow("-pin among others") << QStringList{"x", "-pin"} << true << Dialog::OpPinTabs;
        QTest::newRow("-info") << QStringList{"-info"} << true << Dialog::OpCardInfo;
        QTest::newRow("-cpuk") << QStringList{"-cpuk"} << true << Dialog::OpChangePuk;
        QTest::newRow("-spin") << QStringList{"-spin"} << true << Dialog::OpUnlockPin;
        QTest::newRow("no option") << QStringList{"foo"} << false << Dialog::OpDefault;
        // An option has to match the whole argument, so a mere prefix is refused.
        QTest::newRow("part of an argument") << QStringList{"-cpinx"} << false << Dialog::OpDefault;
    }

    void options()
    {
        QFETCH(QStringList, arguments);
        // Starting from OpDefault lets the refused rows check as well that the operation comes
        // back as the default.
        Dialog::Operation operation = Dialog::OpDefault;
        QTEST(Dialog::operationFromArguments(arguments, operation), "accepted");
        QTEST(operation, "operation");
    }

    void tabs_data()
    {
        QTest::addColumn<Dialog::Operation>("operation");
        QTest::addColumn<QJsonObject>("configuration");
        QTest::addColumn<QStringList>("tabs");
        // In the order of the dialog's tabs, so mid(0, 3) stands for the first three and mid(1, 2)
        // for the two in the middle.
        const QStringList all{"Cambio PIN", "Sblocco PIN", "Cambio PUK", "Attiva carta"};
        QTest::newRow("change PIN") << Dialog::OpChangePin << QJsonObject{} << QStringList{all[0]};
        QTest::newRow("unlock PIN") << Dialog::OpUnlockPin << QJsonObject{} << QStringList{all[1]};
        QTest::newRow("change PUK") << Dialog::OpChangePuk << QJsonObject{} << QStringList{all[2]};
        QTest::newRow("activate") << Dialog::OpActivateCard << QJsonObject{} << QStringList{all[3]};
        // The default operation leaves out activation; only OpActivateCard and OpAllTabs offer
        // that tab.
        QTest::newRow("default") << Dialog::OpDefault << QJsonObject{} << all.mid(0, 3);
        QTest::newRow("PIN tabs") << Dialog::OpPinTabs << QJsonObject{} << all.mid(0, 2);
        QTest::newRow("all") << Dialog::OpAllTabs << QJsonObject{} << all;
        // A switch takes a tab away from those the operation offers: PIN tabs would show two, and
        // one remains.
        QTest::newRow("PIN tabs, unlock off")
            << Dialog::OpPinTabs << QJsonObject{{"pinman_disable_unlockpin", "1"}}
            << QStringList{all[0]};
        // Keys are matched without regard to case, and "2" disables as well as "1" does. Of the
        // four tabs the first and the last go.
        QTest::newRow("all, two off, keys in capitals")
            << Dialog::OpAllTabs
            << QJsonObject{{"PINMAN_DISABLE_CHANGEPIN", "2"}, {"Pinman_Disable_ActivateCard", "1"}}
            << all.mid(1, 2);
        // "si" does not parse as a number, so it counts as zero and the tab stays.
        QTest::newRow("a switch that is no number is off")
            << Dialog::OpDefault << QJsonObject{{"pinman_disable_changepuk", "si"}}
            << all.mid(0, 3);
        // An empty tab widget is a valid outcome and raises no message. The focus loop in the test
        // then has nothing to visit.
        QTest::newRow("every offered tab off")
            << Dialog::OpPinTabs
            << QJsonObject{{"pinman_disable_changepin", "1"}, {"pinman_disable_unlockpin", "1"}}
            << QStringList{};
    }

    void tabs()
    {
        QFETCH(Dialog::Operation, operation);
        QFETCH(QJsonObject, configuration);
        steer({{"read_configuration", result({0, configuration})}});
        Harness h(operation);
        h.dialog->show();
        QTEST(h.tabTitles(), "tabs");
        // The fields are still empty, so nothing can be confirmed yet.
        QVERIFY(!h.ok()->isEnabled());
        QVERIFY(h.messages.isEmpty());
        // Each tab's first field takes the focus when it becomes current.
        const std::pair<QString, const char *> firsts[] = {{"Cambio PIN", "currentPin"},
                                                           {"Sblocco PIN", "puk"},
                                                           {"Cambio PUK", "currentPuk"},
                                                           {"Attiva carta", "activatePuk"}};
        auto *tabs = h.find<QTabWidget>("tabWidget");
        // Going down from the last index makes each step a real change of tab when several are
        // present and the first is current. With a single tab nothing changes, and the check
        // covers the focus set when the dialog was shown.
        for (int i = tabs->count() - 1; i >= 0; --i) {
            tabs->setCurrentIndex(i);
            // The field is found by the tab's title because an index means different tabs under
            // different operations. focusWidget() gives the child that last took the focus within
            // the dialog, so the window need not be active.
            for (const auto &[title, field] : firsts)
                if (title == tabs->tabText(i))
                    QCOMPARE(h.dialog->focusWidget(), h.find(field));
        }
    }

    void afterSuccess_data()
    {
        QTest::addColumn<Dialog::Operation>("operation");
        // The index among the tabs this operation offers, not a fixed number per tab: activation
        // is 0 under OpActivateCard but would be 3 under OpAllTabs.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("function");
        // The current code first, then the new code and its confirmation. The test relies on this
        // order when it types.
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("change PIN closes")
            << Dialog::OpChangePin << 0 << "change_pin_ex"
            << QStringList{"currentPin", "newPin", "confirmNewPin"} << false;
        QTest::newRow("PIN tabs stay, unlock")
            << Dialog::OpPinTabs << 1 << "unlock_pin_ex"
            << QStringList{"puk", "unlockedPin", "confirmUnlockedPin"} << true;
        QTest::newRow("all tabs stay, PUK")
            << Dialog::OpAllTabs << 2 << "change_puk_ex"
            << QStringList{"currentPuk", "newPuk", "confirmNewPuk"} << true;
        // The default operation closes after a success even though it shows three tabs, whereas
        // PIN tabs and all tabs stay open for another operation.
        QTest::newRow("default closes, PUK")
            << Dialog::OpDefault << 2 << "change_puk_ex"
            << QStringList{"currentPuk", "newPuk", "confirmNewPuk"} << false;
        QTest::newRow("activate closes")
            << Dialog::OpActivateCard << 0 << "activate_card_ex"
            << QStringList{"activatePuk", "activatePin", "activateConfirm"} << false;
    }

    // OK runs the tab's operation with rows 1 and 2 and the module path, empties the tab,
    // reports success, and closes or stays as the operation says.
    void afterSuccess()
    {
        QFETCH(Dialog::Operation, operation);
        QFETCH(int, tab);
        QFETCH(QString, function);
        QFETCH(QStringList, fields);
        // With a path setting other than "relative" the module name is used as it stands, so the
        // call must carry exactly "/lib/p11.so".
        steer({{"read_configuration", result({0, QJsonObject{{"sign_pkcs11", "/lib/p11.so"},
                                                             {"sign_pkcs11_path", "x"}}})},
               {"change_pin_ex", result({0})},
               {"unlock_pin_ex", result({0})},
               {"change_puk_ex", result({0})},
               {"activate_card_ex", result({0})}});
        Harness h(operation);
        h.dialog->show();
        h.find<QTabWidget>("tabWidget")->setCurrentIndex(tab);
        // The first field gets 1111 and the other two 2222, so the confirmation matches the new
        // code and OK becomes enabled.
        for (const QString &field : fields)
            QTest::keyClicks(h.find(field.toLatin1().constData()),
                             field == fields[0] ? "1111" : "2222");
        QVERIFY(h.ok()->isEnabled());
        h.ok()->click();
        QCOMPARE(h.messages, QStringList{"L'operazione richiesta è stata eseguita con successo"});
        // Exactly one call is expected; the confirmation is compared in the dialog and is not
        // among the arguments.
        const auto calls = TestSupport::callsOf(TestSupport::readCallLog(callLogPath), function);
        QCOMPARE(calls.size(), 1);
        // The codes reach the engine; its call log shows them hidden.
        QCOMPARE(calls.first().args, QVariantList({"<hidden>", "<hidden>", "/lib/p11.so"}));
        for (const QString &field : fields)
            QVERIFY(h.find(field.toLatin1().constData())->text().isEmpty());
        // Emptying the fields must switch OK off again, or a dialog that stays open could run the
        // operation with empty codes.
        QVERIFY(!h.ok()->isEnabled());
        QTEST(h.dialog->isVisible(), "staysOpen");
    }

    void digitRuleAndConfirmation()
    {
        // An empty configuration that was read successfully turns the digit rule on by default.
        steer({{"read_configuration", result({0, QJsonObject{}})}});
        {
            Harness h(Dialog::OpAllTabs);
            h.dialog->show();
            // The letter is dropped and typing goes on: "12a3" leaves "123", and the tooltip
            // explains the refusal.
            QTest::keyClicks(h.find("currentPin"), "12a3");
            QCOMPARE(h.find("currentPin")->text(), QString("123"));
            QCOMPARE(QToolTip::text(), QString("E' possibile inserire solo valori numerici"));
            // The new PIN holds eight characters, so the ninth digit is lost.
            QTest::keyClicks(h.find("newPin"), "123456789");
            QCOMPARE(h.find("newPin")->text(), QString("12345678"));
            // The activation PIN has a longer limit than the new PIN: all twelve digits stay.
            QTest::keyClicks(h.find("activatePin"), "123456789012");
            QCOMPARE(h.find("activatePin")->text(), QString("123456789012"));
            // Seven digits against the eight kept in newPin is a mismatch; the eighth completes it
            // and enables OK.
            QTest::keyClicks(h.find("confirmNewPin"), "1234567");
            QVERIFY(!h.ok()->isEnabled());
            QTest::keyClicks(h.find("confirmNewPin"), "8");
            QVERIFY(h.ok()->isEnabled());
        }
        // The block above has ended the first dialog, and with it the engine it owned, before the
        // scenario is rewritten. "0" now switches the digit rule off.
        steer({{"read_configuration", result({0, QJsonObject{{"pinman_enable_validator", "0"}}})}});
        Harness h(Dialog::OpChangePin);
        h.dialog->show();
        QTest::keyClicks(h.find("currentPin"), "ab1");
        QCOMPARE(h.find("currentPin")->text(), QString("ab1"));
        // The confirmation is compared with regard to case, so "abc" and "ABC" do not match even
        // with the digit rule off.
        h.fill("currentPin", "newPin", "confirmNewPin", "ab1", "abc", "ABC");
        QVERIFY(!h.ok()->isEnabled());
        h.find("confirmNewPin")->setText("abc");
        QVERIFY(h.ok()->isEnabled());
        // Matching new codes are not enough: an empty current code also keeps OK disabled.
        h.find("currentPin")->clear();
        QVERIFY(!h.ok()->isEnabled());
    }

    void statusMessages_data()
    {
        QTest::addColumn<Dialog::Operation>("operation");
        // Wider than int because the last rows use a status beyond 32 bits.
        QTest::addColumn<qlonglong>("status");
        QTest::addColumn<QString>("newValue");
        QTest::addColumn<QString>("message");
        using D = Dialog;
        // The code is the status in lower-case hexadecimal, padded with zeros to at least eight
        // digits.
        const QString general =
            "Si è verificato un errore durante la comunicazione con la carta (codice %1)";
        // Expected for status 5 or 6 when the new code holds something other than digits; it names
        // the kind of code that was being set.
        const QString unsupported =
            "Si è verificato un errore durante la comunicazione con la "
            "carta.\nIl %1 scelto potrebbe non essere supportato dalla carta";
        QTest::newRow("-1") << D::OpChangePin << -1ll << ""
                            << "Non è stato rilevato alcun lettore.";
        QTest::newRow("2") << D::OpActivateCard << 2ll << ""
                           << "La carta è già attiva.";
        QTest::newRow("5, PUK with a letter")
            << D::OpChangePuk << 5ll << "12a4" << unsupported.arg("PUK");
        QTest::newRow("6, PIN with a letter")
            << D::OpChangePin << 6ll << "x" << unsupported.arg("PIN");
        // Unlocking is authorised by the PUK but sets a new PIN, so a complaint about the new code
        // names the PIN.
        QTest::newRow("5, unlock names the PIN")
            << D::OpUnlockPin << 5ll << "1x" << unsupported.arg("PIN");
        // The same status with digits alone gives the general text, since the characters of the
        // code cannot be the cause.
        QTest::newRow("5, digits only")
            << D::OpChangePuk << 5ll << "1234" << general.arg("00000005");
        // An empty new code counts as having no unsuitable character, so it gets the general text
        // too.
        QTest::newRow("6, empty") << D::OpChangePin << 6ll << "" << general.arg("00000006");
        // The scenario's flags hold none of the PIN warning bits, which leaves the plain text.
        QTest::newRow("160 change PIN, no flags") << D::OpChangePin << 0xA0ll << "" << wrongPin;
        QTest::newRow("160 unlock") << D::OpUnlockPin << 0xA0ll << ""
                                    << "Il Codice PUK è errato.\nAttenzione: troppi tentativi "
                                       "errati potrebbero bloccare il PUK!";
        QTest::newRow("160 change PUK") << D::OpChangePuk << 0xA0ll << ""
                                        << "Il PUK attuale è errato.\nAttenzione: troppi tentativi "
                                           "errati potrebbero bloccare il PUK!";
        // Activation asks for the PUK first, so a wrong code here is the PUK, while the rows for a
        // bad new code below name the PIN.
        QTest::newRow("160 activate") << D::OpActivateCard << 0xA0ll << ""
                                      << "Il PUK attuale è errato.\nAttenzione: troppi tentativi "
                                         "errati potrebbero bloccare il PUK!";
        // Statuses 161 and 162 concern the new code, so the name follows what the operation sets:
        // the PUK only for a change of the PUK.
        const QString invalid =
            "Il nuovo %1 contiene caratteri non validi.\nProvare con un valore differente.";
        const QString length = "La lunghezza del nuovo %1 non è valida.\nProvare con un valore più "
                               "lungo o più breve.";
        QTest::newRow("161 change PIN") << D::OpChangePin << 0xA1ll << "" << invalid.arg("PIN");
        QTest::newRow("161 change PUK") << D::OpChangePuk << 0xA1ll << "" << invalid.arg("PUK");
        QTest::newRow("161 unlock") << D::OpUnlockPin << 0xA1ll << "" << invalid.arg("PIN");
        QTest::newRow("162 activate") << D::OpActivateCard << 0xA2ll << "" << length.arg("PIN");
        QTest::newRow("162 change PUK") << D::OpChangePuk << 0xA2ll << "" << length.arg("PUK");
        // Statuses 163 and 164 concern the code that authorises the operation: the PIN when
        // changing the PIN, the PUK when unlocking.
        QTest::newRow("163 change PIN") << D::OpChangePin << 0xA3ll << ""
                                        << "Il PIN è scaduto.";
        QTest::newRow("163 unlock") << D::OpUnlockPin << 0xA3ll << ""
                                    << "Il PUK è scaduto.";
        QTest::newRow("164 change PIN") << D::OpChangePin << 0xA4ll << ""
                                        << "Il PIN è bloccato.";
        QTest::newRow("164 unlock") << D::OpUnlockPin << 0xA4ll << ""
                                    << "Il PUK è bloccato.";
        QTest::newRow("224") << D::OpChangePin << 0xE0ll << ""
                             << "Errore di comunicazione: carta non rilevata.";
        QTest::newRow("225") << D::OpChangePuk << 0xE1ll << ""
                             << "La carta inserita non è riconosciuta.";
        // 255 is ff in hexadecimal and is padded to 000000ff; the next row pads 15 to 0000000f.
        QTest::newRow("255") << D::OpChangePin << 255ll << "" << general.arg("000000ff");
        QTest::newRow("15") << D::OpChangePin << 15ll << "" << general.arg("0000000f");
        // A negative status is printed as its unsigned 64-bit pattern, so -2 gives sixteen digits.
        // This row and the next need a long of 64 bits.
        QTest::newRow("-2") << D::OpChangePin << -2ll << "" << general.arg("fffffffffffffffe");
        // Eight digits are a minimum, not a limit: ten digits come out whole.
        QTest::newRow("beyond 32 bits")
            << D::OpChangePin << 0x1234567890ll << "" << general.arg("1234567890");
    }

    void statusMessages()
    {
        QFETCH(Dialog::Operation, operation);
        QFETCH(qlonglong, status);
        QFETCH(QString, newValue);
        // With the digit rule off, the letters in the new codes are legitimate field content.
        steer({{"read_configuration", result({0, QJsonObject{{"pinman_enable_validator", "0"}}})},
               {"get_token_info_flags", result({0, 0x400})}});
        Harness h(operation);
        // Picks the field that holds the new code for the operation; the change of the PUK is the
        // remaining case.
        const char *newField = operation == Dialog::OpChangePin      ? "newPin"
                               : operation == Dialog::OpUnlockPin    ? "unlockedPin"
                               : operation == Dialog::OpActivateCard ? "activatePin"
                                                                     : "newPuk";
        // The dialog reads the new code from its own field when it words the message, so the code
        // has to be there before statusMessage is called.
        h.find(newField)->setText(newValue);
        QTEST(h.dialog->statusMessage(long(status)), "message");
    }

    // A wrong current PIN: the text follows the card's flags and the configured counter.
    void attemptCounter_data()
    {
        // The configured number of tries as text; an empty string leaves the key out so that the
        // default applies.
        QTest::addColumn<QString>("attempts");
        // One value per wrong attempt, in the order the card reports them. The number of values
        // also decides how often the test tries.
        QTest::addColumn<QList<int>>("flags");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("counter");
        // Bits of the token's flags, ordered by gravity: a low count, one last try, and a locked
        // PIN.
        const int low = 0x10000, finalTry = 0x20000, locked = 0x40000;
        const QString left = "Il PIN attuale è errato.\nRimangono %1 tentativi disponibili prima "
                             "del suo blocco!";
        // This singular text belongs to the final-try flag. A counter that merely reaches 1 under
        // the low flag still gets the numbered text, as the first row shows.
        const QString one = "Il PIN attuale è errato.\nRimane un solo tentativo disponibile prima "
                            "del suo blocco!";
        const QString lockedText = "Esauriti i tentativi possibili. PIN bloccato!";
        // Each low-count answer takes one off before the message is built: 3 becomes 2, then 1.
        QTest::newRow("counted down")
            << "3" << QList<int>{low, low} << QStringList{left.arg(2), left.arg(1)} << 1;
        QTest::newRow("not counted") << "-1" << QList<int>{low} << QStringList{firstTry} << -1;
        QTest::newRow("default is not counted")
            << "" << QList<int>{low} << QStringList{firstTry} << -1;
        // 1 becomes 0, which is still shown as a number. The next attempt takes the counter to -1,
        // which means not counted, and it stays there afterwards.
        QTest::newRow("below zero is no count")
            << "1" << QList<int>{low, low, low} << QStringList{left.arg(0), firstTry, firstTry}
            << -1;
        // The final-try flag overrules the configured count: 3 goes straight to 1.
        QTest::newRow("final try") << "3" << QList<int>{finalTry} << QStringList{one} << 1;
        // Without a counter the final-try text is still exact, since the flag alone says that one
        // try is left; the counter stays at -1.
        QTest::newRow("final try, not counted")
            << "-1" << QList<int>{finalTry} << QStringList{one} << -1;
        // A locked PIN sets the counter to 0 whatever it was.
        QTest::newRow("locked") << "3" << QList<int>{locked} << QStringList{lockedText} << 0;
        // A token keeps COUNT_LOW set beside the graver flags; the demo token's sequence.
        QTest::newRow("locked wins")
            << "5" << QList<int>{low | finalTry | locked} << QStringList{lockedText} << 0;
        // All three values hold the low bit. 66605 holds it alone, so 3 becomes 2; 197677 adds the
        // final-try bit, giving 1; 328749 adds the locked bit, giving 0.
        QTest::newRow("demo token") << "3" << QList<int>{66605, 197677, 328749}
                                    << QStringList{left.arg(2), one, lockedText} << 0;
        // A wrong PIN without a warning flag does not touch the counter: 3 stays 3.
        QTest::newRow("no flag") << "3" << QList<int>{0x400} << QStringList{wrongPin} << 3;
        // The counter is a signed 16-bit number, so 65535 wraps to -1 and switches counting off.
        QTest::newRow("65535 is -1") << "65535" << QList<int>{low} << QStringList{firstTry} << -1;
    }

    void attemptCounter()
    {
        QFETCH(QString, attempts);
        QFETCH(QList<int>, flags);
        QJsonObject configuration;
        if (!attempts.isEmpty())
            configuration.insert("pinman_pin_attempts", attempts);
        // A sequence of answers, so each attempt below sees the next flags.
        QJsonArray flagSteps;
        for (int value : flags)
            flagSteps.append(result({0, value}));
        steer({{"read_configuration", result({0, configuration})},
               {"change_pin_ex", result({0xA0})},
               {"get_token_info_flags", flagSteps}});
        Harness h(Dialog::OpChangePin);
        for (int i = 0; i < flags.size(); ++i) {
            // A failed attempt empties the fields, so they are filled again for each round.
            h.fill("currentPin", "newPin", "confirmNewPin", "1111", "2222", "2222");
            QVERIFY(!h.dialog->changePin());
            QVERIFY(h.find("currentPin")->text().isEmpty());
            QVERIFY(h.find("newPin")->text().isEmpty());
        }
        QTEST(h.messages, "messages");
        QTEST(int(h.dialog->pinAttempts()), "counter");
        // The dialog keeps the flags as last reported, including bits it does not use for the
        // message.
        QCOMPARE(h.dialog->tokenFlags(), flags.last());
        // After a failure the user can retype at once, because the focus is back on the first
        // field.
        QCOMPARE(h.dialog->focusWidget(), h.find("currentPin"));
    }

    // The flag request of a wrong-PIN message fails with a wrong PIN itself: each reports
    // the plain text once, and the card is asked only once.
    void wrongPinWhileReadingFlags()
    {
        // Both requests answer 0xA0. changePin starts a wrong-PIN message, which asks for the
        // flags; that request fails and reports the plain text itself, and then the outer message
        // falls back to the same text. Without the dialog's guard the inner report would ask for
        // the flags again.
        steer({{"read_configuration", result({0, QJsonObject{}})},
               {"change_pin_ex", result({0xA0})},
               {"get_token_info_flags", result({0xA0})}});
        Harness h(Dialog::OpChangePin);
        h.fill("currentPin", "newPin", "confirmNewPin", "1111", "2222", "2222");
        QVERIFY(!h.dialog->changePin());
        QCOMPARE(h.messages, QStringList({wrongPin, wrongPin}));
        QCOMPARE(called("get_token_info_flags").size(), 1);
        // A failed request leaves the flags at their initial value.
        QCOMPARE(h.dialog->tokenFlags(), -1);
    }

    void tokenCheck_data()
    {
        // An index among the four tabs of OpAllTabs: 0 changes the PIN, 2 changes the PUK, 3
        // activates.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QJsonObject>("flags");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("operations");
        QTest::addColumn<bool>("fieldsKept");
        const QString done = "L'operazione richiesta è stata eseguita con successo";
        // This row and the next differ only in bit 0x400, which decides whether the token counts
        // as initialised.
        QTest::newRow("initialised") << 0 << result({0, 0x40D}) << QStringList{done}
                                     << QStringList{"change_pin_ex"} << false;
        QTest::newRow("not initialised")
            << 0 << result({0, 0x00D}) << QStringList{"Carta non inizializzata"} << QStringList{}
            << true;
        // When the flags cannot be read, the reason is reported and the operation is not
        // attempted, so the typed codes stay for another try.
        QTest::newRow("flag request fails")
            << 2 << result({0xE0}) << QStringList{"Errore di comunicazione: carta non rilevata."}
            << QStringList{} << true;
        // Activation goes ahead although the flags are 0, because a card awaiting activation could
        // not pass the check.
        QTest::newRow("activation asks no flags")
            << 3 << result({0, 0}) << QStringList{done} << QStringList{"activate_card_ex"} << false;
    }

    void tokenCheck()
    {
        QFETCH(int, tab);
        QFETCH(QJsonObject, flags);
        QFETCH(QStringList, operations);
        // The check is made only because this switch is on. change_puk_ex gets no answer here,
        // since the one row on that tab must stop before it.
        steer({{"read_configuration",
                result({0, QJsonObject{{"pinman_verify_token_initialized", "1"}}})},
               {"get_token_info_flags", flags},
               {"change_pin_ex", result({0})},
               {"activate_card_ex", result({0})}});
        Harness h(Dialog::OpAllTabs);
        h.dialog->show();
        auto *tabs = h.find<QTabWidget>("tabWidget");
        tabs->setCurrentIndex(tab);
        auto *page = tabs->currentWidget();
        const QList<QLineEdit *> fields = page->findChildren<QLineEdit *>();
        // The same text in each field satisfies the confirmation, so one value serves the tabs
        // alike.
        for (QLineEdit *field : fields)
            field->setText("1234");
        h.ok()->click();
        QTEST(h.messages, "messages");
        QStringList run;
        // The functions that change the card end in _ex, which separates them from the
        // configuration and flag requests in the log.
        for (const auto &call : TestSupport::readCallLog(callLogPath))
            if (call.function.endsWith("_ex"))
                run.append(call.function);
        QCOMPARE(run, operations);
        QCOMPARE(called("get_token_info_flags").size(), tab == 3 ? 0 : 1);
        QTEST(!fields.first()->text().isEmpty(), "fieldsKept");
    }

    // Each row gives one answer to read_configuration and the module stored in default.conf,
    // followed by what the dialog must make of them.
    void configuration_data()
    {
        QTest::addColumn<QJsonObject>("step");
        QTest::addColumn<QString>("storedModule");
        QTest::addColumn<QString>("module");
        QTest::addColumn<bool>("infoButton");
        QTest::addColumn<bool>("objects");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<QStringList>("messages");
        const QString programDir = QCoreApplication::applicationDirPath();
        const QString readError = "Errore durante la lettura della configurazione.";
        // A configuration without keys still applies defaults: a module beside the program, no
        // information button, the objects shown and no counting.
        QTest::newRow("defaults: the default name beside the program")
            << result({0, QJsonObject{}}) << "" << programDir + "/libVessolk.so" << false << true
            << -1 << QStringList{};
        // A relative name is resolved against the program's folder; key and value are both matched
        // without regard to case.
        QTest::newRow("plain name, relative in capitals")
            << result(
                   {0, QJsonObject{{"sign_pkcs11", "libx.so"}, {"SIGN_PKCS11_PATH", "RELATIVE"}}})
            << "" << programDir + "/libx.so" << false << true << -1 << QStringList{};
        // The path setting is missing, so "relative" applies, but an absolute name is not placed
        // below the program's folder.
        QTest::newRow("absolute name under relative")
            << result({0, QJsonObject{{"sign_pkcs11", "/usr/lib/x.so"}}}) << ""
            << "/usr/lib/x.so" << false << true << -1 << QStringList{};
        // The name is left to the system's library search instead of being tied to a folder.
        QTest::newRow("any other value: the name alone")
            << result(
                   {0, QJsonObject{{"sign_pkcs11", "libx.so"}, {"sign_pkcs11_path", "absolute"}}})
            << ""
            << "libx.so" << false << true << -1 << QStringList{};
        // An empty name that is configured stays empty; the default name stands in only for a
        // missing key.
        QTest::newRow("empty name")
            << result({0, QJsonObject{{"sign_pkcs11", ""}, {"sign_pkcs11_path", "a"}}}) << ""
            << "" << false << true << -1 << QStringList{};
        // With the custom switch on, the module stored in default.conf replaces the configured
        // one.
        QTest::newRow("custom module from default.conf")
            << result({0, QJsonObject{{"sign_pkcs11", "libx.so"},
                                      {"sign_pkcs11_path", "a"},
                                      {"sign_pkcs11_custom", "1"}}})
            << "/opt/mine.so"
            << "/opt/mine.so" << false << true << -1 << QStringList{};
        // An empty stored module is no replacement, so the configured name stays.
        QTest::newRow("custom on, default.conf empty")
            << result({0, QJsonObject{{"sign_pkcs11", "libx.so"},
                                      {"sign_pkcs11_path", "a"},
                                      {"sign_pkcs11_custom", "1"}}})
            << ""
            << "libx.so" << false << true << -1 << QStringList{};
        // Only "1" turns the custom module on, unlike the disable switches, where "2" works too.
        QTest::newRow("custom 2 is not on") << result({0, QJsonObject{{"sign_pkcs11", "libx.so"},
                                                                      {"sign_pkcs11_path", "a"},
                                                                      {"sign_pkcs11_custom", "2"}}})
                                            << "/opt/mine.so"
                                            << "libx.so" << false << true << -1 << QStringList{};
        // 7 shows the information button, but 2 hides the objects, so the two switches do not read
        // their numbers the same way.
        QTest::newRow("button, objects off, counter")
            << result({0, QJsonObject{{"pinman_enable_card_info", "7"},
                                      {"pinman_enable_info_objects", "2"},
                                      {"pinman_pin_attempts", "3"}}})
            << "" << programDir + "/libVessolk.so" << true << false << 3 << QStringList{};
        // A non-zero status applies nothing: the module stays empty, and the button and objects
        // keep their initial visibility instead of the defaults of the first row.
        QTest::newRow("status 1") << result({1, QJsonObject{}}) << ""
                                  << "" << true << true << -1 << QStringList{readError};
        // An exception leaves the same state as a failed status but raises no message from the
        // dialog.
        QTest::newRow("raises: silent, unapplied") << QJsonObject{{"raise", "no"}} << ""
                                                   << "" << true << true << -1 << QStringList{};
        // An answer of the wrong shape is reported like a failed read.
        QTest::newRow("not a tuple") << QJsonObject{{"raw", 0}} << ""
                                     << "" << true << true << -1 << QStringList{readError};
    }

    void configuration()
    {
        QFETCH(QJsonObject, step);
        QFETCH(QString, storedModule);
        QFETCH(QStringList, messages);
        const QString profile = work.filePath("profile");
        QDir().mkpath(profile);
        {
            // The settings object writes its file when it is destroyed, so the block must end
            // before the dialog reads it. Writing an empty module also replaces the one left by
            // the previous row.
            QSettings settings(profile + "/default.conf", QSettings::IniFormat);
            settings.setValue("sign/pkcs11", storedModule);
        }
        steer({{"read_configuration", step}});
        // The read error appears while the Dialog constructor runs, before the Harness can record
        // messages, so the answer to the real message box must be armed first.
        std::shared_ptr<bool> answered;
        if (!messages.isEmpty())
            answered = TestSupport::answerNextModal("OK");
        Harness h(Dialog::OpDefault);
        if (answered)
            QTRY_VERIFY(*answered);
        QTEST(h.dialog->p11Module(), "module");
        h.dialog->show();
        // isVisible() is true only when the parents are shown too, hence the show() calls before
        // this check and the one on the objects group.
        QTEST(h.find<QPushButton>("pushButton_info")->isVisible(), "infoButton");
        QTEST(int(h.dialog->pinAttempts()), "attempts");
        h.dialog->infoDialog()->show();
        QTEST(TestSupport::findByName<QGroupBox>(h.dialog->infoDialog(), "groupBox_objects")
                  ->isVisible(),
              "objects");
        // None of these configurations disables a tab, and a failed read keeps the default three
        // as well.
        QCOMPARE(h.tabTitles().size(), 3);
        const auto calls = TestSupport::readCallLog(callLogPath);
        // The configuration is read once, from the program's own folder, and no other engine call
        // is made just by opening the dialog.
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().args,
                 QVariantList{
                     QDir(QCoreApplication::applicationDirPath()).filePath("configuration.conf")});
    }

    // The digit rule is on only when the configuration was read and says so.
    void digitRuleNeedsTheConfiguration()
    {
        // An engine that raises leaves the configuration unread, and the letter is accepted;
        // digitRuleAndConfirmation shows the opposite for an empty configuration.
        steer({{"read_configuration", QJsonObject{{"raise", "no"}}}});
        Harness h(Dialog::OpChangePin);
        QTest::keyClicks(h.find("currentPin"), "a1");
        QCOMPARE(h.find("currentPin")->text(), QString("a1"));
    }

    void infoView_data()
    {
        QTest::addColumn<Objects>("objects");
        QTest::addColumn<QString>("html");
        // The templates mirror list2html's line; %1 is the id.
        const QString cert = "- <b>Certificato</b> con identificativo <b>%1</b><br>";
        const QString pub = "- <b>Chiave pubblica</b> con identificativo <b>%1</b><br>";
        const QString priv = "- <b>Chiave privata</b> con identificativo <b>%1</b><br>";
        const QString none = "<b>Nessun oggetto presente</b>";
        QTest::newRow("no keys") << Objects{} << none;
        // A list without ids counts like a missing one, so the view shows the single "none" line
        // and not three empty groups.
        QTest::newRow("three empty lists")
            << Objects{{"certificates", {}}, {"public_keys", {}}, {"private_keys", {}}} << none;
        QTest::newRow("private keys only") << Objects{{"private_keys", {"k1"}}} << priv.arg("k1");
        // The extra break stands between the two groups only; the missing public keys leave no
        // second gap.
        QTest::newRow("certificates and private keys")
            << Objects{{"certificates", {"c1"}}, {"private_keys", {"k1"}}}
            << cert.arg("c1") + "<br>" + priv.arg("k1");
        // Ids keep the order they arrive in, "b" before "a", and a kind of object the view does
        // not know is ignored.
        QTest::newRow("two certificates in order, all groups")
            << Objects{{"certificates", {"b", "a"}},
                       {"public_keys", {"p"}},
                       {"private_keys", {"k"}},
                       {"other", {"x"}}}
            << cert.arg("b") + cert.arg("a") + "<br>" + pub.arg("p") + "<br>" + priv.arg("k");
        // An id holding markup must appear as text, not alter the view.
        QTest::newRow("ids escaped")
            << Objects{{"certificates", {"<i>&"}}} << cert.arg("&lt;i&gt;&amp;");
    }

    void infoView()
    {
        QFETCH(Objects, objects);
        QTEST(InfoDialog::objectsHtml(objects), "html");
    }

    void infoLines_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("line");
        QTest::newRow("plain") << "etichetta"
                               << "Demo"
                               << "<b>Etichetta</b>: Demo<br>";
        QTest::newRow("empty value") << "modello"
                                     << ""
                                     << "<b>Modello</b>: N/D<br>";
        // Only the first letter is raised; capitals later in the key are kept.
        QTest::newRow("rest unchanged") << "numero di SERIE"
                                        << "1"
                                        << "<b>Numero di SERIE</b>: 1<br>";
        // The first letter is raised before escaping, so the inserted entities stay intact.
        QTest::newRow("escaped") << "a<b>"
                                 << "x & <y>"
                                 << "<b>A&lt;b&gt;</b>: x &amp; &lt;y&gt;<br>";
        // Key and value may look like QString::arg markers. They must come out literally and must
        // not be replaced by one another.
        QTest::newRow("markers stay") << "%1 chiave"
                                      << "%2"
                                      << "<b>%1 chiave</b>: %2<br>";
    }

    void infoLines()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QTEST(InfoDialog::infoLine(key, value), "line");
    }

    // The view's PIN button: a PIN typed is handed over, a cancelled prompt sends nothing.
    void privateObjectsPrompt()
    {
        InfoDialog view(nullptr);
        QSignalSpy spy(&view, &InfoDialog::pinInserted);
        auto *button = TestSupport::findByName<QPushButton>(&view, "pushButton_viewPrivate");
        view.show();
        // The click below runs the prompt's event loop and returns only when the prompt closes, so
        // the answer has to be armed beforehand.
        auto cancelled = TestSupport::answerNextModal("Cancel");
        button->click();
        QVERIFY(*cancelled);
        QCOMPARE(spy.count(), 0);
        // The timer fires inside the prompt's own event loop, when the prompt is the active modal
        // widget. Capturing by reference is possible because the click does not return before the
        // prompt has closed.
        QTimer::singleShot(100, [&]() {
            QWidget *prompt = QApplication::activeModalWidget();
            QVERIFY(prompt);
            QCOMPARE(prompt->windowTitle(), QString("Inserimento PIN"));
            QTest::keyClicks(TestSupport::findByName<QLineEdit>(prompt, "lineEdit_pin"),
                             "12345678");
            // Return confirms the prompt, which makes exec() report acceptance and the view emit
            // the PIN.
            QTest::keyClick(prompt, Qt::Key_Return);
        });
        button->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toString(), QString("12345678"));
    }

    void informationMode()
    {
        // The value with angle brackets and the empty one check escaping and the "N/D" text in the
        // dialog's own display.
        steer({{"read_configuration", result({0, QJsonObject{{"pinman_enable_card_info", "1"}}})},
               {"get_card_infos", result({0, QJsonObject{{"etichetta", "Demo <1>"}, {"vuoto", ""}},
                                          QJsonObject{{"certificates", QJsonArray{"c"}}}})}});
        Harness h(Dialog::OpCardInfo);
        h.dialog->show();
        QVERIFY(!h.find<QTabWidget>("tabWidget")->isVisible());
        QVERIFY(
            !h.find<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Cancel)->isVisible());
        // Hidden although the configuration enables it, since this mode already shows the
        // information.
        QVERIFY(!h.find<QPushButton>("pushButton_info")->isVisible());
        // This mode has no codes to enter, so OK is enabled from the start and serves to end the
        // program.
        QVERIFY(h.ok()->isEnabled());
        const QString text = h.find<QTextBrowser>("textEdit_info")->toPlainText();
        QVERIFY2(text.startsWith("Informazioni carta:"), qPrintable(text));
        QVERIFY(text.contains("Etichetta: Demo <1>"));
        QVERIFY(text.contains("Vuoto: N/D"));
        // Showing the dialog a second time must not read the card again. The log holds one
        // request, whose only compared argument is the module path.
        h.dialog->hide();
        h.dialog->show();
        QCOMPARE(called("get_card_infos"), QStringList{h.dialog->p11Module()});
        QVERIFY(!h.ended);
        h.ok()->click();
        QVERIFY(h.ended);
        QVERIFY(h.messages.isEmpty());
    }

    void informationModeFailure()
    {
        steer({{"read_configuration", result({0, QJsonObject{}})},
               {"get_card_infos", result({0xE0})}});
        Harness h(Dialog::OpCardInfo);
        h.dialog->show();
        QCOMPARE(h.messages, QStringList{"Errore di comunicazione: carta non rilevata."});
        // The text shown while waiting stays in place after a failed read, and the error appears
        // only as a message.
        QCOMPARE(h.find<QTextBrowser>("textEdit_info")->toPlainText(),
                 QString("Lettura informazioni carta..."));
    }

    // The information button: the view gets the data; a PIN asks again; failures end
    // the program or leave the view as it was.
    void cardInformationButton()
    {
        const QJsonObject objects{{"certificates", QJsonArray{"c"}},
                                  {"private_keys", QJsonArray{"k"}}};
        // The four answers serve, in order, the first click, the right PIN, the wrong PIN and the
        // last click. The flags carry no PIN warning, so the wrong PIN gets the plain text.
        steer({{"read_configuration", result({0, QJsonObject{{"pinman_enable_card_info", "1"}}})},
               {"get_card_infos",
                QJsonArray{result({0, QJsonObject{{"etichetta", "Demo"}}, QJsonObject{}}),
                           result({0, QJsonObject{{"etichetta", "Demo"}}, objects}), result({0xA0}),
                           result({-1})}},
               {"get_token_info_flags", result({0, 0x400})}});
        Harness h(Dialog::OpPinTabs);
        h.dialog->show();
        QSignalSpy spy(h.dialog.get(), &Dialog::infoChanged);
        // The click opens the view as a modal dialog and blocks until it is closed, so closing it
        // is arranged first.
        auto closeView = TestSupport::answerNextModal("OK");
        h.find<QPushButton>("pushButton_info")->click();
        QVERIFY(*closeView);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<Infos>().value("etichetta"), QString("Demo"));
        auto *objectsView =
            TestSupport::findByName<QTextEdit>(h.dialog->infoDialog(), "textEdit_object");
        QCOMPARE(objectsView->toPlainText(), QString("Nessun oggetto presente"));

        // Called directly with what the view's pinInserted signal would carry. The second answer
        // includes the private key, which the first did not.
        h.dialog->infoDialogPinInserted("12345678");
        QCOMPARE(spy.count(), 2);
        QVERIFY(objectsView->toPlainText().contains("Chiave privata con identificativo k"));
        h.dialog->infoDialogPinInserted("00000000");
        // A failed read emits nothing, so the view keeps what it showed, and a wrong PIN does not
        // end the program.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(h.messages, QStringList{wrongPin});
        QVERIFY(!h.ended);
        const auto calls =
            TestSupport::callsOf(TestSupport::readCallLog(callLogPath), "get_card_infos");
        // The PIN is passed after the module path, and the log hides it.
        QCOMPARE(calls.at(1).args.at(1).toString(), QString("<hidden>"));

        // The same kind of failure ends the program when it comes from the button rather than from
        // the view's PIN.
        h.find<QPushButton>("pushButton_info")->click();
        QCOMPARE(h.messages.last(), QString("Non è stato rilevato alcun lettore."));
        QVERIFY(h.ended);
        QCOMPARE(spy.count(), 2);
    }

    // An engine of another version, and no engine at all.
    void missingEngine()
    {
        const QByteArray saved = qgetenv("PYTHONPATH");
        // This module lacks change_pin_ex and get_card_infos, and its flag request raises, which
        // gives three different kinds of failure from one engine.
        const QString older = otherEngine(
            "older",
            "def read_configuration(path):\n    return (0, {'pinman_enable_card_info': '1'})\n"
            "def get_token_info_flags(module):\n    raise RuntimeError('broken')\n");
        // Python reads this variable when the interpreter starts, so it must be set before the
        // Harness is built.
        qputenv("PYTHONPATH", older.toLocal8Bit());
        {
            Harness h(Dialog::OpChangePin);
            h.dialog->show();
            h.fill("currentPin", "newPin", "confirmNewPin", "1", "2", "2");
            // A missing function is reported by name, as a mismatch of versions.
            QVERIFY(!h.dialog->changePin());
            QVERIFY(!h.dialog->getTokenInfoFlags());
            QHash<QString, QString> infos;
            QHash<QString, QStringList> objects;
            // getCardInfos returns -1 and reports the failure but does not end the program; that
            // is left to the button's handler, clicked next. This is why the same message is
            // expected twice.
            QCOMPARE(h.dialog->getCardInfos(infos, objects), -1);
            QVERIFY(!h.ended);
            h.find<QPushButton>("pushButton_info")->click();
            QVERIFY(h.ended);
            QCOMPARE(h.messages,
                     QStringList({"Non riesco a trovare la funzione 'change_pin_ex'. Versione del "
                                  "motore non coerente.",
                                  "Si è verificato un errore interno.",
                                  "Errore durante la lettura delle informazioni della carta.",
                                  "Errore durante la lettura delle informazioni della carta."}));
        }
        // The folder is empty, so the import itself fails.
        qputenv("PYTHONPATH", otherEngine("none", {}).toLocal8Bit());
        {
            const QString noEngine = "Errore durante l'inizializzazione del motore interno.";
            // The first report comes from the constructor and opens a real message box; only the
            // two calls below reach the recorded list.
            auto answered = TestSupport::answerNextModal("OK");
            Harness h(Dialog::OpChangePin);
            QTRY_VERIFY(*answered);
            QVERIFY(!h.dialog->changePin());
            QVERIFY(!h.dialog->getTokenInfoFlags());
            QCOMPARE(h.messages, QStringList({noEngine, noEngine}));
            // Without an engine no configuration is read, so not even the default module name is
            // set.
            QCOMPARE(h.dialog->p11Module(), QString());
        }
        // Put back so that later tests find the usual engine again.
        qputenv("PYTHONPATH", saved);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included here because
// the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestTumbrel)
#include "tst_tumbrel.moc"
