/*
 * Drives real wizard objects without showing them: a test sets wizard fields, enters a page by
 * calling initializePage() itself, fills widgets found by object name, and then reads labels,
 * signals and stored files. The state shared between tests is the environment, the profile folder
 * below RESOURCEDIR, which init() empties before each run, and the list of certificates freed at
 * the end. RESOURCEDIR has to be set before the first wizard is built, and loaded() brings a
 * wizard to the state that follows loading. The socket tests go through real local sockets and,
 * when run as root, a forked process under another user id. Tables of pure checks call static
 * functions directly and need no wizard.
 */
#include "connectionsettings.h"
#include "qsigntypes.h"
#include "testsupport.h"

#include "certalertpage.h"
#include "configureremotesignaturedialog.h"
#include "localconnection.h"
#include "localserver.h"
#include "localsockets.h"
#include "qpageconfigureremotesignature.h"
#include "qpageepessettings.h"
#include "qpagepin.h"
#include "qsignwizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using Config = QHash<QString, QString>;

// The pages and services around a run: the PIN and OTP page, the expiry alert, the
// policy page, the remote account page, the companion's PIN socket and the remote login,
// on a wizard with no engine behind it.
class TestSignPeriphery : public QObject {
    Q_OBJECT

    QTemporaryDir resources; // RESOURCEDIR: the profile lies below it
    // Certificates reach the wizards as raw pointers, while this list keeps them until
    // cleanupTestCase. The wizards are locals of the tests, so they are gone before their
    // certificates are deleted.
    QList<QCertificate *> owned;

    // The tests open these files through a second QSettings to check what the wizard wrote, so
    // this path has to agree with the profile folder the wizard works in.
    QString profileFile(const QString &name) const
    {
        return QDir(resources.filePath(QStringLiteral("profile"))).filePath(name);
    }

    // Calls onApplicationLoaded directly with a heap copy of the configuration, so no engine has
    // to answer. Set environment variables before calling this: the desktop test gets differently
    // placed sockets just by changing DISPLAY between calls.
    std::unique_ptr<QSignWizard> loaded(const Config &config)
    {
        auto w = std::make_unique<QSignWizard>();
        w->inputFiles = QStringList{QStringLiteral("/in/a.pdf")};
        w->restart();
        w->onApplicationLoaded(new Config(config), 0);
        return w;
    }

    // The given bytes serve as name, subject and DER alike, so this is no parseable certificate,
    // just enough fields for the pages. The result belongs to the owned list, not to the caller.
    QCertificate *certificate(const QByteArray &der, const QDateTime &end, bool nonRepudiation)
    {
        auto *c = new QCertificate;
        c->name = QString::fromLatin1(der);
        c->data.subject = QStringLiteral("CN=") + c->name;
        c->data.der = der;
        // The end date is text without a separator or time zone: 2 January 2030, 03:04:05 becomes
        // "20300102030405".
        c->data.notAfter = end.toString(QStringLiteral("yyyyMMddhhmmss"));
        c->data.nonRepudiation = nonRepudiation;
        owned.append(c);
        return c;
    }

    // Searches the whole tree below the page by type and object name. A missing child aborts the
    // run, so callers can use the result without a null check; renaming a widget in a page
    // therefore stops these tests here.
    template<typename T> static T *child(QObject *page, const char *name)
    {
        T *found = page->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no child %s", name);
        return found;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(resources.isValid());
        // Must come before the first loaded(), because the wizards and profileFile() have to agree
        // on the same folder.
        qputenv("RESOURCEDIR", resources.path().toLocal8Bit());
    }

    // Qt Test runs this before each test function and again for each data row, so no default.conf
    // or rmConf.ini is left over from an earlier test.
    void init()
    {
        QDir(resources.filePath(QStringLiteral("profile"))).removeRecursively();
        QDir().mkpath(resources.filePath(QStringLiteral("profile")));
    }

    // With a card: the PIN text and field only; Next follows the field.
    void pinPageWithDevice()
    {
        auto w = loaded({});
        w->certificates = {certificate("Rossi", QDateTime::currentDateTime().addYears(1), true)};
        w->certificateIndex = 0;
        // page() returns the base class and static_cast checks nothing, so the page id and the
        // class have to belong together.
        auto *page = static_cast<QPagePin *>(w->page(QSignWizard::PagePin));
        // The spies are in place before initializePage(), otherwise a signal sent on entry would
        // be missed and the count of zero codes below would prove nothing.
        QSignalSpy otp(page, &QPagePin::askOTP);
        QSignalSpy pin(page, &QPagePin::setPin);
        page->initializePage();
        QVERIFY(page->isCommitPage());
        QCOMPARE(child<QLabel>(page, "detailsLabel")->text(),
                 QString("Inserisci il PIN della carta per il certificato scelto: CN=Rossi"));
        // The test asks isHidden() and not isVisible(): the wizard is never shown, so isVisible()
        // would be false even for widgets the page means to show.
        for (const char *hidden : {"helpLabel", "showOTPCheckBox", "askNewOTPPushButton",
                                   "OTPCountdownLabel", "delimiterLine"})
            QVERIFY2(child<QWidget>(page, hidden)->isHidden(), hidden);
        auto *edit = child<QLineEdit>(page, "pinEdit");
        QCOMPARE(edit->maxLength(), 20);
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        QVERIFY(!page->isComplete());
        // The spy starts with the field empty, so exactly two signals are expected: one when "1"
        // makes the page complete and one when clearing it makes it incomplete again.
        QSignalSpy complete(page, &QWizardPage::completeChanged);
        edit->setText("1");
        QVERIFY(page->isComplete());
        edit->clear();
        QVERIFY(!page->isComplete());
        QCOMPARE(complete.size(), 2);
        edit->setText("12345678");
        // Validation is what hands the PIN over: it ends up in the wizard's field and goes out
        // once as a signal, and with a card no OTP request is ever sent.
        QVERIFY(page->validatePage());
        QCOMPARE(w->pin, QString("12345678"));
        QCOMPARE(pin.size(), 1);
        QCOMPARE(otp.size(), 0);
    }

    // Remote signing: the first code on entry, a countdown, and a limited number of new
    // codes; entering again starts afresh.
    void otpCountdownAndAttempts()
    {
        // The code sent on entry does not count against the two attempts: entry gives request 1,
        // the two presses give requests 2 and 3, and then the button stays off.
        auto w = loaded({{"sign_otp_request_countdown", "3"}, {"sign_otp_request_attempts", "2"}});
        w->remoteSignatureRequested = true;
        w->certificates = {certificate("Bianchi", QDateTime::currentDateTime().addYears(1), true)};
        auto *page = static_cast<QPagePin *>(w->page(QSignWizard::PagePin));
        QSignalSpy otp(page, &QPagePin::askOTP);
        page->initializePage();
        auto *label = child<QLabel>(page, "OTPCountdownLabel");
        auto *button = child<QPushButton>(page, "askNewOTPPushButton");
        // The timer is looked up without a name, so this takes the first QTimer below the page. A
        // second timer in the page would make the lookup ambiguous.
        auto *timer = page->findChild<QTimer *>();
        const auto waiting = [](int s) {
            return QString("Richiesta di un nuovo codice OTP disponibile tra %1 secondi").arg(s);
        };
        QCOMPARE(page->title(), QString("Inserimento OTP"));
        QVERIFY(
            child<QLabel>(page, "detailsLabel")->text().endsWith("per il certificato: CN=Bianchi"));
        QVERIFY(child<QLabel>(page, "helpLabel")->text().contains("servizio di assistenza</a>."));
        QCOMPARE(otp.size(), 1);
        QCOMPARE(label->text(), waiting(3));
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 1000);
        // The test plays the timer's ticks itself instead of waiting for seconds. From 3, the
        // first tick shows 2, the second shows 1 and the third enables the button and stops the
        // timer.
        page->updateOTPRequestStatus();
        QCOMPARE(label->text(), waiting(2));
        page->updateOTPRequestStatus();
        QCOMPARE(label->text(), waiting(1));
        QVERIFY(!button->isEnabled());
        page->updateOTPRequestStatus();
        QCOMPARE(label->text(), QString("Premere il pulsante per richiedere un nuovo codice OTP"));
        QVERIFY(button->isEnabled());
        QVERIFY(!timer->isActive());

        page->on_askNewOTPPushButton_pressed(); // one attempt left after it
        QCOMPARE(otp.size(), 2);
        QVERIFY(!button->isEnabled());
        QCOMPARE(label->text(), waiting(3));
        QVERIFY(timer->isActive());
        for (int i = 0; i < 3; ++i)
            page->updateOTPRequestStatus();
        QVERIFY(button->isEnabled());
        // The last code is still sent, but no new countdown starts, since there would be nothing
        // to offer at its end.
        page->on_askNewOTPPushButton_pressed(); // the last one
        QCOMPARE(otp.size(), 3);
        QCOMPARE(label->text(), QString("Non è possibile richiedere altri codici OTP"));
        QVERIFY(!button->isEnabled());
        QVERIFY(!timer->isActive());

        // "Mostra" shows the code in clear.
        auto *show = child<QCheckBox>(page, "showOTPCheckBox");
        show->setChecked(true);
        QCOMPARE(child<QLineEdit>(page, "pinEdit")->echoMode(), QLineEdit::Normal);
        show->setChecked(false);
        QCOMPARE(child<QLineEdit>(page, "pinEdit")->echoMode(), QLineEdit::Password);

        // Leaving forward stops a running countdown; entering again restarts it all.
        page->initializePage();
        // A fourth request shows that entering the page asks for a code again even after the
        // attempts had run out, and the countdown runs once more.
        QCOMPARE(otp.size(), 4);
        QVERIFY(timer->isActive());
        child<QLineEdit>(page, "pinEdit")->setText("998877");
        QVERIFY(page->validatePage());
        QVERIFY(!timer->isActive());
        QCOMPARE(w->pin, QString("998877"));
    }

    // Configuration values that are no numbers read as 0: no waiting and no new code.
    void otpWithUnreadableConfiguration()
    {
        auto w =
            loaded({{"sign_otp_request_countdown", "due"}, {"sign_otp_request_attempts", "x"}});
        w->remoteSignatureRequested = true;
        auto *page = static_cast<QPagePin *>(w->page(QSignWizard::PagePin));
        page->initializePage();
        // A further tick on a countdown of 0 must not enable the button, because no attempts are
        // left either.
        page->updateOTPRequestStatus();
        QVERIFY(!child<QPushButton>(page, "askNewOTPPushButton")->isEnabled());
    }

    // Up to 15 days the next threshold is one day less, so -1 gives -2 and 15 gives 14. From 16
    // on, five sixths remain, cut to a whole number: 16 gives 13.33 and so 13, 30 gives 25. The
    // rows for 15 and 16 pin the border between the two rules.
    void alertThresholds_data()
    {
        QTest::addColumn<int>("daysLeft");
        QTest::addColumn<bool>("remindLater");
        QTest::addColumn<int>("expected");
        QTest::newRow("expired yesterday, reminded") << -1 << true << -2;
        QTest::newRow("10 days, reminded the next day") << 10 << true << 9;
        QTest::newRow("15 days") << 15 << true << 14;
        QTest::newRow("16 days: a sixth earlier, truncated") << 16 << true << 13;
        QTest::newRow("30 days: again after five") << 30 << true << 25;
        QTest::newRow("not reminded: the default") << 30 << false << 91;
    }

    void alertThresholds()
    {
        QFETCH(int, daysLeft);
        QFETCH(bool, remindLater);
        QFETCH(int, expected);
        // The 91 is the default handed in by the caller; it comes back unchanged when no reminder
        // is wanted, whatever the days left.
        QCOMPARE(CertAlertPage::nextThreshold(daysLeft, remindLater, 91), expected);
    }

    // The listed certificates, the consent, and the thresholds written for each.
    void alertPage()
    {
        auto w = loaded({});
        const QDateTime now = QDateTime::currentDateTime();
        QCertificate *expired = certificate("Scaduto", now.addDays(-1), true);
        // The extra minute keeps the count of whole days at 30 while the test runs. Without it, a
        // moment's delay could leave 29 days and a threshold of 24 instead of 25.
        QCertificate *soon = certificate("Presto", now.addDays(30).addSecs(60), true);
        w->expiringCertificates = {expired, soon};
        auto *page = static_cast<CertAlertPage *>(w->page(QSignWizard::PageCertAlert));
        page->initializePage();
        const QStringList lines = child<QLabel>(page, "label_details")->text().split('\n');
        // Two certificates give four parts: the heading, one line each, and an empty last part
        // because the text ends with a line break.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(0), QString("Attenzione"));
        QVERIFY(lines.at(1).startsWith("Il certificato di firma digitale Scaduto è scaduto il "));
        QVERIFY(lines.at(2).startsWith("Il certificato di firma digitale Presto scadrà il "));
        QCOMPARE(lines.at(3), QString());

        auto *accept = child<QCheckBox>(page, "checkBox_accept");
        auto *remind = child<QCheckBox>(page, "checkBox_showalert");
        QVERIFY(!page->isComplete());
        QVERIFY(!remind->isEnabled());
        // Each click() toggles the consent: on, then off, then on. Withdrawing it also clears and
        // disables the reminder, so a reminder can't stay ticked without consent.
        accept->click();
        QVERIFY(page->isComplete());
        remind->setChecked(true);
        accept->click();
        QVERIFY(!remind->isChecked());
        QVERIFY(!remind->isEnabled());
        accept->click();
        remind->setChecked(true);
        QVERIFY(page->validatePage());
        // QSettings delays its writes, so the values are flushed before the file is read through a
        // second object.
        w->profileSettings->sync();
        QSettings stored(profileFile("default.conf"), QSettings::IniFormat);
        // The group name carries the certificate's SHA-1 in hexadecimal, so each certificate keeps
        // a threshold of its own.
        const auto key = [](QCertificate *c) {
            return QString("certificate_%1/certalertdays")
                .arg(QString::fromLatin1(c->sha1().toHex()));
        };
        // One tick of the reminder serves both certificates, yet each gets its own result: -1 day
        // left gives -2, and 30 days left give 25.
        QCOMPARE(stored.value(key(expired)).toInt(), -2);
        QCOMPARE(stored.value(key(soon)).toInt(), 25);

        remind->setChecked(false);
        QVERIFY(page->validatePage());
        w->profileSettings->sync();
        stored.sync();
        // Without the reminder the stored value is the general horizon for today, which replaces
        // the 25 written before. It is computed here in the same way because it depends on the
        // date.
        QCOMPARE(stored.value(key(soon)).toInt(), QSignWizard::expiryHorizon(QDate::currentDate()));
    }

    void policyChecks_data()
    {
        QTest::addColumn<int>("field"); // 0 OID, 1 URI, 2 hash
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("OID") << 0 << "1.2.3.4" << true;
        QTest::newRow("OID single number") << 0 << "7" << true;
        QTest::newRow("OID ending in a dot") << 0 << "1.2." << false;
        QTest::newRow("OID with two dots") << 0 << "1..2" << false;
        QTest::newRow("empty OID") << 0 << "" << false;
        // A scheme followed by "//" is required, while upper case, a port, a user name and a
        // numeric host are accepted.
        QTest::newRow("URI with path") << 1 << "https://www.example.it/policy/p1.pdf" << true;
        QTest::newRow("URI upper case, port") << 1 << "HTTP://Policy.Example.COM:8080/" << true;
        QTest::newRow("URI with user") << 1 << "ftp://anna@10.0.0.1/p" << true;
        QTest::newRow("URI without scheme") << 1 << "www.example.it/policy" << false;
        QTest::newRow("URI without //") << 1 << "http:example.it" << false;
        // Digits are counted after an optional 0x or 0X and must be even in number and more than
        // none: "0xa1b2" leaves four and passes, "0xa" leaves one and fails.
        QTest::newRow("hash") << 2 << "a1B2" << true;
        QTest::newRow("hash with 0x") << 2 << "0xa1b2" << true;
        QTest::newRow("hash with 0X") << 2 << "0XA1" << true;
        QTest::newRow("odd hash") << 2 << "a1b" << false;
        QTest::newRow("odd hash with prefix") << 2 << "0xa" << false;
        QTest::newRow("not hexadecimal") << 2 << "zz" << false;
        QTest::newRow("empty hash") << 2 << "" << false;
    }

    void policyChecks()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        // The column number picks one of three static checks, so one table can serve them all
        // without a page.
        const bool result = field == 0   ? QPageEPESSettings::isValidOid(text)
                            : field == 1 ? QPageEPESSettings::isValidUri(text)
                                         : QPageEPESSettings::isValidHash(text);
        QCOMPARE(result, valid);
    }

    // Stored values come back, Next follows the checks, warnings show only on leaving a
    // field, and Next stores and sends the values without the hash's prefix.
    void policyPage()
    {
        auto w = loaded({});
        auto *page = static_cast<QPageEPESSettings *>(w->page(QSignWizard::PageEPESSettings));
        QSignalSpy sent(page, &QPageEPESSettings::setSignaturePolicyValues);
        page->initializePage();
        QVERIFY(!page->isComplete());
        auto *oid = child<QLineEdit>(page, "lineEdit_policyOID");
        auto *uri = child<QLineEdit>(page, "lineEdit_policyURI");
        auto *hash = child<QLineEdit>(page, "lineEdit_hashValue");
        auto *warning = child<QLabel>(page, "label_policyOID_warning");
        QVERIFY(warning->text().isEmpty());
        oid->setText("1.2.");
        // setText() does not send editingFinished, so the bad OID stays without a warning until
        // the test emits that signal by hand, as leaving the field would.
        QVERIFY(warning->text().isEmpty());
        Q_EMIT oid->editingFinished();
        QCOMPARE(warning->text(),
                 QString("<font color=\"#FF0000\"><b>Inserire un OID valido</b></font>"));
        oid->setText("1.2.3");
        Q_EMIT oid->editingFinished();
        QVERIFY(warning->text().isEmpty());
        uri->setText("https://example.it/p");
        // A valid OID and URI are not enough: the page is complete once the hash is valid too.
        QVERIFY(!page->isComplete());
        hash->setText("0Xab12");
        QVERIFY(page->isComplete());
        child<QComboBox>(page, "comboBox_hashAlgorithm")->setCurrentIndex(1);
        QVERIFY(page->validatePage());
        QCOMPARE(sent.size(), 1);
        // The signal carries a pointer to the wizard's own object, not a copy, so a receiver must
        // not delete it and must not use it after the wizard is gone.
        auto *values = sent.first().at(0).value<QSignTypes::SignaturePolicyValues *>();
        QCOMPARE(values, w->signaturePolicyValues.get());
        // The field held "0Xab12"; the prefix passes the check but is cut before the value is sent
        // and stored.
        QCOMPARE(values->hash, QString("ab12"));
        QCOMPARE(values->hashAlgorithm, 1);
        w->profileSettings->sync();
        QSettings stored(profileFile("default.conf"), QSettings::IniFormat);
        QCOMPARE(stored.value("sign/SigPolicyOID").toString(), QString("1.2.3"));
        QCOMPARE(stored.value("sign/SigPolicyURI").toString(), QString("https://example.it/p"));
        QCOMPARE(stored.value("sign/SigPolicyHashAlgorithm").toInt(), 1);
        QCOMPARE(stored.value("sign/SigPolicyHash").toString(), QString("ab12"));

        // A stored algorithm the list does not hold selects its first entry.
        w->profileSettings->setValue("sign/SigPolicyHashAlgorithm", 7);
        // Entering the page again reads the stored values afresh, and since the other three are
        // still valid, the page is complete at once.
        page->initializePage();
        QCOMPARE(child<QComboBox>(page, "comboBox_hashAlgorithm")->currentIndex(), 0);
        QVERIFY(page->isComplete());
    }

    // Saved accounts offered and preselected, the save and PIN choices, and what the
    // finish writes into "rmConf.ini".
    void remoteAccountPage()
    {
        {
            // The block matters: QSettings writes the file at the latest when it is destroyed, so
            // the accounts are on disk before the wizard is loaded.
            QSettings file(profileFile("rmConf.ini"), QSettings::IniFormat);
            QList<QSignTypes::RemoteSignatureConf> accounts(2);
            accounts[0].name = "lavoro";
            accounts[0].username = "anna";
            accounts[0].password = "pw1";
            accounts[0].pin = "111";
            accounts[1].name = "casa";
            accounts[1].username = "bruno";
            accounts[1].password = "pw2";
            accounts[1].pin = "222";
            accounts[1].lastUsed = true;
            writeRMAccountConfigurations(accounts, &file, true);
        }
        auto w = loaded({{"remote_signature_server_address", "https://firma.example"}});
        {
            QSettings file(profileFile("rmConf.ini"), QSettings::IniFormat);
            readRMAccountConfigurations(&file, w->remoteAccounts);
        }
        QCOMPARE(w->remoteAccounts.size(), 2);
        auto *page = static_cast<QPageConfigureRemoteSignature *>(
            w->page(QSignWizard::PageConfigureRemoteSignature));
        page->initializePage();
        QVERIFY(page->isCommitPage());
        auto *combo = child<QComboBox>(page, "comboBox_accounts");
        auto *save = child<QCheckBox>(page, "checkBox_saveCredentials");
        auto *savePin = child<QCheckBox>(page, "checkBox_savePin");
        auto *name = child<QLineEdit>(page, "lineEdit_accountName");
        // Entry 0 is blank and the accounts follow, so entry i stands for account i - 1 in the
        // wizard's list.
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->itemText(0), QString());
        const QString chosen = combo->currentText();
        // The account is found through the selected entry and its lastUsed flag, so the test does
        // not depend on the order in which the file gives the groups. The reference points into
        // the wizard's list and is used only before validatePage(), which may change that list.
        const QSignTypes::RemoteSignatureConf &last =
            w->remoteAccounts.at(combo->currentIndex() - 1);
        QVERIFY(last.lastUsed);
        QCOMPARE(chosen, last.name);
        QCOMPARE(child<QLineEdit>(page, "lineEdit_username")->text(), last.username);
        QCOMPARE(child<QLineEdit>(page, "lineEdit_pin")->text(), last.pin);
        QVERIFY(save->isChecked());
        QVERIFY(savePin->isChecked());
        QVERIFY(page->isComplete());

        // The empty entry clears everything; Next waits for user, password and PIN.
        combo->setCurrentIndex(0);
        QVERIFY(child<QLineEdit>(page, "lineEdit_username")->text().isEmpty());
        QVERIFY(!save->isChecked());
        QVERIFY(!name->isEnabled());
        QVERIFY(!page->isComplete());
        child<QLineEdit>(page, "lineEdit_username")->setText("carla");
        child<QLineEdit>(page, "lineEdit_password")->setText("pw3");
        child<QLineEdit>(page, "lineEdit_pin")->setText("333");
        QVERIFY(page->isComplete());
        save->setChecked(true);
        // The PIN choice is on when saving is ticked, so leaving the PIN out of the file takes the
        // separate step further down.
        QVERIFY(savePin->isChecked());
        QVERIFY(!page->isComplete()); // a saved account needs a name
        name->setText("nuovo");
        QVERIFY(page->isComplete());
        savePin->setChecked(false);
        QVERIFY(page->validatePage());
        QCOMPARE(w->remoteSignatureConf.address, QString("https://firma.example"));
        // The configuration passed to loaded() names an address but no port, and 8181 is what
        // comes out.
        QCOMPARE(w->remoteSignatureConf.port, QString("8181"));
        // Not saving the PIN affects the file alone; the wizard still holds it for the current
        // signature.
        QCOMPARE(w->remoteSignatureConf.pin, QString("333"));
        {
            QSettings file(profileFile("rmConf.ini"), QSettings::IniFormat);
            // With the PIN choice off, no group keeps a PIN: "lavoro" and "casa" lose the 111 and
            // 222 written at the start, although just "nuovo" was being edited.
            QCOMPARE(file.childGroups().size(), 3);
            for (const QString &group : file.childGroups())
                QVERIFY2(file.value(group + "/pin").toString().isEmpty(), qPrintable(group));
            // The last-used mark is now on the new account, which is why the next entry to the
            // page preselects it.
            QCOMPARE(file.value("nuovo/lastused").toInt(), 1);
            QCOMPARE(file.value("lavoro/lastused").toInt(), 0);
        }

        // Unticked: only that account's group goes; an unnamed new account touches nothing.
        page->initializePage();
        QCOMPARE(combo->currentText(), QString("nuovo"));
        save->setChecked(false);
        QVERIFY(page->validatePage());
        {
            QSettings file(profileFile("rmConf.ini"), QSettings::IniFormat);
            QCOMPARE(file.childGroups().size(), 2);
            QVERIFY(!file.childGroups().contains("nuovo"));
        }
        // The raw bytes are compared, so even a rewrite with the same values in another order
        // would be noticed. The copy is taken after the QSettings block above has closed.
        const QByteArray before = [&]() {
            QFile f(profileFile("rmConf.ini"));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        combo->setCurrentIndex(0);
        child<QLineEdit>(page, "lineEdit_username")->setText("dario");
        child<QLineEdit>(page, "lineEdit_password")->setText("pw4");
        child<QLineEdit>(page, "lineEdit_pin")->setText("444");
        QVERIFY(page->validatePage());
        QFile after(profileFile("rmConf.ini"));
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
    }

    // A same-user client's lines reach the input page's PIN; a new client replaces the old.
    void pinSocket()
    {
        auto w = loaded({});
        // The process id in the name keeps parallel test runs from meeting on one socket.
        const QString name = QDir::temp().filePath(QString("pin-%1.sock").arg(getpid()));
        w->pinServer->close();
        QVERIFY(listenPrivately(*w->pinServer, name));
        // Masking out the owner's bits leaves the rights of group and others, which must be none
        // at all.
        QCOMPARE(
            QFileInfo(localSocketPath(name)).permissions()
                & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
            QFileDevice::Permissions());
        QSignalSpy delivered(w.get(), &QSignWizard::setPinLabel);

        QLocalSocket first;
        first.connectToServer(localSocketPath(name));
        QVERIFY(first.waitForConnected(2000));
        // The client counts as connected before the server has accepted it, so the event loop has
        // to run until the wizard holds the connection.
        QTRY_VERIFY(w->pinSocket);
        first.write("1111\n2222\n");
        first.flush();
        QTRY_COMPARE(delivered.size(), 2);
        QCOMPARE(delivered.at(1).at(0).toString(), QString("2222"));

        // An empty line stops; what follows it waits for more data. A line split in two
        // deliveries gives two values.
        first.write("\n3333\n");
        first.flush();
        // Nothing can be awaited when no signal is expected, so a fixed wait gives a wrong one
        // time to arrive.
        QTest::qWait(200);
        QCOMPARE(delivered.size(), 2);
        // The wizard's buffer now holds 3333, a line break and 44. This delivery gives both
        // values, and 44 is passed on although no line break ever followed it.
        first.write("44");
        first.flush();
        QTRY_COMPARE(delivered.size(), 4);
        QCOMPARE(delivered.at(2).at(0).toString(), QString("3333"));
        QCOMPARE(delivered.at(3).at(0).toString(), QString("44"));

        QLocalSocket second;
        second.connectToServer(localSocketPath(name));
        QVERIFY(second.waitForConnected(2000));
        // Waiting for the old client to drop first makes sure that its 5555 goes nowhere. The
        // count then rises from 4 to 5 by the new client's line alone.
        QTRY_VERIFY(first.state() == QLocalSocket::UnconnectedState);
        first.write("5555\n");
        second.write("6666\n");
        second.flush();
        QTRY_COMPARE(delivered.size(), 5);
        QCOMPARE(delivered.last().at(0).toString(), QString("6666"));
    }

    // A process of another user is refused before a line is read (needs root to become
    // another user).
    void pinSocketRefusesOtherUsers()
    {
        if (geteuid() != 0)
            QSKIP("changing user needs root");
        auto w = loaded({});
        // A folder the other user can reach; the socket itself stays owner-only, so the
        // peer check is what is tested only if the mode lets it in: open it up.
        TestSupport::ForeignUserFolder folder;
        QVERIFY(folder.isValid());
        const QString name = folder.filePath("pin.sock");
        w->pinServer->close();
        // Plain listen() is used here instead of listenPrivately(), because the owner-only mode
        // would turn the other user away before the peer check could run.
        QVERIFY(w->pinServer->listen(name));
        QVERIFY(QFile::setPermissions(name, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                | QFile::WriteGroup | QFile::ReadOther
                                                | QFile::WriteOther));
        QSignalSpy delivered(w.get(), &QSignWizard::setPinLabel);
        // The path is encoded before the fork, since converting it allocates memory, which the
        // child must not do.
        const QByteArray path = QFile::encodeName(name);
        const pid_t child = fork();
        if (child == 0) {
            // Only async-signal-safe calls after the fork of a threaded process.
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(2);
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // At most one byte less than the field is copied, and the structure starts zeroed, so
            // the path always ends in a zero byte.
            std::memcpy(address.sun_path, path.constData(),
                        std::min<size_t>(path.size(), sizeof address.sun_path - 1));
            if (fd < 0
                || ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
                _exit(3);
            const char line[] = "9999\n";
            // The array's closing zero is left out, so five bytes are sent: four digits and the
            // line break.
            if (write(fd, line, sizeof line - 1) != ssize_t(sizeof line - 1))
                _exit(4);
            char answer;
            while (read(fd, &answer, 1) > 0) { }
            // _exit() skips the exit handlers and the flushing of buffers copied from the parent,
            // which would otherwise run a second time here.
            _exit(0);
        }
        // The child reads until the wizard closes the connection.
        int status = 0;
        bool reaped = false;
        // The macro may evaluate its expression again after it has become true, and a second
        // waitpid() on a child already collected would fail; the flag keeps the first success.
        // Waiting this way also runs the event loop, which the wizard needs to accept and close
        // the connection, whereas a blocking waitpid() would hang both sides.
        QTRY_VERIFY_WITH_TIMEOUT(reaped || (reaped = waitpid(child, &status, WNOHANG) == child),
                                 60000);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QTest::qWait(100);
        QCOMPARE(delivered.size(), 0);
        QVERIFY(!w->pinSocket);
    }

    // The companion's socket is this desktop's: another desktop of the user has its own, a
    // second wizard of one desktop has none and its PIN page says so.
    void pinSocketOfThisDesktop()
    {
        // A short name: a socket's path is limited to 107 bytes.
        QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/rt-XXXXXX"));
        QVERIFY(runtime.isValid());
        QVERIFY(QFile::setPermissions(runtime.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // No check stands between changing these variables and putting them back. A failing
        // QVERIFY returns at once and would leave the changed values to the later tests.
        const QByteArray runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray displayBefore = qgetenv("DISPLAY");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        qputenv("DISPLAY", ":7");
        auto first = loaded({});
        auto second = loaded({});
        qputenv("DISPLAY", ":8.0");
        auto other = loaded({});
        qputenv("XDG_RUNTIME_DIR", runtimeBefore);
        qputenv("DISPLAY", displayBefore);

        // The file name is the same on both desktops, so only the folder tells them apart. Its
        // name comes from DISPLAY with the colon replaced and the dot kept: ":7" gives "_7" and
        // ":8.0" gives "_8.0".
        const QString name = QStringLiteral("c44aeed864b74c688d10344d7df0f824");
        QVERIFY(first->pinServerListening);
        QCOMPARE(first->pinServer->path(),
                 localSocketPath(runtime.filePath(QStringLiteral("firma-desktop-_7/") + name)));
        // The first wizard is still alive and listening under that name, so the second does not
        // take the socket over and simply goes without one.
        QVERIFY(!second->pinServerListening);
        QVERIFY(other->pinServerListening);
        QCOMPARE(other->pinServer->path(),
                 localSocketPath(runtime.filePath(QStringLiteral("firma-desktop-_8.0/") + name)));
        QCOMPARE(QFileInfo(runtime.filePath(QStringLiteral("firma-desktop-_7"))).permissions()
                     & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                        | QFile::WriteOther | QFile::ExeOther),
                 QFileDevice::Permissions());

        for (QSignWizard *w : {first.get(), second.get()}) {
            w->certificates = {
                certificate("Rossi", QDateTime::currentDateTime().addYears(1), true)};
            w->certificateIndex = 0;
            auto *page = static_cast<QPagePin *>(w->page(QSignWizard::PagePin));
            page->initializePage();
            // The notice is hidden in the wizard that listens and shown in the one that does not.
            QCOMPARE(child<QLabel>(page, "label_pinCompanion")->isHidden(), w == first.get());
        }

        // This desktop's companion reaches this desktop's wizard only.
        QSignalSpy mine(first.get(), &QSignWizard::setPinLabel);
        QSignalSpy theirs(other.get(), &QSignWizard::setPinLabel);
        QLocalSocket companion;
        companion.connectToServer(first->pinServer->path());
        QVERIFY(companion.waitForConnected(2000));
        companion.write("1234\n");
        companion.flush();
        QTRY_COMPARE(mine.size(), 1);
        QCOMPARE(theirs.size(), 0);
    }

    // A socket file of another user is never removed or taken over.
    void foreignSocketFileStays()
    {
        if (geteuid() != 0)
            QSKIP("a file of another user needs root");
        QTemporaryDir folder;
        const QString name = folder.filePath("taken.sock");
        QFile planted(name);
        QVERIFY(planted.open(QIODevice::WriteOnly));
        planted.close();
        // Giving the file to another user is the step that needs root. An ordinary file will do,
        // since what counts is that the name is taken by someone else.
        QVERIFY(::chown(QFile::encodeName(name).constData(), 65534, 65534) == 0);
        LocalServer server;
        // A bare server is enough, because the refusal is the helper's own; it reports failure and
        // leaves the file where it was.
        QVERIFY(!listenPrivately(server, name));
        QVERIFY(QFileInfo::exists(name));
    }

    void loginErrorLines_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("line");
        QTest::newRow("invalid credentials") << 3 << "Credenziali invalide";
        QTest::newRow("connection") << 500 << "Errore di connessione";
        QTest::newRow("none") << 0 << "";
        // 17 stands for the codes without a text of their own, which share the generic message,
        // while 0 shows no message.
        QTest::newRow("other") << 17 << "Errore generico";
    }

    void loginErrorLines()
    {
        QFETCH(int, code);
        QFETCH(QString, line);
        auto w = loaded({});
        w->lastCode = code;
        QString shown;
        // The login call returns only after its dialog is closed, so the reading and the closing
        // are queued beforehand and run inside the dialog's event loop. Queued after the call,
        // they would come too late and the test would hang.
        QTimer::singleShot(0, w.get(), [&]() {
            shown = w->remoteLoginDialog->findChild<QLabel *>("label_error")->text();
            w->remoteLoginDialog->reject();
        });
        QVERIFY(!w->configureRemoteSignatureTollvane());
        // Tags are stripped so that the comparison covers the wording and not the markup around
        // it.
        QCOMPARE(shown.remove(QRegularExpression("<[^>]*>")), line);
    }

    void loginValue_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "anna"
                               << "segreta"
                               << "(\"anna\",\"segreta\")";
        // Without a user the result is empty even though a password is given, so no half-filled
        // pair is produced.
        QTest::newRow("no user: nothing") << ""
                                          << "segreta"
                                          << "";
        // Each quote in the password gets a backslash, so it stays inside its string and can't end
        // the pair and begin a second one.
        QTest::newRow("quote in password") << "anna"
                                           << "a\"),(\"b"
                                           << "(\"anna\",\"a\\\"),(\\\"b\")";
        // Backslashes are doubled and quotes escaped: a password of x, backslash, quote comes out
        // as x, three backslashes, quote. Escaping quotes alone would leave the original backslash
        // to swallow the one added.
        QTest::newRow("backslash") << "d\\o"
                                   << "x\\\""
                                   << "(\"d\\\\o\",\"x\\\\\\\"\")";
    }

    void loginValue()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, value);
        QCOMPARE(QSignWizard::tollvaneCredentials(user, password), value);
    }

    // After storage the wizard starts again to read the certificates.
    void loginStoredRestarts()
    {
        auto w = loaded({});
        // The error code and the add mode are set first as leftovers of an earlier attempt, so the
        // checks below show that they are really reset and not merely at their defaults.
        w->lastCode = 3;
        w->startedInAddMode = true;
        w->onEncryptRemoteTollvaneConfValueEnd();
        QVERIFY(w->certificateReloadRequested);
        QCOMPARE(w->lastCode, 0);
        QVERIFY(!w->startedInAddMode);
        QVERIFY(w->outcomes.isEmpty());
        // The restart must not begin on the loading page again. startId() returns a plain int,
        // hence the cast.
        QVERIFY(w->startId() != int(QSignWizard::PageLoading));
    }

    // Qt Test calls this once after the last test, when no wizard that could still point to a
    // certificate is left.
    void cleanupTestCase() { qDeleteAll(owned); }
};

int main(int argc, char **argv)
{
    // The environment has to be settled before QApplication is built, since Qt reads parts of it
    // at that moment. This order is what a hand-written main gives here.
    TestSupport::pinEnvironment();
    QApplication app(argc, argv);
    TestSignPeriphery test;
    // The result is passed on as the exit code, so a failed test makes the process fail too.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_signperiphery.moc"
