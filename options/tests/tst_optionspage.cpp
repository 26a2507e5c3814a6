// The options page on the wizard, without the engine: which tabs each switch and mode
// build, what "Salva" writes, the proxy addresses read and written, and the actions with
// recording stand-ins of the programs they start.
//
// The page writes beside the program ("links.conf") and into the shared resources
// ("lang.ini"), so the test runs once from a copy of itself inside a temporary
// installation (never more than that one copy: the copy knows it is one).

#include "certificatesoptionsform.h"
#include "folders.h"
#include "generaloptionsform.h"
#include "messageboxes.h"
#include "optionspage.h"
#include "optionswizard.h"
#include "proxyform.h"
#include "tabfit.h"
#include "testsupport.h"

#include "configuretimestampdlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QResource>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Set by main() for the child process alone. Only its presence is tested, not its value: with it
// the binary runs the tests, without it the binary copies itself and starts the copy.
const char relocatedVariable[] = "OPTIONS_PAGE_TEST_COPY";

// Splits each pair at its first "=": "a=b=c" gives the key "a" and the value "b=c", and
// "options_enable_pdf_sign=" gives an empty value. A later pair replaces an earlier one with the
// same key, so a test can append "options_enable_timestamp=0" to everyTab to turn that one switch
// off again.
QHash<QString, QString> configOf(const QStringList &pairs)
{
    QHash<QString, QString> configuration;
    for (const QString &pair : pairs)
        configuration.insert(pair.section(QLatin1Char('='), 0, 0),
                             pair.section(QLatin1Char('='), 1));
    return configuration;
}

// The base configuration of the tests that need the general tab or all tabs. Tests that want a
// variation append a pair to it or filter one out, so adding a switch here changes the expected
// titles and saved groups of every row that uses it.
const QStringList everyTab{"options_enable_general=1",      "options_enable_sign=1",
                           "options_enable_proxy=1",        "options_enable_pdf_sign=1",
                           "options_enable_encrypt=1",      "options_enable_timestamp=1",
                           "options_enable_certificates=1", "options_languages=it_IT,en_US",
                           "options_enable_start_update=1", "options_enable_start_tsl_update=1"};

// Titles in tab order, so comparing the list checks the order of the tabs as well as their
// presence.
QStringList tabTitles(const QTabWidget *tabs)
{
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabTitle(tabs, i);
    return titles;
}

// Makes the missing parent folders first, which lets a test name an entry such as "crls/a.crl" in
// a profile that has no such folder yet. An existing file is cut to the new bytes, and the file is
// closed on return, so the page can read it at once.
void write(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A file that cannot be opened gives an empty list, like an empty file. programsStarted() relies
// on that while it polls a log no program has created yet. Blank lines are dropped, so the newline
// at the end of the log does not count as an entry.
QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// Most tests follow one path: files are prepared on disk, open() builds a wizard that reads them,
// the forms are changed through their setters, save() clicks the button, and the files are read
// back. Boxes records the message boxes meanwhile and gives the answers passed to it. The profile,
// the program folder and the shared resources are common to all tests, so each one depends on
// cleanup() having removed what the one before it left.
class TestOptionsPage : public QObject {
    Q_OBJECT

    QTemporaryDir work;
    // Kept in the object and not in each test, because a failed check returns from the test at
    // once: cleanup() can then still destroy the wizard before it removes the files below it.
    std::unique_ptr<OptionsWizard> wizard;
    // Handed to the wizard as "profile_path". It lies in the temporary work folder and is wiped
    // after every test, so settings never pass from one row to the next.
    QString profileDir;
    QString bin;
    QString commons;

    OptionsPage *page() const { return wizard->optionsPage(); }

    // A wizard on its options page, the profile made anew from the defaults.
    void open(const QStringList &pairs, int mode = 0)
    {
        // The old wizard goes first. Assigning the new one directly would build it while the old
        // one still lives, with both on the same profile.
        wizard.reset();
        wizard = std::make_unique<OptionsWizard>();
        // Set before the configuration is delivered, because the tabs checked afterwards depend on
        // the mode as well as on the switches: 0 for all groups, 1 for the signing ones, 2 for the
        // encryption ones.
        wizard->mode = mode;
        wizard->show();
        QHash<QString, QString> configuration = configOf(pairs);
        configuration.insert(QStringLiteral("profile_path"), profileDir);
        // Calls the slot with status 0 in place of an answer from the engine. It works without
        // waiting: page 1 must be the current one as soon as the call returns.
        wizard->onApplicationLoaded(configuration, 0);
        QCOMPARE(wizard->currentId(), 1);
    }

    void save() { wizard->button(QWizard::FinishButton)->click(); }

    void standIn(const QString &name, bool executable = true)
    {
        const QString path = bin + QLatin1Char('/') + name + QStringLiteral(".exe");
        // Both values are filled in by a single arg() call, so a "%1" that happened to be in the
        // path would not be replaced in turn. The "$*" is left for the shell.
        write(path, QStringLiteral("#!/bin/sh\necho \"%1.exe $*\" >> \"%2/started.log\"\n")
                        .arg(name, work.path())
                        .toUtf8());
        // With no execute bit at all the start is refused even to the superuser, so the row for a
        // program that exists but cannot run works under every account.
        QFile::setPermissions(path, executable
                                        ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                        : QFile::ReadOwner | QFile::WriteOwner);
    }

    // The programs started, once as many as expected have written; none expected is an
    // absence, which only a while without any shows.
    QStringList programsStarted(const QStringList &expected)
    {
        const QString log = work.filePath(QStringLiteral("started.log"));
        // The result of the wait is not used: if the programs have not all written within 30
        // seconds, the lines found so far are returned and the caller's comparison shows which are
        // missing. The programs run on their own, so their lines may come well after the action
        // has returned.
        if (expected.isEmpty())
            QTest::qWait(300);
        else
            (void)QTest::qWaitFor([&] { return readLines(log).size() >= expected.size(); }, 30000);
        return readLines(log);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(work.isValid());
        bin = QCoreApplication::applicationDirPath();
        commons = resourcesDirPath(true).absolutePath();
        // The tests write "lang.ini" in this folder and cleanup() deletes it there, so an
        // unexpected folder has to stop the run before the first test.
        QVERIFY2(commons.endsWith(QLatin1String("/Commons")), qPrintable(commons));
        profileDir = work.filePath(QStringLiteral("profile"));
        // On Unix, Qt takes the home folder from this variable. With it pointing into the work
        // folder, the "home/Trellin/links.conf" that some tests look for is a file of the test and
        // not of the user running it.
        qputenv("HOME", work.filePath(QStringLiteral("home")).toLocal8Bit());
        QDir().mkpath(work.filePath(QStringLiteral("home")));
        // Qt Test calls cleanup() after each test, not before the first. This call gives the first
        // test the same empty start as the others.
        cleanup();
    }

    // Runs after every test and every data row, failed ones included. The wizard is destroyed
    // before anything is deleted, so it cannot write to a profile that has just been removed. The
    // home folder is not touched here: a test that puts a file there has to remove it itself.
    void cleanup()
    {
        wizard.reset();
        QDir(profileDir).removeRecursively();
        for (const char *name : {"updater", "Wendrake", "Pendrel", "Listkeeper", "Brackwen"})
            QFile::remove(bin + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".exe"));
        QFile::remove(work.filePath(QStringLiteral("started.log")));
        // The path may hold a file or, after saveErrors(), a folder. Each of the two calls handles
        // one case and does nothing in the other; the same goes for "lang.ini" below.
        QFile::remove(bin + QStringLiteral("/links.conf"));
        QDir(bin + QStringLiteral("/links.conf")).removeRecursively();
        QFile::remove(commons + QStringLiteral("/lang.ini"));
        QDir(commons + QStringLiteral("/lang.ini")).removeRecursively();
    }

    // Tabs ---------------------------------------------------------------------------

    void tabs_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("configuration");
        QTest::addColumn<QStringList>("titles");
        const QString general = "Generale", proxy = "Proxy", sign = "Firma", pdf = "Firma PDF",
                      encrypt = "Cifra", stamp = "Marca temporale",
                      store = "Gestione raccolta dei certificati";
        // With no switch given, four tabs are there. The general, signing and certificate tabs
        // appear only when their switches are set, as the next row shows.
        QTest::newRow("defaults, all groups")
            << 0 << QStringList{} << QStringList{proxy, pdf, encrypt, stamp};
        QTest::newRow("every switch, all groups")
            << 0 << everyTab << QStringList{general, proxy, sign, pdf, encrypt, stamp, store};
        // Mode 1 drops the general and encryption tabs although their switches are on. Mode 2,
        // further down, leaves only encryption and the certificates, so a switch can remove a tab
        // from a mode but cannot add one the mode does not have.
        QTest::newRow("every switch, signing groups")
            << 1 << everyTab << QStringList{proxy, sign, pdf, stamp, store};
        QTest::newRow("defaults, encryption groups") << 2 << QStringList{} << QStringList{encrypt};
        QTest::newRow("every switch, encryption groups")
            << 2 << everyTab << QStringList{encrypt, store};
        // The values are read as integers, not compared as text: "01" is 1 and keeps the
        // encryption tab, while "2", "0", "sì", the empty text and "1.0" are not the integer 1 and
        // turn their tabs off. A switch that is present but unreadable therefore differs from an
        // absent one, which would leave the proxy tab on.
        QTest::newRow("only the integer 1 counts")
            << 0 << QStringList{"options_enable_general=2",   "options_enable_proxy=sì",
                                "options_enable_pdf_sign=",   "options_enable_encrypt=01",
                                "options_enable_timestamp=0", "options_enable_certificates=1.0"}
            << QStringList{encrypt};
        QTest::newRow("no tab") << 0
                                << QStringList{"options_enable_proxy=0",
                                               "options_enable_pdf_sign=0",
                                               "options_enable_encrypt=0",
                                               "options_enable_timestamp=0"}
                                << QStringList{};
    }

    void tabs()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, configuration);
        wizard = std::make_unique<OptionsWizard>();
        // The request for the store goes out while the configuration is being handled, so the spy
        // must be attached before that. This is why the wizard is built step by step here and not
        // by open(), which would return too late.
        QSignalSpy requests(wizard.get(), &OptionsWizard::getCertificateStore);
        wizard->mode = mode;
        wizard->show();
        QHash<QString, QString> values = configOf(configuration);
        values.insert("profile_path", profileDir);
        wizard->onApplicationLoaded(values, 0);
        QTEST(tabTitles(page()->tabs()), "titles");
        const bool store = tabTitles(page()->tabs()).contains("Gestione raccolta dei certificati");
        // The store is asked for exactly when its tab is there, and the tab waits for it.
        QCOMPARE(requests.count(), store ? 1 : 0);
        if (auto *form = page()->findChild<CertificatesOptionsForm *>())
            QVERIFY(!form->isEnabled());
        QVERIFY(!wizard->button(QWizard::CustomButton1)->isVisible());
    }

    void linksAndStamps_data()
    {
        QTest::addColumn<QStringList>("configuration");
        QTest::addColumn<QString>("links"); // relative to the work folder, or "bin"
        QTest::addColumn<bool>("readOnlyStamps");
        QTest::newRow("portable, editable") << QStringList{} << "bin" << false;
        // The value 3 already makes the list read-only, unlike the tab switches, where only 1
        // counts. Without "options_is_portable=0" the links file stays beside the program, as in
        // the row above.
        QTest::newRow("in the home folder, read-only list")
            << QStringList{"options_is_portable=0", "timestamp_disable_modify=3"}
            << "home/Trellin/links.conf" << true;
    }

    void linksAndStamps()
    {
        QFETCH(QStringList, configuration);
        QFETCH(QString, links);
        QFETCH(bool, readOnlyStamps);
        open(configuration);
        QCOMPARE(page()->linksConfPath(),
                 links == "bin" ? bin + "/links.conf" : work.filePath(links));
        // The time-stamp tab needs no switch, so the form is expected in both rows. The check
        // stops the test before a null pointer is used.
        auto *stamps = page()->findChild<ConfigureTimestampDlg *>();
        QVERIFY(stamps);
        auto *name = stamps->findChild<QLineEdit *>("lineEditName");
        QVERIFY(name);
        QCOMPARE(!name->isEnabled(), readOnlyStamps);
    }

    // Saving ---------------------------------------------------------------------------

    void saveKeys_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("configuration");
        // Compared in order with what childGroups() returns, which is alphabetical for these
        // files. A new group has to be put in its alphabetical place.
        QTest::addColumn<QStringList>("groups"); // of default.conf after "Salva"
        QTest::addColumn<bool>("launcher"); // the general group written
        QTest::addColumn<bool>("storeChanges");
        QTest::newRow("all groups")
            << 0 << everyTab << QStringList{"encrypt", "ldap_proxy", "pdfoptions", "proxy", "sign"}
            << true << true;
        QTest::newRow("signing groups")
            << 1 << everyTab << QStringList{"ldap_proxy", "pdfoptions", "proxy", "sign"} << false
            << true;
        QTest::newRow("encryption groups")
            << 2 << everyTab << QStringList{"encrypt"} << false << true;
        QTest::newRow("no tab") << 0
                                << QStringList{"options_enable_proxy=0",
                                               "options_enable_pdf_sign=0",
                                               "options_enable_encrypt=0",
                                               "options_enable_timestamp=0"}
                                << QStringList{} << false << false;
    }

    // Each shown group is saved in its mode, and only with what the user changed: a first
    // "Salva" of the untouched tabs writes nothing; one with a change in every tab writes
    // each shown group.
    void saveKeys()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, configuration);
        QFETCH(bool, launcher);
        open(configuration, mode);
        // Opening the wizard may have put a file here. With it gone, the absence of the file after
        // the first save proves that saving untouched tabs wrote nothing.
        QFile::remove(profileDir + "/default.conf");
        QSignalSpy changes(wizard.get(), &OptionsWizard::modifyCertificateStore);
        Boxes boxes;
        save();
        QTRY_COMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.first().text, QStringLiteral("Configurazione salvata correttamente"));
        QCOMPARE(boxes.seen.first().title, QStringLiteral("Opzioni"));
        QCOMPARE(wizard->currentId(), 1);
        QVERIFY(!QFileInfo::exists(profileDir + "/default.conf"));

        // From here on each form or field is looked up and changed only if it is found. Tabs left
        // out by the mode or the switches give null, so the same steps serve every row.
        if (auto *general = page()->findChild<GeneralOptionsForm *>())
            general->setSmartcardModeComboBox(!general->smartcardModeSelected());
        if (auto *type = page()->findChild<QComboBox *>("comboBox_sign_type"))
            type->setCurrentIndex(1);
        if (auto *width = page()->findChild<QSlider *>("slider_sign_w"))
            width->setValue(33);
        if (auto *folder = page()->findChild<QLineEdit *>("lineEdit_encrypt_def_folder"))
            folder->setText("/cifrati");
        if (auto *proxy = page()->findChild<ProxyForm *>()) {
            // The generic and the directory settings are saved as separate groups, each only if it
            // changed. Changing one alone would leave "proxy" or "ldap_proxy" out of the file.
            proxy->setUsername("utente", ProxyGeneric);
            proxy->setUsername("utente", ProxyLdap);
        }
        save();
        QTRY_COMPARE(boxes.seen.size(), 2);
        QCOMPARE(boxes.seen.last().text, QStringLiteral("Configurazione salvata correttamente"));

        QSettings stored(profileDir + "/default.conf", QSettings::IniFormat);
        QTEST(stored.childGroups(), "groups");
        // This key sits in the "sign" group but belongs to the general tab. In mode 1 the "sign"
        // group is written because of the signature type, yet without this key, since the general
        // tab is not there.
        QCOMPARE(stored.contains("sign/smartcardmode"), mode == 0 && launcher);
        // The general tab shows what a missing "links.conf" and "lang.ini" mean: unchanged,
        // they are not written.
        QVERIFY(!QFileInfo::exists(bin + "/links.conf"));
        QVERIFY(!QFileInfo::exists(commons + "/lang.ini"));
        // The store's changes go with every save.
        QTEST(changes.count() == 2, "storeChanges");
    }

    void generalKeys_data()
    {
        // "load/confpath" in "links.conf", the key common to all systems; the next column is
        // "load_linux/confpath", the key of this system.
        QTest::addColumn<QString>("common");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("disabled");
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<int>("savedDisabled");
        QTest::newRow("nothing stored") << ""
                                        << ""
                                        << "" << false << 0;
        // The word is compared without regard to case. The last row shows the order of the two
        // keys: the common one says "links" and the system's own one "Advanced", and the tab shows
        // the advanced mode, so the system's own key wins.
        QTest::newRow("advanced in capitals, common key") << "ADVANCED"
                                                          << ""
                                                          << "0" << true << 0;
        // Left as it was: the user did not change the switch.
        QTest::newRow("advanced in the system's key") << "links"
                                                      << "Advanced"
                                                      << "2" << true << 2;
    }

    void generalKeys()
    {
        QFETCH(QString, common);
        QFETCH(QString, own);
        QFETCH(QString, disabled);
        {
            // The inner block ends the life of the settings object, which writes the file out.
            // Without it the values could still be in memory only when the wizard is opened below.
            QSettings links(bin + "/links.conf", QSettings::IniFormat);
            if (!common.isEmpty())
                links.setValue("load/confpath", common);
            if (!own.isEmpty())
                links.setValue("load_linux/confpath", own);
        }
        if (!disabled.isEmpty())
            QSettings(profileDir + "/default.conf", QSettings::IniFormat)
                .setValue("updater/disabled", disabled);
        open(QStringList(everyTab) << "options_show_disable_updater_option=1");
        auto *general = page()->findChild<GeneralOptionsForm *>();
        QTEST(general->advancedChecked(), "advanced");
        // Any number other than 0 counts as disabled, so the stored "2" ticks the box. An empty
        // text converts to 0 and leaves it clear.
        QCOMPARE(general->disableUpdaterChecked(), disabled.toInt() != 0);
        general->setAdvancedChecked(false);
        Boxes boxes;
        save();
        QTRY_COMPARE(boxes.seen.size(), 1);
        QSettings links(bin + "/links.conf", QSettings::IniFormat);
        // A missing key passes as "links". In the first row the switch was already off, so nothing
        // has to be written; in the other two it was turned off, and neither key may go on saying
        // "advanced", or the mode would come back at the next start.
        QCOMPARE(links.value("load/confpath", "links").toString(), QStringLiteral("links"));
        QCOMPARE(links.value("load_linux/confpath", "links").toString(), QStringLiteral("links"));
        QTEST(QSettings(profileDir + "/default.conf", QSettings::IniFormat)
                  .value("updater/disabled")
                  .toInt(),
              "savedDisabled");
    }

    // The user's own "links.conf", which the dock reads while it exists: the tab shows it,
    // and a change goes there as well as to the configured file.
    void personalLinksConf()
    {
        const QString personal = work.filePath("home/Trellin/links.conf");
        // The two files disagree on purpose of the check below: the one beside the program says
        // advanced, the personal one does not. An unticked box can then only come from the
        // personal file.
        write(bin + "/links.conf", "[load]\nconfpath=advanced\n");
        write(personal, "[load]\nconfpath=links\n[load_linux]\nconfpath=links\n");
        // cleanup() leaves the home folder alone. A personal file left behind, also after a failed
        // check, would take precedence over the files that later tests write beside the program.
        auto removePersonal = qScopeGuard([&personal]() { QFile::remove(personal); });
        open(everyTab);
        auto *general = page()->findChild<GeneralOptionsForm *>();
        QVERIFY(!general->advancedChecked());
        general->setAdvancedChecked(true);
        Boxes boxes;
        save();
        QTRY_COMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.first().text, QStringLiteral("Configurazione salvata correttamente"));
        // Both keys are expected in both files, although the file beside the program began without
        // a "load_linux" section. Writing only the common key would not do, since the system's own
        // key wins when read.
        for (const QString &file : {personal, bin + "/links.conf"}) {
            const QSettings links(file, QSettings::IniFormat);
            QCOMPARE(links.value("load/confpath").toString(), QStringLiteral("advanced"));
            QCOMPARE(links.value("load_linux/confpath").toString(), QStringLiteral("advanced"));
        }
        QVERIFY(general->advancedChecked());
    }

    void emptyLanguageKeepsLangIni()
    {
        write(commons + "/lang.ini", "[lang]\nlang=en_GB\n");
        // The pattern keeps every pair that does not begin with "options_languages". The general
        // tab is then shown with no language to choose from, and saving must not replace the
        // stored "en_GB" with an empty value.
        open(everyTab.filter(QRegularExpression("^(?!options_languages)")));
        Boxes boxes;
        save();
        QTRY_COMPARE(boxes.seen.size(), 1);
        QCOMPARE(
            QSettings(commons + "/lang.ini", QSettings::IniFormat).value("lang/lang").toString(),
            QStringLiteral("en_GB"));
    }

    void saveErrors_data()
    {
        QTest::addColumn<QString>("blocked"); // a folder where the file should be
        QTest::addColumn<bool>("changed"); // the general tab changed what the file holds
        QTest::newRow("links.conf changed") << "bin/links.conf" << true;
        QTest::newRow("links.conf untouched") << "bin/links.conf" << false;
        QTest::newRow("default.conf") << "profile/default.conf" << false;
        QTest::newRow("lang.ini changed") << "commons/lang.ini" << true;
        QTest::newRow("lang.ini untouched") << "commons/lang.ini" << false;
    }

    // Only a file that had to change can fail a save: an ordinary user cannot write the
    // installation's files, and a save that leaves them alone succeeds.
    void saveErrors()
    {
        QFETCH(QString, blocked);
        QFETCH(bool, changed);
        // Turns the short name of the row into a real path: "bin/links.conf" becomes the file
        // beside the program, "commons/lang.ini" the one in the shared resources. The short names
        // keep the rows independent of the temporary folder, which is not the same in each run.
        const QString path = QString(blocked)
                                 .replace("bin/", bin + "/")
                                 .replace("profile/", profileDir + "/")
                                 .replace("commons/", commons + "/");
        // A folder in the file's place: even the superuser cannot write it.
        if (!blocked.startsWith("profile/"))
            QDir().mkpath(path + "/x");
        open(everyTab);
        // The profile's file is blocked only now, because opening the wizard sets up the profile
        // and needs that place free. Whatever file the opening left there is removed first, since
        // a folder cannot be made over it.
        if (blocked.startsWith("profile/")) {
            QFile::remove(path);
            QDir().mkpath(path + "/x");
        }
        auto *general = page()->findChild<GeneralOptionsForm *>();
        if (changed && blocked.contains("links"))
            general->setAdvancedChecked(true);
        // Picks the one of the two offered languages that is not selected: from "en_US" it goes to
        // "it_IT", from anything else to "en_US". A fixed choice could be the current language and
        // then change nothing.
        if (changed && blocked.contains("lang"))
            general->setLanguage(general->language() == "en_US" ? "it_IT" : "en_US");
        Boxes boxes;
        save();
        QTRY_COMPARE(boxes.seen.size(), 1);
        // A blocked "default.conf" fails the save even though this row changes no tab, whereas the
        // two installation files matter only when their values were changed. The path must be
        // named in the box exactly in the failing cases.
        const bool fails = changed || blocked.startsWith("profile/");
        QCOMPARE(boxes.seen.first().icon, fails ? QMessageBox::Critical : QMessageBox::Information);
        QCOMPARE(boxes.seen.first().text.contains(path), fails);
        // Leaves time for a second box, so that an error followed by a report of success would be
        // noticed.
        QTest::qWait(50);
        QCOMPARE(boxes.seen.size(), 1);
    }

    // Nothing the general tab shows was changed: the installation's files stay as they are.
    void untouchedInstallationFiles()
    {
        // The first line is a comment, which QSettings does not keep when it rewrites a file.
        // Finding it again after the save proves that the file was not written at all, not merely
        // that its value is the same.
        write(bin + "/links.conf", "; the installation's\n[load]\nconfpath=links\n");
        write(commons + "/lang.ini", "[lang]\nlang=auto\n");
        open(everyTab);
        Boxes boxes;
        save();
        QTRY_COMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.first().text, QStringLiteral("Configurazione salvata correttamente"));
        QCOMPARE(readLines(bin + "/links.conf"),
                 (QStringList{"; the installation's", "[load]", "confpath=links"}));
        QCOMPARE(readLines(commons + "/lang.ini"), (QStringList{"[lang]", "lang=auto"}));
        // A changed language is written, and only the language.
        page()->findChild<GeneralOptionsForm *>()->setLanguage("en_US");
        save();
        QTRY_COMPARE(boxes.seen.size(), 2);
        // The list holds the whole file, so this also shows that no other key was added along with
        // the language. The links file keeps its three lines, comment included, through this
        // second save.
        QCOMPARE(readLines(commons + "/lang.ini"), (QStringList{"[lang]", "lang=en_US"}));
        QCOMPARE(readLines(bin + "/links.conf").size(), 3);
    }

    // An unparsable "default.conf" is said at start, kept aside, and replaced by a clean
    // one on "Salva", reported as saved.
    void unreadableDefaultConf()
    {
        QDir().mkpath(profileDir);
        const QByteArray junk = "[sign\nrubbish ] [ = =\n";
        // Not opened here first: the settings library would keep it parsed, status and all.
        write(profileDir + "/default.conf", junk);
        // Created before the wizard is opened, because the warning already appears during the
        // opening.
        Boxes boxes;
        open(everyTab);
        QTRY_COMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.first().icon, QMessageBox::Warning);
        QVERIFY2(boxes.seen.first().text.contains(profileDir + "/default.conf.bad"),
                 qPrintable(boxes.seen.first().text));
        QFile aside(profileDir + "/default.conf.bad");
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), junk);
        // One changed value, so that the save has something to write. The new file must then hold
        // the "updater" group alone: a piece of the broken text carried over would show up as
        // another group or as a key outside any group.
        page()->findChild<GeneralOptionsForm *>()->setDisableUpdaterChecked(true);
        save();
        QTRY_COMPARE(boxes.seen.size(), 2);
        QCOMPARE(boxes.seen.last().text, QStringLiteral("Configurazione salvata correttamente"));
        QSettings stored(profileDir + "/default.conf", QSettings::IniFormat);
        QCOMPARE(stored.status(), QSettings::NoError);
        QCOMPARE(stored.childGroups(), QStringList{"updater"});
        QVERIFY(stored.childKeys().isEmpty());
    }

    void timestampEditSavedOnlyWhenCurrent()
    {
        // The case without the tab comes first. Both rounds use the same profile, so in the other
        // order the service saved in one round could still be in the file when the next one checks
        // that it is absent.
        for (bool current : {false, true}) {
            open(everyTab);
            auto *stamps = page()->findChild<ConfigureTimestampDlg *>();
            if (current)
                page()->tabs()->setCurrentWidget(stamps);
            // The button is found by its label, so a changed label would leave the list without a
            // new entry and the fields below without one to fill in.
            for (QPushButton *button : stamps->findChildren<QPushButton *>())
                if (button->text() == "Nuovo")
                    button->click();
            QTest::keyClicks(stamps->findChild<QLineEdit *>("lineEditName"), "Nuovo servizio");
            QTest::keyClicks(stamps->findChild<QLineEdit *>("lineEditAddress"),
                             "http://tsa.invalid");
            Boxes boxes;
            save();
            // Looks for the text among all boxes and does not count them, because a half-filled
            // service may bring up a box of its own.
            QTRY_VERIFY(boxes.texts().contains("Configurazione salvata correttamente"));
            // A missing file gives no bytes and so counts as one without the service, which is a
            // valid outcome when the tab was not the current one.
            const QByteArray file = [&] {
                QFile f(profileDir + "/tsaConf.ini");
                return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            }();
            QCOMPARE(file.contains("Nuovo servizio"), current);
        }
    }

    // Proxy addresses ------------------------------------------------------------------

    void proxyRead_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("noproxy");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("pac");
        QTest::addColumn<QString>("written"); // saved back with another user name
        QTest::addColumn<bool>("writtenNoproxy");
        QTest::newRow("socks5 with port")
            << "socks5://proxy.lan:1080" << false << int(ManualProxy) << "proxy.lan"
            << "1080" << int(Socks5Proxy) << ""
            << "socks5://proxy.lan:1080" << false;
        QTest::newRow("no scheme") << "proxy.lan:8080" << false << int(ManualProxy) << "proxy.lan"
                                   << "8080" << int(HttpProxy) << ""
                                   << "http://proxy.lan:8080" << false;
        QTest::newRow("scheme in capitals") << "SOCKS4://p:1" << false << int(ManualProxy) << "p"
                                            << "1" << int(Socks4Proxy) << ""
                                            << "socks4://p:1" << false;
        QTest::newRow("no port") << "http://p" << false << int(ManualProxy) << "p"
                                 << "" << int(HttpProxy) << ""
                                 << "http://p" << false;
        // The host ends at the first colon and the port at the second: "p:80:99" gives "p" and
        // "80", and the rest is lost once the group is written again.
        QTest::newRow("second colon") << "http://p:80:99" << false << int(ManualProxy) << "p"
                                      << "80" << int(HttpProxy) << ""
                                      << "http://p:80" << false;
        QTest::newRow("unknown scheme") << "ftp://p:21" << false << int(ManualProxy) << "p"
                                        << "21" << int(HttpProxy) << ""
                                        << "http://p:21" << false;
        // The stored flag decides the option, but host and port are still read and written back,
        // so a user who turns the proxy on again finds the old address.
        QTest::newRow("no proxy keeps the address")
            << "http://p:3128" << true << int(NoProxy) << "p"
            << "3128" << int(HttpProxy) << ""
            << "http://p:3128" << true;
        QTest::newRow("pac despite noproxy") << "pac://cfg.lan/p.pac" << true << int(PacProxy) << ""
                                             << "" << int(HttpProxy) << "cfg.lan/p.pac"
                                             << "pac://http://cfg.lan/p.pac" << false;
        QTest::newRow("pac with its own scheme")
            << "PAC://file:///etc/p.pac" << false << int(PacProxy) << ""
            << "" << int(HttpProxy) << "file:///etc/p.pac"
            << "pac://file:///etc/p.pac" << false;
        // An empty address means no proxy even though the flag is false, and the next write makes
        // that explicit by setting the flag.
        QTest::newRow("nothing stored") << "" << false << int(NoProxy) << ""
                                        << "" << int(HttpProxy) << ""
                                        << "" << true;
    }

    void proxyRead()
    {
        QFETCH(QString, address);
        QFETCH(bool, noproxy);
        {
            QSettings stored(profileDir + "/default.conf", QSettings::IniFormat);
            for (const char *group : {"proxy", "ldap_proxy"}) {
                stored.setValue(QString::fromLatin1(group) + "/address", address);
                stored.setValue(QString::fromLatin1(group) + "/noproxy", noproxy);
                stored.setValue(QString::fromLatin1(group) + "/username", "utente");
            }
        }
        open({}, 1);
        auto *form = page()->findChild<ProxyForm *>();
        for (ProxyProtocol protocol : {ProxyGeneric, ProxyLdap}) {
            QTEST(int(form->option(protocol)), "option");
            QTEST(form->host(protocol), "host");
            QTEST(form->port(protocol), "port");
            QTEST(int(form->type(protocol)), "type");
            QTEST(form->pacAddress(protocol), "pac");
            QCOMPARE(form->username(protocol), QStringLiteral("utente"));
        }
        // Taken after the wizard has been opened, so that anything the opening itself does to the
        // file is not mistaken for an effect of the save.
        const QByteArray before = [&] {
            QFile file(profileDir + "/default.conf");
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        Boxes boxes;
        save();
        QTRY_COMPARE(boxes.seen.size(), 1);
        // Unchanged, the groups stay as they were; changed, a group is written whole.
        {
            QFile file(profileDir + "/default.conf");
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), before);
        }
        for (ProxyProtocol protocol : {ProxyGeneric, ProxyLdap})
            form->setUsername("altro", protocol);
        save();
        QTRY_COMPARE(boxes.seen.size(), 2);
        QSettings stored(profileDir + "/default.conf", QSettings::IniFormat);
        for (const char *group : {"proxy", "ldap_proxy"}) {
            QTEST(stored.value(QString::fromLatin1(group) + "/address").toString(), "written");
            QTEST(stored.value(QString::fromLatin1(group) + "/noproxy").toBool(), "writtenNoproxy");
            QCOMPARE(stored.value(QString::fromLatin1(group) + "/username").toString(),
                     QStringLiteral("altro"));
        }
        // The directory group was loaded with values of its own, so it must not be marked as a
        // copy of the generic one, even though both hold the same address.
        QCOMPARE(stored.value("ldap_proxy/import").toBool(), false);
        QVERIFY(page()->proxyReread());
    }

    void proxyWrite_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("pac");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("noproxy");
        // A port is of no use without a host, so the whole address is written empty while the flag
        // stays false. By the last row of proxyRead_data(), such a group is read as no proxy the
        // next time.
        QTest::newRow("manual without host drops the port")
            << int(ManualProxy) << int(HttpProxy) << ""
            << "8080"
            << ""
            << "" << false;
        QTest::newRow("socks5 without port") << int(ManualProxy) << int(Socks5Proxy) << "s.lan"
                                             << ""
                                             << ""
                                             << "socks5://s.lan" << false;
        QTest::newRow("pac address gets http") << int(PacProxy) << int(HttpProxy) << ""
                                               << ""
                                               << "cfg.lan/p.pac"
                                               << "pac://http://cfg.lan/p.pac" << false;
        QTest::newRow("pac address with https") << int(PacProxy) << int(HttpProxy) << ""
                                                << ""
                                                << "https://cfg.lan/p.pac"
                                                << "pac://https://cfg.lan/p.pac" << false;
    }

    void proxyWrite()
    {
        QFETCH(int, option);
        QFETCH(int, type);
        QFETCH(QString, host);
        QFETCH(QString, port);
        QFETCH(QString, pac);
        open({}, 1);
        auto *form = page()->findChild<ProxyForm *>();
        form->setOption(ProxyOption(option), ProxyGeneric);
        form->setType(ProxyType(type), ProxyGeneric);
        form->setHost(host, ProxyGeneric);
        form->setPort(port, ProxyGeneric);
        form->setPacAddress(pac, ProxyGeneric);
        // Makes the directory group follow the generic one. The save is then expected to store the
        // same address in both groups and to set "import", by which the group is recognised as a
        // copy when it is read again.
        form->setOption(SameAsGeneric, ProxyLdap);
        Boxes boxes;
        save();
        QTRY_COMPARE(boxes.seen.size(), 1);
        QSettings stored(profileDir + "/default.conf", QSettings::IniFormat);
        QTEST(stored.value("proxy/address").toString(), "address");
        QTEST(stored.value("proxy/noproxy").toBool(), "noproxy");
        // The directory group follows the generic one and reads back as such, empty.
        QTEST(stored.value("ldap_proxy/address").toString(), "address");
        QCOMPARE(stored.value("ldap_proxy/import").toBool(), true);
        QCOMPARE(form->option(ProxyLdap), SameAsGeneric);
        QCOMPARE(form->host(ProxyLdap), QString());
    }

    void proxyDetection_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("option"); // of the generic group afterwards
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("pac");
        QTest::addColumn<QString>("box");
        // A status other than 0 leaves the form as it was and shows no box here.
        QTest::newRow("failed") << 1 << "" << int(ManualProxy) << "old"
                                << "1"
                                << ""
                                << "";
        // Status 0 with an empty answer is a successful search that found nothing: the option
        // changes to no proxy and the user is told, but the old host and port stay in their
        // fields.
        QTest::newRow("nothing found") << 0 << "" << int(NoProxy) << "old"
                                       << "1"
                                       << ""
                                       << "Nessuna configurazione proxy rilevata";
        QTest::newRow("socks5 with port")
            << 0 << "socks5://d.lan:1080" << int(ManualProxy) << "d.lan"
            << "1080"
            << ""
            << "";
        // The old port "1" has to be cleared along with the old host. Left in place, it would be
        // combined with the new host into an address nobody entered.
        QTest::newRow("without port keeps the host")
            << 0 << "http://d.lan" << int(ManualProxy) << "d.lan"
            << ""
            << ""
            << "";
        QTest::newRow("pac") << 0 << "pac://http://d.lan/p.pac" << int(PacProxy) << ""
                             << ""
                             << "http://d.lan/p.pac"
                             << "";
    }

    void proxyDetection()
    {
        QFETCH(int, status);
        QFETCH(QString, answer);
        QFETCH(QString, box);
        open({}, 1);
        auto *form = page()->findChild<ProxyForm *>();
        // Known values that differ from every answer in the rows, so a field left alone can be
        // told from one that was filled in. The user name is not part of an answer and must
        // outlive all of them.
        form->setOption(ManualProxy, ProxyGeneric);
        form->setHost("old", ProxyGeneric);
        form->setPort("1", ProxyGeneric);
        form->setUsername("utente", ProxyGeneric);
        Boxes boxes;
        // Emitted in place of the engine's answer. The checks follow without waiting, so the page
        // has to update the form and show its box before the signal returns.
        Q_EMIT wizard->proxyAutoConfReceived(status, answer);
        QCOMPARE(boxes.texts(), box.isEmpty() ? QStringList{} : QStringList{box});
        QTEST(int(form->option(ProxyGeneric)), "option");
        QTEST(form->host(ProxyGeneric), "host");
        QTEST(form->port(ProxyGeneric), "port");
        QTEST(form->pacAddress(ProxyGeneric), "pac");
        QCOMPARE(form->username(ProxyGeneric), QStringLiteral("utente"));
    }

    void proxyRestoreButton()
    {
        for (auto answer : {QMessageBox::No, QMessageBox::Yes}) {
            // The wizard of the round before must be gone before the file is prepared again, so
            // that the new values are read by a new page and nothing older can write over them.
            wizard.reset();
            {
                QSettings stored(profileDir + "/default.conf", QSettings::IniFormat);
                stored.setValue("proxy/address", "http://p:3128");
                stored.setValue("proxy/username", "utente");
                stored.setValue("ldap_proxy/import", true);
            }
            open({}, 1);
            Boxes boxes({answer});
            page()
                ->findChild<ProxyForm *>()
                ->findChild<QPushButton *>("pushButton_restore")
                ->click();
            QCOMPARE(boxes.texts(), QStringList{"Vuoi ripristinare la configurazione di default?"});
            // Read without a save in between: after "Yes" the button itself changes the file. "No"
            // must leave all the prepared values in place, which is why they are written again for
            // each round.
            QSettings stored(profileDir + "/default.conf", QSettings::IniFormat);
            const bool yes = answer == QMessageBox::Yes;
            QCOMPARE(stored.value("proxy/address").toString(),
                     yes ? QString() : QString("http://p:3128"));
            // The defaults are an empty address with the flag set, the same form that an empty
            // group takes when it is written. The directory group also stops following the generic
            // one.
            QCOMPARE(stored.value("proxy/noproxy", false).toBool(), yes);
            QCOMPARE(stored.value("proxy/username").toString(),
                     yes ? QString() : QString("utente"));
            QCOMPARE(stored.value("ldap_proxy/import").toBool(), !yes);
            QVERIFY(page()->findChild<ProxyForm *>()->isEnabled());
        }
    }

    // Actions --------------------------------------------------------------------------

    void actions_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("programs"); // stand-ins; "-name" one that cannot run
        QTest::addColumn<QStringList>("prepared"); // profile entries; "name>" a link elsewhere
        QTest::addColumn<QStringList>("started");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("quits");
        QTest::addColumn<QStringList>("left"); // profile entries that remain
        const QString noUpdater =
            "Impossibile avviare l'aggiornamento: non è stato trovato l'aggiornatore";
        // Two folders with a file in each and two plain files, so that clearing the store has to
        // deal with both kinds of entry.
        const QStringList store{"tslstore/a", "tmpstore/b", "tslstore.db", "tslstore.db.bak"};
        // With both programs present only "updater" is started, and the profile's "updater" folder
        // is cleared. The rows after this one fix the rest of the order: Wendrake before Pendrel,
        // and Pendrel only when it is alone.
        QTest::newRow("updater") << "update" << QStringList{"updater", "Wendrake"}
                                 << QStringList{"updater/x"} << QStringList{"updater.exe --show"}
                                 << QStringList{} << true << QStringList{};
        QTest::newRow("Wendrake before Pendrel")
            << "update" << QStringList{"Wendrake", "Pendrel"} << QStringList{}
            << QStringList{"Wendrake.exe --show"} << QStringList{} << true << QStringList{};
        QTest::newRow("only Pendrel")
            << "update" << QStringList{"Pendrel"} << QStringList{"updater/x"}
            << QStringList{"Pendrel.exe --show"} << QStringList{} << true << QStringList{};
        QTest::newRow("no updater keeps its folder")
            << "update" << QStringList{} << QStringList{"updater/x"} << QStringList{}
            << QStringList{noUpdater} << false << QStringList{"updater/x"};
        // The program is found but cannot be started. The box text is shorter than the one for a
        // missing program, the application goes on, and the folder must still be there.
        QTest::newRow("refused start")
            << "update" << QStringList{"-updater"} << QStringList{"updater/x"} << QStringList{}
            << QStringList{"Impossibile avviare l'aggiornamento"} << false
            << QStringList{"updater/x"};
        QTest::newRow("updater folder as a link")
            << "update" << QStringList{"updater"} << QStringList{"updater>"}
            << QStringList{"updater.exe --show"} << QStringList{} << true << QStringList{};
        // Listkeeper comes first when both are there and gets the store untouched. Only the way
        // through Brackwen clears the store beforehand, as the next row shows.
        QTest::newRow("Listkeeper leaves the store")
            << "tsl" << QStringList{"Listkeeper", "Brackwen"} << store
            << QStringList{"Listkeeper.exe --nosilent"} << QStringList{} << false << store;
        QTest::newRow("Brackwen after clearing the store")
            << "tsl" << QStringList{"Brackwen"} << store
            << QStringList{"Brackwen.exe --nointeractive"} << QStringList{} << false
            << QStringList{};
        QTest::newRow("store folders as links")
            << "tsl" << QStringList{"Brackwen"} << QStringList{"tslstore>", "tmpstore>"}
            << QStringList{"Brackwen.exe --nointeractive"} << QStringList{} << false
            << QStringList{};
        // A non-empty folder in place of the database file, which cannot be removed as a file. If
        // the store cannot be cleared, Brackwen must not be started on what remains, and the user
        // sees an error.
        QTest::newRow("store that stays")
            << "tsl" << QStringList{"Brackwen"} << QStringList{"tslstore.db/locked"}
            << QStringList{} << QStringList{"Impossibile avviare l'aggiornamento"} << false
            << QStringList{"tslstore.db/locked"};
        QTest::newRow("no Brackwen") << "tsl" << QStringList{} << QStringList{} << QStringList{}
                                     << QStringList{"Impossibile avviare l'aggiornamento: non è "
                                                    "stato trovato l'aggiornatore TSL"}
                                     << false << QStringList{};
        QTest::newRow("CRL cache")
            << "crl" << QStringList{} << QStringList{"crls/a.crl"} << QStringList{}
            << QStringList{"Vuoi cancellare la cache delle CRL?",
                           "Cache CRL cancellata con successo"}
            << false << QStringList{};
        QTest::newRow("no CRL cache") << "crl" << QStringList{} << QStringList{} << QStringList{}
                                      << QStringList{"Vuoi cancellare la cache delle CRL?",
                                                     "Cache CRL cancellata con successo"}
                                      << false << QStringList{};
        QTest::newRow("CRL cache as a link")
            << "crl" << QStringList{} << QStringList{"crls>"} << QStringList{}
            << QStringList{"Vuoi cancellare la cache delle CRL?",
                           "Cache CRL cancellata con successo"}
            << false << QStringList{};
        QTest::newRow("CRL cache kept on No")
            << "crl-no" << QStringList{} << QStringList{"crls/a.crl"} << QStringList{}
            << QStringList{"Vuoi cancellare la cache delle CRL?"} << false
            << QStringList{"crls/a.crl"};
    }

    void actions()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, programs);
        QFETCH(QStringList, prepared);
        QFETCH(bool, quits);
        QFETCH(QStringList, left);
        open(everyTab);
        // The target of every link made below. Clearing a linked entry must remove the link alone;
        // if the deletion went through it, the file "keep" would be gone, which the last check of
        // the test looks for.
        const QString outside = work.filePath("outside");
        write(outside + "/keep");
        // The leading "-" of a row is a mark and not part of the name: "-updater" makes an
        // "updater.exe" without the right to run.
        for (const QString &program : programs)
            standIn(QString(program).remove('-'), !program.startsWith('-'));
        for (const QString &entry : prepared) {
            if (entry.endsWith('>'))
                QVERIFY(QFile::link(outside, profileDir + "/" + entry.chopped(1)));
            else if (entry.contains('/'))
                write(profileDir + "/" + entry);
            else
                write(profileDir + "/" + entry);
        }
        Boxes boxes({action == "crl-no" ? QMessageBox::No : QMessageBox::Yes});
        auto *general = page()->findChild<GeneralOptionsForm *>();
        // The update ends the program: its event loop must be running to see that.
        int code = -1;
        // A timer of 0 fires as soon as the event loop started below is running, so the action
        // happens inside the loop and its request to quit has something to end. Called directly
        // before exec(), such a request would have no effect.
        QTimer::singleShot(0, general, [&] {
            if (action == "update")
                Q_EMIT general->startUpdateClicked();
            else if (action == "tsl")
                Q_EMIT general->startTSLUpdateClicked();
            else
                Q_EMIT general->deleteCRLCacheClicked();
            // A quitting action is waited for; one that must not quit is given a while.
            QTimer::singleShot(quits ? 120000 : 200, qApp, [] { QCoreApplication::exit(7); });
        });
        // The result tells who ended the loop: 0 if the action quit the program, 7 if the timer
        // set after the action did. A row that should quit and does not ends with 7 after two
        // minutes and fails.
        code = QCoreApplication::exec();
        QCOMPARE(code == 0, quits);
        QFETCH(QStringList, started);
        // The expected list is used twice, first to know how many lines to wait for and then to
        // compare them, order and arguments included.
        QCOMPARE(programsStarted(started), started);
        QTEST(boxes.texts(), "boxes");
        for (const QString &entry : prepared) {
            const QString path =
                profileDir + "/" + (entry.endsWith('>') ? entry.chopped(1) : entry);
            // exists() looks through a link at its target, so the link itself is tested too: one
            // whose target had been deleted would otherwise pass for removed.
            QCOMPARE(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), left.contains(entry));
        }
        QVERIFY(QFile::exists(outside + "/keep"));
    }

    void restoreDefaults_data()
    {
        QTest::addColumn<bool>("timestampTab");
        QTest::newRow("in place of the time-stamp tab") << true;
        QTest::newRow("appended without one") << false;
    }

    void restoreDefaults()
    {
        QFETCH(bool, timestampTab);
        QStringList configuration = everyTab;
        if (!timestampTab)
            configuration << "options_enable_timestamp=0";
        write(bin + "/links.conf", "[load]\nconfpath=advanced\n");
        open(configuration);
        // Written after the opening, as if it had gathered while the program was in use. The
        // restore has to delete it, and to replace the "tsaConf.ini" of the next line, whose
        // "[mine]" group marks it as the user's.
        write(profileDir + "/crls/a.crl");
        write(profileDir + "/tsaConf.ini", "[mine]\ntssname=mio\n");
        // Read access for others is added so that the later check means something: the restored
        // file must be readable and writable by its owner alone, and not take over the rights of
        // the file it replaces.
        QFile::setPermissions(profileDir + "/tsaConf.ini",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        auto *general = page()->findChild<GeneralOptionsForm *>();
        QVERIFY(general->advancedChecked());
        // This is -1 in the row without the tab, where the restore is expected to append one at
        // the end and the index is not used.
        const int stampIndex = tabTitles(page()->tabs()).indexOf("Marca temporale");
        // Becomes null when the form is destroyed. The last check uses it to prove that the old
        // form was deleted and not just taken out of the tabs, where it could still hold the old
        // list.
        QPointer<ConfigureTimestampDlg> old = page()->findChild<ConfigureTimestampDlg *>();
        // One answer for each of the two questions. The third box only reports the result.
        Boxes boxes({QMessageBox::Yes, QMessageBox::Yes});
        Q_EMIT general->restoreDefaultConfigurationClicked();
        // The defaults hold no "default.conf": the groups' own defaults are asked for too.
        QCOMPARE(boxes.texts().value(0),
                 QStringLiteral("Vuoi ripristinare la configurazione di default?"));
        QVERIFY(boxes.texts().value(1).startsWith(
            "Le impostazioni relative a \"Generale\", \"Proxy\""));
        QVERIFY(
            boxes.texts().value(1).endsWith("\"Cifra\" saranno cancellate e verranno ripristinate "
                                            "quelle di default. Vuoi continuare?"));
        QCOMPARE(boxes.texts().value(2),
                 QStringLiteral("Configurazione ripristinata correttamente"));
        QCOMPARE(boxes.seen.size(), 3);
        QVERIFY(!QFileInfo::exists(profileDir + "/crls"));
        QCOMPARE(QFile::permissions(profileDir + "/tsaConf.ini") & 0x7777,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QVERIFY(!QSettings(profileDir + "/tsaConf.ini", QSettings::IniFormat)
                     .childGroups()
                     .contains("mine"));
        QCOMPARE(
            QSettings(bin + "/links.conf", QSettings::IniFormat).value("load/confpath").toString(),
            QStringLiteral("links"));
        // The pointer taken before the restore is still used here: the general form stays the same
        // object and is filled again, unlike the time-stamp form, which is replaced.
        QVERIFY(!general->advancedChecked());
        const QStringList titles = tabTitles(page()->tabs());
        QCOMPARE(titles.count("Marca temporale"), 1);
        QCOMPARE(titles.indexOf("Marca temporale"), timestampTab ? stampIndex : titles.size() - 1);
        QVERIFY(old.isNull());
    }

    void customButtonWithoutFormTabs()
    {
        // General and signing tabs are off without their switches, so only time stamps and
        // certificates remain. None of the groups named in the second question of
        // restoreDefaults() is shown, so the button must restore without asking anything.
        open({"options_enable_proxy=0", "options_enable_pdf_sign=0", "options_enable_encrypt=0",
              "options_enable_certificates=1"});
        Boxes boxes;
        page()->onCustomButtonClicked(QWizard::CustomButton1);
        QCOMPARE(boxes.texts(), QStringList{"Configurazione ripristinata correttamente"});
        // The second button means nothing to this page: the number of boxes has to stay at one.
        page()->onCustomButtonClicked(QWizard::CustomButton2);
        QCOMPARE(boxes.seen.size(), 1);
    }

    void browseFolders()
    {
        open(everyTab);
        const QString chosen = work.filePath("scelta");
        QDir().mkpath(chosen);
        // Chooses the folder in the next file dialog, as its "Choose" button would.
        auto answerFolder = [&] {
            // The dialog blocks the call that opens it, so the timer has to be started beforehand
            // and does its work inside the dialog's own event loop. It looks every 20 milliseconds
            // and ignores anything but a file dialog.
            auto *poll = new QTimer(qApp);
            QObject::connect(poll, &QTimer::timeout, poll, [poll, chosen] {
                auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                // Stops further rounds after the first dialog found. Deleting at once would
                // destroy the timer, and with it this function, while it is still running.
                poll->deleteLater();
                dialog->setDirectory(chosen);
                if (auto *name = dialog->findChild<QLineEdit *>("fileNameEdit"))
                    name->setText(chosen);
                // done() is protected in QFileDialog but public in QDialog, hence the cast. The
                // call is virtual, so the file dialog's own version still runs.
                static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
            });
            poll->start(20);
        };
        answerFolder();
        // The two buttons store the same choice differently: the signing input gets a slash at the
        // end, the encryption folder does not.
        page()->onSignMultipleInputButtonClicked();
        QCOMPARE(page()->findChild<QLineEdit *>("lineEdit_multiple_sign_input")->text(),
                 chosen + "/");
        answerFolder();
        page()->onBrowseEncryptButtonClicked();
        QCOMPARE(page()->findChild<QLineEdit *>("lineEdit_encrypt_def_folder")->text(), chosen);
    }
};

// Runs the test cases from a copy of this binary in a temporary installation.
int main(int argc, char *argv[])
{
    // First run: a plain core application is enough, since it only needs its own path and
    // arguments. The installation object has to live until the child has ended, because the child
    // runs from inside its folder and writes there.
    if (!qEnvironmentVariableIsSet(relocatedVariable)) {
        QCoreApplication app(argc, argv);
        TestSupport::Installation installation;
        if (!installation.isValid())
            return 1;
        const QString copy = installation.programDir() + QStringLiteral("/tst_optionspage");
        if (!QFile::copy(QCoreApplication::applicationFilePath(), copy))
            return 1;
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(relocatedVariable), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        // The arguments after the program name are passed on, so single tests and output options
        // work as with any Qt test. The child's output goes straight to this process's own
        // channels.
        child.start(copy, QCoreApplication::arguments().mid(1));
        // A child still running after 280 seconds is killed and waited for before the function
        // returns, so that it is no longer using the installation when that object is destroyed.
        if (!child.waitForFinished(280000)) {
            child.kill();
            child.waitForFinished();
            return 1;
        }
        // The exit code is only meaningful after a normal end. A crash is therefore turned into 1
        // and cannot be taken for a passed run.
        return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : 1;
    }
    // Comes before the application object, which reads environment variables, such as the one for
    // the platform plugin, while it is being built.
    TestSupport::pinEnvironment();
    QApplication app(argc, argv);
    // Registered before the tests create their first wizard, so that the forms can find what the
    // file holds from the start.
    QResource::registerResource(resourcesDirPath(true).absoluteFilePath("rcc/options.rcc"));
    TestOptionsPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_optionspage.moc"
