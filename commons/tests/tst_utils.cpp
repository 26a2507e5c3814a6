/*
 * Checks helpers for the environment, child processes, file deletion, file types, locales, windows
 * and settings by calling them and looking at what they leave behind: exit codes, logs, bytes on
 * disk. The program has two roles, chosen in main(): normally it runs the TestUtils slots, but
 * started with --probe it hands over to probe(), which calls one helper inside a child process and
 * answers with the exit code. The tests share one temporary folder, so a test that reuses a file
 * name removes or overwrites the old file first.
 */
#include "connectionsettings.h"
#include "files.h"
#include "processes.h"
#include "qsigntypes.h"
#include "raisewindow.h"
#include "region.h"
#include "selfprobe.h"
#include "simplecrypt.h"
#include "testsupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Takes the whole argument list: the program, "--probe", the task, then the task's own argument;
// value() gives an empty string for one that is absent. Exit code 0 means the task's process ended
// in time, 1 that there was none or it took over 10 seconds, 2 that the task is unknown.
int probe(const QStringList &args)
{
    if (args.value(2) == QLatin1String("help")) {
        QObject owner;
        startHelp(&owner, args.value(3));
        // The process is found as a child of `owner`. The wait must come before `owner` goes out
        // of scope, since destroying a running QProcess kills it.
        QProcess *help = owner.findChild<QProcess *>();
        return help && help->waitForFinished(10000) ? 0 : 1;
    }
    return 2;
}

// A failed check returns from this helper only: the calling test is marked as failed but carries
// on. WriteOnly truncates, so a file left by an earlier row is replaced whole.
void write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), qint64(content.size()));
}

// A file that cannot be opened reads as an empty one; callers that care compare the size as well.
QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestUtils : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    void environmentReachesChildren()
    {
        setEnvVariable(QStringLiteral("QSIGN_TEST_VAR"), QStringLiteral("first"));
        // The second call must replace the first value, and the accented letter must survive the
        // encoding on its way to the child.
        setEnvVariable(QStringLiteral("QSIGN_TEST_VAR"), QStringLiteral("città"));
        QProcess shell;
        // The shell prints "unset" if the variable never reached it, so a lost variable is told
        // apart from an empty one.
        shell.start(
            QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"), QStringLiteral("printf %s \"${QSIGN_TEST_VAR-unset}\"")});
        QVERIFY(shell.waitForFinished());
        QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), QStringLiteral("città"));

        unsetEnvVariable(QStringLiteral("QSIGN_TEST_VAR"));
        QVERIFY(!qEnvironmentVariableIsSet("QSIGN_TEST_VAR"));
    }

    void historyProcessArguments_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("passed");
        QTest::newRow("first only") << QStringList{"a", "", ""} << QStringList{"a"};
        // Empty strings are dropped from the second and third place only; the first argument is
        // passed on even when empty.
        QTest::newRow("empty first is kept") << QStringList{"", "b", ""} << QStringList{"", "b"};
        QTest::newRow("gap closes") << QStringList{"a", "", "c"} << QStringList{"a", "c"};
        // The blank in "a b" must not split it: the script still has to count three arguments.
        QTest::newRow("all three") << QStringList{"a b", "b", "c"} << QStringList{"a b", "b", "c"};
    }

    void historyProcessArguments()
    {
        QFETCH(QStringList, given);
        QFETCH(QStringList, passed);
        // Set here so that the script can show they were taken away: it prints "none" for each one
        // missing, hence the "nonenone" expected as the log's first line.
        qputenv("PYTHONHOME", "/nowhere");
        qputenv("PYTHONPATH", "/nowhere");
        const QString tool = dir.filePath(QStringLiteral("tool.sh"));
        const QString log = dir.filePath(QStringLiteral("tool.log"));
        // A log left by the previous row would satisfy the wait below at once.
        QFile::remove(log);
        QFile script(tool);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script writes to a ".part" file and renames it at the end, so once the log exists it
        // is complete.
        script.write("#!/bin/sh\n{ printf '%s\\n' \"${PYTHONHOME-none}${PYTHONPATH-none}\"; "
                     "for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '"
                     + log.toUtf8() + ".part'\nmv '" + log.toUtf8() + ".part' '" + log.toUtf8()
                     + "'\n");
        // Closing flushes the script, and it has to come before the call: Linux refuses to execute
        // a file that is still open for writing.
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);

        callHistoryProcess(tool, given.at(0), given.at(1), given.at(2));

        // The script may still be running when the call returns, so the log is polled for.
        QTRY_VERIFY(QFile::exists(log));
        QCOMPARE(SelfProbe::readLines(log), QStringList{"nonenone"} + passed);
        QVERIFY(!qEnvironmentVariableIsSet("PYTHONHOME"));
        QVERIFY(!qEnvironmentVariableIsSet("PYTHONPATH"));
    }

    void helpScriptGetsTheTopic()
    {
        TestSupport::Installation installation;
        QVERIFY(installation.isValid());
        const QString program = SelfProbe::place(installation);
        const QString log = installation.root() + QStringLiteral("/help.log");
        QVERIFY(SelfProbe::writeRecorder(installation.programDir() + QStringLiteral("/helpo.bat"),
                                         log));

        // Exit code 0 is probe() reporting that the script has ended, so the log can be read at
        // once, without polling.
        QCOMPARE(
            SelfProbe::run(program, {QStringLiteral("help"), QStringLiteral("timestamp")}).exitCode,
            0);
        // After its first line the log must hold the topic and nothing else; an extra argument
        // would fail here too.
        QCOMPARE(SelfProbe::readLines(log).mid(1), QStringList{"timestamp"});
    }

    void sleeping()
    {
        QElapsedTimer clock;
        clock.start();
        sleepEverywhere(1200); // one second and 200 ms: both parts of the delay count
        // Only a lower limit: a busy machine may well sleep longer than asked.
        QVERIFY2(clock.elapsed() >= 1200, qPrintable(QString::number(clock.elapsed())));
        clock.restart();
        // A negative delay must return at once; taken as an unsigned number it would be a very
        // long sleep. The 200 ms are slack for a slow machine.
        sleepEverywhere(-5);
        QVERIFY(clock.elapsed() < 200);
    }

    void removeFileSafely_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing file") << false << QByteArray();
        QTest::newRow("empty file") << true << QByteArray();
        QTest::newRow("short secret") << true << QByteArray("PIN 12345678");
        // 204803 bytes, so the length is not a whole number of kilobytes and a block-wise
        // overwrite ends on a partial block.
        QTest::newRow("several blocks") << true << QByteArray(200 * 1024 + 3, 'S');
    }

    void removeFileSafely()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, content);
        const QString path = dir.filePath(QStringLiteral("secret"));
        const QString twin = dir.filePath(QStringLiteral("twin"));
        QFile::remove(path);
        QFile::remove(twin);
        if (exists) {
            write(path, content);
            // A second name of the same data shows what happened to the bytes.
            QCOMPARE(::link(path.toLocal8Bit().constData(), twin.toLocal8Bit().constData()), 0);
        }

        // The "::" is needed: inside the class the plain name means this slot, which hides the
        // function under test. A file that does not exist counts as removed, so the result is true
        // in that row as well.
        QVERIFY(::removeFileSafely(path));
        QVERIFY(!QFile::exists(path));
        if (exists) {
            const QByteArray left = read(twin);
            // The link shares the data with the deleted name, so a truncated file would show up
            // here as too short: the bytes have to be overwritten at their full length.
            QCOMPARE(left.size(), content.size());
            // For "PIN 12345678" this looks for "PIN 1234" in what is left. The empty file must be
            // skipped, as any array contains the empty one and the check would fail.
            if (content.size() > 8)
                QVERIFY(!left.contains(content.left(8)));
        }
    }

    // A file that may neither shrink nor grow: emptying it on open fails, so only an
    // overwrite in place gets rid of the secret. Its /proc name cannot be deleted.
    void removeFileSafelyOverwritesInPlace()
    {
        const int fd = memfd_create("secret", MFD_ALLOW_SEALING);
        QVERIFY(fd >= 0);
        const QByteArray secret(100 * 1024 + 7, 'S');
        // The data goes in before the seals: F_SEAL_GROW would refuse to extend the still empty
        // file.
        QCOMPARE(::write(fd, secret.constData(), size_t(secret.size())), ssize_t(secret.size()));
        QCOMPARE(fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW), 0);

        // False because the name stays; the bytes must be gone all the same, which the read below
        // checks.
        QVERIFY(!::removeFileSafely(QStringLiteral("/proc/self/fd/%1").arg(fd)));
        QByteArray left(secret.size(), '\0');
        // Reads from offset 0 whatever the descriptor's position, which the write above left at
        // the end.
        QCOMPARE(pread(fd, left.data(), size_t(left.size()), 0), ssize_t(left.size()));
        ::close(fd);
        QVERIFY(!left.contains(secret.left(8)));
    }

    void removeFileSafelyRefusesWhatItCannotOpen()
    {
        // Unlike a missing file in an existing folder, which removeFileSafely() reports as
        // success, a path whose folder is missing is a failure.
        QVERIFY(!::removeFileSafely(dir.filePath(QStringLiteral("no/such/folder/file"))));
        const QString folder = dir.filePath(QStringLiteral("a folder"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(!::removeFileSafely(folder));
        QVERIFY(QFileInfo(folder).isDir());
    }

    void contentMarkers_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<bool>("xml");
        QTest::newRow("pdf") << QByteArray("%PDF-1.7\n...") << true << false;
        QTest::newRow("pdf after blank lines") << QByteArray("\n\r\n  \t%PDF-1.4") << true << false;
        // Blanks inside the marker are ignored too: without them the content reads "%PDF-1.4".
        QTest::newRow("pdf marker broken by blanks")
            << QByteArray("% P\nD F -1.4") << true << false;
        // The length is given because the literal contains zero bytes, at which the array would
        // otherwise end after "%". Zero bytes do not count as blanks, so the marker is not
        // recognised.
        QTest::newRow("pdf in utf-16") << QByteArray("%\0P\0D\0F\0-\0", 10) << false << false;
        QTest::newRow("pdf lower case") << QByteArray("%pdf-1.4") << false << false;
        // 252 blanks and 5 marker bytes make 257, which puts the "-" just beyond the first 256
        // bytes.
        QTest::newRow("pdf marker past 256 bytes")
            << QByteArray(252, ' ') + "%PDF-" << false << false;
        QTest::newRow("xml") << QByteArray("<?xml version=\"1.0\"?><a/>") << false << true;
        QTest::newRow("xml after blanks") << QByteArray("  \n<a/>") << false << true;
        QTest::newRow("xml with byte-order mark")
            << QByteArray("\xEF\xBB\xBF<a/>") << false << false;
        QTest::newRow("zero byte first") << QByteArray("\0<a/>", 5) << false << false;
        QTest::newRow("empty") << QByteArray() << false << false;
    }

    void contentMarkers()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, pdf);
        QFETCH(bool, xml);
        const QString path = dir.filePath(QStringLiteral("content"));
        write(path, content);
        // Both checks run on the same file, so a row also proves that one type is not mistaken for
        // the other.
        QCOMPARE(isPadesType(path), pdf);
        QCOMPARE(isXadesType(path), xml);
    }

    void missingContentIsNeither()
    {
        QVERIFY(!isPadesType(dir.filePath(QStringLiteral("missing"))));
        QVERIFY(!isXadesType(dir.filePath(QStringLiteral("missing"))));
    }

    void europe_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("europe");
        QTest::newRow("de_AT") << "de_AT" << true;
        QTest::newRow("it_IT") << "it_IT" << true;
        QTest::newRow("lower-case country") << "fr_fr" << true;
        QTest::newRow("en_US") << "en_US" << false;
        QTest::newRow("pt_BR") << "pt_BR" << false;
        // Neither "C" nor "xx_" names a country, yet both must give true; a caller cannot read
        // true as a known European country.
        QTest::newRow("C counts as Italy") << "C" << true;
        QTest::newRow("empty country is found") << "xx_" << true;
        QTest::newRow("script part") << "sr_RS_Latn" << true;
    }

    void europe()
    {
        QFETCH(QString, locale);
        QFETCH(bool, europe);
        QCOMPARE(runningInEurope(locale), europe);
    }

    void raiseWindowOffX11()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        raiseWindow(window); // offscreen: no X11 message, the window still comes first
        // Activation arrives through the event loop, so the comparison is retried while events are
        // processed.
        QTRY_COMPARE(QApplication::activeWindow(), &window);
    }

    void proxy_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QStringList>("proxy");
        QTest::addColumn<QStringList>("ldap");
        QTest::newRow("missing keys") << "" << QStringList{"", "", ""} << QStringList{"", "", ""};
        // The password must come back as "ENC(x)", exactly as stored: this reader does not decode
        // it.
        QTest::newRow("both proxies")
            << "[proxy]\naddress=http://p:8080\nusername=u\npassword=ENC(x)\n"
               "[ldap_proxy]\naddress=pac://l\nusername=lu\npassword=lp\n"
            << QStringList{"http://p:8080", "u", "ENC(x)"} << QStringList{"pac://l", "lu", "lp"};
        // The switch works per section: true under [proxy] empties its three fields, while the
        // directory proxy keeps its address.
        QTest::newRow("noproxy empties")
            << "[proxy]\naddress=http://p\nusername=u\npassword=x\nnoproxy=true\n"
               "[ldap_proxy]\naddress=l\nnoproxy=false\n"
            << QStringList{"", "", ""} << QStringList{"l", "", ""};
    }

    void proxy()
    {
        QFETCH(QString, ini);
        QFETCH(QStringList, proxy);
        QFETCH(QStringList, ldap);
        const QString path = dir.filePath(QStringLiteral("default.conf"));
        write(path, ini.toUtf8());
        QSettings settings(path, QSettings::IniFormat);

        QSignTypes::Proxy general, directory;
        // Filled beforehand to prove that an absent key clears the field instead of leaving the
        // old value.
        general.address = directory.address = QStringLiteral("stale");
        QVERIFY(readProxyConf(&settings, &general, &directory));
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        QCOMPARE((QStringList{general.address, general.username, general.password}), proxy);
        QCOMPARE((QStringList{directory.address, directory.username, directory.password}), ldap);

        QSignTypes::Proxy alone;
        // The directory proxy is optional: null means the caller does not want it.
        QVERIFY(readProxyConf(&settings, &alone, nullptr));
        QCOMPARE(alone.address, proxy.at(0));
    }

    void remoteAccountsRoundTrip_data()
    {
        QTest::addColumn<bool>("savePin");
        QTest::newRow("pin saved") << true;
        QTest::newRow("pin not saved") << false;
    }

    void remoteAccountsRoundTrip()
    {
        QFETCH(bool, savePin);
        const QString path = dir.filePath(QStringLiteral("rmConf.ini"));
        QFile::remove(path);
        QList<QSignTypes::RemoteSignatureConf> accounts(2);
        accounts[0] = {QStringLiteral("lavoro"),
                       QStringLiteral("rs.example"),
                       QStringLiteral("443"),
                       QStringLiteral("mario"),
                       QStringLiteral("s3gr3tò"),
                       QStringLiteral("1234"),
                       false};
        accounts[1] = {QStringLiteral("casa"),
                       QStringLiteral("h"),
                       QString(),
                       QStringLiteral("m"),
                       QString(),
                       QStringLiteral("9999"),
                       true};
        {
            // The block ends the life of this object, whose destructor writes the file, before the
            // file is read below.
            QSettings settings(path, QSettings::IniFormat);
            writeRMAccountConfigurations(accounts, &settings, savePin);
        }

        const QString stored = QString::fromUtf8(read(path));
        QVERIFY(!stored.contains(QLatin1String("1234")));
        // Searched without the final "ò", so the result does not depend on how the file would
        // encode that letter.
        QVERIFY(!stored.contains(QLatin1String("s3gr3t")));
        QSettings settings(path, QSettings::IniFormat);
        // Even an empty password is stored as 8 characters, whereas a PIN that is not saved leaves
        // nothing to read.
        QCOMPARE(settings.value(QStringLiteral("casa/password")).toString().size(), 8);
        QCOMPARE(settings.value(QStringLiteral("casa/pin")).toString().isEmpty(), !savePin);
        QCOMPARE(settings.value(QStringLiteral("casa/lastused")).toInt(), 1);
        QCOMPARE(settings.value(QStringLiteral("lavoro/lastused")).toInt(), 0);

        // From here on this list hides the read() helper, so the raw file has to be read before
        // it.
        QList<QSignTypes::RemoteSignatureConf> read;
        readRMAccountConfigurations(&settings, read);
        QCOMPARE(read.size(), 2);
        // Groups come back sorted by name.
        const QSignTypes::RemoteSignatureConf &casa = read.at(0), &lavoro = read.at(1);
        QCOMPARE(casa.name, QStringLiteral("casa"));
        QVERIFY(casa.lastUsed);
        QVERIFY(casa.password.isEmpty());
        QCOMPARE(casa.pin, savePin ? QStringLiteral("9999") : QString());
        QCOMPARE((QStringList{lavoro.name, lavoro.address, lavoro.port, lavoro.username,
                              lavoro.password}),
                 (QStringList{"lavoro", "rs.example", "443", "mario", "s3gr3tò"}));
        QCOMPARE(lavoro.pin, savePin ? QStringLiteral("1234") : QString());
        QVERIFY(!lavoro.lastUsed);

        readRMAccountConfigurations(&settings, read);
        // The second call adds the same two accounts again, 2 + 2; a caller that wants a fresh
        // list must clear it first.
        QCOMPARE(read.size(), 4); // reading appends
    }

    void remoteAccountsWithForeignSecrets()
    {
        const QString path = dir.filePath(QStringLiteral("rmConf-foreign.ini"));
        SimpleCrypt other(0x1122334455667788ull);
        // One group holds its secrets as plain text, the other a password encrypted with the key
        // above. Both accounts must still be listed, with the unreadable secrets empty rather than
        // garbled.
        write(path, "[typed]\npassword=in chiaro\npin=4321\nlastused=7\n[otherkey]\npassword="
                        + other.encryptToString(QStringLiteral("secret")).toLatin1() + "\n");
        QSettings settings(path, QSettings::IniFormat);
        QList<QSignTypes::RemoteSignatureConf> read;
        readRMAccountConfigurations(&settings, read);
        QCOMPARE(read.size(), 2);
        for (const QSignTypes::RemoteSignatureConf &account : read) {
            QVERIFY2(account.password.isEmpty(), qPrintable(account.name));
            QVERIFY(account.pin.isEmpty());
        }
        // Index 1 is "typed", because "otherkey" sorts before it; its lastused is 7.
        QVERIFY(read.at(1).lastUsed); // any non-zero value
    }
};

int main(int argc, char **argv)
{
    // Comes before the application object, which reads environment variables while it is built.
    TestSupport::pinEnvironment();
    QApplication app(argc, argv);
    // Decided before QTest sees the arguments, since it would reject an option it does not know.
    if (app.arguments().value(1) == QLatin1String("--probe"))
        return probe(app.arguments());
    TestUtils test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_utils.moc"
