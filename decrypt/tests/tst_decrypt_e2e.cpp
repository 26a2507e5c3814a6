// decrypt.exe and timestamp.exe from outside, under Xvfb: exit codes, an envelope made by
// openssl opened with the demo token's PIN and its content saved (compared byte for byte)
// and opened (a signed content starts "verify.exe" with its path), and a time stamp
// requested from the window and accepted by openssl. Clicks and keys go through xdotool.

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(10000);
    return tool.readAllStandardOutput().trimmed();
}

QByteArray windowOf(qint64 pid, const QString &title)
{
    return xdotool({QStringLiteral("search"), QStringLiteral("--pid"), QString::number(pid),
                    QStringLiteral("--name"),
                    QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$')})
        .split('\n')
        .last();
}

bool run(const QString &program, const QStringList &arguments,
         const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitCode() == 0;
}

QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

void click(const QByteArray &window, int x, int y)
{
    xdotool({"mousemove", "--window", QString::fromLatin1(window), QString::number(x),
             QString::number(y)});
    xdotool({"click", "1"});
}

void keys(const QByteArray &window, const QStringList &sequence)
{
    xdotool({"windowfocus", "--sync", QString::fromLatin1(window)});
    xdotool(QStringList{"key"} + sequence);
}

bool called(const TestSupport::Installation &installation, const QString &function, int times = 1)
{
    return TestSupport::callsOf(installation.calls(), function).size() >= times;
}

} // namespace

class TestDecryptEndToEnd : public QObject {
    Q_OBJECT

    QProcessEnvironment environment(const TestSupport::Installation &installation,
                                    const QString &runtime) const
    {
        QProcessEnvironment env = installation.environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("TMPDIR"), installation.root());
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
        return env;
    }

    bool makeDemoMaterial(const TestSupport::Installation &installation) const
    {
        QDir().mkpath(installation.profileDir());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PYTHONPATH"), installation.commonsDir() + "/engine");
        return run(QStringLiteral("/usr/bin/python3"),
                   {"-B", "-c", "import sys, democerts; democerts.ensure(sys.argv[1])",
                    installation.profileDir()},
                   env);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("no X server: run through xvfb-run, as CTest does");
    }

    void exitCodes()
    {
        TestSupport::Installation installation(
            {QStringLiteral("decrypt"), QStringLiteral("timestamp")});
        QVERIFY(installation.isValid());
        QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/runtime-XXXXXX"));
        const QProcessEnvironment env = environment(installation, runtime.path());
        const auto exitCode = [&](const QString &program, const QStringList &arguments,
                                  const QString &box) {
            QProcess process;
            process.setProcessEnvironment(env);
            process.start(installation.program(program), arguments);
            if (!box.isEmpty()) {
                QByteArray window;
                for (int i = 0; i < 100 && window.isEmpty(); ++i) {
                    QTest::qWait(100);
                    window = windowOf(process.processId(), box);
                }
                if (window.isEmpty())
                    return -2;
                keys(window, {"Return"});
            }
            return process.waitForFinished(20000) ? process.exitCode() : -1;
        };
        QCOMPARE(exitCode(QStringLiteral("decrypt"), {}, {}), 1);
        QCOMPARE(exitCode(QStringLiteral("decrypt"), {installation.root() + "/manca.p7e"},
                          QStringLiteral("Errore")),
                 1);
        QCOMPARE(exitCode(QStringLiteral("timestamp"), {}, {}), 0);
        // Corrupted resources: the box, then the end with 0.
        QVERIFY(write(installation.commonsDir() + "/rcc/timestamp.rcc", "guasto"));
        QCOMPARE(exitCode(QStringLiteral("timestamp"), {installation.root() + "/x"},
                          QStringLiteral("Errore")),
                 0);
    }

    void envelopeOpensWithTheTokenPin()
    {
        TestSupport::Installation installation({QStringLiteral("decrypt")});
        QVERIFY(installation.isValid());
        QVERIFY(makeDemoMaterial(installation));
        const QString verifyLog = installation.root() + QStringLiteral("/verify.log");
        {
            QFile recorder(installation.program(QStringLiteral("verify")));
            QVERIFY(recorder.open(QIODevice::WriteOnly));
            recorder.write(
                "#!/bin/sh\n{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; cat \"$1\"; } > '"
                + verifyLog.toUtf8() + ".part'\nmv '" + verifyLog.toUtf8() + ".part' '"
                + verifyLog.toUtf8() + "'\n");
            recorder.close();
            QVERIFY(recorder.setPermissions(recorder.permissions() | QFile::ExeOwner));
        }
        const QByteArray content = QByteArray("\x30\x80 busta firmata di prova\n").repeated(400);
        const QString plain = installation.root() + QStringLiteral("/firmato.p7m");
        QVERIFY(write(plain, content));
        const QString envelope = installation.root() + QStringLiteral("/firmato.p7m.p7e");
        QVERIFY(run(QStringLiteral("openssl"),
                    {"cms", "-encrypt", "-binary", "-aes256", "-in", plain, "-outform", "DER",
                     "-out", envelope, installation.profileDir() + "/democerts/encryption.pem"}));
        QFile::remove(plain);

        QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/runtime-XXXXXX"));
        QProcess program;
        program.setProcessEnvironment(environment(installation, runtime.path()));
        program.start(installation.program(QStringLiteral("decrypt")), {envelope});
        QVERIFY(program.waitForStarted(10000));
        auto stop = qScopeGuard([&program]() {
            program.terminate();
            program.waitForFinished(10000);
        });
        QByteArray window;
        QTRY_VERIFY_WITH_TIMEOUT(!(window = windowOf(program.processId(), "Decifra")).isEmpty(),
                                 20000);
        QTRY_VERIFY_WITH_TIMEOUT(called(installation, "get_encryption_algorithm"), 30000);
        QTest::qWait(500);
        xdotool({"windowfocus", "--sync", QString::fromLatin1(window)});
        xdotool({"type", "--delay", "5", "12345678"});
        keys(window, {"Return"});
        QTRY_VERIFY_WITH_TIMEOUT(called(installation, "decrypt_key"), 30000);
        QTest::qWait(800);

        // "Salva contenuto...": the input's name without its last suffix, in its folder, is
        // what the dialog proposes; Return takes it.
        const QString saved = installation.root() + QStringLiteral("/firmato.p7m");
        // A slow build may still be showing the decryption's end at the first click: the
        // save is tried again until the content is there.
        QByteArray done;
        for (int round = 0; round < 5 && read(saved) != content; ++round) {
            if (!done.isEmpty()) {
                keys(done, {"Return"});
                done.clear();
                QTest::qWait(1000);
            }
            QByteArray dialog;
            for (int attempt = 0; attempt < 10 && dialog.isEmpty(); ++attempt) {
                click(window, 715, 114);
                for (int wait = 0; wait < 20 && dialog.isEmpty(); ++wait) {
                    QTest::qWait(100);
                    dialog = windowOf(program.processId(), "Salva come");
                }
            }
            QVERIFY(!dialog.isEmpty());
            for (int attempt = 0; attempt < 20 && done.isEmpty(); ++attempt) {
                QTest::qWait(300);
                keys(dialog, {"Return"});
                for (int wait = 0; wait < 10 && done.isEmpty(); ++wait) {
                    QTest::qWait(100);
                    done = windowOf(program.processId(), "Salvataggio contenuto");
                }
            }
            QVERIFY(!done.isEmpty());
        }
        QCOMPARE(read(saved), content);
        keys(done, {"Return"});
        QTest::qWait(300);

        // "Apri contenuto": a signed content goes to verify.exe with its path.
        for (int attempt = 0; attempt < 10 && !QFile::exists(verifyLog); ++attempt) {
            click(window, 715, 86);
            for (int wait = 0; wait < 20 && !QFile::exists(verifyLog); ++wait)
                QTest::qWait(100);
        }
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(verifyLog), 20000);
        const QByteArray started = read(verifyLog);
        const int newline = started.indexOf('\n');
        const QString temporary = QString::fromLocal8Bit(started.left(newline));
        QCOMPARE(QFileInfo(temporary).fileName(), QStringLiteral("~tmp-firmato.p7m"));
        QCOMPARE(started.mid(newline + 1), content);
        QCOMPARE(QFileInfo(QFileInfo(temporary).path()).permissions() & 0x0077,
                 QFileDevice::Permissions());

        // "Fine": the temporary content goes, the program ends with 0.
        for (int attempt = 0; attempt < 10 && program.state() != QProcess::NotRunning; ++attempt) {
            click(window, 748, 577);
            program.waitForFinished(3000);
        }
        QVERIFY(program.waitForFinished(20000) || program.state() == QProcess::NotRunning);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(!QFile::exists(temporary));
    }

    void timestampFromTheWindow()
    {
        TestSupport::Installation installation({QStringLiteral("timestamp")});
        QVERIFY(installation.isValid());
        const QString input = installation.root() + QStringLiteral("/contratto.txt");
        QVERIFY(write(input, QByteArray("Contratto di prova\n").repeated(100)));
        QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/runtime-XXXXXX"));
        QProcess program;
        program.setProcessEnvironment(environment(installation, runtime.path()));
        program.start(installation.program(QStringLiteral("timestamp")), {input});
        QVERIFY(program.waitForStarted(10000));
        auto stop = qScopeGuard([&program]() {
            program.terminate();
            program.waitForFinished(10000);
        });
        QByteArray window;
        QTRY_VERIFY_WITH_TIMEOUT(!(window = windowOf(program.processId(), "Timestamp")).isEmpty(),
                                 20000);
        QTest::qWait(800);
        // "Richiedi" with the first service and the preselected form, TSD.
        const QString output = input + QStringLiteral(".tsd");
        for (int attempt = 0; attempt < 10 && !called(installation, "create_timestamp_rfc5544");
             ++attempt) {
            click(window, 294, 285);
            QTest::qWait(500);
        }
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(output), 30000);
        QByteArray box;
        QTRY_VERIFY_WITH_TIMEOUT(
            (box = xdotool({"search", "--pid", QString::number(program.processId()), "--name",
                            "^Timestamp$"}))
                    .split('\n')
                    .size()
                > 1,
            20000);
        keys(box.split('\n').last(), {"Return"});

        const QString token = output + QStringLiteral(".tst");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        QVERIFY(run(
            QStringLiteral("/usr/bin/python3"),
            {"-c",
             "import sys; from asn1crypto import cms, tsp; "
             "d=cms.ContentInfo.load(open(sys.argv[1],'rb').read())['content']; "
             "open(sys.argv[2],'wb').write(d['temporal_evidence'].chosen[0]['time_stamp'].dump())",
             output, token},
            env));
        QVERIFY(run(QStringLiteral("openssl"),
                    {"ts", "-verify", "-token_in", "-data", input, "-in", token, "-CAfile",
                     installation.profileDir() + "/democerts/root.pem"}));
        // "Chiudi".
        // A click a slow build drops is given again, and a result box still open (the search
        // above may list the window after it) is answered first.
        for (int attempt = 0; attempt < 10 && program.state() != QProcess::NotRunning; ++attempt) {
            QTest::qWait(300);
            const QList<QByteArray> shown =
                xdotool({"search", "--pid", QString::number(program.processId()), "--name",
                         "^Timestamp$"})
                    .split('\n');
            for (const QByteArray &id : shown)
                if (!id.trimmed().isEmpty() && id.trimmed() != window.trimmed())
                    keys(id.trimmed(), {"Return"});
            click(window, 380, 285);
            program.waitForFinished(3000);
        }
        QVERIFY(program.waitForFinished(20000) || program.state() == QProcess::NotRunning);
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_MAIN(TestDecryptEndToEnd)
#include "tst_decrypt_e2e.moc"
