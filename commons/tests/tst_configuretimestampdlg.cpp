/*
 * Drives the timestamp service dialog through its widgets and checks the list, the form and the
 * INI file behind it. A test usually calls open(), which writes the file, reads the services from
 * it and shows the dialog, then acts on fields and buttons and reads the file back with
 * fileGroups(). Since a message box blocks the call that opens it, answerBox() has to be armed
 * before the action that brings it up. Its timers belong to an object renewed for each test, while
 * the file path is reused and overwritten.
 */
#include "configuretimestampdlg.h"
#include "simplecrypt.h"
#include "testsupport.h"
#include "tsautils.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// What the next message box said; its button `answer` is pressed.
struct Box {
    QString title;
    QString text;
    bool shown = false;
};

// Polls every 20 ms from inside the box's own event loop, because the code that opened the box
// does not return until it is closed. The timer's lambda copies the shared pointers, so the record
// stays valid however long either side holds it. Two answerers can be armed at once when their
// buttons differ: one waiting for "OK" passes over a question that offers only Yes and No.
std::shared_ptr<Box> answerBox(QObject *owner, const QString &answer)
{
    auto box = std::make_shared<Box>();
    auto *timer = new QTimer(owner);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [=]() {
        if (auto *message = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            for (QAbstractButton *button : message->buttons()) {
                // Button texts may carry an ampersand marking the keyboard shortcut, so it is
                // removed before comparing.
                if (button->text().remove(QLatin1Char('&')) == answer) {
                    // The texts are copied before the click, which closes the box and may let its
                    // owner destroy it.
                    box->title = message->windowTitle();
                    box->text = message->text();
                    box->shown = true;
                    // The timer is in the middle of emitting its own signal here, so it can only
                    // be deleted later.
                    timer->deleteLater();
                    button->click();
                    return;
                }
            }
        }
        // Gives up on the 251st tick without a match, after about five seconds; `shown` then stays
        // false and the test's check on it fails.
        if (++*tries > 250)
            timer->deleteLater();
    });
    timer->start(20);
    return box;
}

// A snapshot of the file, held as plain strings so that two of them can be compared whole.
struct Groups {
    QStringList names;
    QMap<QString, QString> values; // "group/key" -> value
};

// A key that is missing from the file is missing from the map too, and reading it with the
// subscript gives an empty string. Absent and empty values therefore look the same to the tests.
Groups fileGroups(const QString &path)
{
    QSettings settings(path, QSettings::IniFormat);
    Groups groups;
    groups.names = settings.childGroups();
    for (const QString &key : settings.allKeys())
        groups.values[key] = settings.value(key).toString();
    return groups;
}

} // namespace

class TestConfigureTimestampDlg : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<ConfigureTimestampDlg> dialog;
    // Owns the message-box answerers of one test, so none outlives it.
    std::unique_ptr<QObject> answerers;

    // Hides the free function of the same name, adding the per-test owner as the timer's parent.
    std::shared_ptr<Box> answerBox(const QString &answer)
    {
        return ::answerBox(answerers.get(), answer);
    }

    QLineEdit *field(const char *name)
    {
        return TestSupport::findByName<QLineEdit>(dialog.get(), QLatin1String(name));
    }
    QListView *list()
    {
        return TestSupport::findByName<QListView>(dialog.get(), QStringLiteral("listView"));
    }
    // Compares the whole text, and returns null when no button matches.
    QPushButton *button(const QString &text)
    {
        for (QPushButton *candidate : dialog->findChildren<QPushButton *>())
            if (candidate->text() == text)
                return candidate;
        return nullptr;
    }
    // The order is name, address, user, password, OID; the expected lists in the tests rely on it.
    QStringList form()
    {
        return {field("lineEditName")->text(), field("lineEditAddress")->text(),
                field("lineEditUser")->text(), field("lineEditPass")->text(),
                field("lineEditOid")->text()};
    }
    QStringList listed() { return qobject_cast<QStringListModel *>(list()->model())->stringList(); }
    // The click goes to the viewport because visualRect() answers in viewport coordinates. The row
    // must exist: an invalid index has an empty rectangle.
    void press(int row)
    {
        const QRect rect = list()->visualRect(list()->model()->index(row, 0));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Opening for writing truncates the file, so nothing from an earlier test is left in it. The
    // services come from the same file whose path the dialog receives, one per group, so the
    // dialog's list and the file agree at the start.
    void open(const QByteArray &content)
    {
        path = dir.filePath(QStringLiteral("tsaConf.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        QSettings settings(path, QSettings::IniFormat);
        QList<QSignTypes::TimestampRequest> services;
        for (const QString &group : settings.childGroups())
            services.append(readTimestampConfiguration(settings, group));
        // Writes out whatever is still pending in this object before the dialog starts working on
        // the same file.
        settings.sync();
        dialog = std::make_unique<ConfigureTimestampDlg>(path, services);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    // The first service has every key filled, with its password in the clear. The second has only
    // a name and an address, so the form must show its other three fields empty.
    static QByteArray twoServices()
    {
        return "[tsservice000]\ntssname=Primo\ntssaddress=http://uno\ntssusername=u1\n"
               "tsspassword=p1\ntsspwdtype=0\ntssoid=1.1\n"
               "[tsservice001]\ntssname=Secondo\ntssaddress=http://due\n";
    }

private Q_SLOTS:
    void init() { answerers = std::make_unique<QObject>(); }
    void cleanup()
    {
        // Deleting the owner removes timers that have found no box yet; otherwise one could press
        // a button in the next test.
        answerers.reset();
        dialog.reset();
    }

    void startsOnTheFirstService()
    {
        open(twoServices());
        QCOMPARE(dialog->objectName(), QStringLiteral("ConfigureTimestampDlg"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Configura servizi"));
        QCOMPARE(listed(), (QStringList{"Primo", "Secondo"}));
        QCOMPARE(form(), (QStringList{"Primo", "http://uno", "u1", "p1", "1.1"}));
        QCOMPARE(field("lineEditPass")->echoMode(), QLineEdit::Password);
        QCOMPARE(list()->currentIndex().row(), 0);
        // Filling the form from the first service must not count as an edit, or closing an
        // untouched dialog would ask a question.
        QVERIFY(!dialog->getLinesEditModify());
        auto *box =
            TestSupport::findByName<QDialogButtonBox>(dialog.get(), QStringLiteral("buttonBox"));
        QStringList texts;
        for (QAbstractButton *b : box->buttons())
            texts << b->text();
        QCOMPARE(texts, (QStringList{"Nuovo", "Elimina", "Salva"}));
    }

    void newServiceIsAppended()
    {
        open(twoServices());
        button("Nuovo")->click();
        QCOMPARE(form(), QStringList(5, QString()));
        // With no current row, the save has no existing service to replace, so it appends one: the
        // two listed rows become three and the new one is row 2.
        QVERIFY(!list()->currentIndex().isValid());
        QCOMPARE(QApplication::focusWidget(), field("lineEditName"));
        QTest::keyClicks(field("lineEditName"), QStringLiteral("Terzo"));
        QTest::keyClicks(field("lineEditAddress"), QStringLiteral("  http://tre  "));
        QTest::keyClicks(field("lineEditPass"), QStringLiteral("segreta"));
        // Armed first because click() returns only after the confirmation has been closed.
        const auto box = answerBox(QStringLiteral("OK"));
        button("Salva")->click();

        QVERIFY(box->shown);
        QCOMPARE(box->title, QStringLiteral("Informazione"));
        QCOMPARE(box->text, QStringLiteral("Servizio 'Terzo' salvato correttamente"));
        QCOMPARE(listed(), (QStringList{"Primo", "Secondo", "Terzo"}));
        QCOMPARE(list()->currentIndex().row(), 2);
        QVERIFY(!dialog->getLinesEditModify());

        const Groups file = fileGroups(path);
        QCOMPARE(file.names, (QStringList{"tsservice000", "tsservice001", "tsservice002"}));
        // The address was typed with two spaces on each side and is stored without them.
        QCOMPARE(file.values["tsservice002/tssaddress"], QStringLiteral("http://tre"));
        QCOMPARE(file.values["tsservice002/tsspwdtype"], QStringLiteral("1"));
        QCOMPARE(file.values["tsservice001/tsspassword"], QString());
        const QString stored = file.values["tsservice002/tsspassword"];
        // Checked before decrypting, so that a password written as typed fails here with a plain
        // reason.
        QVERIFY(!stored.isEmpty() && stored != QLatin1String("segreta"));
        QCOMPARE(SimpleCrypt(getEncryptionPassword()).decryptToString(stored),
                 QStringLiteral("segreta"));
        // The service read in the clear is now stored scrambled as well.
        QCOMPARE(SimpleCrypt(getEncryptionPassword())
                     .decryptToString(file.values["tsservice000/tsspassword"]),
                 QStringLiteral("p1"));
    }

    // The first two rows cover each required field left empty. The third shows that the emptiness
    // check looks at the text before it is trimmed.
    void saveValidation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("saved");
        QTest::newRow("empty name") << ""
                                    << "http://x" << false;
        QTest::newRow("empty address") << "Nome"
                                       << "" << false;
        QTest::newRow("address of spaces passes and is stored empty") << "Nome"
                                                                      << "   " << true;
    }

    void saveValidation()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(bool, saved);
        open(twoServices());
        // open() leaves the first service selected, so these values are aimed at group
        // tsservice000.
        field("lineEditName")->setText(name);
        field("lineEditAddress")->setText(address);
        // Taken before the save so that a refusal can be checked against every key in the file,
        // not just the two fields under test.
        const Groups before = fileGroups(path);
        const auto box = answerBox(QStringLiteral("OK"));
        dialog->saveChanges();
        QVERIFY(box->shown);
        if (saved) {
            // Three spaces get past the check, are trimmed to nothing and end up as an empty
            // address.
            QCOMPARE(fileGroups(path).values["tsservice000/tssaddress"], QString());
            QCOMPARE(fileGroups(path).values["tsservice000/tssname"], name);
        } else {
            QCOMPARE(box->title, QStringLiteral("Errore"));
            QCOMPARE(box->text, QStringLiteral("Il nome e l'indirizzo devono essere specificati"));
            QCOMPARE(fileGroups(path).values, before.values);
            QCOMPARE(listed(), (QStringList{"Primo", "Secondo"}));
        }
    }

    void pickingAServiceDiscardsEdits()
    {
        open(twoServices());
        // The edit must be one the dialog notices, otherwise the cleared flag after the press
        // would prove nothing.
        QTest::keyClicks(field("lineEditUser"), QStringLiteral("-modificato"));
        QVERIFY(dialog->getLinesEditModify());
        press(1);
        QCOMPARE(form(), (QStringList{"Secondo", "http://due", "", "", ""}));
        QVERIFY(!dialog->getLinesEditModify());

        // The keyboard moves the selection but not the form.
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_Up);
        QCOMPARE(list()->currentIndex().row(), 0);
        QCOMPARE(form().first(), QStringLiteral("Secondo"));
    }

    // `left` holds the service names expected in both list and file, and `shown` the name in the
    // form afterwards. Deleting row 0 of two moves the form to "Secondo", deleting row 1 moves it
    // back to "Primo", and deleting the only service leaves it blank.
    void deleting_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("shown");
        QTest::newRow("first of two") << twoServices() << 0 << QStringList{"Secondo"} << "Secondo";
        QTest::newRow("second of two") << twoServices() << 1 << QStringList{"Primo"} << "Primo";
        QTest::newRow("the only one")
            << QByteArray("[s]\ntssname=Solo\ntssaddress=http://s\n") << 0 << QStringList{} << "";
        // Row -1 presses "Nuovo" instead of a list row. That clears the selection and the form, so
        // "Elimina" removes nothing and the form returns to "Primo".
        QTest::newRow("nothing selected")
            << twoServices() << -1 << QStringList{"Primo", "Secondo"} << "Primo";
    }

    void deleting()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, row);
        QFETCH(QStringList, left);
        QFETCH(QString, shown);
        open(content);
        if (row >= 0)
            press(row);
        else
            button("Nuovo")->click();
        button("Elimina")->click();
        QCOMPARE(listed(), left);
        QCOMPARE(form().first(), shown);
        QStringList names;
        QSettings settings(path, QSettings::IniFormat);
        // Reads the names in group order without checking the group names themselves, so the test
        // does not depend on whether the groups are renumbered.
        for (const QString &group : settings.childGroups())
            names << settings.value(group + QStringLiteral("/tssname")).toString();
        QCOMPARE(names, left);
    }

    // An empty `answer` means no question is expected. `storedName` is the first service's name in
    // the file after the first attempt to close, so it tells a completed save from a refused one.
    void closing_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("storedName");
        QTest::newRow("unchanged closes at once") << false << ""
                                                  << "" << true << "Primo";
        QTest::newRow("changed, No: stays open") << true << "Altro"
                                                 << "No" << false << "Primo";
        QTest::newRow("changed, Yes: saved and closed") << true << "Altro"
                                                        << "Yes" << true << "Altro";
        // The edits must not be lost: the dialog stays open when the save is refused.
        QTest::newRow("changed, Yes, refused: stays open") << true << ""
                                                           << "Yes" << false << "Primo";
    }

    void closing()
    {
        QFETCH(bool, edit);
        QFETCH(QString, name);
        QFETCH(QString, answer);
        QFETCH(bool, closed);
        QFETCH(QString, storedName);
        open(twoServices());
        if (edit)
            field("lineEditName")->setText(name);

        // Both answerers are armed before the click, as the question and the box that follows a
        // save can open within that one call. After "No" there is no second box, and the spare
        // timer waits until its tries run out or cleanup() removes it.
        std::shared_ptr<Box> question, after;
        if (!answer.isEmpty()) {
            question = answerBox(answer);
            after = answerBox(QStringLiteral("OK"));
        }
        TestSupport::findByName<QPushButton>(dialog.get(), QStringLiteral("pushButton"))->click();
        if (question) {
            QVERIFY(question->shown);
            QCOMPARE(question->title, QStringLiteral("Attenzione"));
            QCOMPARE(question->text, QStringLiteral("Le impostazioni sono state modificate.\nVuoi "
                                                    "salvare le impostazioni correnti?"));
        }
        // The second box is a confirmation or an error depending on the name; both have an "OK"
        // button, so one answerer serves both rows.
        if (answer == QLatin1String("Yes"))
            QTRY_VERIFY(after->shown);
        QCOMPARE(dialog->isVisible(), !closed);
        QCOMPARE(fileGroups(path).values["tsservice000/tssname"], storedName);
        if (!closed) {
            // The form must still hold what was typed, even when that is the empty name the save
            // refused.
            QCOMPARE(field("lineEditName")->text(), name);
            // A refused save asks again at the next close; after No the next one closes.
            const auto again = answerBox(QStringLiteral("No"));
            dialog->close();
            QCOMPARE(again->shown, answer == QLatin1String("Yes"));
            // Answering "No" to the repeated question keeps the dialog open once more, so this
            // path needs a further close().
            if (again->shown)
                dialog->close();
            QVERIFY(!dialog->isVisible());
        }
    }

    void deleteThatChangesTheFormAsksOnClose()
    {
        open(twoServices());
        button("Elimina")->click(); // the first goes; "Secondo" is shown
        // Deleting has already changed the file, but the form now shows another service, and that
        // counts as an unsaved edit.
        QVERIFY(dialog->getLinesEditModify());
        const auto question = answerBox(QStringLiteral("Yes"));
        const auto saved = answerBox(QStringLiteral("OK"));
        // This one call runs through the question, the save and its confirmation, which is why
        // both answerers are armed beforehand.
        dialog->close();
        QVERIFY(question->shown);
        QTRY_VERIFY(saved->shown);
        QCOMPARE(saved->text, QStringLiteral("Servizio 'Secondo' salvato correttamente"));
        QVERIFY(!dialog->isVisible());
    }

    void viewOnly()
    {
        open(twoServices());
        dialog->disableGUI();
        for (const char *name :
             {"lineEditName", "lineEditAddress", "lineEditUser", "lineEditPass", "lineEditOid"})
            QVERIFY2(!field(name)->isEnabled(), name);
        for (const QString &text :
             {QStringLiteral("Nuovo"), QStringLiteral("Elimina"), QStringLiteral("Salva")})
            QVERIFY(!button(text)->isEnabled());
        // The list stays usable in this mode: picking a row still fills the disabled fields.
        press(1);
        QCOMPARE(form().first(), QStringLiteral("Secondo"));
        // No answerer is armed, so the close must go through without a question; browsing does not
        // mark the form as changed.
        TestSupport::findByName<QPushButton>(dialog.get(), QStringLiteral("pushButton"))->click();
        QVERIFY(!dialog->isVisible());
    }

    void closeDisabled()
    {
        open(twoServices());
        dialog->disableClose();
        QVERIFY(TestSupport::findByName<QPushButton>(dialog.get(), QStringLiteral("pushButton"))
                    ->isHidden());
        // Tried once unchanged and once with an edit. No answerer is armed, so the refusal has to
        // come before any question, which would block the test here.
        dialog->close();
        QVERIFY(dialog->isVisible());
        field("lineEditName")->setText(QStringLiteral("cambiato"));
        dialog->close();
        QVERIFY(dialog->isVisible());
    }
};

int main(int argc, char **argv)
{
    // Runs before the application object exists, so what it sets up is in place when Qt starts.
    // That order is why main() is written out rather than generated by the test macro.
    TestSupport::pinEnvironment();
    QApplication app(argc, argv);
    TestConfigureTimestampDlg test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_configuretimestampdlg.moc"
