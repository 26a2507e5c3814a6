/*
 * Checks the options forms one by one, without an engine: the general form's update states and
 * languages, the encryption form's algorithm and folder, the proxy form's option rules and the
 * remote account panel's input checks. Widgets are found by object name, so renaming one in a form
 * breaks a test here. The files that the forms read are written under a temporary folder, and
 * state icons are compared as images, which needs the resources that initTestCase registers first.
 */
#include "encryptoptionsform.h"
#include "generaloptionsform.h"
#include "proxyform.h"
#include "rmconfigureaccountpanel.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResource>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using TestSupport::findByName;

namespace {

// Creates the parent folders too. False means the file did not open or took fewer bytes than
// given. The QFile closes on return, so the data is on disk when the caller goes on.
bool write(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// The expected picture of a state. The size and the smooth scaling have to match what the form
// does, since the images are compared pixel by pixel.
QImage icon(const QString &colour)
{
    return QPixmap(QStringLiteral(":/res/circle-%1.png").arg(colour))
        .scaled(12, 12, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        .toImage();
}

// The proxy form's state in one line: the fields and which parts are enabled.
QString proxyState(ProxyForm &form)
{
    // A widget inside a disabled group counts as disabled as well, because isEnabled takes its
    // parents into account.
    auto on = [&](const char *name) {
        return findByName(&form, QLatin1String(name))->isEnabled() ? QStringLiteral("1")
                                                                   : QStringLiteral("0");
    };
    // For each group: host:port, PAC address, user/password, then 1 or 0 for the manual box (m),
    // the credentials box (c) and the PAC field (p). An empty PAC address leaves two spaces in a
    // row, as in "g gh:gp  gu/gw m0c0p0". The values come in two calls because one arg() takes at
    // most nine strings: the first fills %1 to %9, the second %10 to %16.
    return QStringLiteral("g %1:%2 %3 %4/%5 m%6c%7p%8 | l %9:%10 %11 %12/%13 m%14c%15p%16")
        .arg(form.host(ProxyGeneric), form.port(ProxyGeneric), form.pacAddress(ProxyGeneric),
             form.username(ProxyGeneric), form.password(ProxyGeneric), on("groupBox_proxy_man"),
             on("groupBox_cred"), on("lineEdit_pac"), form.host(ProxyLdap))
        .arg(form.port(ProxyLdap), form.pacAddress(ProxyLdap), form.username(ProxyLdap),
             form.password(ProxyLdap), on("groupBox_ldap_man"), on("groupBox_cred_ldap"),
             on("lineEdit_pac_ldap"));
}

void fill(ProxyForm &form)
{
    for (ProxyProtocol p : {ProxyGeneric, ProxyLdap}) {
        // Each field gets a text of its own, such as "gp" for the generic port and "lpac" for the
        // directory's PAC address, so a value that lands in the wrong field or group shows up in
        // the state line.
        const QString s = p == ProxyGeneric ? QStringLiteral("g") : QStringLiteral("l");
        form.setHost(s + "h", p);
        form.setPort(s + "p", p);
        form.setPacAddress(s + "pac", p);
        form.setUsername(s + "u", p);
        form.setPassword(s + "w", p);
    }
}

using Steps = QList<QPair<int, int>>; // (option, protocol)

} // namespace

// Each slot builds its own form or panel, so the slots do not depend on each other's widgets. They
// share the temporary folder and the registered resources.
class TestOptionsForms : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY(QResource::registerResource(TestSupport::suiteDir() + "/Commons/rcc/options.rcc"));
        // If the icons were missing, expected and shown images could both be null and compare
        // equal, and the colour checks would prove nothing.
        QVERIFY(!icon("red").isNull());
    }

    // General form ----------------------------------------------------------

    void tslStatus_data()
    {
        QTest::addColumn<QByteArray>("file"); // empty: no file at all
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("text");
        const QString stale = QStringLiteral("Lista delle CA accreditate non aggiornata");
        // The placeholders are filled by number, not by position: the last update, the next
        // update, then the colour of the next date, although %3 stands before %2 in the text.
        const QString fresh =
            QStringLiteral("Lista delle CA accreditate aggiornata in data %1 valida fino al <span "
                           "style='color:%3;'>%2</span>");
        // UTC times in the interface language's short forms (Italian here), whatever the
        // system locale.
        const QString last = QStringLiteral("01/03/24 08:30");
        QTest::newRow("no file") << QByteArray() << "red" << stale;
        QTest::newRow("no keys") << QByteArray("[tsl]\n") << "red" << stale;
        // A last update alone is not enough: without the next one the list counts as out of date.
        QTest::newRow("next absent")
            << QByteArray("[tsl]\nlastupdate=20240301083000\n") << "red" << stale;
        // The date has to be plain digits, year to second. With dashes it does not parse and
        // counts as absent.
        QTest::newRow("next with dashes")
            << QByteArray("[tsl]\nlastupdate=20240301083000\nnextupdate=2030-01-01-120000\n")
            << "red" << stale;
        // An expired list keeps the green icon and the "aggiornata" text; just the date turns red.
        QTest::newRow("next in the past")
            << QByteArray("[tsl]\nlastupdate=20240301083000\nnextupdate=20240401083000\n")
            << "green" << fresh.arg(last, QStringLiteral("01/04/24 08:30"), "red");
        // The date is black as long as the clock is before 12:00 UTC on 1 January 2030.
        QTest::newRow("next in the future")
            << QByteArray("[tsl]\nlastupdate=20240301083000\nnextupdate=20300101120000\n")
            << "green" << fresh.arg(last, QStringLiteral("01/01/30 12:00"), "black");
    }

    void tslStatus()
    {
        QFETCH(QByteArray, file);
        QTemporaryDir profile(dir.filePath("tslXXXXXX"));
        // For the "no file" row the folder tslstore is not created either, so the form meets an
        // empty profile.
        if (!file.isEmpty())
            QVERIFY(write(profile.filePath("tslstore/tslupdate.conf"), file));
        GeneralOptionsForm form;
        form.setTSLStatus(QDir(profile.path()));
        QTEST(findByName<QLabel>(&form, "tslLabel")->text(), "text");
        QFETCH(QString, colour);
        QCOMPARE(findByName<QLabel>(&form, "tslImage")->pixmap().toImage(), icon(colour));
    }

    void tslTimesAreUtcWhateverTheZone()
    {
        const QByteArray zone = qgetenv("TZ");
        // Auckland is 13 hours ahead of UTC in January. Shown in local time, 12:00 on 1 January
        // would become 01:00 on 2 January, so a conversion cannot go unnoticed.
        qputenv("TZ", "Pacific/Auckland");
        QTemporaryDir profile(dir.filePath("tzXXXXXX"));
        QVERIFY(write(profile.filePath("tslstore/tslupdate.conf"),
                      "[tsl]\nlastupdate=20240301083000\nnextupdate=20300101120000\n"));
        GeneralOptionsForm form;
        form.setTSLStatus(QDir(profile.path()));
        // Put back before the check, because a failing QVERIFY leaves the slot at once. The label
        // already holds its text by then.
        qputenv("TZ", zone);
        QVERIFY2(findByName<QLabel>(&form, "tslLabel")->text().contains("01/01/30 12:00"),
                 qPrintable(findByName<QLabel>(&form, "tslLabel")->text()));
    }

    void updateStatus_data()
    {
        QTest::addColumn<QByteArray>("current"); // "-" no file, "/" a folder (unreadable)
        QTest::addColumn<QByteArray>("next");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("text");
        const QString unknown =
            QStringLiteral("Non è possibile determinare lo stato di aggiornamento del software");
        const QString same = QStringLiteral("Il software risulta aggiornato");
        const QString differ = QStringLiteral("Il software non risulta aggiornato");
        QTest::newRow("current only")
            << QByteArray("1.0\n") << QByteArray("-") << "orange" << unknown;
        QTest::newRow("identical") << QByteArray("1.0\n") << QByteArray("1.0\n") << "green" << same;
        // Two empty files are readable and equal, which is different from files that are missing.
        QTest::newRow("both empty") << QByteArray("") << QByteArray("") << "green" << same;
        QTest::newRow("one byte") << QByteArray("1.0\n") << QByteArray("1.1\n") << "red" << differ;
        // The contents are compared byte by byte, so the same version with another line ending
        // counts as different.
        QTest::newRow("line endings")
            << QByteArray("1.0\n") << QByteArray("1.0\r\n") << "red" << differ;
        QTest::newRow("unreadable, readable")
            << QByteArray("/") << QByteArray("1.0\n") << "orange" << unknown;
        // Two files that cannot be read must not pass for two equal ones.
        QTest::newRow("both unreadable")
            << QByteArray("/") << QByteArray("/") << "orange" << unknown;
        // The copies differ in one byte at index 40000 of 50000, so comparing just the first few
        // blocks would wrongly find them equal.
        QByteArray big(50000, 'a');
        QByteArray bigOther = big;
        bigOther[40000] = 'b';
        QTest::newRow("large, differ late") << big << bigOther << "red" << differ;
    }

    void updateStatus()
    {
        QFETCH(QByteArray, current);
        QFETCH(QByteArray, next);
        QTemporaryDir profile(dir.filePath("updXXXXXX"));
        const QDir updater(profile.filePath("updater"));
        QVERIFY(QDir().mkpath(updater.path()));
        for (const auto &[name, content] :
             {std::pair{"current_version.conf", current}, std::pair{"next_version.conf", next}}) {
            // A folder with the file's name exists but cannot be opened as a file, whoever runs
            // the test; withdrawn permissions would not stop root.
            if (content == "/")
                QVERIFY(updater.mkdir(name));
            else if (content != "-")
                QVERIFY(write(updater.filePath(name), content));
        }
        GeneralOptionsForm form;
        form.setUpdateStatus(QDir(profile.path()));
        QTEST(findByName<QLabel>(&form, "swVersionLabel")->text(), "text");
        QFETCH(QString, colour);
        QCOMPARE(findByName<QLabel>(&form, "swVersionImage")->pixmap().toImage(), icon(colour));
    }

    void checksum()
    {
        const QString path = dir.filePath("sum.txt");
        QVERIFY(write(path, "abc"));
        QCOMPARE(GeneralOptionsForm::fileChecksum(path, QCryptographicHash::Sha1),
                 QStringLiteral("a9993e364706816aba3e25717850c26c9cd0d89d"));
        // A file that cannot be opened gives an empty string, not the checksum of empty data.
        QCOMPARE(GeneralOptionsForm::fileChecksum(dir.filePath("none"), QCryptographicHash::Sha1),
                 QString());
    }

    void languages()
    {
        GeneralOptionsForm form;
        QCOMPARE(form.language(), QString());
        // Known codes are shown by the language's own name. For "de_DE" no name is known here, so
        // the code itself is the entry.
        form.setLanguages({"it_IT", "en_US", "de_DE"});
        auto *combo = findByName<QComboBox>(&form, "comboBox_lang");
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        QCOMPARE(texts, (QStringList{"Italiano", "English", "de_DE"}));
        form.setLanguage("en_US");
        QCOMPARE(form.language(), QStringLiteral("en_US"));
        // An unlisted code does not keep the current entry, "en_US", but selects the first one.
        form.setLanguage("fr_FR");
        QCOMPARE(combo->currentText(), QStringLiteral("Italiano"));
        // Moves away from the first entry, so that falling back to it on the next line can be
        // seen.
        form.setLanguage("de_DE");
        form.setLanguage("it_it"); // case counts: no match, the first entry
        QCOMPARE(form.language(), QStringLiteral("it_IT"));
    }

    void switchesAndLines()
    {
        GeneralOptionsForm form;
        // isVisible is false for a child as long as its window is hidden, so without this the
        // checks for hidden widgets would pass for the wrong reason.
        form.show();
        QWidget *line2 = findByName(&form, "line_2");
        QVERIFY(!line2->isVisible());
        form.enableOptionStartUpdate(true);
        form.enableOptionStartTSLUpdate(false);
        // The line appears with the software update option on, although the TSL one is off.
        QVERIFY(line2->isVisible());
        QVERIFY(!findByName(&form, "pushButton_startTSLUpdate")->isVisible());
        form.enableOptionLanguage(false);
        QVERIFY(!findByName(&form, "label_langdetails")->isVisible());
        form.setSmartcardModeComboBox(true);
        QVERIFY(form.smartcardModeSelected());
        QCOMPARE(findByName<QComboBox>(&form, "comboBox_qtb")->currentIndex(), 1);
        form.setSmartcardModeComboBox(false);
        QVERIFY(!form.smartcardModeSelected());
        form.hideDisableUpdaterOption();
        QVERIFY(!findByName(&form, "checkBox_disableUpdater")->isVisible());
    }

    void generalButtonsRelay()
    {
        GeneralOptionsForm form;
        // One counter per signal, so a button wired to the wrong signal shows. Two buttons are
        // clicked, which makes the expected list 1, 0, 0, 1.
        int crl = 0, defaults = 0, update = 0, tsl = 0;
        connect(&form, &GeneralOptionsForm::deleteCRLCacheClicked, [&] { ++crl; });
        connect(&form, &GeneralOptionsForm::restoreDefaultConfigurationClicked,
                [&] { ++defaults; });
        connect(&form, &GeneralOptionsForm::startUpdateClicked, [&] { ++update; });
        connect(&form, &GeneralOptionsForm::startTSLUpdateClicked, [&] { ++tsl; });
        findByName<QPushButton>(&form, "pushButton_deletecrl")->click();
        findByName<QPushButton>(&form, "pushButton_startTSLUpdate")->click();
        QCOMPARE((QList<int>{crl, defaults, update, tsl}), (QList<int>{1, 0, 0, 1}));
    }

    // Encryption form ---------------------------------------------------------

    void encryptAlgorithm_data()
    {
        QTest::addColumn<bool>("aes128");
        QTest::addColumn<QByteArray>("stored"); // the line in default.conf, empty for none
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("saved");
        QTest::newRow("nothing stored") << false << QByteArray() << "DES-EDE3-CBC" << 0;
        QTest::newRow("AES-256") << false << QByteArray("algorithm=1") << "AES-256-CBC" << 1;
        QTest::newRow("AES-128 offered") << true << QByteArray("algorithm=2") << "AES-128-CBC" << 2;
        // No entry matches: the combo shows nothing, and saving keeps the stored value.
        QTest::newRow("AES-128 not offered") << false << QByteArray("algorithm=2") << "" << 2;
        // Even with AES-128 added nothing matches 7: the combo text is empty and 7 is written back
        // unchanged.
        QTest::newRow("out of range") << true << QByteArray("algorithm=7") << "" << 7;
    }

    void encryptAlgorithm()
    {
        QFETCH(bool, aes128);
        QFETCH(QByteArray, stored);
        // A file of its own per row: settings files are cached by name.
        const QString path =
            dir.filePath(QStringLiteral("encrypt-%1.conf").arg(QTest::currentDataTag()));
        // A row without a stored algorithm leaves an empty line here, which the INI reader skips.
        QVERIFY(write(path, "[encrypt]\n" + stored + "\ndefault_folder=/home/u/cifrati\n"));
        QSettings settings(path, QSettings::IniFormat);
        EncryptOptionsForm form;
        // The entry has to be there before the algorithm is set below, or a stored 2 would find no
        // match and the combo would show nothing.
        if (aes128)
            form.enableAES128();
        auto *combo = findByName<QComboBox>(&form, "comboBox_encrypt_algo");
        QCOMPARE(combo->count(), aes128 ? 3 : 2);
        QCOMPARE(combo->itemText(1), QStringLiteral("AES-256-CBC"));
        // A missing key reads as 0, which selects DES-EDE3-CBC.
        form.setComboBoxEncryptAlgo(
            QSignTypes::EncryptAlgorithm(settings.value("encrypt/algorithm", 0).toInt()));
        form.setLineEditEncryptDefFolder(settings.value("encrypt/default_folder").toString());
        QTEST(combo->currentText(), "shown");
        settings.setValue("encrypt/algorithm", form.getComboBoxEncryptAlgo());
        settings.setValue("encrypt/default_folder", form.getLineEditEncryptDefFolder());
        // Writes the values out before a second object opens the same file and reads them back.
        settings.sync();
        QSettings reread(path, QSettings::IniFormat);
        QTEST(reread.value("encrypt/algorithm").toInt(), "saved");
        QCOMPARE(reread.value("encrypt/default_folder").toString(),
                 QStringLiteral("/home/u/cifrati"));

        // Once the user picks an entry, that entry is what is saved.
        combo->setCurrentIndex(1);
        // Holds in the rows with an unmatched value too: where 7 was stored, picking entry 1 gives
        // 1 and the kept 7 is dropped.
        QCOMPARE(form.getComboBoxEncryptAlgo(), 1);
    }

    void encryptBrowseRelays()
    {
        EncryptOptionsForm form;
        int clicks = 0;
        connect(&form, &EncryptOptionsForm::pushToolButtonEncryptBrowse, [&] { ++clicks; });
        auto *button = findByName<QPushButton>(&form, "toolButton_encrypt_browse");
        // In a dialog a push button is an automatic default unless told otherwise, and Enter in a
        // field could then open the folder choice.
        QVERIFY(!button->autoDefault());
        button->click();
        QCOMPARE(clicks, 1);
        form.setLineEditEncryptDefFolder(QString());
        QCOMPARE(form.getLineEditEncryptDefFolder(), QString());
    }

    // Proxy form -------------------------------------------------------------------

    void proxyRules_data()
    {
        // The rows start from a form filled by fill() with no option chosen, and apply their steps
        // in order. Since choosing an option can empty fields, the result depends on the whole
        // path and not just on the last step.
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QString>("state");
        // Option numbers: 0 none, 1 manual, 2 PAC, 3 same as generic; protocols 0 and 1.
        QTest::newRow("built: everything enabled")
            << Steps{} << "g gh:gp gpac gu/gw m1c1p1 | l lh:lp lpac lu/lw m1c1p1";
        // Manual empties the PAC address, hence the two spaces. No proxy then disables all three
        // parts and empties nothing more.
        QTest::newRow("manual then none keeps fields")
            << Steps{{1, 0}, {0, 0}} << "g gh:gp  gu/gw m0c0p0 | l lh:lp lpac lu/lw m1c1p1";
        // Manual has already emptied the PAC address when PAC empties host and port, so all three
        // are gone. The credentials serve both options and stay.
        QTest::newRow("manual then PAC empties host and port")
            << Steps{{1, 0}, {2, 0}} << "g :  gu/gw m0c1p1 | l lh:lp lpac lu/lw m1c1p1";
        QTest::newRow("PAC then manual empties the PAC address")
            << Steps{{2, 0}, {1, 0}} << "g :  gu/gw m1c1p0 | l lh:lp lpac lu/lw m1c1p1";
        // PAC empties host and port, and no proxy leaves "gpac" in its disabled field.
        QTest::newRow("PAC then none keeps the PAC address")
            << Steps{{2, 0}, {0, 0}} << "g : gpac gu/gw m0c0p0 | l lh:lp lpac lu/lw m1c1p1";
        // The directory's own fields are emptied, credentials included, and its three parts
        // disabled. The generic group is not touched.
        QTest::newRow("directory copies the generic proxy")
            << Steps{{3, 1}} << "g gh:gp gpac gu/gw m1c1p1 | l :  / m0c0p0";
        // The option exists for the directory alone, so the protocol passed with it makes no
        // difference.
        QTest::newRow("option 3 on protocol 0 is the directory's")
            << Steps{{3, 0}} << "g gh:gp gpac gu/gw m1c1p1 | l :  / m0c0p0";
        // The directory group follows the same rules as the generic one: its PAC address goes
        // first, then host and port, while "lu/lw" stays.
        QTest::newRow("directory manual, then PAC")
            << Steps{{1, 1}, {2, 1}} << "g gh:gp gpac gu/gw m1c1p1 | l :  lu/lw m0c1p1";
        QTest::newRow("directory none")
            << Steps{{0, 1}} << "g gh:gp gpac gu/gw m1c1p1 | l lh:lp lpac lu/lw m0c0p0";
        // 5 and -1 are neither of the two protocols, so both calls must leave fields and enabled
        // parts alone.
        QTest::newRow("unknown protocol changes nothing")
            << Steps{{1, 5}, {0, -1}} << "g gh:gp gpac gu/gw m1c1p1 | l lh:lp lpac lu/lw m1c1p1";
    }

    void proxyRules()
    {
        QFETCH(Steps, steps);
        ProxyForm form;
        fill(form);
        // The steps are plain numbers cast to the enums, which lets a row pass a protocol that has
        // no enumerator.
        for (const auto &[option, protocol] : steps)
            form.setOption(ProxyOption(option), ProxyProtocol(protocol));
        QTEST(proxyState(form), "state");
    }

    void proxyCopyStaysEmptyWhenGenericChanges()
    {
        ProxyForm form;
        form.setOption(SameAsGeneric, ProxyLdap);
        form.setOption(NoProxy, ProxyGeneric);
        // Filled after the option was chosen, so the directory fields hold text although they
        // follow the generic group. That makes it visible when a later step empties them.
        fill(form);
        // "Nessun proxy" in the generic group leaves the directory fields as they are...
        form.setOption(ManualProxy, ProxyGeneric);
        // ...manual or PAC there empties them again.
        QCOMPARE(form.host(ProxyLdap), QString());
        QCOMPARE(form.username(ProxyLdap), QString());
        QCOMPARE(form.password(ProxyLdap), QString());
        QCOMPARE(form.pacAddress(ProxyLdap), QString());
        // The generic credentials survive, because manual empties just the PAC address in its own
        // group.
        QCOMPARE(form.username(ProxyGeneric), QStringLiteral("gu"));
        fill(form);
        // The opposite case after a new fill: no proxy in the generic group leaves the directory's
        // "lh" in place.
        form.setOption(NoProxy, ProxyGeneric);
        QCOMPARE(form.host(ProxyLdap), QStringLiteral("lh"));
    }

    void proxyGettersAndVisibility()
    {
        ProxyForm form;
        form.show();
        QCOMPARE(form.option(ProxyGeneric), NoProxy); // nothing selected
        QCOMPARE(form.type(ProxyLdap), HttpProxy);
        form.setType(Socks5Proxy, ProxyLdap);
        form.setType(Socks4Proxy, ProxyGeneric);
        QCOMPARE(form.type(ProxyLdap), Socks5Proxy);
        QCOMPARE(form.type(ProxyGeneric), Socks4Proxy);
        // A protocol outside the two gets a neutral answer instead of one group's value: HTTP
        // here, an empty host and no proxy below.
        QCOMPARE(form.type(ProxyProtocol(2)), HttpProxy);
        // The text comes back as it was set; spaces at the ends are not trimmed.
        form.setHost(" spazi ", ProxyGeneric);
        QCOMPARE(form.host(ProxyGeneric), QStringLiteral(" spazi "));
        QCOMPARE(form.host(ProxyProtocol(2)), QString());
        QVERIFY(!findByName(&form, "pushButton_autoconf")->isVisible());

        // A hidden PAC radio can still be chosen.
        form.hidePac(true);
        QVERIFY(!findByName(&form, "radioButton_pac_ldap")->isVisible());
        QVERIFY(findByName(&form, "label_pac")->isHidden());
        // The rules work without the visible radio button: the manual box is disabled and the
        // credentials stay enabled.
        form.setOption(PacProxy, ProxyGeneric);
        QCOMPARE(form.option(ProxyGeneric), PacProxy);
        QVERIFY(!findByName(&form, "groupBox_proxy_man")->isEnabled());
        QVERIFY(findByName(&form, "groupBox_cred")->isEnabled());
        QCOMPARE(form.option(ProxyProtocol(7)), NoProxy);
        form.setOption(SameAsGeneric, ProxyLdap);
        QCOMPARE(form.option(ProxyLdap), SameAsGeneric);

        form.hideLdap(true);
        QVERIFY(!findByName(&form, "groupBox_ldap")->isVisible());
        int restores = 0;
        connect(&form, &ProxyForm::restoreProxy, [&] { ++restores; });
        findByName<QPushButton>(&form, "pushButton_restore")->click();
        QCOMPARE(restores, 1);
    }

    // Remote account panel ---------------------------------------------------------

    void validatePort_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("valid");
        // The port may be left out, so an empty text is accepted.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("one digit") << "8" << true;
        // The rule is about digits and length: one to five digits pass, whatever number they make.
        QTest::newRow("99999") << "99999" << true;
        QTest::newRow("six digits") << "123456" << false;
        QTest::newRow("letter") << "80a" << false;
        // A space is refused and not trimmed, although " 80" has a valid number in it.
        QTest::newRow("space") << " 80" << false;
    }

    void validatePort()
    {
        QFETCH(QString, port);
        QTEST(RMConfigureAccountPanel::validatePort(port), "valid");
    }

    void validateUrl_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("valid");
        QTest::newRow("https host") << "https://firma.example.it" << true;
        QTest::newRow("capitals") << "HTTPS://Firma.Example.IT/path/" << true;
        QTest::newRow("address") << "http://192.168.1.10/rm" << true;
        // A user name before the host is accepted as part of the address.
        QTest::newRow("user part") << "https://utente@firma.example.it" << true;
        QTest::newRow("no scheme") << "firma.example.it" << false;
        // The scheme alone is not enough; the two slashes after it are required.
        QTest::newRow("scheme without slashes") << "https:firma.example.it" << false;
        // A port inside the address is refused. Ports are checked on their own by validatePort.
        QTest::newRow("with a port") << "https://firma.example.it:443" << false;
        QTest::newRow("space in host") << "https://fir ma.it" << false;
    }

    void validateUrl()
    {
        QFETCH(QString, url);
        QTEST(RMConfigureAccountPanel::validateUrl(url), "valid");
    }

    void accountPanel()
    {
        RMConfigureAccountPanel panel;
        auto *apply =
            findByName<QDialogButtonBox>(&panel, "buttonBox")->button(QDialogButtonBox::Apply);
        auto *user = findByName<QLineEdit>(&panel, "username_lineEdit");
        auto *password = findByName<QLineEdit>(&panel, "password_lineEdit");
        auto *pin = findByName<QLineEdit>(&panel, "pin_lineEdit");
        // Apply needs both a user name and a password. The PIN is not required: it is still empty
        // when the button becomes enabled.
        QVERIFY(!apply->isEnabled());
        QTest::keyClicks(user, "mario");
        QVERIFY(!apply->isEnabled());
        QTest::keyClicks(password, "pw");
        QVERIFY(apply->isEnabled());
        user->clear();
        QVERIFY(!apply->isEnabled());

        // One check box governs both secret fields, so password and PIN are shown and hidden
        // together.
        findByName<QCheckBox>(&panel, "showPasswordPIN_checkBox")->setChecked(true);
        QCOMPARE(password->echoMode(), QLineEdit::Normal);
        QCOMPARE(pin->echoMode(), QLineEdit::Normal);
        findByName<QCheckBox>(&panel, "showPasswordPIN_checkBox")->setChecked(false);
        QCOMPARE(pin->echoMode(), QLineEdit::Password);

        // Showing the panel overwrites the fields with the texts kept from the last Apply. Nothing
        // has been applied yet, so the "pw" typed above is lost and both fields are set again
        // below.
        panel.show(); // fills the kept texts, empty so far
        QCOMPARE(user->text(), QString());
        QVERIFY(!findByName(&panel, "testConnection_pushButton")->isVisible());
        user->setText("mario");
        password->setText("pw");
        // Apply accepts the dialog and keeps the texts, which is what the second show() brings
        // back.
        apply->click();
        QCOMPARE(panel.result(), int(QDialog::Accepted));
        QCOMPARE(panel.username(), QStringLiteral("mario"));
        // Shown again, the kept texts come back.
        user->clear();
        password->clear();
        panel.show();
        QCOMPARE(user->text(), QStringLiteral("mario"));
        QCOMPARE(password->text(), QStringLiteral("pw"));

        QWidget host;
        // Odd sides make the rounding visible: 401 / 2 gives 200 and 301 / 2 gives 150. The host
        // is never shown; its geometry is enough.
        host.setGeometry(100, 50, 401, 301);
        // The expected point uses the panel's real width and height, because a minimum size may
        // override this one. At exactly 200 by 100 it would be (200, 150).
        panel.resize(200, 100);
        panel.setPosition(&host);
        // Halves truncated: 401 / 2 is 200.
        QCOMPARE(panel.pos(), QPoint(100 + 200 - panel.width() / 2, 50 + 150 - panel.height() / 2));
    }
};

// Builds a full QApplication before the slots run, which the widgets and the pixmaps in icon()
// need.
QTEST_MAIN(TestOptionsForms)
#include "tst_optionsforms.moc"
