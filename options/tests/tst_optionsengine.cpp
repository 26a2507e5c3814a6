// The options page over the real bridge and the stand-in engine: the proxy passwords
// protected and given back in clear (checked in the engine's call log), the re-read
// flag, the save box that waits for the engine, and the store editor's changes saved in
// the engine's order.

#include "bridgefixture.h"
#include "certificatesoptionsform.h"
#include "messageboxes.h"
#include "optionspage.h"
#include "proxyform.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

using TestSupport::EngineCall;
using TestSupport::Scenario;

// The slots run in the order they are declared and share one wizard, one engine and one
// default.conf. Later slots build on what earlier ones saved: readBackInClear starts from the
// password sealed before it, so the order must be kept.
class TestOptionsEngine : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Declared after the folder and therefore destroyed before it, so the folder is still there
    // while the fixture goes.
    BridgeFixture fixture;
    QString profile;

    OptionsPage *page() const { return fixture.wizard->optionsPage(); }
    ProxyForm *proxy() const { return page()->findChild<ProxyForm *>(); }
    // The caller owns the object. Its destructor writes pending changes to the file.
    QSettings *stored() { return new QSettings(profile + "/default.conf", QSettings::IniFormat); }
    // A missing key reads as an empty string, so comparing with QString() accepts both an absent
    // and an empty value.
    QString storedValue(const QString &key)
    {
        std::unique_ptr<QSettings> settings(stored());
        return settings->value(key).toString();
    }

    // The mark is the log's size noted before the action under test; entries from that index on
    // are compared. Without a function name all calls are listed. A call without arguments shows
    // as "name()".
    QStringList callsSince(int mark, const QString &function = QString())
    {
        QStringList found;
        const QList<EngineCall> log = fixture.calls();
        for (int i = mark; i < log.size(); ++i)
            if (function.isEmpty() || log.at(i).function == function)
                found << log.at(i).function + "(" + log.at(i).args.value(0).toString() + ")";
        return found;
    }

    // "Salva", answering its boxes; the texts of the boxes seen.
    QStringList save(int expectedBoxes = 1)
    {
        // Must exist before the click, so that it is there when the first box opens.
        Boxes boxes;
        fixture.wizard->button(QWizard::FinishButton)->click();
        // On timeout the returned text differs from what the callers compare with, so the failure
        // message tells what happened.
        if (!QTest::qWaitFor([&] { return boxes.seen.size() >= expectedBoxes; }, 20000))
            return {"no box"};
        // Leaves time for one box too many to open. The callers compare the whole list, so an
        // extra box fails them.
        QTest::qWait(50);
        return boxes.texts();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        profile = dir.filePath("profile");
        // Set before the fixture starts, as is OPTIONS_CONFIGURATION below, so that what looks up
        // the home folder lands in the temporary one.
        qputenv("HOME", dir.filePath("home").toLocal8Bit());
        const QString configuration = dir.filePath("configuration.json");
        QFile file(configuration);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{"profile_path", profile},
                                             {"options_enable_certificates", "1"},
                                             {"options_enable_timestamp", "0"}})
                       .toJson());
        // Closing flushes the buffered text. The file must be complete before its path is handed
        // over and the fixture starts.
        file.close();
        qputenv("OPTIONS_CONFIGURATION", configuration.toLocal8Bit());
        QVERIFY(fixture.start(dir.path(), true));
        QTRY_COMPARE_WITH_TIMEOUT(fixture.wizard->currentId(), 1, 30000);
        // The store arrives and the editor is usable again.
        QTRY_VERIFY_WITH_TIMEOUT(page()->findChild<CertificatesOptionsForm *>()->isEnabled(),
                                 120000);
    }

    void cleanupTestCase() { fixture.stop(); }

    void passwordsProtected()
    {
        proxy()->setOption(ManualProxy, ProxyGeneric);
        proxy()->setHost("proxy.lan", ProxyGeneric);
        proxy()->setPassword("segreto", ProxyGeneric);
        proxy()->setOption(ManualProxy, ProxyLdap);
        proxy()->setHost("ldap-proxy.lan", ProxyLdap);
        // The engine takes its time: the box waits for it.
        fixture.steer(Scenario().step("encrypt_string", {{"delay", 0.8}}));
        const int mark = fixture.calls().size();
        Boxes boxes;
        fixture.wizard->button(QWizard::FinishButton)->click();
        // The wait is shorter than the delay set above, so the engine has not answered yet and
        // neither the box nor the re-read may have come.
        QTest::qWait(300);
        QVERIFY(boxes.seen.isEmpty());
        QVERIFY(!page()->proxyReread());
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts(),
                                  QStringList{"Configurazione salvata correttamente"}, 20000);
        // An empty scenario takes the delay away again for the slots that follow.
        fixture.steerRaw("{}");
        // One call, for the generic password; the empty directory password is not sent. The log
        // hides the clear text.
        QCOMPARE(callsSince(mark, "encrypt_string"), QStringList{"encrypt_string(<hidden>)"});
        // Just the prefix can be checked, because sealing the same password again gives another
        // text, as sameAsGenericTwice shows.
        QVERIFY(storedValue("proxy/password").startsWith("fs1:"));
        QCOMPARE(storedValue("ldap_proxy/password"), QString());
        // The directory password went out empty, but the generic one was with the engine.
        QVERIFY(!page()->proxyReread());
    }

    void sameAsGenericTwice()
    {
        proxy()->setPassword("segreto", ProxyGeneric);
        // The directory group now follows the generic one, so saving must seal the generic
        // password a second time for the ldap_proxy group.
        proxy()->setOption(SameAsGeneric, ProxyLdap);
        const int mark = fixture.calls().size();
        QCOMPARE(save(), QStringList{"Configurazione salvata correttamente"});
        QCOMPARE(callsSince(mark, "encrypt_string"),
                 (QStringList{"encrypt_string(<hidden>)", "encrypt_string(<hidden>)"}));
        QVERIFY(storedValue("ldap_proxy/password").startsWith("fs1:"));
        // Different texts for the same password show that the second value is a result of its own
        // and not a copy of the first.
        QVERIFY(storedValue("ldap_proxy/password") != storedValue("proxy/password"));
        // Puts the directory group back on its own settings, so that the next slot's save does not
        // seal the generic password for it.
        proxy()->setOption(ManualProxy, ProxyLdap);
    }

    void readBackInClear()
    {
        // Empty passwords: nothing goes to the engine, and the groups are read back.
        const QString sealed = storedValue("proxy/password");
        // The sealed text was read first because the save below replaces it; it is put back into
        // the file further down.
        proxy()->setPassword(QString(), ProxyGeneric);
        int mark = fixture.calls().size();
        QCOMPARE(save(), QStringList{"Configurazione salvata correttamente"});
        QVERIFY(callsSince(mark, "encrypt_string").isEmpty());
        QVERIFY(page()->proxyReread());

        {
            // The inner block ends the life of this object, which writes both keys before the page
            // reads the file again.
            std::unique_ptr<QSettings> settings(stored());
            settings->setValue("proxy/password", sealed);
            settings->setValue("ldap_proxy/password", "fs1:non-nostra");
        }
        mark = fixture.calls().size();
        page()->readConfiguration(0);
        QTRY_COMPARE_WITH_TIMEOUT(proxy()->password(ProxyGeneric), QStringLiteral("segreto"),
                                  20000);
        // Waited for separately: the generic password can be back while the directory one is still
        // on its way. The order is generic first, then directory.
        QTRY_COMPARE_WITH_TIMEOUT(
            callsSince(mark, "decrypt_string"),
            (QStringList{"decrypt_string(" + sealed + ")", "decrypt_string(fs1:non-nostra)"}),
            20000);
        QCOMPARE(proxy()->password(ProxyLdap), QString());

        // A password the engine did not give back stays as stored until it is edited; the
        // one it gave back in clear, unchanged, is not sent again.
        mark = fixture.calls().size();
        QCOMPARE(save(), QStringList{"Configurazione salvata correttamente"});
        QCOMPARE(storedValue("ldap_proxy/password"), QStringLiteral("fs1:non-nostra"));
        QCOMPARE(storedValue("proxy/password"), sealed);
        QVERIFY(callsSince(mark, "encrypt_string").isEmpty());
        proxy()->setOption(ManualProxy, ProxyLdap);
        proxy()->setHost("ldap-proxy.lan", ProxyLdap);
        // Typed into the field like a user's edit, which ends the keeping of the stored
        // "fs1:non-nostra".
        QTest::keyClicks(proxy()->findChild<QLineEdit *>("lineEdit_password_ldap"), "nuova");
        mark = fixture.calls().size();
        QCOMPARE(save(), QStringList{"Configurazione salvata correttamente"});
        QCOMPARE(callsSince(mark, "encrypt_string"), QStringList{"encrypt_string(<hidden>)"});
        QVERIFY(storedValue("ldap_proxy/password").startsWith("fs1:"));
        // Since sealing again would give another text, an equal value proves that the generic
        // password was left alone.
        QCOMPARE(storedValue("proxy/password"), sealed);
    }

    void failedProtection()
    {
        const QString before = storedValue("proxy/password");
        proxy()->setPassword("altra", ProxyGeneric);
        // With the directory password empty, the generic one is the single password sent, so a
        // single failure is expected.
        proxy()->setPassword(QString(), ProxyLdap);
        // The engine answers with status 1 and no text, which the save must treat as a failure.
        fixture.steer(Scenario().result("encrypt_string", {1, ""}));
        Boxes boxes;
        fixture.wizard->button(QWizard::FinishButton)->click();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 1, 20000);
        // Gives a success box time to follow the error. The count is checked again afterwards and
        // must still be 1.
        QTest::qWait(100);
        fixture.steerRaw("{}");
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.first().icon, QMessageBox::Critical);
        // The box has to name the settings key whose password could not be protected.
        QVERIFY2(boxes.seen.first().text.contains("proxy/password"),
                 qPrintable(boxes.seen.first().text));
        // After the failure the old sealed value stays; neither the clear text nor an empty one
        // replaces it.
        QCOMPARE(storedValue("proxy/password"), before);
    }

    void storeChangesInOrder()
    {
        auto *form = page()->findChild<CertificatesOptionsForm *>();
        auto *storeTabs = form->findChild<QTabWidget *>("tabWidget_certificateStore");
        auto *sourceTabs = form->findChild<QTabWidget *>("tabWidget_certificateSource");
        auto *files = form->findChild<QListWidget *>("listWidget_sourceFile");
        auto *otherCa = form->findChild<QListWidget *>("listWidget_otherCa");
        auto *contacts = form->findChild<QListWidget *>("listWidget_contacts");
        QCOMPARE(form->findChild<QListWidget *>("listWidget_trusted")->count(), 2);
        QCOMPARE(form->findChild<QListWidget *>("listWidget_tsa")->count(), 1);

        for (const char *name : {"signer", "revoked"})
            Q_EMIT form->getCertificateFromFile(profile + "/democerts/" + name + ".pem");
        // Both files must be listed before rows are picked: row 0 is added now and row 1 in the
        // second half.
        QTRY_COMPARE_WITH_TIMEOUT(files->count(), 2, 20000);
        sourceTabs->setCurrentIndex(0);
        // Tab 2 belongs to the otherCa list and tab 3, used below, to the contacts, as the counts
        // after saving show.
        storeTabs->setCurrentIndex(2);
        files->setCurrentRow(0);
        form->findChild<QToolButton *>("toolButton_add")->click();
        // Taken after the click on add, so the comparison covers what the save sends.
        int mark = fixture.calls().size();
        QCOMPARE(save(), QStringList{"Configurazione salvata correttamente"});
        // The store is read again after the save. The form must be enabled and the new entry
        // listed before the next edit.
        QTRY_VERIFY_WITH_TIMEOUT(form->isEnabled() && otherCa->count() == 1, 20000);
        // One tab can stand for several store lists: an entry added here goes to both "trusted"
        // and "chain".
        QCOMPARE(storeCalls(mark),
                 (QStringList{"add_certificate_to_store:trusted,chain", "get_certificate_store:"}));

        // Remove the stored entry, add the other file to the contacts: additions go first.
        otherCa->setCurrentRow(0);
        form->findChild<QToolButton *>("toolButton_remove")->click();
        storeTabs->setCurrentIndex(3);
        files->setCurrentRow(1);
        form->findChild<QToolButton *>("toolButton_add")->click();
        mark = fixture.calls().size();
        QCOMPARE(save(), QStringList{"Configurazione salvata correttamente"});
        QTRY_VERIFY_WITH_TIMEOUT(form->isEnabled() && contacts->count() == 1, 20000);
        QCOMPARE(otherCa->count(), 0);
        QCOMPARE(storeCalls(mark), (QStringList{"add_certificate_to_store:other_people",
                                                "remove_certificate_from_store:trusted,chain",
                                                "get_certificate_store:"}));
    }

private:
    // The store calls since the mark, each with the store list it was given.
    QStringList storeCalls(int mark)
    {
        QStringList order;
        const QList<EngineCall> log = fixture.calls().mid(mark);
        // The read call is matched first because its name contains "store" too and it has no list
        // to show. For the others the second argument is the list, joined with commas, as in
        // "add_certificate_to_store:trusted,chain".
        for (const EngineCall &call : log)
            if (call.function == "get_certificate_store")
                order << call.function + ":";
            else if (call.function.contains("store"))
                order << call.function + ":" + call.args.value(1).toStringList().join(',');
        return order;
    }
};

int main(int argc, char *argv[])
{
    // Comes before QApplication, which reads locale and platform settings from the environment
    // while it is built. That is why this test has a main of its own.
    TestSupport::pinEnvironment();
    QApplication app(argc, argv);
    TestOptionsEngine test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_optionsengine.moc"
