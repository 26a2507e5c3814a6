// options.exe from outside, through its window probe, on the demo installation: a "Salva"
// that changes nothing leaves the signing program as it was, and the launcher option
// reaches the dock whichever "links.conf" the dock reads.

#include "probedprogram.h"
#include "testsupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTest>

using TestSupport::ProbedProgram;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(bytes) == bytes.size();
}

const QStringList everyTab{"Generale",
                           "Proxy",
                           "Firma",
                           "Firma PDF",
                           "Cifra",
                           "Marca temporale",
                           "Gestione raccolta dei certificati"};

// The wizard's Next button, whichever form the style gives its text.
bool next(ProbedProgram &sign)
{
    return sign.ask("press Successivo >").value("pressed").toBool()
           || sign.ask("press Successivo").value("pressed").toBool();
}

} // namespace

class TestOptionsProgram : public QObject {
    Q_OBJECT

    std::unique_ptr<TestSupport::Installation> installation;

    // options.exe on its options page: each tab shown in turn, then "Salva" and the
    // confirmation; `between` acts on the page before the save.
    void saveFromEveryTab(const std::function<void(ProbedProgram &)> &between = {})
    {
        ProbedProgram options(*installation, "options", "OPTIONS_WINDOW_PROBE", {});
        QCOMPARE(options.waitForPage(1).value("page").toInt(), 1);
        for (const QString &tab : everyTab)
            QVERIFY2(options.ask("tab " + tab).value("shown").toBool(), qPrintable(tab));
        if (between)
            between(options);
        QVERIFY(options.ask("press Salva").value("pressed").toBool());
        const QJsonObject box = options.waitForModal().value("modal").toObject();
        QCOMPARE(box.value("text").toString(), "Configurazione salvata correttamente");
        QVERIFY(options.ask("press OK").value("pressed").toBool());
        QVERIFY(options.ask("close").value("closed").toBool());
        QVERIFY(options.ended());
    }

private Q_SLOTS:
    void initTestCase()
    {
        installation =
            std::make_unique<TestSupport::Installation>(QStringList{"options", "sign", "Trellin"});
        QVERIFY(installation->isValid());
    }

    void init()
    {
        QFile::remove(installation->scenarioPath());
        QDir(installation->profileDir()).removeRecursively();
    }

    // Every tab saved unchanged on a fresh profile: nothing is written, so the signing
    // program still checks the demo installation's way, and refuses the revoked signer.
    void unchangedSaveKeepsTheSigningChecks()
    {
        const QString conf = installation->profileDir() + "/default.conf";
        // The profile as the settings program makes it, before any save.
        {
            ProbedProgram options(*installation, "options", "OPTIONS_WINDOW_PROBE", {});
            QCOMPARE(options.waitForPage(1).value("page").toInt(), 1);
            options.ask("close");
            QVERIFY(options.ended());
        }
        const QByteArray before = readAll(conf);
        saveFromEveryTab();
        const QByteArray saved = readAll(conf);

        const QString input = installation->root() + "/revocato.txt";
        QVERIFY(write(input, "da firmare\n"));
        ProbedProgram sign(*installation, "sign", "SIGN_WINDOW_PROBE", {input});
        // The alert page announces the expired identity first.
        QJsonObject state = sign.waitFor([](const QJsonObject &s) {
            const int page = s.value("page").toInt();
            return (page == 4 || page == 6) && !s.contains("modal");
        });
        if (state.value("page").toInt() == 4)
            QVERIFY(next(sign)
                    || (sign.ask("click checkBox_accept").value("done").toBool() && next(sign)));
        state = sign.waitForPage(6);
        const QJsonArray signers = state.value("combos").toObject().value("certCombo").toArray();
        const qsizetype revoked = signers.toVariantList().indexOf(QVariant("Villa Anna"));
        QVERIFY2(revoked >= 0, qPrintable(QJsonDocument(signers).toJson()));
        QVERIFY(sign.ask(QString("select certCombo %1").arg(revoked)).value("done").toBool());
        QVERIFY(sign.ask("type pinEdit 12345678").value("done").toBool());
        QVERIFY(QTest::qWaitFor([&sign]() { return next(sign); }, 60000));
        state = sign.waitFor([](const QJsonObject &s) {
            const int page = s.value("page").toInt();
            return (page == 8 || page == 14) && !s.contains("modal");
        });
        QCOMPARE(state.value("page").toInt(), 14);
        const QString text = state.value("text").toString();
        QVERIFY2(text.contains("Impossibile procedere con l'operazione di firma")
                     && text.contains("risulta revocato"),
                 qPrintable(text));
        QVERIFY(!QFile::exists(input + ".p7m"));
        sign.ask("close");
        QVERIFY(sign.ended());
        // The save wrote nothing: the profile was as the settings program made it.
        QCOMPARE(saved, before);
    }

    // With the user's own "links.conf" the tick shows and sets the folder the dock opens:
    // the installation's file says "advanced", the user's "links".
    void launcherOptionReachesTheDock()
    {
        const QString bin = installation->programDir();
        const QString built = TestSupport::suiteDir() + "/bin";
        QVERIFY(TestSupport::copyTree(built + "/links", bin + "/links"));
        QVERIFY(TestSupport::copyTree(built + "/advanced", bin + "/advanced"));
        QVERIFY(write(bin + "/advanced/soloavanzato.link",
                      "[click]\npath=%exepath%/soloavanzato.exe\n"));
        QVERIFY(write(bin + "/links.conf", "[load]\nconfpath=advanced\n"));
        const QString personal = installation->root() + "/Trellin/links.conf";
        QVERIFY(write(personal, "[load]\nconfpath=links\n"));
        const QString record = installation->root() + "/soloavanzato.log";
        QVERIFY(write(bin + "/soloavanzato.exe",
                      "#!/bin/sh\necho \"$@\" > '" + record.toUtf8() + "'\n"));
        QVERIFY(QFile::setPermissions(bin + "/soloavanzato.exe",
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        // Unticked, as the dock reads "links": pressing it ticks it.
        saveFromEveryTab([](ProbedProgram &options) {
            QVERIFY(options.ask("tab Generale").value("shown").toBool());
            QVERIFY(options
                        .ask("press Attiva il launcher in modalità avanzata (attiva al "
                             "prossimo riavvio)")
                        .value("pressed")
                        .toBool());
        });
        for (const QString &file : {personal, bin + "/links.conf"}) {
            const QSettings links(file, QSettings::IniFormat);
            QCOMPARE(links.value("load/confpath").toString(), QStringLiteral("advanced"));
            QCOMPARE(links.value("load_linux/confpath").toString(), QStringLiteral("advanced"));
        }
        QProcess trellin;
        trellin.setProcessEnvironment(installation->environment());
        trellin.start(installation->program("Trellin"),
                      {"--run", "soloavanzato", "--", "dal-dock"});
        QVERIFY(trellin.waitForFinished(60000));
        QCOMPARE(trellin.exitCode(), 0);
        QVERIFY(QTest::qWaitFor([&record]() { return readAll(record) == "dal-dock\n"; }, 30000));
    }
};

QTEST_MAIN(TestOptionsProgram)
#include "tst_optionsprogram.moc"
