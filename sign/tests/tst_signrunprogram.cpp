#include "signprocess.h"
#include "testsupport.h"

#include "pyembed.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTest>

#include <csignal>

// Signing runs of the real sign.exe on the demo token, from the choices on its input page
// to the result page: what it writes, checked with the outside
// tools, what it shows, and what it hands on.
class TestSignRunProgram : public QObject {
    Q_OBJECT

    std::unique_ptr<TestSupport::Installation> installation;
    QString work;

    static QJsonObject result(const QJsonArray &values) { return {{"result", values}}; }

    // The demo configuration with the warning page off, `keys` on top.
    void scenario(const QJsonObject &keys = {}, const QJsonObject &steps = {})
    {
        QJsonObject configuration{{"sign_pkcs11", "/usr/lib/softhsm/libsofthsm2.so"},
                                  {"sign_pkcs11_path", "absolute"},
                                  {"sign_check_cert_validity", "0"},
                                  {"sign_warning_page", "0"},
                                  // The certificate box shows each end date, and every
                                  // time-stamp form is offered.
                                  {"sign_show_certificate_ckalabel", "1"},
                                  {"sign_timestamp_enabledformats", "tsr,m7m,tsd,p7m"}};
        for (auto it = keys.begin(); it != keys.end(); ++it)
            configuration.insert(it.key(), it.value());
        QJsonObject all = steps;
        all.insert("load_application", result({0, configuration}));
        QFile file(installation->scenarioPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(all).toJson());
    }

    QString make(const QString &relative, const QByteArray &content = "contenuto\n")
    {
        const QString path = work + "/" + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
        return path;
    }

    QString samplePdf(const QString &relative)
    {
        const QString path = work + "/" + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::copy(TestSupport::sourceDir() + "/resources/samples/documento-di-prova.pdf", path);
        return path;
    }

    // The entry of `combo` on the current page whose text holds `part`, or -1.
    static int entry(Sign &sign, const QString &combo, const QString &part)
    {
        const QJsonArray items =
            sign.ask("state").value("combos").toObject().value(combo).toArray();
        for (int i = 0; i < items.size(); ++i)
            if (items.at(i).toString().contains(part))
                return i;
        return -1;
    }

    // The demo signer whose certificate is still valid (its namesake has expired): the
    // certificate box shows each one's end date last.
    static int validSigner(Sign &sign)
    {
        const QJsonArray items =
            sign.ask("state").value("combos").toObject().value("certCombo").toArray();
        for (int i = 0; i < items.size(); ++i) {
            const QString text = items.at(i).toString();
            const QDate end = QDate::fromString(text.right(10), "dd/MM/yyyy");
            if (text.contains("Rossi Mario") && end > QDate::currentDate())
                return i;
        }
        return -1;
    }

    // The run's choices made on the real input page, then Next, then the pages up to one
    // of `stops` (or a box). Keys: format (0, 1, 2), folder (typed as the output of a run
    // of several files), tsType (asks for that time stamp), secureSave, pin.
    static QJsonObject run(Sign &sign, const QJsonObject &choices,
                           const QList<int> &stops = {9, 14})
    {
        if (sign.waitForPage(6).value("page").toInt() != 6)
            return {};
        QStringList commands{QString("select certCombo %1").arg(validSigner(sign))};
        if (choices.contains("format")) {
            static const char *const names[] = {"P7M", "PDF", "XML"};
            const int format = choices.value("format").toInt();
            commands << QString("select comboBox_signType %1")
                            .arg(entry(sign, "comboBox_signType", names[format]));
        }
        if (choices.contains("tsType")) {
            static const char *const forms[] = {".TSR", ".M7M", ".TSD", ".P7M"};
            commands << "click requestTimestampBox"
                     << "TIMESTAMP " + QString(forms[choices.value("tsType").toInt()]);
        }
        // The output field is locked once secure save is ticked.
        if (choices.contains("folder"))
            commands << "type saveAsEdit " + choices.value("folder").toString();
        if (choices.value("secureSave").toBool())
            commands << "click checkBox_secureSave";
        commands << "type pinEdit " + choices.value("pin").toString("12345678");
        for (QString command : std::as_const(commands)) {
            // The time-stamp forms are listed once the box is ticked.
            if (command.startsWith("TIMESTAMP "))
                command = QString("select timestampTypeBox %1")
                              .arg(entry(sign, "timestampTypeBox", command.mid(10)));
            if (!sign.ask(command).value("done").toBool()) {
                qWarning("refused: %s", qPrintable(command));
                return {};
            }
        }
        // Next waits for the certificate check the choice started.
        QElapsedTimer clock;
        clock.start();
        while (!next(sign)) {
            const QJsonObject state = sign.ask("state");
            if (state.contains("modal"))
                return state; // a question of the input page
            if (clock.elapsed() > 20000) {
                qWarning("Next stays disabled");
                return {};
            }
            QTest::qWait(100);
        }
        return sign.waitFor([&stops](const QJsonObject &s) {
            return stops.contains(s.value("page").toInt()) || s.contains("modal");
        });
    }

    // The wizard's Next button, whichever form the style gives its text.
    static bool next(Sign &sign)
    {
        return sign.ask("press Successivo >").value("pressed").toBool()
               || sign.ask("press Successivo").value("pressed").toBool();
    }

    static bool back(Sign &sign)
    {
        return sign.ask("press < Precedente").value("pressed").toBool()
               || sign.ask("press Precedente").value("pressed").toBool();
    }

    // The alert page announces the expired identity before the input page, once accepted.
    static bool pastTheExpiryAlert(Sign &sign)
    {
        const QJsonObject state = sign.waitFor([](const QJsonObject &s) {
            const int page = s.value("page").toInt();
            return (page == 4 || page == 6) && !s.contains("modal");
        });
        if (state.value("page").toInt() != 4)
            return state.value("page").toInt() == 6;
        // The tick stays from an earlier visit.
        return next(sign)
               || (sign.ask("click checkBox_accept").value("done").toBool() && next(sign));
    }

    // On the input page: the PIN, then Next once the certificate check lets it, then the
    // pages up to one of `stops`.
    static QJsonObject proceed(Sign &sign, const QList<int> &stops)
    {
        if (!sign.ask("type pinEdit 12345678").value("done").toBool())
            return {};
        QElapsedTimer clock;
        clock.start();
        while (!next(sign)) {
            if (clock.elapsed() > 20000)
                return {};
            QTest::qWait(100);
        }
        return sign.waitFor([&stops](const QJsonObject &s) {
            return stops.contains(s.value("page").toInt()) && !s.contains("modal");
        });
    }

    // The output folder of a run of several files, made first.
    QString out() const
    {
        QDir().mkpath(work + "/out");
        return work + "/out";
    }

    QString root() const { return installation->profileDir() + "/democerts/root.pem"; }

    static QPair<int, QByteArray> tool(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(60000);
        return {process.exitCode(),
                process.readAllStandardOutput() + process.readAllStandardError()};
    }

    // openssl accepts the envelope and gives back the signed content.
    void cadesVerifies(const QString &p7m, const QByteArray &content)
    {
        const QString out = p7m + ".content";
        const auto verified =
            tool("openssl", {"cms", "-verify", "-binary", "-inform", "DER", "-in", p7m, "-CAfile",
                             root(), "-purpose", "any", "-out", out});
        QVERIFY2(verified.first == 0, verified.second.constData());
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }

    void pdfVerifies(const QString &pdf)
    {
        const auto checked = tool("pdfsig", {"-no-ocsp", pdf});
        QVERIFY2(checked.second.contains("Signature is Valid.")
                     && checked.second.contains("Common Name: Rossi Mario"),
                 checked.second.constData());
    }

    QList<TestSupport::EngineCall> calls(const char *function) const
    {
        return TestSupport::callsOf(installation->calls(), function);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The PDF page of an added signature renders through Inkrill.
        installation = std::make_unique<TestSupport::Installation>(QStringList{"sign", "Inkrill"});
        QVERIFY(installation->isValid());
    }

    void init()
    {
        QFile::remove(installation->callLogPath());
        QFile::remove(installation->scenarioPath());
        QDir(installation->profileDir()).removeRecursively();
        work = installation->root() + "/work/" + QTest::currentTestFunction();
        QDir(work).removeRecursively();
        QDir().mkpath(work);
    }

    // A file that fails does not stop the run; a PKCS#11 error does, and its partial
    // output goes.
    void cadesRunWithAFailure_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shown");
        QTest::newRow("XML refusal, the run goes on")
            << 38 << "Il documento non è valido per la firma XML.";
        QTest::newRow("PKCS#11 error stops it") << 26 << "Errore PKCS11(Device rimosso)";
    }
    void cadesRunWithAFailure()
    {
        QFETCH(int, status);
        QFETCH(QString, shown);
        scenario({},
                 {{"cades_sign", QJsonArray{QJsonObject{}, result({status, 0x32, "non firmato"}),
                                            QJsonObject{}}}});
        const QStringList inputs{make("uno.txt", "uno\n"), make("due.txt"),
                                 make("tre.txt", "tre\n")};
        Sign sign(*installation, inputs);
        const QJsonObject end = run(sign, {{"format", 0}, {"folder", out()}});
        QCOMPARE(end.value("page").toInt(), 14);
        const QString text = end.value("text").toString();
        QVERIFY2(text.contains(shown), qPrintable(text));
        cadesVerifies(work + "/out/uno.txt.p7m", "uno\n");
        QVERIFY(!QFile::exists(work + "/out/due.txt.p7m"));
        if (status == 26) {
            QVERIFY(text.contains("Non è stato possibile completare l'operazione"));
            QVERIFY(!QFile::exists(work + "/out/tre.txt.p7m"));
            QCOMPARE(calls("cades_sign").size(), 2);
        } else {
            QVERIFY(text.contains("Non è stato possibile firmare il file " + inputs.at(1)));
            cadesVerifies(work + "/out/tre.txt.p7m", "tre\n");
        }
        sign.ask("close");
        QVERIFY(sign.ended());
    }

    void padesRunSkipsANonPdf()
    {
        scenario();
        const QStringList inputs{samplePdf("a.pdf"), make("b.txt"), samplePdf("c.PDF")};
        Sign sign(*installation, inputs);
        const QJsonObject end = run(sign, {{"format", 1}, {"folder", out()}});
        QCOMPARE(end.value("page").toInt(), 14);
        const QString text = end.value("text").toString();
        QVERIFY2(text.contains("Il file " + inputs.at(1) + " non è stato firmato"),
                 qPrintable(text));
        pdfVerifies(work + "/out/a-signed.pdf");
        pdfVerifies(work + "/out/c-signed.pdf");
        QVERIFY(!QFile::exists(work + "/out/b.txt.p7m"));
        QCOMPARE(calls("pades_sign").size(), 2);
        sign.ask("close");
        QVERIFY(sign.ended());
    }

    void xadesRun()
    {
        scenario();
        const QString input =
            make("fattura.xml", "<?xml version=\"1.0\"?><fattura><n>1</n></fattura>");
        Sign sign(*installation, {input});
        const QJsonObject end = run(sign, {{"format", 2}});
        QCOMPARE(end.value("page").toInt(), 14);
        const auto checked =
            tool("xmlsec1",
                 {"--verify", "--trusted-pem", root(), "--untrusted-pem",
                  installation->profileDir() + "/democerts/ca.pem", work + "/fattura-signed.xml"});
        QVERIFY2(checked.first == 0, checked.second.constData());
        sign.ask("close");
        QVERIFY(sign.ended());
    }

    // A name already taken gets the next number; the older files are left alone.
    void outputNumbering()
    {
        scenario();
        const QStringList inputs{make("n.txt", "nuovo\n"), make("m.txt", "emme\n")};
        make("out/n.txt.p7m", "vecchio");
        make("out/n(1).txt.p7m", "vecchio");
        make("out/m.txt.p7m", "vecchio");
        Sign sign(*installation, inputs);
        const QJsonObject answer = run(sign, {{"folder", out()}});
        QCOMPARE(answer.value("page").toInt(), 14);
        cadesVerifies(work + "/out/n(2).txt.p7m", "nuovo\n");
        cadesVerifies(work + "/out/m(1).txt.p7m", "emme\n");
        for (const char *name : {"/out/n.txt.p7m", "/out/n(1).txt.p7m", "/out/m.txt.p7m"}) {
            QFile old(work + name);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("vecchio"));
        }
        sign.ask("close");
        QVERIFY(sign.ended());
    }

    // A folder run mirrors the tree below the root under the output folder.
    void folderRun()
    {
        scenario();
        make("in/top.txt", "top\n");
        out();
        // The walk enters the folders whose names have a dot.
        make("in/a.1/b.2/deep.txt", "deep\n");
        Sign sign(*installation, {"--rootdir", work + "/in", "--outdir", work + "/out"});
        const QJsonObject end = run(sign, {});
        QCOMPARE(end.value("page").toInt(), 14);
        cadesVerifies(work + "/out/top.txt.p7m", "top\n");
        cadesVerifies(work + "/out/a.1/b.2/deep.txt.p7m", "deep\n");
        sign.ask("close");
        QVERIFY(sign.ended());
    }

    // Each form of time stamp, through the time-stamp page.
    void timestampForms_data()
    {
        QTest::addColumn<int>("tsType");
        QTest::addColumn<QString>("output");
        QTest::newRow("tsr beside the signature") << 0 << "t.txt.p7m.tsr";
        QTest::newRow("m7m") << 1 << "t.txt.m7m";
        QTest::newRow("tsd") << 2 << "t.txt.p7m.tsd";
        QTest::newRow("inside the signature") << 3 << "t.txt.p7m";
    }
    void timestampForms()
    {
        QFETCH(int, tsType);
        QFETCH(QString, output);
        scenario();
        const QString input = make("t.txt", "marcato\n");
        Sign sign(*installation, {input});
        QJsonObject state = run(sign, {{"tsType", tsType}});
        QCOMPARE(state.value("page").toInt(), 9);
        QVERIFY(next(sign));
        state = sign.waitForPage(14);
        QCOMPARE(state.value("page").toInt(), 14);
        QVERIFY2(state.value("text").toString().contains("Timestamp aggiunto correttamente"),
                 qPrintable(state.value("text").toString()));
        const QString written = work + "/" + output;
        QVERIFY2(QFile::exists(written), qPrintable(written));
        const QString tsa = installation->profileDir() + "/democerts/tsa.pem";
        switch (tsType) {
        case 0: {
            cadesVerifies(work + "/t.txt.p7m", "marcato\n");
            const auto checked =
                tool("openssl", {"ts", "-verify", "-data", work + "/t.txt.p7m", "-in", written,
                                 "-CAfile", root(), "-untrusted", tsa});
            QVERIFY2(checked.first == 0 && checked.second.contains("Verification: OK"),
                     checked.second.constData());
            break;
        }
        case 3: {
            cadesVerifies(written, "marcato\n");
            const auto printed =
                tool("openssl", {"cms", "-cmsout", "-print", "-inform", "DER", "-in", written});
            QVERIFY(printed.second.contains("id-smime-aa-timeStampToken"));
            break;
        }
        default: {
            // The envelope holds the signature and the authority's stamp of it; no
            // separate signature is left behind.
            const QString signature = written + ".p7m";
            const QString stamp = written + ".stamp";
            const auto split = tool("/usr/bin/python3",
                                    {TestSupport::sourceDir() + "/sign/tests/data/split_stamped.py",
                                     tsType == 1 ? "m7m" : "tsd", written, signature, stamp});
            QVERIFY2(split.first == 0, split.second.constData());
            cadesVerifies(signature, "marcato\n");
            QStringList arguments{"ts",  "-verify", "-data", signature,    "-in",
                                  stamp, "-CAfile", root(),  "-untrusted", tsa};
            if (tsType == 2)
                arguments.insert(4, "-token_in");
            const auto checked = tool("openssl", arguments);
            QVERIFY2(checked.first == 0 && checked.second.contains("Verification: OK"),
                     checked.second.constData());
            QVERIFY(!QFile::exists(work + "/t.txt.p7m"));
            break;
        }
        }
        sign.ask("close");
        QVERIFY(sign.ended());
    }

    void reportOfARun()
    {
        scenario({{"sign_end_report", "1"}});
        const QStringList inputs{make("r1.txt"), make("r2.txt")};
        Sign sign(*installation, inputs);
        const QJsonObject end = run(sign, {{"folder", out()}});
        QCOMPARE(end.value("page").toInt(), 14);
        // The press answers once its box is closed: it is not waited for.
        sign.process.write("press Salva report\n");
        const QJsonObject box = sign.waitForModal().value("modal").toObject();
        QCOMPARE(box.value("title").toString(), QString("Salvataggio report"));
        QVERIFY(sign.ask("press OK").value("pressed").toBool());
        QFile report(work + "/out/signature_report.txt");
        QVERIFY(report.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(report.readAll());
        QVERIFY(text.contains("Il file " + inputs.at(0) + " è stato firmato correttamente"));
        QVERIFY(text.contains("Il file " + inputs.at(1) + " è stato firmato correttamente"));
        sign.ask("close");
        QVERIFY(sign.ended());
    }

    // Secure save: the outputs go to a private folder and the tool gets the signed ones.
    void secureSave()
    {
        scenario({{"sign_secure_save", "1"}},
                 {{"cades_sign", QJsonArray{QJsonObject{}, result({38, 0, "no"})}}});
        const QStringList inputs{make("s1.txt", "s1\n"), make("s2.txt")};
        Sign sign(*installation, inputs);
        const QJsonObject end = run(sign, {{"secureSave", true}, {"folder", out()}});
        QCOMPARE(end.value("page").toInt(), 14);
        // The stand-in has no secure store: the page says so and where the file stayed.
        QVERIFY(!end.value("text").toString().contains("Salvato in modo sicuro"));
        QVERIFY(end.value("text").toString().contains(
            "Non è stato possibile salvarlo in modo sicuro: il file firmato è in "));
        const auto saved = calls("secure_save");
        QCOMPARE(saved.size(), 1);
        const QVariantList files = saved.first().args.value(0).value<PyEmbed::Tuple>().items;
        QCOMPARE(files.size(), 1);
        const QString file = files.first().toString();
        QCOMPARE(QFileInfo(file).fileName(), QString("s1.txt.p7m"));
        QVERIFY(QFileInfo(file).path().contains("/_signtmp-"));
        cadesVerifies(file, "s1\n");
        QVERIFY(saved.first().args.value(2).toString().endsWith("/Sealmoor.exe"));
        QVERIFY(!QFile::exists(work + "/out/s1.txt.p7m"));
        QDir(QFileInfo(file).path()).removeRecursively();
        sign.ask("close");
        QVERIFY(sign.ended());
    }

    // After a failed run "Riavvia" reads the certificates again and a new run succeeds.
    void retry()
    {
        scenario({}, {{"cades_sign", QJsonArray{result({95, 0, ""}), QJsonObject{}}}});
        const QString input = make("retry.txt", "riprova\n");
        Sign sign(*installation, {input});
        QJsonObject end = run(sign, {});
        QCOMPARE(end.value("page").toInt(), 14);
        QVERIFY(end.value("text").toString().contains("Il formato del documento PDF non è valido"));
        QVERIFY(sign.ask("press Riavvia").value("pressed").toBool());
        end = run(sign, {});
        QCOMPARE(end.value("page").toInt(), 14);
        QVERIFY(end.value("text").toString().contains("è stato firmato correttamente"));
        cadesVerifies(work + "/retry.txt.p7m", "riprova\n");
        QCOMPARE(calls("get_certificates").size(), 2);
        sign.ask("close");
        QVERIFY(sign.ended());
    }
    // With the warning page on, Next waits for the declaration; the run follows it.
    void warningPageBeforeTheRun()
    {
        scenario({{"sign_warning_page", "1"}});
        const QString input = make("w.txt", "avviso\n");
        Sign sign(*installation, {input});
        QCOMPARE(run(sign, {}, {8}).value("page").toInt(), 8);
        QVERIFY(!next(sign));
        QVERIFY(sign.ask("press Dichiaro di aver preso visione del documento, di sottoscriverne "
                         "il contenuto e di essere consapevole della validità ai sensi di legge "
                         "della firma apposta.")
                    .value("pressed")
                    .toBool());
        QVERIFY(next(sign));
        QCOMPARE(sign.waitForPage(14).value("page").toInt(), 14);
        cadesVerifies(work + "/w.txt.p7m", "avviso\n");
        sign.ask("close");
        QVERIFY(sign.ended());
    }

    // "Aggiungi firma..." signs the file just signed once more, from the PDF page; the
    // copy it worked on goes once the run succeeds.
    void addSignature()
    {
        scenario({{"sign_add_signature_auto", "1"}});
        const QString input = samplePdf("add.pdf");
        Sign sign(*installation, {input});
        QJsonObject end = run(sign, {{"format", 1}});
        QCOMPARE(end.value("page").toInt(), 14);
        QVERIFY(sign.ask("press Aggiungi firma...").value("pressed").toBool());
        QVERIFY(QFile::exists(work + "/~tmp-add-signed.pdf"));
        QCOMPARE(sign.waitForPage(10).value("page").toInt(), 10);
        // Next is enabled once the page has shown the document.
        QElapsedTimer clock;
        clock.start();
        bool pressed = false;
        while (!(pressed = next(sign)) && clock.elapsed() < 20000)
            QTest::qWait(200);
        QVERIFY(pressed);
        end = sign.waitForPage(14);
        QCOMPARE(end.value("page").toInt(), 14);
        QVERIFY2(end.value("text").toString().contains("è stato firmato correttamente"),
                 qPrintable(end.value("text").toString()));
        const auto checked = tool("pdfsig", {"-no-ocsp", work + "/add-signed.pdf"});
        QCOMPARE(checked.second.count("Signature is Valid."), 2);
        QVERIFY(!QFile::exists(work + "/~tmp-add-signed.pdf"));
        sign.ask("close");
        QVERIFY(sign.ended());
    }

    // The demo installation as it comes: the valid identity is offered first, the expired
    // and the revoked ones are stopped before anything is signed, and the one chosen last
    // is offered again after "Riavvia".
    void demoInstallationChecksBeforeSigning()
    {
        const QString input = make("demo.txt", "demo\n");
        Sign sign(*installation, {input});
        QVERIFY(pastTheExpiryAlert(sign));
        QJsonObject state = sign.waitForPage(6);
        QCOMPARE(state.value("combos").toObject().value("certCombo").toArray(),
                 (QJsonArray{"Rossi Mario", "Rossi Mario (precedente)", "Villa Anna"}));

        // The first entry, the valid signer, is chosen: the declaration form follows.
        state = proceed(sign, {8, 14});
        QCOMPARE(state.value("page").toInt(), 8);
        QVERIFY2(state.value("text").toString().contains(
                     "Si sta firmando con un certificato a validità legale"),
                 qPrintable(state.value("text").toString()));
        QVERIFY(back(sign));
        QCOMPARE(sign.waitForPage(6).value("page").toInt(), 6);

        const struct {
            int entry;
            const char *problem;
        } blocked[] = {{1, "risulta scaduto o non ancora valido"}, {2, "risulta revocato"}};
        for (const auto &identity : blocked) {
            QVERIFY(sign.ask(QString("select certCombo %1").arg(identity.entry))
                        .value("done")
                        .toBool());
            for (int run = 0; run < 2; ++run) {
                state = proceed(sign, {8, 14});
                QCOMPARE(state.value("page").toInt(), 14);
                const QString text = state.value("text").toString();
                QVERIFY2(text.contains("Impossibile procedere con l'operazione di firma")
                             && text.contains(identity.problem),
                         qPrintable(text));
                QVERIFY(!QFile::exists(input + ".p7m"));
                QVERIFY(sign.ask("press Riavvia").value("pressed").toBool());
                QVERIFY(pastTheExpiryAlert(sign));
                // The second round takes the preselected entry: the one chosen before.
                QCOMPARE(sign.waitForPage(6).value("page").toInt(), 6);
            }
        }
        QVERIFY(calls("cades_sign").isEmpty());
        const auto checks = calls("check_certificate");
        QVERIFY(!checks.isEmpty());
        // Chain as a warning, the revocation list blocking, no key-usage or OCSP check.
        QList<int> levels;
        for (const QVariant &level : checks.last().args.mid(3, 4))
            levels << level.toInt();
        QCOMPARE(levels, (QList<int>{1, 0, 2, 0}));
        sign.ask("close");
        QVERIFY(sign.ended());
    }

    // The hidden partials beside the outputs, as the engine writes them.
    QStringList partialsIn(const QString &folder) const
    {
        return QDir(folder).entryList({".*.part"}, QDir::Files | QDir::Hidden);
    }

    // Back is disabled during a run; Annulla asks while the first file's call is held.
    // That file ends while the question is open: the next one waits for the answer, and
    // "Sì" signs nothing after it. The result page says the user stopped the run and
    // lists the files left as not signed because of it.
    void stoppingARun()
    {
        const QString release = work + "/release";
        scenario({}, {{"cades_sign", QJsonObject{{"hold", release}}}});
        QStringList inputs;
        for (int i = 1; i <= 4; ++i)
            inputs << make(QString("file%1.txt").arg(i), QByteArray(300000, char('0' + i)));
        Sign sign(*installation, inputs);
        QCOMPARE(run(sign, {{"format", 0}, {"folder", out()}}, {5}).value("page").toInt(), 5);
        QVERIFY(!back(sign));
        QTRY_VERIFY_WITH_TIMEOUT(partialsIn(out()).size() == 1, 60000);
        // The press answers from the question's own loop, with the question open.
        QVERIFY(sign.ask("press Annulla").value("pressed").toBool());
        const QJsonObject question = sign.waitForModal().value("modal").toObject();
        QCOMPARE(question.value("title").toString(), "Interrompere la firma?");
        QVERIFY(QFile(release).open(QIODevice::WriteOnly));
        const QJsonObject held = sign.waitFor([](const QJsonObject &state) {
            return state.value("text").toString().contains("attende la risposta");
        });
        QVERIFY2(held.value("text").toString().contains("attende la risposta"),
                 qPrintable(QJsonDocument(held).toJson()));
        QCOMPARE(held.value("page").toInt(), 5);
        QCOMPARE(calls("cades_sign").size(), 1);
        bool answered = false;
        for (const QJsonValue button : question.value("buttons").toArray())
            if (button.toString() != "No")
                answered = sign.ask("press " + button.toString()).value("pressed").toBool();
        QVERIFY2(answered, qPrintable(QJsonDocument(question).toJson()));
        const QJsonObject end = sign.waitForPage(14);
        QCOMPARE(end.value("page").toInt(), 14);
        const QString text = end.value("text").toString();
        QVERIFY2(text.contains("Operazione interrotta dall'utente"), qPrintable(text));
        QVERIFY2(text.contains("Il file " + inputs.at(0) + " è stato firmato correttamente"),
                 qPrintable(text));
        cadesVerifies(work + "/out/file1.txt.p7m", QByteArray(300000, '1'));
        for (int i = 1; i < inputs.size(); ++i) {
            QVERIFY2(text.contains("Il file " + inputs.at(i)
                                   + " non è stato firmato: l'operazione è stata interrotta "
                                     "dall'utente"),
                     qPrintable(text));
            QVERIFY(!QFile::exists(work + QString("/out/file%1.txt.p7m").arg(i + 1)));
        }
        sign.ask("close");
        QVERIFY(sign.ended());
        QCOMPARE(calls("cades_sign").size(), 1);
        QCOMPARE(partialsIn(out()), QStringList());
    }

    // A quit during a run asks the call under way to stop through its progress callback:
    // the process ends without waiting for the bound, with 1 for the run it cut short,
    // and nothing of the file is left.
    void quittingDuringARun()
    {
        const QString release = work + "/release";
        scenario({}, {{"cades_sign", QJsonObject{{"hold", release}}}});
        Sign sign(*installation, {make("q1.txt", QByteArray(300000, 'q')), make("q2.txt")});
        QCOMPARE(run(sign, {{"format", 0}, {"folder", out()}}, {5}).value("page").toInt(), 5);
        QTRY_VERIFY_WITH_TIMEOUT(partialsIn(out()).size() == 1, 60000);
        ::kill(pid_t(sign.process.processId()), SIGTERM);
        QVERIFY(sign.ended(60000));
        const QByteArray errors = sign.process.readAllStandardError();
        QCOMPARE(sign.process.exitCode(), 1);
        QVERIFY2(!errors.contains("ending without waiting"), errors.constData());
        QCOMPARE(QDir(out()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(calls("cades_sign").size(), 1);
    }

    // An error that stops the loop (the PIN locked at the third of three files) keeps
    // the record of every file: the two signed ones with their outputs, the third with
    // its cause. A partial an earlier killed run left under the first output goes.
    void anErrorThatStopsTheRunListsEveryFile()
    {
        const QJsonObject demo;
        scenario({}, {{"cades_sign",
                       QJsonArray{demo, demo, result({26, 0xA4, QString::number(0x40000)})}}});
        QStringList inputs;
        for (int i = 1; i <= 3; ++i)
            inputs << make(QString("file%1.txt").arg(i), QByteArray::number(i) + "\n");
        QDir().mkpath(out());
        const QString stale = out() + "/.file1.txt.p7m.0badcafe.part";
        QFile(stale).open(QIODevice::WriteOnly);
        Sign sign(*installation, inputs);
        const QJsonObject end = run(sign, {{"format", 0}, {"folder", out()}});
        QCOMPARE(end.value("page").toInt(), 14);
        const QString text = end.value("text").toString();
        QVERIFY2(text.contains("Pin bloccato"), qPrintable(text));
        for (int i = 0; i < 2; ++i) {
            const QString output = work + QString("/out/file%1.txt.p7m").arg(i + 1);
            QVERIFY2(text.contains("Il file " + inputs.at(i) + " è stato firmato correttamente"),
                     qPrintable(text));
            QVERIFY2(text.contains(output), qPrintable(text));
            cadesVerifies(output, QByteArray::number(i + 1) + "\n");
        }
        QVERIFY2(text.contains("Non è stato possibile firmare il file " + inputs.at(2)),
                 qPrintable(text));
        QVERIFY(!QFile::exists(work + "/out/file3.txt.p7m"));
        QCOMPARE(partialsIn(out()), QStringList());
        sign.ask("close");
        QVERIFY(sign.ended());
    }

    // The token's tries run out: each wrong PIN says how it stands, the gravest flag first.
    void pinMessagesAsTheTriesRunOut()
    {
        scenario();
        const QString input = make("pin.txt");
        Sign sign(*installation, {input});
        const char *const warnings[] = {
            "Pin errato\n\nAttenzione: troppi tentativi errati potrebbero bloccare il PIN!",
            "Pin errato\n\nRimane un solo tentativo disponibile prima del suo blocco!",
            "Pin bloccato\n\nEsauriti i tentativi possibili. PIN bloccato!"};
        for (const char *warning : warnings) {
            const QJsonObject end = run(sign, {{"pin", "00000000"}});
            QCOMPARE(end.value("page").toInt(), 14);
            QVERIFY2(end.value("text").toString().contains(warning),
                     qPrintable(end.value("text").toString()));
            QVERIFY(sign.ask("press Riavvia").value("pressed").toBool());
        }
        QVERIFY(!QFile::exists(input + ".p7m"));
        sign.ask("close");
        QVERIFY(sign.ended());
    }

    // Failures named in the interface's words: a signature added to a "p7m" that is no
    // signed envelope, and a folder run into a folder where no file may be made (sysfs
    // refuses even root); no parser's message, no C-library text, no generic form's code.
    void failuresNamedInTheInterfacesWords()
    {
        scenario();
        const QString broken = make("rotti/two.p7m", "0");
        Sign sign(*installation, {"--addsign", broken});
        QJsonObject end = run(sign, {});
        QCOMPARE(end.value("page").toInt(), 14);
        QString text = end.value("text").toString();
        QVERIFY2(text.contains("Non è stato possibile firmare il file " + broken)
                     && text.contains("Il file non è una busta firmata (P7M) valida."),
                 qPrintable(text));
        for (const char *raw : {"Insufficient data", "bytes requested", "(0x0000000b)"})
            QVERIFY2(!text.contains(QLatin1String(raw)), qPrintable(text));
        sign.ask("close");
        QVERIFY(sign.ended());

        make("testi/uno.txt", "uno\n");
        make("testi/due.txt", "due\n");
        Sign unwritable(*installation, {"--rootdir", work + "/testi", "--outdir", "/sys"});
        end = run(unwritable, {});
        QCOMPARE(end.value("page").toInt(), 14);
        text = end.value("text").toString();
        QVERIFY2(text.contains("Non è stato possibile salvare i file nella cartella /sys.")
                     && text.contains("Causa: permesso negato"),
                 qPrintable(text));
        for (const char *raw : {"Permission denied", "Errno", "Impossibile scrivere"})
            QVERIFY2(!text.contains(QLatin1String(raw)), qPrintable(text));
        unwritable.ask("close");
        QVERIFY(unwritable.ended());
    }

    // An input moved away before the run: the result names it, not the card software.
    void inputGoneBeforeSigning()
    {
        scenario();
        const QString input = make("via.txt");
        Sign sign(*installation, {input});
        QCOMPARE(sign.waitForPage(6).value("page").toInt(), 6);
        QVERIFY(QFile::remove(input));
        const QJsonObject end = run(sign, {});
        QCOMPARE(end.value("page").toInt(), 14);
        const QString text = end.value("text").toString();
        QVERIFY2(text.contains("File da firmare non trovato: " + input)
                     && !text.contains("modulo PKCS11"),
                 qPrintable(text));
        QVERIFY(!QFile::exists(input + ".p7m"));
        sign.ask("close");
        QVERIFY(sign.ended());
    }
};

QTEST_MAIN(TestSignRunProgram)
#include "tst_signrunprogram.moc"
