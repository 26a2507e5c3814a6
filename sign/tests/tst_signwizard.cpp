/*
 * Drives signing wizards through Qt Test inside one process, feeding them configuration maps,
 * profile files and faked answers, then checking the members, current page and emitted signals
 * that result. The router tests set members directly on a fresh wizard and ask for the next page,
 * while most other tests go through restart() followed by onApplicationLoaded(), in that order.
 * The tests share one temporary profile folder, announced through RESOURCEDIR before the first
 * wizard exists and emptied before each test function and data row. Code that opens a modal dialog
 * blocks the test, so a timer armed beforehand answers the dialog from inside its event loop.
 */
#include "folders.h"
#include "testsupport.h"

#include "configureremotesignaturedialog.h"
#include "qpagesignaturemode.h"
#include "qpagesigninput.h"
#include "qsignwizard.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResource>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using Config = QHash<QString, QString>;
// QVariant has to know this type before a test table can have a column of it. The alias also keeps
// the comma of the template arguments out of the macro, which would otherwise read them as two
// parameters.
Q_DECLARE_METATYPE(Config)

// The wizard's own decisions, in process: the router, the start-up configuration, the
// profile defaults, the certificate answers and the teardown, on a wizard with no
// engine behind it (its requests are read from signal spies).
class TestSignWizard : public QObject {
    Q_OBJECT

    QTemporaryDir resources; // RESOURCEDIR: the default profile lies below it
    // Certificates the test has to delete itself, released in cleanupTestCase(). A pointer is put
    // here before a call that empties the wizard's list, since afterwards it could no longer be
    // reached through the wizard.
    QList<QCertificate *> owned;

    // The helpers and the checks share this one path, and startup() verifies that the wizard's
    // profilePath is the same folder.
    QString profileDir() const { return resources.filePath(QStringLiteral("profile")); }

    // Deleting the whole folder removes default.conf and rmConf.ini together, so neither can leak
    // into the next test. Files directly below the resource folder, such as stamp.png, are left in
    // place.
    void resetProfile()
    {
        // removeRecursively() takes the folder itself away too, hence the mkpath() that follows.
        QDir(profileDir()).removeRecursively();
        QDir().mkpath(profileDir());
    }

    // A slash in a key becomes an INI group, so "sign/mode" is stored as mode under [sign].
    // Calling this twice for the same file adds to it and replaces only the keys given again.
    void writeProfile(const QVariantMap &values,
                      const QString &file = QStringLiteral("default.conf"))
    {
        // Being a local, the object writes the file when it goes out of scope, so the values are
        // on disk before the caller builds a wizard that reads them.
        QSettings settings(QDir(profileDir()).filePath(file), QSettings::IniFormat);
        for (auto it = values.begin(); it != values.end(); ++it)
            settings.setValue(it.key(), it.value());
    }

    // A certificate the bridge could have sent: its DER, its end and its usage.
    static QCertificate *certificate(const QByteArray &der, const QDateTime &end,
                                     bool nonRepudiation)
    {
        // The DER is merely the label's bytes, not a certificate that could be parsed. The end is
        // text with whole seconds and no zone, for example 2026-03-10 08:05:09 becomes
        // "20260310080509", so callers comparing exact times have to drop the milliseconds first.
        auto *c = new QCertificate;
        c->name = QString::fromLatin1(der);
        c->data.der = der;
        c->data.notAfter = end.toString(QStringLiteral("yyyyMMddhhmmss"));
        c->data.nonRepudiation = nonRepudiation;
        return c;
    }

    // The wizard as the start-up leaves it: configuration loaded, profile read.
    std::unique_ptr<QSignWizard> loaded(const Config &config,
                                        const QStringList &inputs = {"/in/a.pdf"})
    {
        // The input files have to be in place before the load, because the load derives the window
        // title and the rules for one or several files from them.
        auto w = std::make_unique<QSignWizard>();
        w->inputFiles = inputs;
        // Until restart() a QWizard has no current page, so the load would have no loading page to
        // move on from.
        w->restart(); // as showing the window does
        w->onApplicationLoaded(new Config(config), 0);
        return w;
    }

private Q_SLOTS:
    // Qt Test runs this once, ahead of init() and of the first test, which makes it the place for
    // the environment that every wizard here depends on.
    void initTestCase()
    {
        QVERIFY(resources.isValid());
        qputenv("RESOURCEDIR", resources.path().toLocal8Bit());
    }

    // Qt Test calls this before each data row as well as each plain test, so a row starts with an
    // empty profile folder whatever the row before it saved.
    void init() { resetProfile(); }

    // The router: from each page and state to the page that follows.
    void router_data()
    {
        // Pages are plain numbers and the state map names only what differs from the defaults in
        // router(): signMode 1, the four check levels 0, everything else false or 0. A row without
        // "config" leaves the wizard's configuration as the constructor set it.
        QTest::addColumn<int>("current");
        QTest::addColumn<QVariantMap>("state");
        QTest::addColumn<int>("expected");

        const auto row = [](const char *name, int current, QVariantMap state, int expected) {
            QTest::newRow(name) << current << state << expected;
        };
        // The inner map becomes the wizard's configuration. Only the number 2 selects page 13 in
        // the router; "1" asks for the PIN dialog before the listing, which pinBeforeTheListing()
        // covers, and "x2" does not convert, so both end on page 5.
        const QVariantMap pinPage{{"config", QVariantMap{{"sign_pin_page", "2"}}}};
        row("no configuration: progress, not the PIN page", 10, {}, 5);
        row("PIN page chosen", 10, pinPage, 13);
        row("PIN page value 1 is not the PIN page", 10,
            {{"config", QVariantMap{{"sign_pin_page", "1"}}}}, 5);
        row("PIN page value not a number", 10, {{"config", QVariantMap{{"sign_pin_page", "x2"}}}},
            5);

        // signMode counts only once remote signing is enabled. Then 0 leads to the question on
        // page 2, 1 to the card on page 1 and 2 to the account on page 3; without remote signing
        // even mode 0 goes to page 1.
        row("loading, no remote signing", 0, {{"signMode", 0}}, 1);
        row("loading, remote, ask", 0, {{"remote", true}, {"signMode", 0}}, 2);
        row("loading, remote, card", 0, {{"remote", true}, {"signMode", 1}}, 1);
        row("loading, remote, account", 0, {{"remote", true}, {"signMode", 2}}, 3);

        // Leaving the certificate page, a result other than 0 goes to the final page 14 unless
        // tollvaneEnabled is set, which lets the user reach the input page without certificates.
        // Expiring certificates put the alert page 4 in between.
        row("certificates read", 1, {}, 6);
        row("certificates read, some expiring", 1, {{"expiring", true}}, 4);
        row("certificate error", 1, {{"lastResult", 5}}, 14);
        row("certificate error with Tollvane", 1, {{"lastResult", 5}, {"tollvane", true}}, 6);

        row("mode: device", 2, {}, 1);
        row("mode: remote", 2, {{"remoteRequested", true}}, 3);
        row("remote account", 3, {}, 1);
        row("alert", 4, {}, 6);
        row("progress", 5, {}, 14);

        const QVariantMap noWarning{{"config", QVariantMap{{"sign_warning_page", "0"}}}};
        // From the input page the router first looks for a reason to stop, then for the warning
        // page, then for the optional pages. A certificate with a blocking code stops at 14 only
        // when a check level is 2: levels 0, 0, 2, 0 stop it, while 1, 1, 1, 1 let it pass to page
        // 8.
        row("input: warning page by default", 6, {{"certs", 1}}, 8);
        row("input: blocking code with a blocking level", 6,
            {{"certs", 1}, {"blocking", true}, {"levels", QVariantList{0, 0, 2, 0}}}, 14);
        row("input: blocking code, levels only warn", 6,
            {{"certs", 1}, {"blocking", true}, {"levels", QVariantList{1, 1, 1, 1}}}, 8);
        // All levels are 2 and the code is set, yet the certificate is not in the wizard's list,
        // so there is nothing to block and the result is 8.
        row("input: no certificate, blocking level", 6,
            {{"certs", 0}, {"blocking", true}, {"levels", QVariantList{2, 2, 2, 2}}}, 8);
        // For ES and PE, in either letter case, the warning page appears only when the certificate
        // carries warning codes. "ES" without codes therefore runs through to 5 and "pe" with a
        // code stops at 8, while "it" shows the page even without codes.
        row("input: Spanish, no warning codes", 6,
            {{"certs", 1}, {"config", QVariantMap{{"language", "ES"}}}}, 5);
        row("input: pe with warning codes", 6,
            {{"certs", 1}, {"warning", true}, {"config", QVariantMap{{"language", "pe"}}}}, 8);
        row("input: Italian, no warning codes", 6,
            {{"certs", 1}, {"config", QVariantMap{{"language", "it"}}}}, 8);
        // With the warning page off, the questions come in a fixed order: time stamp, policy,
        // format options, progress. Both flags are set in this row, so 9 rather than 7 shows that
        // the time stamp comes first.
        row("input: no warning page, time stamp", 6,
            {{"certs", 1}, {"ts", true}, {"policy", true}, {"config", noWarning["config"]}}, 9);
        row("input: no warning page, policy", 6,
            {{"certs", 1}, {"policy", true}, {"config", noWarning["config"]}}, 7);
        row("input: no warning page, PAdES placed", 6,
            {{"certs", 1}, {"format", 1}, {"placement", 1}, {"config", noWarning["config"]}}, 10);

        // Format 1 looks at the placement alone: 1 gives page 10, 2 gives page 11, and both 0 and
        // 3 go on to progress. Format 2 looks at the XAdES flag alone, and formats 0 and 7 ignore
        // both settings.
        row("policy: PAdES placed by the user", 7, {{"format", 1}, {"placement", 1}}, 10);
        row("policy: PAdES defaults to edit", 7, {{"format", 1}, {"placement", 2}}, 11);
        row("policy: PAdES invisible", 7, {{"format", 1}, {"placement", 0}}, 5);
        row("policy: PAdES defaults as saved", 7, {{"format", 1}, {"placement", 3}}, 5);
        row("policy: XAdES advanced", 7, {{"format", 2}, {"xades", true}}, 12);
        row("policy: XAdES plain", 7, {{"format", 2}}, 5);
        row("policy: CAdES with XAdES box set", 7,
            {{"format", 0}, {"xades", true}, {"placement", 1}}, 5);
        row("policy: unknown format", 7, {{"format", 7}, {"placement", 1}}, 5);

        // The warning and time stamp pages continue the same chain from their own position, so a
        // time stamp still precedes a policy, and with nothing left to ask the PIN page setting
        // decides between 13 and 5.
        row("warning: time stamp", 8, {{"ts", true}, {"policy", true}}, 9);
        row("warning: policy", 8, {{"policy", true}}, 7);
        row("warning: straight to the PIN page", 8, {{"config", pinPage["config"]}}, 13);
        row("time stamp: policy", 9, {{"policy", true}}, 7);
        row("time stamp: options", 9, {{"format", 2}, {"xades", true}}, 12);

        // The three option pages leave in the same way, so the rows are generated. addRow() is
        // used because the row name is formatted with the page number.
        for (int page : {10, 11, 12}) {
            QTest::addRow("page %d after an error", page)
                << page << QVariantMap{{"lastResult", 1}} << 14;
            QTest::addRow("page %d with the PIN page", page) << page << pinPage << 13;
        }
        // Results below 0 count as errors just as those above 0 do.
        row("PIN: error", 13, {{"lastResult", -1}}, 14);
        // The setting that led to page 13 is still there when leaving it, and the router must go
        // on to 5 instead of returning to the same page.
        row("PIN: progress", 13, pinPage, 5);
        // QWizard takes -1 to mean that no page follows, which makes 14 an end page. An unknown
        // page gets the same answer.
        row("result", 14, {}, -1);
        row("unknown page", 99, {}, -1);
    }

    // The state is written straight into the members, so the routing is tested apart from the
    // loading that normally fills them.
    void router()
    {
        QFETCH(int, current);
        QFETCH(QVariantMap, state);
        QFETCH(int, expected);

        QSignWizard w;
        if (state.contains("config")) {
            // The wizard owns its configuration map.
            auto *config = new Config;
            const QVariantMap values = state.value("config").toMap();
            for (auto it = values.begin(); it != values.end(); ++it)
                config->insert(it.key(), it.value().toString());
            w.configuration = config;
        }
        // The cast lets a row put in a number such as 7 that no other row uses, to reach the
        // router's fallback.
        w.signRequest.format = QSignTypes::SignType(state.value("format", 0).toInt());
        w.pdfPlacementMode = state.value("placement", 0).toInt();
        w.xadesOptionsRequested = state.value("xades").toBool();
        w.timestampRequested = state.value("ts").toBool();
        w.signaturePolicyRequested = state.value("policy").toBool();
        w.remoteSignatureEnabled = state.value("remote").toBool();
        w.tollvaneEnabled = state.value("tollvane").toBool();
        // The default is 1, the value that startup() also finds after a load with an empty
        // configuration.
        w.signMode = state.value("signMode", 1).toInt();
        w.remoteSignatureRequested = state.value("remoteRequested").toBool();
        w.lastResult = state.value("lastResult", 0).toInt();
        const QVariantList levels = state.value("levels", QVariantList{0, 0, 0, 0}).toList();
        w.checkCertificateChain = levels.at(0).toInt();
        w.checkCertificateKeyUsages = levels.at(1).toInt();
        w.checkCertificateCrlRevocation = levels.at(2).toInt();
        w.checkCertificateOcspRevocation = levels.at(3).toInt();
        // One certificate plays every part: its codes are set first, and separate keys decide
        // whether it enters the list of certificates, the list of expiring ones, both or neither.
        QCertificate chosen;
        if (state.value("blocking").toBool())
            chosen.data.blockingCodes = {7};
        if (state.value("warning").toBool())
            chosen.data.warningCodes = {3};
        // Without "certs" the list stays empty even when the codes are set, which is what the row
        // without a certificate relies on.
        if (state.value("certs", 0).toInt() > 0)
            w.certificates = {&chosen};
        if (state.value("expiring").toBool())
            w.expiringCertificates = {&chosen};

        // QWizard can ask for the next page several times while it updates its buttons, so the
        // answer must not depend on how often it was requested.
        QCOMPARE(w.nextPageFrom(current), expected);
        // Asking again changes nothing.
        QCOMPARE(w.nextPageFrom(current), expected);
    }

    // Asked on the remote-account page, the router turns the input page's PIN label
    // into the one-time-password wording.
    void routerSwitchesThePinLabel()
    {
        // The router has an effect on a page other than the one it is asked about.
        // initializePage() follows the call, so the check also covers that preparing the input
        // page keeps the new wording.
        QSignWizard w;
        auto *input = static_cast<QPageSignInput *>(w.page(QSignWizard::PageSignInput));
        w.nextPageFrom(QSignWizard::PageConfigureRemoteSignature);
        input->initializePage();
        QCOMPARE(TestSupport::findByName<QLabel>(input, "label_pin")->text(),
                 QString("Inserire l'OTP"));
    }

    // Page 0 is taken out and the pages are set up again: 14 instead of 15 shows that
    // setWizardPages(true) does not bring the loading page back. The start page then follows
    // signMode, with 0 giving page 2 and 2 giving page 1.
    void registration()
    {
        QSignWizard w;
        QCOMPARE(w.pageIds().size(), 15);
        QCOMPARE(w.startId(), 0);
        w.removePage(0);
        w.signMode = 0;
        w.setWizardPages(true);
        QCOMPARE(w.startId(), 2);
        QVERIFY(!w.page(0));
        QCOMPARE(w.pageIds().size(), 14);
        w.signMode = 2;
        w.setWizardPages(true);
        QCOMPARE(w.startId(), 1);
    }

    void appearance()
    {
        QSignWizard w;
        QCOMPARE(w.windowTitle(), QString("Firma"));
        QCOMPARE(w.minimumSize(), QSize(799, 630));
        QVERIFY(!w.testOption(QWizard::NoCancelButton));
        // The wait page for certificates is a commit page, so without equal texts its forward
        // button would read differently from those of ordinary pages.
        QCOMPARE(w.buttonText(QWizard::CommitButton), w.buttonText(QWizard::NextButton));
        // The test's working folder has no help script.
        QVERIFY(!w.testOption(QWizard::HaveHelpButton));
        QCOMPARE(w.accessibleName(), QString("Firmatore"));
    }

    // Until its first frame is out the wizard paints the style sheet's background itself,
    // then the sheet is applied: the two must look the same.
    void firstFrameLooksAsLaterOnes() { TestSupport::verifyWizardFirstFrame<QSignWizard>("sign"); }

    // An empty file is enough, since only its presence in the working folder counts. The folder is
    // current just while the constructor runs, which pins the check to construction time.
    void helpScriptShowsTheHelpButton()
    {
        QTemporaryDir folder;
        const QString before = QDir::currentPath();
        QFile script(folder.filePath("helpo.bat"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.close();
        QDir::setCurrent(folder.path());
        QSignWizard w;
        // The old folder is restored before the final check because a failing QVERIFY returns at
        // once and would leave later tests in a deleted folder.
        QDir::setCurrent(before);
        QVERIFY(w.testOption(QWizard::HaveHelpButton));
    }

    void whatsThis()
    {
        // The same query gives a message box for "PE" and none for "it", so the two languages run
        // through one loop with a new wizard each.
        for (const char *language : {"it", "PE"}) {
            QSignWizard w;
            w.configuration = new Config{{"language", language}};
            // Asking twice shows that the box is not created again: exactly one may exist
            // afterwards.
            for (int round = 0; round < 2; ++round) {
                QEvent query(QEvent::QueryWhatsThis);
                query.ignore();
                QApplication::sendEvent(&w, &query);
            }
            const QList<QMessageBox *> boxes = w.findChildren<QMessageBox *>();
            if (QByteArray(language) == "it") {
                QVERIFY(boxes.isEmpty());
            } else {
                QCOMPARE(boxes.size(), 1);
                QVERIFY(boxes.first()->isVisible());
                QVERIFY(boxes.first()->text().contains("Seleccionar certificado"));
                QVERIFY(boxes.first()->text().contains("Sorvela"));
            }
        }
    }

    // The start-up configuration: keys to wizard state.
    void startup()
    {
        {
            // An empty configuration shows the built-in defaults, against which the rows of
            // startupKeys() are the exceptions.
            auto w = loaded({});
            QCOMPARE(w->profilePath.absolutePath(), QDir(profileDir()).absolutePath());
            QVERIFY(!w->remoteSignatureEnabled);
            QCOMPARE(w->signMode, 1);
            QCOMPARE(w->signRequest.hashAlgorithm, getAlgorithm(-1));
            // The default depends on the day the test runs, so the expectation is worked out from
            // the same date instead of being a fixed value.
            QCOMPARE(w->signRequest.legal, QDate::currentDate() >= QSignTypes::legalDate);
            // The four levels are added so that one comparison covers them all; with levels from 0
            // to 2 a sum of 0 means that none is set.
            QCOMPARE(w->checkCertificateChain + w->checkCertificateKeyUsages
                         + w->checkCertificateCrlRevocation + w->checkCertificateOcspRevocation,
                     0);
            QCOMPARE(w->signRequest.base64, 0);
            QCOMPARE(w->pkcs11, resourcesDirPath(false).absoluteFilePath(QSignTypes::Pkcs11));
            // Without remote signing the load itself leaves the loading page, so the wizard
            // already waits for certificates here.
            QCOMPARE(w->currentId(), int(QSignWizard::PageCertificateWait));
            QCOMPARE(w->windowTitle(), QString("Firma - a.pdf"));
        }
    }

    // A row's expected map lists only what that row is about; startupKeys() checks the keys it
    // finds and nothing else.
    void startupKeys_data()
    {
        QTest::addColumn<Config>("config");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QVariantMap>("profile");
        QTest::addColumn<QVariantMap>("expected");

        const QStringList one{"/in/a.pdf"};
        const QStringList three{"/in/a.pdf", "/in/b.pdf", "/in/c.pdf"};
        // The value is matched without regard to case: USER_SHA1 in capitals gives 1, and
        // user_sha256 in the next row gives 0.
        QTest::newRow("sign algorithm in capitals")
            << Config{{"sign_algorithm", "USER_SHA1"}} << one << QVariantMap{}
            << QVariantMap{{"hash", 1}};
        QTest::newRow("sign algorithm sha256") << Config{{"sign_algorithm", "user_sha256"}} << one
                                               << QVariantMap{} << QVariantMap{{"hash", 0}};
        // The value "conf" hands the choice over to the profile, here sign/algorithm with 1.
        // sign_legal works the same way further down, where the profile's "no" turns the flag off.
        QTest::newRow("sign algorithm from the profile")
            << Config{{"sign_algorithm", "conf"}} << one << QVariantMap{{"sign/algorithm", 1}}
            << QVariantMap{{"hash", 1}};
        QTest::newRow("legal flag outside the table")
            << Config{{"sign_legal", ""}} << one << QVariantMap{} << QVariantMap{{"legal", true}};
        QTest::newRow("legal flag false") << Config{{"sign_legal", "FALSE"}} << one << QVariantMap{}
                                          << QVariantMap{{"legal", false}};
        QTest::newRow("legal flag from the profile")
            << Config{{"sign_legal", "conf"}} << one << QVariantMap{{"sign/legal", "no"}}
            << QVariantMap{{"legal", false}};
        // The list is cut to its first file before the title is made, so three inputs end as one
        // and the title names a.pdf. The key has to be spelled exactly as it stands here.
        QTest::newRow("one file only")
            << Config{{"sign_muliple_enable", "0"}} << three << QVariantMap{}
            << QVariantMap{{"inputs", 1}, {"title", "Firma - a.pdf"}};
        QTest::newRow("several files keep the title")
            << Config{} << three << QVariantMap{} << QVariantMap{{"inputs", 3}, {"title", "Firma"}};
        // Both settings are on in this row and in the next, and the number of files decides which
        // survives. Two files keep the end report and drop the automatic added signature, one file
        // does the reverse.
        QTest::newRow("add signature needs one file")
            << Config{{"sign_add_signature_auto", "1"}, {"sign_end_report", "1"}}
            << QStringList{"/in/a.pdf", "/in/b.pdf"} << QVariantMap{}
            << QVariantMap{{"addAuto", false}, {"endReport", true}};
        QTest::newRow("end report needs several files")
            << Config{{"sign_add_signature_auto", "1"}, {"sign_end_report", "1"}} << one
            << QVariantMap{} << QVariantMap{{"addAuto", true}, {"endReport", false}};
        // With "absolute" the module path is taken as written and is not joined to the resource
        // folder, unlike the default that startup() checks.
        QTest::newRow("PKCS#11 module verbatim")
            << Config{{"sign_pkcs11", "/opt/lib/x.so"}, {"sign_pkcs11_path", "absolute"}} << one
            << QVariantMap{} << QVariantMap{{"pkcs11", "/opt/lib/x.so"}};
        // The switch for Base64 outranks the default encoding: 1 combined with a disabled switch
        // gives 0, and without the switch the 1 stays.
        QTest::newRow("Base64 forced off")
            << Config{{"sign_defaultencoding", "1"}, {"sign_enable_b64", "0"}} << one
            << QVariantMap{} << QVariantMap{{"base64", 0}};
        QTest::newRow("Base64 on") << Config{{"sign_defaultencoding", "1"}} << one << QVariantMap{}
                                   << QVariantMap{{"base64", 1}};
        // The configuration gives 1, 2, 1 and "x", which does not convert and counts as 0. The
        // profile then replaces chain with 0 and CRL with 2, leaving 0, 2, 2, 0 in the order
        // chain, key usages, CRL, OCSP.
        QTest::newRow("check levels, the profile overrides chain and CRL only")
            << Config{{"sign_check_certificate_chain", "1"},
                      {"sign_check_certificate_key_usages", "2"},
                      {"sign_check_certificate_crl_revocation", "1"},
                      {"sign_check_certificate_ocsp_revocation", "x"}}
            << one << QVariantMap{{"sign/checkcertrev", 2}, {"sign/checkcertchain", 0}}
            << QVariantMap{{"levels", QVariantList{0, 2, 2, 0}}};
        // Splitting at the commas yields four pieces, of which the two empty ones are dropped. An
        // empty name left in the list could not match an attribute.
        QTest::newRow("disabled attributes")
            << Config{{"sign_pades_rdn_disabled", "O,,serialNumber,"}} << one << QVariantMap{}
            << QVariantMap{{"rdnDisabled", QStringList{"O", "serialNumber"}}};
        // With no mode saved the user has to choose, so the load goes to page 2 and signMode
        // becomes 0. The other two remote rows have a saved mode and skip the question.
        QTest::newRow("remote, no saved mode: ask")
            << Config{{"enable_remote_signature", "1"}} << one << QVariantMap{}
            << QVariantMap{{"page", 2}, {"signMode", 0}, {"backHidden", true}};
        // The certificates are requested while the loading page is still current, unlike the case
        // without remote signing, where page 1 is already shown.
        QTest::newRow("remote, card")
            << Config{{"enable_remote_signature", "1"}} << one << QVariantMap{{"sign/mode", 1}}
            << QVariantMap{{"page", 0}, {"signMode", 1}, {"requests", 1}};
        // The account comes from the rmConf.ini that startupKeys() writes for each row. No
        // certificates are requested yet, since the account page has to be completed first.
        QTest::newRow("remote, account")
            << Config{{"enable_remote_signature", "1"}} << one << QVariantMap{{"sign/mode", 2}}
            << QVariantMap{
                   {"page", 3}, {"remoteRequested", true}, {"accounts", 1}, {"requests", 0}};
        // A saved mode 2 has no effect while remote signing is off: signMode is 1 and the card is
        // asked.
        QTest::newRow("no remote: card whatever the profile says")
            << Config{} << one << QVariantMap{{"sign/mode", 2}}
            << QVariantMap{{"page", 1}, {"signMode", 1}, {"requests", 1}};
    }

    void startupKeys()
    {
        QFETCH(Config, config);
        QFETCH(QStringList, inputs);
        QFETCH(QVariantMap, profile);
        QFETCH(QVariantMap, expected);

        writeProfile(profile);
        // Each group of this file is one account, so the group Demo counts as one. It is written
        // for all rows, including those that must take no notice of it.
        writeProfile({{"Demo/address", "remote.example"}, {"Demo/username", "anna"}},
                     QStringLiteral("rmConf.ini"));
        // The wizard is built by hand instead of through loaded(), because the spies have to be
        // connected before the load emits its signals.
        auto w = std::make_unique<QSignWizard>();
        w->inputFiles = inputs;
        QSignalSpy requests(w.get(), &QSignWizard::requestCertificates);
        QSignalSpy globals(w.get(), &QSignWizard::setGlobalVariables);
        w->restart();
        w->onApplicationLoaded(new Config(config), 0);
        // The load must pass the global settings on exactly once, whatever the configuration of
        // the row.
        QCOMPARE(globals.size(), 1);

        // Each key picks the member to compare. A key that no branch knows ends in QFAIL, so a
        // mistyped expectation fails instead of passing unchecked.
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            const QString key = it.key();
            const QVariant want = it.value();
            if (key == "hash")
                QCOMPARE(w->signRequest.hashAlgorithm, want.toInt());
            else if (key == "legal")
                QCOMPARE(w->signRequest.legal, want.toBool());
            else if (key == "inputs")
                QCOMPARE(w->inputFiles.size(), want.toInt());
            else if (key == "title")
                QCOMPARE(w->windowTitle(), want.toString());
            else if (key == "addAuto")
                QCOMPARE(w->addSignatureAuto, want.toBool());
            else if (key == "endReport")
                QCOMPARE(w->endReport, want.toBool());
            else if (key == "pkcs11")
                QCOMPARE(w->pkcs11, want.toString());
            else if (key == "base64")
                QCOMPARE(w->signRequest.base64, want.toInt());
            else if (key == "levels")
                QCOMPARE((QVariantList{w->checkCertificateChain, w->checkCertificateKeyUsages,
                                       w->checkCertificateCrlRevocation,
                                       w->checkCertificateOcspRevocation}),
                         want.toList());
            else if (key == "rdnDisabled")
                QCOMPARE(w->rdnDisabled, want.toStringList());
            else if (key == "page")
                QCOMPARE(w->currentId(), want.toInt());
            else if (key == "signMode")
                QCOMPARE(w->signMode, want.toInt());
            else if (key == "backHidden")
                QVERIFY(w->button(QWizard::BackButton)->isHidden());
            else if (key == "requests")
                QCOMPARE(requests.size(), want.toInt());
            else if (key == "remoteRequested")
                QCOMPARE(w->remoteSignatureRequested, want.toBool());
            else if (key == "accounts")
                QCOMPARE(w->remoteAccounts.size(), want.toInt());
            else
                QFAIL(qPrintable(key));
        }
        // Rows that end on a page waiting for the user emit nothing, so the arguments can be
        // examined only when a request was made.
        if (!requests.isEmpty()) {
            QCOMPARE(requests.first().at(2).toString(), QString()); // no PIN
            QCOMPARE(requests.first().at(4).toBool(), false); // from the card
        }
    }

    void profileDefaults_data()
    {
        QTest::addColumn<Config>("config");
        QTest::addColumn<QVariantMap>("profile");
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<QStringList>("rdn");

        // The attributes written to a profile that has no list of its own.
        const QStringList three{"commonName", "O", "C"};
        QTest::newRow("empty profile")
            << Config{} << QVariantMap{} << QRectF(0, 0, 20, 10) << three;
        // A right-aligned format widens the default box from 20 to 45 and leaves the height at 10.
        // The alignment is recognised in capitals and with spaces around the JSON separators.
        QTest::newRow("right-aligned subject format")
            << Config{{"sign_pades_subject_format", "[{ \"align\" : \"RIGHT\",\"font\":1}]"}}
            << QVariantMap{} << QRectF(0, 0, 45, 10) << three;
        QTest::newRow("empty entries only")
            << Config{} << QVariantMap{{"pdfoptions/rdn", QStringList{"", ""}}}
            << QRectF(0, 0, 20, 10) << three;
        // This comparison does respect case: "in" adds OU and T to the three attributes, while
        // "IN" in the next row does not. That differs from the router's treatment of ES and PE.
        QTest::newRow("language in")
            << Config{{"language", "in"}} << QVariantMap{} << QRectF(0, 0, 20, 10)
            << QStringList{"commonName", "O", "C", "OU", "T"};
        QTest::newRow("language IN")
            << Config{{"language", "IN"}} << QVariantMap{} << QRectF(0, 0, 20, 10) << three;
        // Saved values replace the defaults, and the width keeps its fraction. The height is
        // stored under "heigth", and a differently spelled key would not be found.
        QTest::newRow("saved box and list") << Config{}
                                            << QVariantMap{{"pdfoptions/width", 30.5},
                                                           {"pdfoptions/heigth", 12},
                                                           {"pdfoptions/rdn", QStringList{"O"}}}
                                            << QRectF(0, 0, 30.5, 12) << QStringList{"O"};
    }

    // The box is checked in the wizard, but the attribute list is checked in the file, because the
    // load writes the defaults back into the profile.
    void profileDefaults()
    {
        QFETCH(Config, config);
        QFETCH(QVariantMap, profile);
        QFETCH(QRectF, rect);
        QFETCH(QStringList, rdn);

        writeProfile(profile);
        auto w = loaded(config);
        QCOMPARE(w->defaultPdfOption.rect, rect);
        QCOMPARE(w->defaultPdfOption.page, 1);
        QCOMPARE(w->defaultPdfOption.position, 0);
        QCOMPARE(w->defaultPdfOption.borderX, 0.0f);
        // QSettings delays its writes, so without sync() the second reader could still see the old
        // file.
        w->profileSettings->sync();
        QSettings written(QDir(profileDir()).filePath("default.conf"), QSettings::IniFormat);
        QCOMPARE(written.value("pdfoptions/rdn").toStringList(), rdn);
    }

    void profileDefaultsStampAndChoices()
    {
        // A 2 x 1 stamp: one opaque red pixel, one half-transparent blue one.
        QImage image(2, 1, QImage::Format_ARGB32);
        // The two pixels differ in colour and in opacity, so a swapped channel, a lost alpha or a
        // reversed pixel order would show up in the bytes.
        image.setPixel(0, 0, qRgba(255, 0, 0, 255));
        image.setPixel(1, 0, qRgba(0, 0, 255, 128));
        const QString stamp = resources.filePath("stamp.png");
        QVERIFY(image.save(stamp));
        const QString custom = resources.filePath("custom.so");
        // The module is never loaded here, so an empty file at that path will do.
        QFile(custom).open(QIODevice::WriteOnly);
        writeProfile({{"pdfoptions/stamp", stamp},
                      {"pdfoptions/reason", "Approvazione"},
                      {"certificate/uri", "pkcs11:id=1"},
                      {"sign/defaulttype", 2},
                      {"sign/destroyoriginal", true},
                      {"sign/pkcs11", custom}});
        // With sign_pkcs11_custom set to 1, the module path from the profile replaces the default
        // one.
        auto w = loaded({{"sign_pkcs11_custom", "1"}});
        QCOMPARE(w->defaultPdfOption.stampSize, QSize(2, 1));
        // Each pixel gives four bytes in the order alpha, red, green, blue. Opaque red is ff ff 00
        // 00, and blue with alpha 128 is 80 00 00 ff; the last byte stays ff because the colour is
        // not multiplied by the alpha.
        QCOMPARE(w->defaultPdfOption.stamp, QByteArray::fromHex("ffff0000"
                                                                "800000ff"));
        QCOMPARE(w->defaultPdfOption.reason, QString("Approvazione"));
        QCOMPARE(w->defaultUri, QString("pkcs11:id=1"));
        QCOMPARE(w->signType, 2);
        QVERIFY(w->eraseInput);
        QCOMPARE(w->pkcs11, custom);

        // The command line wins; the last certificate can be switched off.
        auto other = std::make_unique<QSignWizard>();
        other->inputFiles = {"/in/a.pdf"};
        // A type set before the load stands for one given on the command line. The profile written
        // above still says 2, so the 0 checked below proves that the load did not overwrite it.
        other->signType = 0;
        // Whoever receives the proxy record owns it, as the bridge does.
        int proxies = 0;
        // The signal carries a bare pointer, so the slot has to delete it. Everything runs in one
        // thread, so the slot is called during the load and the counter can be read straight
        // afterwards.
        connect(other.get(), &QSignWizard::setProxyConfiguration, this,
                [&proxies](QSignTypes::Proxy *proxy) {
                    ++proxies;
                    delete proxy;
                });
        other->restart();
        other->onApplicationLoaded(new Config{{"sign_use_last_certificate", "0"}}, 0);
        QCOMPARE(other->signType, 0);
        QCOMPARE(other->defaultUri, QString());
        QCOMPARE(proxies, 1);
    }

    void stampPathMarkers()
    {
        writeProfile({{"pdfoptions/stamp", "?missing/%FLASH%/s.png"}});
        auto w = loaded({});
        // No flash volume here: the marker stays and the picture is not found.
        QVERIFY(w->flashMountPoint.isEmpty());
        QVERIFY(w->defaultPdfOption.stamp.isEmpty());
    }

    // The expected values are the days up to the same date three calendar months later. 10 March
    // to 10 June is 92 days; 30 November 2026 has no counterpart in February and falls back to the
    // 28th, giving 90; 1 December 2027 to 1 March 2028 is 31 + 31 + 29 = 91.
    void expiryHorizon_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("days");
        QTest::newRow("ordinary") << QDate(2026, 3, 10) << 92;
        QTest::newRow("end of month falls back") << QDate(2026, 11, 30) << 90;
        QTest::newRow("into February") << QDate(2025, 11, 30) << 90;
        QTest::newRow("shortest") << QDate(2025, 12, 1) << 90;
        QTest::newRow("over a leap day") << QDate(2027, 12, 1) << 91;
    }

    void expiryHorizon()
    {
        QFETCH(QDate, today);
        QFETCH(int, days);
        QCOMPARE(QSignWizard::expiryHorizon(today), days);
    }

    void expiringCertificates()
    {
        const QDateTime now = QDateTime::currentDateTime();
        // The end of a certificate holds whole seconds, so the fraction of the current second is
        // removed to make the boundary cases land exactly where intended.
        const QDateTime second = now.addMSecs(-now.time().msec());
        const int horizon = QSignWizard::expiryHorizon(QDate::currentDate());
        // A certificate that ends exactly at the horizon still counts as expiring.
        QCertificate *atHorizon = certificate("at", second.addDays(horizon), true);
        // Two seconds past the horizon keeps this one outside, with a little room for the clock to
        // move on before the wizard compares.
        QCertificate *later = certificate("later", second.addDays(horizon).addSecs(2), true);
        // It ends tomorrow but lacks the non-repudiation usage, so no alert is expected for it.
        QCertificate *noUsage = certificate("usage", second.addDays(1), false);
        QCertificate *postponed = certificate("postponed", second.addDays(1), true);
        QCertificate *expired = certificate("expired", second.addDays(-1), true);
        // The alert setting is stored per certificate under its SHA-1 in hexadecimal. The value 0
        // silences the one ending tomorrow but not the one that ended yesterday, so a certificate
        // already expired is still reported.
        writeProfile(
            {{QString("certificate_%1/certalertdays").arg(QString(postponed->sha1().toHex())), 0},
             {QString("certificate_%1/certalertdays").arg(QString(expired->sha1().toHex())), 0}});
        auto w = loaded({});
        // Of the five, only the first and the last remain, in the order in which they arrived, and
        // a list that is not empty sends the wizard to the alert page.
        w->onCertificatesReceive(0, {atHorizon, later, noUsage, postponed, expired});
        QCOMPARE(w->expiringCertificates, (QList<QCertificate *>{atHorizon, expired}));
        QCOMPARE(w->currentId(), int(QSignWizard::PageCertAlert));
        // Filled once: a second answer leaves the list alone.
        w->onCertificatesReceive(0, {later});
        QCOMPARE(w->expiringCertificates.size(), 2);
    }

    // The certificate ended three days ago and would be reported by default. With the check off
    // the list stays empty, and so the wizard goes directly to the input page.
    void expiryCheckSwitchedOff()
    {
        auto w = loaded({{"sign_check_cert_validity", "0"}});
        w->onCertificatesReceive(
            0, {certificate("old", QDateTime::currentDateTime().addDays(-3), true)});
        QVERIFY(w->expiringCertificates.isEmpty());
        QCOMPARE(w->currentId(), int(QSignWizard::PageSignInput));
    }

    // The answer can arrive while the user is still choosing between card and account. The
    // certificates are kept for later, but the page must not change under the user.
    void certificatesOnTheModePageDoNotMove()
    {
        auto w = loaded({{"enable_remote_signature", "1"}});
        QCOMPARE(w->currentId(), int(QSignWizard::PageSignatureMode));
        w->onCertificatesReceive(
            0, {certificate("c", QDateTime::currentDateTime().addYears(1), true)});
        QCOMPARE(w->currentId(), int(QSignWizard::PageSignatureMode));
        QCOMPARE(w->certificates.size(), 1);
    }

    void certificateError()
    {
        auto w = loaded({});
        w->certificates = {certificate("c", QDateTime::currentDateTime().addYears(1), true)};
        // This has to come before the error, which empties the wizard's list and with it the last
        // other reference to the certificate.
        owned << w->certificates;
        // The three arguments land in lastResult, lastCode and lastMessage. The first one is not
        // 0, so the router's answer for page 1 is the final page.
        w->onCertificateError(5, 12, "Nessun certificato");
        QCOMPARE(w->lastResult, 5);
        QCOMPARE(w->lastCode, 12);
        QCOMPARE(w->lastMessage, QString("Nessun certificato"));
        QVERIFY(w->certificates.isEmpty());
        QCOMPARE(w->currentId(), int(QSignWizard::PageFinal));
    }

    // "sign_pin_page" 1: the card first, the PIN dialog, then the listing with that PIN.
    void pinBeforeTheListing()
    {
        // Both spies are needed before the load, because the test is about which of the two
        // requests the load sends: the card's information, and not yet the certificates.
        auto w = std::make_unique<QSignWizard>();
        w->inputFiles = {"/in/a.pdf"};
        QSignalSpy info(w.get(), &QSignWizard::requestCardInfo);
        QSignalSpy requests(w.get(), &QSignWizard::requestCertificates);
        w->restart();
        w->onApplicationLoaded(new Config{{"sign_pin_page", "1"}}, 0);
        QCOMPARE(info.size(), 1);
        QCOMPARE(requests.size(), 0);

        QString shownText;
        QTimer typer;
        typer.setInterval(20);
        // onCardInfoReceive() does not return while the PIN dialog is open, so the typing has to
        // happen in a timer that fires inside the dialog's event loop.
        connect(&typer, &QTimer::timeout, [&]() {
            QWidget *modal = QApplication::activeModalWidget();
            QLineEdit *edit = modal ? modal->findChild<QLineEdit *>() : nullptr;
            // Until a modal window with an input field is up, the tick does nothing and the next
            // one tries again 20 milliseconds later.
            if (!edit)
                return;
            // Stopping comes before the click, so that no later tick can type into a window that
            // opens afterwards.
            typer.stop();
            shownText = modal->windowTitle();
            edit->setText("1234");
            // The button is found by its caption without the mnemonic mark, and it is clicked only
            // if the text just entered has enabled it.
            for (QPushButton *button : modal->findChildren<QPushButton *>())
                if (button->isEnabled() && button->text().remove('&') == "OK")
                    button->click();
        });
        typer.start();
        // When this returns the dialog has been answered, so the request and the stored PIN can be
        // checked without waiting.
        w->onCardInfoReceive(0, 0, QString(), "Lettore 1");
        QCOMPARE(shownText, QString("Inserimento PIN"));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().at(2).toString(), QString("1234"));
        QCOMPARE(w->pin, QString("1234"));
    }

    // Status 7 is not one of the codes that offer another try, so no box appears: the values are
    // stored and the wizard goes to the final page.
    void cardInformationError()
    {
        auto w = loaded({{"sign_pin_page", "1"}});
        w->onCardInfoReceive(7, 31, "guasto", QString());
        QCOMPARE(w->lastResult, 7);
        QCOMPARE(w->lastCode, 31);
        QCOMPARE(w->currentId(), int(QSignWizard::PageFinal));
    }

    // The kind selects the slot to call. Status 59 occurs with both and must give different texts,
    // so the message depends on the slot as well as on the number.
    void retryBoxesAskAgain_data()
    {
        QTest::addColumn<int>("kind"); // 0 no card, 1 card information
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("no card") << 0 << 3 << "Carta non presente.\nInserisci la carta e ritenta.";
        QTest::newRow("card not recognised")
            << 0 << 59
            << "Nessuna carta riconosciuta.\nCarta non presente oppure non riconosciuta.";
        QTest::newRow("too many cards") << 1 << 58
                                        << "Troppe carte presenti nei lettori.\nRimuovere le carte "
                                           "da non utilizzare e riprovare.";
        QTest::newRow("card unknown to the libraries")
            << 1 << 59
            << "La carta non è riconsociuta.\nPotrebbero non essere installate le librerie per la "
               "carta.\nInserire una carta valida e riprovare.";
    }

    void retryBoxesAskAgain()
    {
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(QString, text);
        auto w = loaded({});
        // The spy is connected after the load, which has already sent the first request. The
        // single request counted at the end is therefore the one caused by Retry.
        QSignalSpy requests(w.get(), &QSignWizard::requestCertificates);
        QString shown;
        QTimer watcher;
        watcher.setInterval(20);
        // The box blocks the slot under test, so this timer presses Retry from within. The texts
        // are copied before the click, while the box certainly exists.
        connect(&watcher, &QTimer::timeout, [&]() {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                watcher.stop();
                shown = box->windowTitle() + "|" + box->text();
                box->button(QMessageBox::Retry)->click();
            }
        });
        watcher.start();
        if (kind == 0)
            w->onCardNotPresent(status);
        else
            w->onCardInfoReceive(status, 0, QString(), QString());
        QCOMPARE(shown, "Errore|" + text);
        QCOMPARE(requests.size(), 1);
    }

    void encryptArguments_data()
    {
        QTest::addColumn<QString>("rootDir");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("expected");
        // Each path is one element of the argument list and no shell reads it, so quotes and
        // apostrophes need no escaping.
        QTest::newRow("files, quotes kept as they are")
            << QString() << QStringList{"/d/a.pdf.p7m", "/d/it's \"b\".p7m"}
            << QStringList{"--signandencrypt", "/d/a.pdf.p7m", "/d/it's \"b\".p7m"};
        // A relative path is resolved against the current folder, so the argument still holds if
        // the program that receives it works elsewhere.
        QTest::newRow("relative file made absolute")
            << QString() << QStringList{"rel.p7m"}
            << QStringList{"--signandencrypt", QDir::current().absoluteFilePath("rel.p7m")};
        // With a root folder the single files are not passed on. The staging folder follows
        // "--rootdir" and the output folder comes last, while "/root/in" itself does not appear
        // among the arguments.
        QTest::newRow("root folder")
            << QString("/root/in") << QStringList{"/x.p7m"}
            << QStringList{"--signandencrypt", "--rootdir", "/tmp/stage", "/out"};
    }

    void encryptArguments()
    {
        QFETCH(QString, rootDir);
        QFETCH(QStringList, files);
        QFETCH(QStringList, expected);
        QCOMPARE(QSignWizard::encryptArguments(rootDir, "/tmp/stage", "/out", files), expected);
    }

    // The "~tmp-" copy of an add-signature run goes back only when the run did not end.
    void teardownOfAnAddSignatureRun()
    {
        // In the pass without an end there is no output, so the kept copy is moved to the output's
        // name and disappears from its own. In the completed pass both files exist and the output
        // holds the second signature.
        for (bool completed : {false, true}) {
            QTemporaryDir folder;
            const QString output = folder.filePath("doc.pdf.p7m");
            const QString kept = folder.filePath("~tmp-doc.pdf.p7m");
            QFile keptFile(kept);
            QVERIFY(keptFile.open(QIODevice::WriteOnly));
            keptFile.write("first signature");
            // The file object outlives the wizard, so it is closed here to write its content out
            // and to release the file for renaming.
            keptFile.close();
            if (completed) {
                QFile out(output);
                QVERIFY(out.open(QIODevice::WriteOnly));
                out.write("second signature");
            }
            const QString temp = folder.filePath("~tmp-content");
            QFile(temp).open(QIODevice::WriteOnly);
            {
                // The inner block ends the wizard's life before the checks, because the work under
                // test is done in its destructor.
                QSignWizard w;
                w.startedInAddMode = true;
                w.addSignatureAuto = true;
                w.inputFiles = {kept};
                w.outputFiles = {output};
                // This file has to be gone in both passes, whether or not the run reached its end.
                w.contentTempFile = temp;
                if (completed)
                    w.onSignEnd(0, QString(), 0);
            }
            QVERIFY(!QFile::exists(temp));
            QFile result(output);
            QVERIFY(result.open(QIODevice::ReadOnly));
            QCOMPARE(result.readAll(),
                     completed ? QByteArray("second signature") : QByteArray("first signature"));
            QCOMPARE(QFile::exists(kept), completed);
        }
    }

    // Either reason is enough for a request, and both together still make one, not two.
    void certificateWaitPageRequests_data()
    {
        QTest::addColumn<bool>("remoteEnabled");
        QTest::addColumn<bool>("reload");
        QTest::addColumn<int>("requests");
        QTest::newRow("no remote signing, no retry") << false << false << 0;
        QTest::newRow("remote signing") << true << false << 1;
        QTest::newRow("remote signing, retry") << true << true << 1;
        QTest::newRow("retry") << false << true << 1;
    }

    void certificateWaitPageRequests()
    {
        QFETCH(bool, remoteEnabled);
        QFETCH(bool, reload);
        QFETCH(int, requests);
        QSignWizard w;
        w.remoteSignatureEnabled = remoteEnabled;
        w.certificateReloadRequested = reload;
        w.remoteSignatureRequested = remoteEnabled;
        QSignalSpy spy(&w, &QSignWizard::requestCertificates);
        // Making the wait page the start page lets restart() enter it directly, so its requests
        // are counted without a load that would send its own.
        w.setStartId(QSignWizard::PageCertificateWait);
        w.restart();
        QCOMPARE(spy.size(), requests);
        QWizardPage *page = w.currentPage();
        // A commit page cannot be returned to, and an incomplete one keeps the forward button
        // disabled, so the user can go nowhere until the certificates arrive.
        QVERIFY(page->isCommitPage());
        QVERIFY(!page->isComplete());
        QVERIFY(!w.button(QWizard::BackButton)->isEnabled());
        QCOMPARE(TestSupport::findByName<QLabel>(page, "waitText")->text(),
                 remoteEnabled ? QString("Ottenimento dei certificati in corso...")
                               : QString("Caricamento certificati dalla carta..."));
    }

    // The mode is what gets saved: 1 for the device and 2 for the remote account when the choice
    // is remembered, otherwise 0, which makes the next start ask again.
    void signatureModePage_data()
    {
        QTest::addColumn<bool>("remote");
        QTest::addColumn<bool>("remember");
        QTest::addColumn<int>("mode");
        QTest::newRow("device, not remembered") << false << false << 0;
        QTest::newRow("remote, not remembered") << true << false << 0;
        QTest::newRow("device, remembered") << false << true << 1;
        QTest::newRow("remote, remembered") << true << true << 2;
    }

    void signatureModePage()
    {
        QFETCH(bool, remote);
        QFETCH(bool, remember);
        QFETCH(int, mode);
        // A mode is already saved, so the rows that do not remember show that the old 1 is
        // replaced by 0 and not simply left alone.
        writeProfile({{"sign/mode", 1}});
        writeProfile({{"A/address", "a.example"}, {"B/address", "b.example"}}, "rmConf.ini");
        auto w = loaded({{"enable_remote_signature", "1"}});
        auto *page = w->page(QSignWizard::PageSignatureMode);
        page->initializePage(); // the form is built on the first visit
        auto *remoteButton =
            TestSupport::findByName<QRadioButton>(page, "remoteSignature_radioButton");
        auto *deviceButton =
            TestSupport::findByName<QRadioButton>(page, "hardwareSignature_radioButton");
        // Back and forth: each saved account is there once.
        remoteButton->setChecked(true);
        deviceButton->setChecked(true);
        remoteButton->setChecked(true);
        // The remote choice was made twice with two saved accounts, so 4 here would mean that they
        // were added again.
        QCOMPARE(w->remoteAccounts.size(), 2);
        QVERIFY(w->remoteSignatureRequested);
        (remote ? remoteButton : deviceButton)->setChecked(true);
        QCOMPARE(w->remoteSignatureRequested, remote);
        TestSupport::findByName<QCheckBox>(page, "rememberChoice_checkBox")->setChecked(remember);
        // validatePage() is what the wizard runs when the user moves on, and it is here that the
        // choice is stored.
        QVERIFY(page->validatePage());
        QCOMPARE(w->signMode, mode);
        w->profileSettings->sync();
        QCOMPARE(QSettings(QDir(profileDir()).filePath("default.conf"), QSettings::IniFormat)
                     .value("sign/mode")
                     .toInt(),
                 mode);
        // With a choice that is not remembered signMode is 0, yet the router still knows the way,
        // because it goes by remoteSignatureRequested on this page.
        QCOMPARE(w->nextPageFrom(QSignWizard::PageSignatureMode), remote ? 3 : 1);
    }

    // OK follows the two fields together: it needs both a name and a password, and clearing either
    // disables it again.
    void loginDialog()
    {
        ConfigureRemoteSignatureDialog dialog;
        auto *buttons = dialog.findChild<QDialogButtonBox *>("buttonBox");
        QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
        QVERIFY(!ok->isEnabled());
        dialog.setUsername("anna");
        QVERIFY(!ok->isEnabled());
        dialog.setPassword("segreta");
        QVERIFY(ok->isEnabled());
        dialog.setPassword(QString());
        QVERIFY(!ok->isEnabled());

        auto *error = dialog.findChild<QLabel *>("label_error");
        // The message is embedded in HTML for its colour, so its own angle brackets have to be
        // escaped or the label would take them for a tag.
        dialog.setErroText("Credenziali <invalide>");
        QCOMPARE(error->text(),
                 QString("<span style=\"color:red\">Credenziali &lt;invalide&gt;</span>"));
        dialog.setErroText(QString());
        QVERIFY(error->text().isEmpty());

        dialog.setPassword("segreta");
        // The zero timer fires only once exec() runs its event loop, so the click reaches an open
        // dialog.
        QTimer::singleShot(0, &dialog,
                           [&]() { buttons->button(QDialogButtonBox::Reset)->click(); });
        // Reset ends the dialog as accepted with both fields empty, so a caller tells it from a
        // login by the values and not by the return code.
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(dialog.username().isEmpty());
        QVERIFY(dialog.password().isEmpty());
    }

    void tollvaneLogin()
    {
        auto w = loaded({{"tollvane_username", "anna"}, {"tollvane_password", "vecchia"}});
        // The new value is not written here but handed out through this signal, so the spy is
        // where the key and the text to be stored can be seen.
        QSignalSpy store(w.get(), &QSignWizard::onEncryptRemoteTollvaneConfValue);
        // A leftover error code from an earlier attempt makes the dialog open with the connection
        // message, which the timer below copies before closing it.
        w->lastCode = 500;
        QString error;
        QTimer::singleShot(0, w.get(), [&]() {
            error = w->remoteLoginDialog->findChild<QLabel *>("label_error")->text();
            // Only the password is typed. The name in the stored pair must therefore have been
            // filled in from the configuration.
            w->remoteLoginDialog->findChild<QLineEdit *>("password")->setText("nuova");
            w->remoteLoginDialog->findChild<QDialogButtonBox *>()
                ->button(QDialogButtonBox::Ok)
                ->click();
        });
        QVERIFY(w->configureRemoteSignatureTollvane());
        QVERIFY(error.contains("Errore di connessione"));
        QCOMPARE(store.size(), 1);
        QCOMPARE(store.first().at(1).toString(), QString("pellano/auth_token"));
        // Name and password are stored as one text, each in double quotes, separated by a comma
        // and enclosed in brackets.
        QCOMPARE(store.first().at(2).toString(), QString("(\"anna\",\"nuova\")"));
        QCOMPARE(w->remoteSignatureTollvaneConf.password, QString("nuova"));
    }

    // Runs after the last test, when the wizards that used these certificates are gone.
    void cleanupTestCase() { qDeleteAll(owned); }
};

int main(int argc, char **argv)
{
    // This precedes the application object because Qt reads its environment settings while that
    // object is being constructed.
    TestSupport::pinEnvironment();
    QApplication app(argc, argv);
    // Constructed after the application and destroyed before it, and its destruction also removes
    // the temporary resource folder.
    TestSignWizard test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_signwizard.moc"
