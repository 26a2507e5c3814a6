// decrypt.exe and timestamp.exe from outside, under Xvfb: exit codes, an envelope made by
// openssl opened with the demo token's PIN and its content saved (compared byte for byte)
// and opened (a signed content starts "verify.exe" with its path), and a time stamp
// requested from the window and accepted by openssl. Clicks and keys go through xdotool.

#include "probedprogram.h"
#include "testsupport.h"
#include "xdriver.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace TestSupport::X;

namespace {

// True only when the program started, ended within 60 seconds and returned 0. A program that is
// not installed, one that hangs and one that reports an error all come back as false, so a
// caller's QVERIFY covers the three cases.
bool run(const QString &program, const QStringList &arguments,
         const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitCode() == 0;
}

// A file that cannot be opened reads as empty, so comparing the result with known, non-empty
// content fails instead of needing a separate check.
QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held, since WriteOnly alone truncates. A short write counts as a failure.
bool write(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Asks for at least this many recorded calls, not exactly this many: further calls of the same
// function do not fail the test.
bool called(const TestSupport::Installation &installation, const QString &function, int times = 1)
{
    return TestSupport::callsOf(installation.calls(), function).size() >= times;
}

} // namespace

// Each slot builds its own installation and runtime folder, so what one test overwrites or leaves
// behind does not reach the next. The window tests drive the program with real clicks and keys,
// and read its state from the probe to know when the next one may be sent.
class TestDecryptEndToEnd : public QObject {
    Q_OBJECT

    QProcessEnvironment environment(const TestSupport::Installation &installation,
                                    const QString &runtime) const
    {
        // TMPDIR points into the installation, so temporary files of the program under test stay
        // apart from those of other processes on the machine.
        QProcessEnvironment env = TestSupport::X::environment(installation.environment(), runtime);
        env.insert(QStringLiteral("TMPDIR"), installation.root());
        return env;
    }

    // Runs the installation's own Python module to fill the profile folder with the demo files;
    // the envelope test then encrypts for the certificate it finds there. PYTHONPATH is what lets
    // the import find the module, and -B keeps Python from leaving bytecode files in the engine
    // folder.
    bool makeDemoMaterial(const TestSupport::Installation &installation) const
    {
        QDir().mkpath(installation.profileDir());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PYTHONPATH"), installation.commonsDir() + "/engine");
        return run(QStringLiteral("/usr/bin/python3"),
                   {"-B", "-c", "import sys, demofiles; demofiles.ensure(sys.argv[1])",
                    installation.profileDir()},
                   env);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A skip raised in initTestCase skips the whole test class, so without a display the
        // result is a skip and not a series of window timeouts.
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
        // Starts a program and gives its exit code. With a box title, it first waits for that
        // window and closes it with Return, because the program does not end while the box is
        // open. The negative results name the step that failed: -1 the program did not end, -2 no
        // box came, -3 the key was not sent. None of them can be mistaken for the expected 0 or 1.
        const auto exitCode = [&](const QString &program, const QStringList &arguments,
                                  const QString &box) {
            QProcess process;
            process.setProcessEnvironment(env);
            process.start(installation.program(program), arguments);
            if (!box.isEmpty()) {
                const QString window = waitForWindow(process.processId(), box);
                if (window.isEmpty())
                    return -2;
                if (!keys(window, {"Return"}))
                    return -3;
            }
            return process.waitForFinished(60000) ? process.exitCode() : -1;
        };
        // Without an argument no box is awaited: a box here would keep the program running and
        // turn the result into -1.
        QCOMPARE(exitCode(QStringLiteral("decrypt"), {}, {}), 1);
        QCOMPARE(exitCode(QStringLiteral("decrypt"), {installation.root() + "/manca.p7e"},
                          QStringLiteral("Errore")),
                 1);
        // The two programs differ on an empty command line: decrypt ends with 1, timestamp with 0.
        QCOMPARE(exitCode(QStringLiteral("timestamp"), {}, {}), 0);
        // Corrupted resources: the box, then the end with 0.
        QVERIFY(write(installation.commonsDir() + "/rcc/timestamp.rcc", "guasto"));
        // This case stays last, because the resource file of this installation is now overwritten
        // and nothing restores it.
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
            // Puts a shell script in the place of verify.exe, so the test can see what decrypt
            // starts it with. The script logs its arguments, one to a line, followed by the bytes
            // of the file named by the first one.
            QFile recorder(installation.program(QStringLiteral("verify")));
            QVERIFY(recorder.open(QIODevice::WriteOnly));
            // The log is written under a .part name and renamed when complete. The test waits for
            // the final name to exist, so it cannot read a half-written log.
            recorder.write(
                "#!/bin/sh\n{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; cat \"$1\"; } > '"
                + verifyLog.toUtf8() + ".part'\nmv '" + verifyLog.toUtf8() + ".part' '"
                + verifyLog.toUtf8() + "'\n");
            recorder.close();
            // A file created through QFile has no execute permission, and without it the script
            // could not be started.
            QVERIFY(recorder.setPermissions(recorder.permissions() | QFile::ExeOwner));
        }
        // The space after \x80 also ends the hex escape: a "b" right behind it would be taken as
        // one more digit. One piece is 26 bytes, so the content is 10400 bytes.
        const QByteArray content = QByteArray("\x30\x80 busta firmata di prova\n").repeated(400);
        const QString plain = installation.root() + QStringLiteral("/firmato.p7m");
        QVERIFY(write(plain, content));
        const QString envelope = installation.root() + QStringLiteral("/firmato.p7m.p7e");
        // -binary stops openssl from converting line ends to CRLF before it encrypts. Without it
        // the saved content would differ from the original at every newline.
        QVERIFY(run(QStringLiteral("openssl"),
                    {"cms", "-encrypt", "-binary", "-aes256", "-in", plain, "-outform", "DER",
                     "-out", envelope, installation.profileDir() + "/democerts/encryption.pem"}));
        // The save dialog will propose this very path. With the plain file still there, the byte
        // comparison could pass on the old file, and the dialog would have something to overwrite.
        QFile::remove(plain);

        QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/runtime-XXXXXX"));
        TestSupport::ProbedProgram program(installation, QStringLiteral("decrypt"),
                                           QStringLiteral("DECRYPT_WINDOW_PROBE"), {envelope},
                                           environment(installation, runtime.path()));
        const qint64 pid = program.process.processId();
        const QString window = waitForWindow(pid, QStringLiteral("Decifra"));
        QVERIFY(!window.isEmpty());
        // The PIN page, with the envelope's algorithms read.
        QCOMPARE(program.waitForPage(1).value("page").toInt(), 1);
        // The PIN is typed only after the probe has reported page 1, so the keys do not arrive
        // while the envelope is still being read.
        QVERIFY(type(window, QStringLiteral("12345678")));
        QVERIFY(keys(window, {"Return"}));
        // The result page, once its content can be saved.
        const auto canSave = [](const QJsonObject &s) {
            // Reaching page 3 is not enough: a box may still cover it, and the save button may not
            // be offered yet. A click sent in that state would be lost.
            return s.value("page").toInt() == 3 && !s.contains("modal")
                   && s.value("pageButtons")
                          .toArray()
                          .contains(QStringLiteral("Salva contenuto..."));
        };
        QVERIFY2(canSave(program.waitFor(canSave)), "the result page offers no save");
        QVERIFY(called(installation, "decrypt_key"));

        // "Salva contenuto...": the input's name without its last suffix, in its folder, is
        // what the dialog proposes; Return takes it.
        const QString saved = installation.root() + QStringLiteral("/firmato.p7m");
        // Clicks are given as pixels inside the window, so a change of layout means new numbers
        // here. The open button used further down has the same x and lies 28 pixels higher, at 86.
        click(window, 715, 114);
        const QString dialog = waitForWindow(pid, QStringLiteral("Salva come"));
        QVERIFY(!dialog.isEmpty());
        QVERIFY(keys(dialog, {"Return"}));
        const QString done = waitForWindow(pid, QStringLiteral("Salvataggio contenuto"));
        QVERIFY(!done.isEmpty());
        // The box with the outcome is already up, so the writing is over and the file can be
        // compared.
        QCOMPARE(read(saved), content);
        QVERIFY(keys(done, {"Return"}));
        // The box has to be gone before the next click, since a modal box blocks the window behind
        // it. The page must still be the result page.
        QVERIFY(program.waitFor([](const QJsonObject &s) { return !s.contains("modal"); })
                    .value("page")
                    .toInt()
                == 3);

        // "Apri contenuto": a signed content goes to verify.exe with its path.
        click(window, 715, 86);
        // The script runs as a process of its own and the probe says nothing of it, so its log is
        // polled for.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(verifyLog), 60000);
        const QByteArray started = read(verifyLog);
        // The content has newlines too, so only the first one separates the path from the rest.
        // The comparison of the rest also shows that the path was the only argument: a second one
        // would stand before the content.
        const int newline = started.indexOf('\n');
        const QString temporary = QString::fromLocal8Bit(started.left(newline));
        QCOMPARE(QFileInfo(temporary).fileName(), QStringLiteral("~tmp-firmato.p7m"));
        QCOMPARE(started.mid(newline + 1), content);
        // The mask keeps the group and other bits, which must all be clear on the folder holding
        // the decrypted file. Mode 0700 is 0x7700 in Qt's flags and gives 0; mode 0750 would leave
        // 0x0050 and fail.
        QCOMPARE(QFileInfo(QFileInfo(temporary).path()).permissions() & 0x0077,
                 QFileDevice::Permissions());

        // "Fine": the temporary content goes, the program ends with 0.
        click(window, 748, 577);
        QVERIFY(program.ended());
        QCOMPARE(program.process.exitCode(), 0);
        // Checked only after the program has ended, because the temporary file must last as long
        // as the viewer may need it.
        QVERIFY(!QFile::exists(temporary));
    }

    // Follows one request from the click to an independent check: the window writes a .tsd next to
    // the input, the token is taken out of it, and openssl verifies that token against the
    // original file.
    void timestampFromTheWindow()
    {
        TestSupport::Installation installation({QStringLiteral("timestamp")});
        QVERIFY(installation.isValid());
        const QString input = installation.root() + QStringLiteral("/contratto.txt");
        QVERIFY(write(input, QByteArray("Contratto di prova\n").repeated(100)));
        QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/runtime-XXXXXX"));
        TestSupport::ProbedProgram program(installation, QStringLiteral("timestamp"),
                                           QStringLiteral("TIMESTAMP_WINDOW_PROBE"), {input},
                                           environment(installation, runtime.path()));
        const qint64 pid = program.process.processId();
        const QString window = waitForWindow(pid, QStringLiteral("Timestamp"));
        QVERIFY(!window.isEmpty());
        // "Richiedi" with the first service and the preselected form, TSD, once the
        // service list has come and the button takes a click.
        const auto ready = [](const QJsonObject &s) {
            return s.value("visible").toBool() && !s.contains("modal")
                   && s.value("buttons").toArray().contains(QStringLiteral("Richiedi"))
                   && !s.value("services").toArray().isEmpty();
        };
        QVERIFY2(ready(program.waitFor(ready)), "the window never took a request");
        const QString output = input + QStringLiteral(".tsd");
        // The proposed name is asked for before the click, so a wrong name shows up here and not
        // later as a missing file. For contratto.txt it is contratto.txt.tsd.
        QCOMPARE(program.ask("state output").value("output").toString(), output);
        click(window, 294, 285);
        // The outcome is recognised through the probe's modal entry, as the main window has the
        // title "Timestamp" too and a search by title would find it at once.
        const QJsonObject outcome = program.waitFor([](const QJsonObject &s) {
            return s.value("modal").toObject().value("title") == QStringLiteral("Timestamp");
        });
        QCOMPARE(outcome.value("modal").toObject().value("text").toString(),
                 QStringLiteral("Richiesta completata con successo"));
        QVERIFY(called(installation, "create_timestamp_rfc5544"));
        QVERIFY(QFile::exists(output));
        // The result box: the second window of that title.
        QStringList shown;
        QTRY_VERIFY_WITH_TIMEOUT((shown = windowsOf(pid, QStringLiteral("Timestamp"))).size() > 1,
                                 60000);
        // Taking out the known main window leaves the result box, whatever the order in which the
        // two were listed.
        shown.removeAll(window);
        QVERIFY(keys(shown.first(), {"Return"}));
        QVERIFY(!program.waitFor([](const QJsonObject &s) { return !s.contains("modal"); })
                     .contains("modal"));

        const QString token = output + QStringLiteral(".tst");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // openssl's ts command does not read the .tsd container, so the first time stamp in its
        // temporal evidence is written out as a file of its own.
        QVERIFY(run(
            QStringLiteral("/usr/bin/python3"),
            {"-c",
             "import sys; from asn1crypto import cms, tsp; "
             "d=cms.ContentInfo.load(open(sys.argv[1],'rb').read())['content']; "
             "open(sys.argv[2],'wb').write(d['temporal_evidence'].chosen[0]['time_stamp'].dump())",
             output, token},
            env));
        // -token_in tells openssl that the input is a bare token and not a full response. -data
        // makes it hash the original file again, so a time stamp made for other content is
        // refused, and -CAfile makes the demo root the trust anchor.
        QVERIFY(run(QStringLiteral("openssl"),
                    {"ts", "-verify", "-token_in", "-data", input, "-in", token, "-CAfile",
                     installation.profileDir() + "/democerts/root.pem"}));
        // "Chiudi".
        click(window, 380, 285);
        QVERIFY(program.ended());
        QCOMPARE(program.process.exitCode(), 0);
    }
};

QTEST_MAIN(TestDecryptEndToEnd)
#include "tst_decrypt_e2e.moc"
