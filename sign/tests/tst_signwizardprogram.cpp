/*
 * Runs the signing program many times against one shared installation and judges it by what it
 * shows, what it asks of the engine and what it leaves on disk. A test writes a scenario file
 * holding the engine's answers by function name, adds a profile where it needs one, and only then
 * constructs a Sign, which stands for one run. It waits for a page number or a message box, sends
 * commands with ask(), and after ended() reads exit code, call log or default.conf. Before every
 * test function and data row, init() wipes log, scenario and profile, so these never carry over,
 * while files in the installation root do.
 */
#include "signprocess.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QResource>
#include <QSettings>
#include <QTest>
#include <QTranslator>

// The real sign.exe in a temporary installation, driven through its window probe:
// the page it shows, its title and size, its message boxes, the engine calls it makes
// and the settings it writes, and that every way out ends the process.
static const char *const demoModule = "/usr/lib/softhsm/libsofthsm2.so";

// The installation is created once and shared by all the tests, so a test that adds files outside
// the profile, log and scenario has to remove them itself if they could mislead a later run.
class TestSignWizardProgram : public QObject {
    Q_OBJECT

    std::unique_ptr<TestSupport::Installation> installation;
    // Path of the sample PDF copied into the installation root by initTestCase(). The window title
    // is checked against its file name, so renaming the copy also changes the expected title.
    QString document;

    // Replaces the whole scenario: keys are engine function names, values tell how that call
    // answers ("result", "raise" or "delay"). Call it before constructing the Sign that should
    // obey it.
    void scenario(const QJsonObject &steps)
    {
        QFile file(installation->scenarioPath());
        // QVERIFY returns from this helper only. A failed open marks the test as failed, but the
        // calling test still runs on without the scenario.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(steps).toJson());
    }

    // Wraps the values the engine function hands back, status first: result({55}) becomes
    // {"result": [55]}. The successful answers in these tests start with 0.
    static QJsonObject result(const QJsonArray &values) { return {{"result", values}}; }
    // The installation's configuration names the demo token's module; `keys` come on top.
    static QJsonObject configuration(const QJsonObject &keys)
    {
        // Defaults go in first, and insert() replaces an existing key, so a test can override the
        // module by passing "sign_pkcs11" itself.
        QJsonObject all{{"sign_pkcs11", demoModule}, {"sign_pkcs11_path", "absolute"}};
        for (auto it = keys.begin(); it != keys.end(); ++it)
            all.insert(it.key(), it.value());
        // Status 0 followed by the settings object, the shape used as the answer to
        // "load_application".
        return result({0, all});
    }

    // Names of the logged calls in log order. Entries that carry a callback name are left out, so
    // that positions in the list count engine functions alone and a check on the first two entries
    // is not upset by callbacks.
    QStringList functionsCalled() const
    {
        QStringList names;
        for (const TestSupport::EngineCall &call : installation->calls())
            if (call.callback.isEmpty())
                names << call.function;
        return names;
    }

    // Prepares the settings a run finds at start-up. It must come after init(), which deletes the
    // profile folder, and before the Sign is constructed. A key such as "sign/mode" lands as
    // "mode" in the group "sign".
    void writeProfile(const QVariantMap &values)
    {
        QDir().mkpath(installation->profileDir());
        // The settings reach the disk when this local object is destroyed at the end of the
        // function, hence before the caller can start the program.
        QSettings settings(installation->profileDir() + "/default.conf", QSettings::IniFormat);
        for (auto it = values.begin(); it != values.end(); ++it)
            settings.setValue(it.key(), it.value());
    }

private Q_SLOTS:
    // Runs once before the other tests. If a check fails here, Qt Test skips them all, which fits
    // because they all need the installation and the document.
    void initTestCase()
    {
        installation = std::make_unique<TestSupport::Installation>(QStringList{"sign"});
        QVERIFY(installation->isValid());
        document = installation->root() + "/documento.pdf";
        QVERIFY(QFile::copy(TestSupport::sourceDir() + "/resources/samples/documento-di-prova.pdf",
                            document));
    }

    // Runs before each test function and before each data row. The results are ignored because the
    // files may not exist yet. Without this, calls logged by an earlier row would be counted again
    // and a remembered signature mode would change the first page shown.
    void init()
    {
        QFile::remove(installation->callLogPath());
        QFile::remove(installation->scenarioPath());
        QDir(installation->profileDir()).removeRecursively();
    }

    // The collection and the translations are installed, and the engine is told where.
    void resourcesInstalled()
    {
        Sign sign(*installation, {document});
        // The log is filled by another process, so it is polled for up to 20 seconds. Once this
        // passes the list is not empty, which the first() below relies on.
        QTRY_VERIFY_WITH_TIMEOUT(
            !TestSupport::callsOf(installation->calls(), "load_application").isEmpty(), 20000);
        const QVariantList args =
            TestSupport::callsOf(installation->calls(), "load_application").first().args;
        // absolutePath() removes redundant "." and ".." parts, as the comparison with the engine's
        // argument is made on plain text.
        const QString commons = QDir(installation->commonsDir()).absolutePath();
        QCOMPARE(args.value(0).toString(), commons);
        const QString rcc = args.value(1).toString();
        QCOMPARE(rcc, commons + "/rcc/sign.rcc");
        QVERIFY(QFileInfo(rcc).isFile());

        // The collection is registered in the test's own process, which makes its ":/" names
        // visible to QFile::exists(). It is unregistered afterwards to leave the process as it
        // was.
        QVERIFY(QResource::registerResource(rcc));
        for (const char *name :
             {":/sign.css", ":/sign_linux.css", ":/icon.ico", ":/res/logo.png",
              ":/res/watermark.png", ":/res/sfondo.png", ":/res/hw-sig.png", ":/res/rm-sig.png",
              ":/res/cert.png", ":/res/cert-lv.png", ":/res/succes.png", ":/res/warning.png",
              ":/res/error.png", ":/res/previous.png", ":/res/next.png"})
            QVERIFY2(QFile::exists(name), name);
        QVERIFY(QResource::unregisterResource(rcc));

        for (const char *language : {"en", "it"}) {
            QTranslator translator;
            QVERIFY2(translator.load(QString("sign_%1").arg(language), commons), language);
        }
        // The translator is asked directly and never installed, so both the context "QSignWizard"
        // and the Italian source text must match the catalogue exactly for the English text to
        // come back.
        QTranslator english;
        QVERIFY(english.load("sign_en", commons));
        QCOMPARE(english.translate("QSignWizard", "Impossibile inizializzare l'applicazione"),
                 QString("Unable to initialise the application"));
        QVERIFY(QFileInfo(commons + "/stamps/default.png").isFile());
    }

    // The demo engine: configuration, certificates, the input page.
    void startsOnTheDemoToken()
    {
        // With the validity check at "0" the start-up goes straight to page 6. With "1" the demo
        // token's expired signer would bring up page 4 first.
        scenario({{"load_application", configuration({{"sign_check_cert_validity", "0"}})}});
        Sign sign(*installation, {document});
        const QJsonObject state = sign.waitForPage(6);
        QCOMPARE(state.value("page").toInt(), 6);
        QCOMPARE(state.value("title").toString(), QString("Firma - documento.pdf"));
        QVERIFY(state.value("width").toInt() >= 799);
        QVERIFY(state.value("height").toInt() >= 630);
        const QStringList calls = functionsCalled();
        // Only the first two calls are fixed. Later calls may follow without breaking the test.
        QCOMPARE(calls.mid(0, 2), (QStringList{"load_application", "get_certificates"}));
        const QVariantList listing =
            TestSupport::callsOf(installation->calls(), "get_certificates").first().args;
        QCOMPARE(listing.value(0).toString(), QString(demoModule));
        QCOMPARE(listing.value(4).toString(), QString()); // no PIN yet
        // init() has removed the profile and this test writes none, so the value found here was
        // written by the program itself, before any button was pressed.
        QCOMPARE(QSettings(installation->profileDir() + "/default.conf", QSettings::IniFormat)
                     .value("pdfoptions/rdn")
                     .toStringList(),
                 (QStringList{"commonName", "O", "C"}));
        // The exit code means something only once the process has finished, so ended() is checked
        // between the press and the code.
        QCOMPARE(sign.ask("press Annulla").value("pressed").toBool(), true);
        QVERIFY(sign.ended());
        QCOMPARE(sign.process.exitCode(), 0);
    }

    // Each row makes "load_application" fail in its own way. Status 55 has its own message, while
    // status 2 and a raised error must both end in the same text.
    void startupFailures_data()
    {
        QTest::addColumn<QJsonObject>("steps");
        QTest::addColumn<QString>("text");
        QTest::newRow("corrupt resources")
            << QJsonObject{{"load_application", result({55})}} << "Le risorse risultano corrotte";
        QTest::newRow("missing engine function") << QJsonObject{{"load_application", result({2})}}
                                                 << "Impossibile inizializzare l'applicazione";
        QTest::newRow("engine raised")
            << QJsonObject{{"load_application", QJsonObject{{"raise", "guasto"}}}}
            << "Impossibile inizializzare l'applicazione";
    }

    void startupFailures()
    {
        QFETCH(QJsonObject, steps);
        QFETCH(QString, text);
        scenario(steps);
        Sign sign(*installation, {document});
        // If no box appears, the missing "modal" key turns into an empty object and the title
        // comparison fails, with no need for a separate check.
        const QJsonObject modal = sign.waitForModal().value("modal").toObject();
        QCOMPARE(modal.value("title").toString(), QString("Errore"));
        QCOMPARE(modal.value("text").toString(), text);
        QVERIFY(sign.ask("press OK").value("pressed").toBool());
        QVERIFY(sign.ended());
        // value(0) gives an empty string for an empty log, so a run that called nothing fails here
        // instead of reading past the list.
        QCOMPARE(functionsCalled().value(0), QString("load_application"));
        // A failed load has to stop the start-up before the token is listed.
        QVERIFY(TestSupport::callsOf(installation->calls(), "get_certificates").isEmpty());
    }

    // The `function` column names the engine call that fails and that the retry button must
    // repeat. The text depends on the function as well as the status: 59 from "get_certificates"
    // and 59 from "get_card_info" give different messages.
    void cardBoxes_data()
    {
        QTest::addColumn<QJsonObject>("steps");
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("text");
        // With "sign_pin_page" at "1" the card is asked for through "get_card_info" before any
        // certificate listing, which is how the last two rows reach their boxes.
        const QJsonObject pinFirst{{"load_application", configuration({{"sign_pin_page", "1"}})}};
        QTest::newRow("no card") << QJsonObject{{"get_certificates", result({3, 0, ""})}}
                                 << "get_certificates"
                                 << "Carta non presente.\nInserisci la carta e ritenta.";
        QTest::newRow("card not recognised")
            << QJsonObject{{"get_certificates", result({59, 0, ""})}} << "get_certificates"
            << "Nessuna carta riconosciuta.\nCarta non presente oppure non riconosciuta.";
        QJsonObject many = pinFirst;
        many.insert("get_card_info", result({58, 0, "", ""}));
        QTest::newRow("too many cards") << many << "get_card_info"
                                        << "Troppe carte presenti nei lettori.\nRimuovere le carte "
                                           "da non utilizzare e riprovare.";
        QJsonObject unknown = pinFirst;
        unknown.insert("get_card_info", result({59, 0, "", ""}));
        QTest::newRow("card without its libraries")
            << unknown << "get_card_info"
            << "La carta non è riconsociuta.\nPotrebbero non essere installate le librerie per la "
               "carta.\nInserire una carta valida e riprovare.";
    }

    // Retry asks again, Cancel ends the program.
    void cardBoxes()
    {
        QFETCH(QJsonObject, steps);
        QFETCH(QString, function);
        QFETCH(QString, text);
        scenario(steps);
        Sign sign(*installation, {document});
        QJsonObject modal = sign.waitForModal().value("modal").toObject();
        QCOMPARE(modal.value("title").toString(), QString("Errore"));
        QCOMPARE(modal.value("text").toString(), text);
        const QJsonArray buttons = modal.value("buttons").toArray();
        QCOMPARE(buttons.size(), 2);
        QVERIFY(buttons.contains(QJsonValue("Annulla")));
        QString retry;
        // The box has two buttons and one is "Annulla", so the other must be the retry. Its label
        // is taken from the box and not fixed by this test.
        for (const QJsonValue &button : buttons)
            if (button.toString() != "Annulla")
                retry = button.toString();
        QVERIFY(sign.ask("press " + retry).value("pressed").toBool());
        // The scenario is unchanged, so the second attempt fails like the first. The second logged
        // call is what proves the retry reached the engine, since the check on the next box only
        // asks that one is present.
        QTRY_COMPARE_WITH_TIMEOUT(TestSupport::callsOf(installation->calls(), function).size(), 2,
                                  20000);
        QVERIFY(sign.waitForModal().contains("modal"));
        QVERIFY(sign.ask("press Annulla").value("pressed").toBool());
        QVERIFY(sign.ended());
        // In the "get_card_info" rows the listing must never have been tried, hence 0. In the
        // others the first attempt and the retry make 2.
        QCOMPARE(TestSupport::callsOf(installation->calls(), "get_certificates").size(),
                 function == "get_certificates" ? 2 : 0);
    }

    // A listing that succeeds (status 0) but holds no certificates leads to page 14 without a
    // message box. With "enable_remote_signature_tollvane" set, the same answer gives a box on
    // page 6 instead, as noRemoteCertificateEndsWithCodeOne() checks.
    void emptyListingEndsOnTheResultPage()
    {
        scenario({{"get_certificates", result({0, 0, "", QJsonArray{}})}});
        Sign sign(*installation, {document});
        QCOMPARE(sign.waitForPage(14).value("page").toInt(), 14);
        sign.ask("close");
        QVERIFY(sign.ended());
    }

    // Every page the start-up can reach, left with "Annulla" and with the close button.
    void quitFromEveryPage_data()
    {
        QTest::addColumn<QJsonObject>("steps");
        QTest::addColumn<QVariantMap>("profile");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("how");

        // The two delayed scenarios hold back the call behind pages 0 and 1, so that the test can
        // catch and leave pages that would otherwise pass quickly.
        const QJsonObject slowLoad{{"load_application", QJsonObject{{"delay", 2}}}};
        const QJsonObject slowCertificates{{"get_certificates", QJsonObject{{"delay", 2}}}};
        // Used for two pages: with an empty profile it stops at the choice on page 2, and with
        // "sign/mode" already 2 it goes on to page 3.
        const QJsonObject remote{
            {"load_application", configuration({{"enable_remote_signature", "1"}})}};
        // A status other than 0 with a message, which for the listing ends on the result page, 14.
        const QJsonObject failed{{"get_certificates", result({1, 4, "Errore del token"})}};
        // The demo token holds an expired signer: its alert page comes first.
        const QJsonObject alert{
            {"load_application", configuration({{"sign_check_cert_validity", "1"}})}};
        const QJsonObject noAlert{
            {"load_application", configuration({{"sign_check_cert_validity", "0"}})}};
        // Builds the same seven rows once for the button and once for closing the window. The row
        // name includes `how`, which keeps the names distinct.
        for (const char *how : {"press Annulla", "close"}) {
            QTest::addRow("loading, %s", how) << slowLoad << QVariantMap{} << 0 << how;
            QTest::addRow("certificate wait, %s", how)
                << slowCertificates << QVariantMap{} << 1 << how;
            QTest::addRow("signature mode, %s", how) << remote << QVariantMap{} << 2 << how;
            QTest::addRow("remote account, %s", how)
                << remote << QVariantMap{{"sign/mode", 2}} << 3 << how;
            QTest::addRow("certificate alert, %s", how) << alert << QVariantMap{} << 4 << how;
            QTest::addRow("input, %s", how) << noAlert << QVariantMap{} << 6 << how;
            // The last page has no "Annulla": it ends with "Fine".
            const QString last = QString(how) == "press Annulla" ? "press Fine" : how;
            QTest::addRow("result, %s", how) << failed << QVariantMap{} << 14 << last;
        }
    }

    // Brings the program to the page named by the row, leaves it the way the row says and expects
    // a normal end. The scenario and the profile are both in place before the Sign exists, because
    // they decide which page comes up.
    void quitFromEveryPage()
    {
        QFETCH(QJsonObject, steps);
        QFETCH(QVariantMap, profile);
        QFETCH(int, page);
        QFETCH(QString, how);
        scenario(steps);
        if (!profile.isEmpty())
            writeProfile(profile);
        Sign sign(*installation, {document});
        const QJsonObject state = sign.waitForPage(page);
        QCOMPARE(state.value("page").toInt(), page);
        const QJsonObject answer = sign.ask(how);
        // The answer carries "pressed" for a button and "closed" for the close command, so either
        // one counts. A button that was not found gives neither.
        QVERIFY(answer.value("pressed").toBool() || answer.value("closed").toBool());
        QVERIFY(sign.ended());
        // Leaving from these pages counts as a normal exit. Code 1 is expected in
        // noRemoteCertificateEndsWithCodeOne().
        QCOMPARE(sign.process.exitCode(), 0);
    }

    void signatureModeRemembered()
    {
        scenario({{"load_application", configuration({{"enable_remote_signature", "1"}})}});
        {
            // The first run lives in its own block, so its Sign is gone before the settings are
            // read and the second run starts on the same profile.
            Sign sign(*installation, {document});
            QCOMPARE(sign.waitForPage(2).value("page").toInt(), 2);
            // Back is hidden on the first working page.
            QVERIFY(!sign.ask("press < Precedente").value("pressed").toBool());
            // The mode is chosen and the remember box ticked before moving on, as both have to be
            // set when the page is left.
            QVERIFY(sign.ask("press Firma remota").value("pressed").toBool());
            QVERIFY(sign.ask("press Ricorda questa scelta").value("pressed").toBool());
            QVERIFY(sign.ask("press Successivo >").value("pressed").toBool());
            QCOMPARE(sign.waitForPage(3).value("page").toInt(), 3);
            sign.ask("close");
            QVERIFY(sign.ended());
        }
        // 2 is the stored value for the remote mode, the same one quitFromEveryPage_data() puts in
        // a profile to reach page 3 directly.
        QCOMPARE(QSettings(installation->profileDir() + "/default.conf", QSettings::IniFormat)
                     .value("sign/mode")
                     .toInt(),
                 2);
        // The next start skips the choice.
        Sign again(*installation, {document});
        // Scenario and profile are still those of the first run, since init() does not run inside
        // a test. Page 3 instead of page 2 therefore comes from the stored mode.
        QCOMPARE(again.waitForPage(3).value("page").toInt(), 3);
        again.ask("close");
        QVERIFY(again.ended());
    }

    // The input page starts the verification program with every input as an absolute
    // path, from the program folder.
    void batchVerification()
    {
        // A shell script under the name verify.exe records how it was started: working folder,
        // PYTHONHOME, then one argument per line.
        const QString tool = installation->programDir() + "/verify.exe";
        const QString record = installation->root() + "/verify-started.txt";
        {
            // The block closes the file, which writes it out completely. It must not be open for
            // writing when the program tries to run it, because Linux refuses to execute such a
            // file.
            QFile script(tool);
            QVERIFY(script.open(QIODevice::WriteOnly));
            // Written whole, then renamed: the test never reads a record half written.
            script.write(QString("#!/bin/sh\n{ pwd; echo \"PYTHONHOME=$PYTHONHOME\"; "
                                 "for a in \"$@\"; do echo \"$a\"; done; } > '%1.part'\n"
                                 "mv '%1.part' '%1'\n")
                             .arg(record)
                             .toUtf8());
        }
        // A newly created file is not executable, so the execute right has to be given before the
        // button is pressed.
        QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The wait below takes the existence of the record as the sign that the script has run, so
        // an older one must not be there.
        QFile::remove(record);
        // The leading dash checks that such a name reaches the verifier as an absolute path, where
        // it cannot be mistaken for an option.
        QFile::copy(document, installation->root() + "/-secondo.pdf");
        scenario({{"load_application", configuration({{"sign_check_cert_validity", "0"},
                                                      {"sign_enable_massive_verification", "1"},
                                                      {"verify_massive_verification", "1"}})}});
        // Both inputs are relative. The absolute paths expected below come out only if they are
        // resolved against the installation root.
        Sign sign(*installation, {"documento.pdf", "./-secondo.pdf"});
        QCOMPARE(sign.waitForPage(6).value("page").toInt(), 6);
        QVERIFY(sign.ask("press Verifica multipla").value("pressed").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 10000);
        QFile file(record);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Skipping empty parts drops the piece after the last newline, which would otherwise be a
        // sixth entry.
        const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
        const QString bin = QDir(installation->programDir()).canonicalPath();
        // Five lines in a fixed order: the program folder, PYTHONHOME set to the same folder, the
        // option, then the two documents in the order given at the start. `bin` has its symbolic
        // links resolved, and both places must show that form.
        QCOMPARE(lines, (QStringList{bin, "PYTHONHOME=" + bin, "--massive-input",
                                     QDir(installation->root()).absoluteFilePath("documento.pdf"),
                                     QDir(installation->root()).absoluteFilePath("-secondo.pdf")}));
        // The installation is shared, so the script is removed to keep later tests from finding a
        // verification program.
        QFile::remove(tool);
        sign.ask("close");
        QVERIFY(sign.ended());
    }

    // What the input page sends reaches the engine's signing call.
    void requestReachesTheEngine_data()
    {
        // `commands` are sent to the input page in order. `arguments` maps a position in the
        // engine call, written as text because map keys are strings, to its expected value;
        // positions not listed are not checked. `output` is a name relative to the installation
        // root.
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QString>("function");
        QTest::addColumn<QVariantMap>("arguments"); // position: value
        QTest::addColumn<QString>("output");

        QTest::newRow("CAdES, detached")
            << "lettera.txt" << QStringList{"click checkBox_cadesDetached"} << "cades_sign"
            << QVariantMap{{"4", 0}, {"6", 0}, {"9", true}, {"10", false}} << "lettera.txt.p7s";
        // Compared with the first row, position 6 changes from 0 to 1 with the Base64 choice, and
        // position 9 is false because the detached box is not clicked. The typed name is kept as
        // it is, with no suffix added.
        QTest::newRow("CAdES, Base64, a typed name")
            << "lettera.txt" << QStringList{"type saveAsEdit uscita", "click requestBase64"}
            << "cades_sign" << QVariantMap{{"6", 1}, {"9", false}} << "uscita";
        // Here the name is typed first and the box clicked afterwards, and the later choice turns
        // "uscita" into "uscita.p7s". The order of the two commands is the point of the row.
        QTest::newRow("a typed name follows the choices")
            << "lettera.txt"
            << QStringList{"type saveAsEdit uscita", "click checkBox_cadesDetached"} << "cades_sign"
            << QVariantMap{{"9", true}} << "uscita.p7s";
        // Choosing entry 1 of the type list changes both the engine function and the suffix, which
        // is added after the existing one.
        QTest::newRow("XAdES of a text")
            << "lettera.txt" << QStringList{"select comboBox_signType 1"} << "xades_sign"
            << QVariantMap{{"5", 3}, {"6", 0}, {"12", 1}} << "lettera.txt.xml";
        // A PDF goes to "pades_sign" without any command. Its output name keeps the extension and
        // gets "-signed" before it.
        QTest::newRow("PAdES with the saved appearance")
            << "documento.pdf" << QStringList{} << "pades_sign"
            << QVariantMap{{"14", "ETSI.CAdES.detached"}, {"18", 0}} << "documento-signed.pdf";
    }

    void requestReachesTheEngine()
    {
        QFETCH(QString, input);
        QFETCH(QStringList, commands);
        QFETCH(QString, function);
        QFETCH(QVariantMap, arguments);
        QFETCH(QString, output);
        const QString root = installation->root();
        {
            QFile text(root + "/lettera.txt");
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("Gentile cliente,\n");
        }
        // Output from an earlier row would satisfy the size check below even if this run wrote
        // nothing, and init() does not clean the root.
        for (const char *old : {"/lettera.txt.p7s", "/uscita", "/uscita.p7s", "/lettera.txt.xml",
                                "/documento-signed.pdf"})
            QFile::remove(root + old);
        // With both keys at "0" the test has nothing to press between the input page and the
        // result page.
        scenario({{"load_application", configuration({{"sign_check_cert_validity", "0"},
                                                      {"sign_warning_page", "0"}})}});
        Sign sign(*installation, {QDir(root).absoluteFilePath(input)});
        QCOMPARE(sign.waitForPage(6).value("page").toInt(), 6);
        for (const QString &command : commands)
            QVERIFY2(sign.ask(command).value("done").toBool(), qPrintable(command));
        QVERIFY(sign.ask("type pinEdit 12345678").value("done").toBool());
        QVERIFY(sign.ask("press Successivo >").value("pressed").toBool());
        // The result page comes after the signing call, so from here on the log entry and the
        // output file can be examined without polling.
        QCOMPARE(sign.waitForPage(14).value("page").toInt(), 14);

        const QList<TestSupport::EngineCall> calls =
            TestSupport::callsOf(installation->calls(), function);
        QCOMPARE(calls.size(), 1);
        const QVariantList args = calls.first().args;
        QCOMPARE(args.value(2).toString(), QDir(root).absoluteFilePath(input));
        QCOMPARE(args.value(3).toString(), QDir(root).absoluteFilePath(output));
        // A key such as "14" is turned back into a position. If the call had fewer arguments,
        // value() gives an invalid variant and the comparison fails with the position in the
        // message.
        for (auto it = arguments.begin(); it != arguments.end(); ++it)
            QVERIFY2(args.value(it.key().toInt()) == it.value(),
                     qPrintable(it.key() + ": " + args.value(it.key().toInt()).toString()));
        // The size of a missing file is 0, so this catches both an absent and an empty output.
        QVERIFY(QFileInfo(QDir(root).absoluteFilePath(output)).size() > 0);
        // The profile was empty at the start, so a stored certificate URI shows that this run
        // saved the one it used.
        QVERIFY(!QSettings(installation->profileDir() + "/default.conf", QSettings::IniFormat)
                     .value("certificate/uri")
                     .toString()
                     .isEmpty());
        sign.ask("close");
        QVERIFY(sign.ended());
    }

    // A remote service with no certificate: the input page offers a reload, the remote
    // login or the way out, which ends the program with code 1.
    void noRemoteCertificateEndsWithCodeOne()
    {
        // The listing succeeds with no certificates, and the remote key is what makes the program
        // stay on page 6 and ask.
        scenario({{"load_application", configuration({{"sign_check_cert_validity", "0"},
                                                      {"enable_remote_signature_tollvane", "1"}})},
                  {"get_certificates", result({0, 0, "", QJsonArray{}})}});
        Sign sign(*installation, {document});
        const QJsonObject state = sign.waitForModal();
        QCOMPARE(state.value("page").toInt(), 6);
        const QJsonObject box = state.value("modal").toObject();
        QCOMPARE(box.value("text").toString(), QString("Non sono stati rilevati Certificati"));
        const QJsonArray buttons = box.value("buttons").toArray();
        QCOMPARE(buttons.size(), 3);
        QCOMPARE(buttons.at(0).toString(), QString("Ricarica Certificati"));
        QCOMPARE(buttons.at(1).toString(), QString("Configura Certificati Remoti"));
        // The way out is pressed by its position, using whatever label it shows. The checks on the
        // first two labels make sure the third is the remaining choice.
        QVERIFY(sign.ask("press " + buttons.at(2).toString()).value("pressed").toBool());
        QVERIFY(sign.ended());
        QCOMPARE(sign.process.exitCode(), 1);
    }
};

// The test process needs no GUI of its own, since the windows belong to the program it starts. The
// .moc include below is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSignWizardProgram)
#include "tst_signwizardprogram.moc"
