// The programs started from outside with paths that are no regular file, with names that
// are not UTF-8 and with unknown options: the exit code stays the program's own, and
// standard error says the cause in one line. None may block on a pipe.

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Kept as bytes because no UTF-8 text can hold it: 0xff and 0xfe never occur in UTF-8, and 0xc3
// opens a two-byte sequence that the "." after it does not complete.
const QByteArray undecodable("non-utf8-\xff\xfe\xc3.pdf");

} // namespace

class TestInputFiles : public QObject {
    Q_OBJECT

    TestSupport::Installation installation{{QStringLiteral("sign"), QStringLiteral("verify"),
                                            QStringLiteral("encrypt"), QStringLiteral("Tumbrel")}};
    QTemporaryDir work;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(installation.isValid());
        QVERIFY(work.isValid());
        QVERIFY(QDir(work.path()).mkdir("cartella"));
        // Nobody ever writes to this pipe, so a program that opened it for reading in the ordinary
        // way would wait until the timeout in refusals().
        QCOMPARE(::mkfifo(QFile::encodeName(work.filePath("pipe")).constData(), 0600), 0);
        // The name is joined as bytes and opened with the system call, since a trip through
        // QString would not keep the undecodable part.
        const QByteArray raw = QFile::encodeName(work.path()) + '/' + undecodable;
        const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "%PDF-1.4\n", 9), ssize_t(9));
        ::close(fd);
    }

    // Seven rows for each of three programs, three rows without arguments and one for Tumbrel make
    // 25. Values are streamed in the order of the columns, so a new column needs a value in every
    // row.
    void refusals_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("cause");
        const QString notUtf8 = "non è in UTF-8";
        // The exit code expected when a given argument is refused. It differs by program: 4 for
        // verify, 1 for the other two.
        const struct {
            const char *name;
            int code;
        } programs[] = {{"sign", 1}, {"verify", 4}, {"encrypt", 1}};
        for (const auto &program : programs) {
            // Names the row, such as "verify, fifo", and fills the program column; the caller
            // streams the remaining four.
            const auto row = [&](const char *what) -> QTestData & {
                return QTest::newRow(qPrintable(QString("%1, %2").arg(program.name, what)))
                       << QString(program.name);
            };
            row("missing") << "manca.pdf"
                           << "C.UTF-8" << program.code << "non esiste";
            row("device") << "/dev/zero"
                          << "C.UTF-8" << program.code << "è un dispositivo";
            row("fifo") << "pipe"
                        << "C.UTF-8" << program.code << "è una pipe";
            row("folder") << "cartella"
                          << "C.UTF-8" << program.code << "è una cartella";
            row("unknown option") << "--nessuna"
                                  << "C.UTF-8" << program.code << "opzione sconosciuta: --nessuna";
            // The name reaches the program through the shell's glob, byte for byte.
            row("not UTF-8, UTF-8 locale") << "non-utf8-*.pdf"
                                           << "C.UTF-8" << program.code << notUtf8;
            row("not UTF-8, C locale") << "non-utf8-*.pdf"
                                       << "C" << program.code << notUtf8;
        }
        QTest::newRow("sign, nothing") << "sign"
                                       << ""
                                       << "C.UTF-8" << 1 << "nessun file";
        // With no argument verify is expected to end with 1, not with the 4 of its refused
        // arguments.
        QTest::newRow("verify, nothing") << "verify"
                                         << ""
                                         << "C.UTF-8" << 1 << "nessun file";
        QTest::newRow("encrypt, nothing") << "encrypt"
                                          << ""
                                          << "C.UTF-8" << 1 << "nessun file";
        QTest::newRow("Tumbrel, unknown option")
            << "Tumbrel"
            << "--nessuna"
            << "C.UTF-8" << 1 << "opzione sconosciuta: --nessuna";
    }

    void refusals()
    {
        QFETCH(QString, program);
        QFETCH(QString, argument);
        QFETCH(QString, locale);
        QFETCH(QString, cause);
        QProcess process;
        QProcessEnvironment environment = installation.environment();
        environment.insert("LC_ALL", locale);
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        // The runtime folder is the test's own, so whatever the program puts there stays out of
        // the user's session and goes away with the temporary folder.
        environment.insert("XDG_RUNTIME_DIR", work.path());
        environment.insert("QT_LOGGING_RULES", "*.debug=false");
        process.setProcessEnvironment(environment);
        // The relative names in the rows, such as "pipe" and "cartella", and the glob are resolved
        // against this folder.
        process.setWorkingDirectory(work.path());
        // Unquoted, so that the shell expands the glob of the non-UTF-8 row.
        process.start("/bin/sh", {"-c", "exec \"$0\" " + argument, installation.program(program)});
        // After -c the shell takes the next argument as $0, so the program's path stays quoted
        // while the row's argument does not. With exec the program replaces the shell: the exit
        // code and a kill concern the program itself. An empty argument leaves just the program
        // name, which gives the "nothing" rows.
        QVERIFY(process.waitForStarted());
        // A program that blocks on the pipe, or reads the device for ever, never ends.
        const bool ended = process.waitForFinished(60000);
        // The kill comes before the check because a failing QVERIFY2 returns from the function at
        // once.
        if (!ended)
            process.kill();
        QVERIFY2(ended, "the program did not end");
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QTEST(process.exitCode(), "code");
        const QString name = QFileInfo(installation.program(program)).fileName() + ": ";
        // Only lines that start with the program's file name and a colon count, so messages from
        // libraries do not upset the count of one. The name is escaped to be matched literally.
        const QStringList lines =
            QString::fromUtf8(process.readAllStandardError())
                .split('\n', Qt::SkipEmptyParts)
                .filter(QRegularExpression("^" + QRegularExpression::escape(name)));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(cause), qPrintable(lines.first()));
        // True only for the rows with the undecodable name. The doubled backslashes stand for
        // single ones: the message must spell the bytes out as the text \xff\xfe\xc3, not pass
        // them on raw.
        if (cause.contains("UTF-8"))
            QVERIFY2(lines.first().contains("non-utf8-\\xff\\xfe\\xc3.pdf"),
                     qPrintable(lines.first()));
    }
};

// No GUI application is needed here, because the programs under test run as separate processes.
QTEST_GUILESS_MAIN(TestInputFiles)
#include "tst_inputfiles.moc"
