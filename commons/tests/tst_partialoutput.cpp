// The hidden partials beside an output: those of a writer that was killed go, the one a
// live writer holds locked stays, and nothing else in the folder is touched.

#include "partialoutput.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestPartialOutput : public QObject {
    Q_OBJECT

    static void touch(const QString &path)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("parziale");
    }

private Q_SLOTS:
    void onlyUnlockedPartialsOfThatNameGo()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString output = dir.filePath("big.bin.p7e");
        const QStringList stale{".big.bin.p7e.0badcafe.part", ".big.bin.p7e.12345678.part"};
        // Other names: another output's partial, a wrong digit count, a capital digit,
        // the output itself.
        const QStringList others{".other.p7e.0badcafe.part", ".big.bin.p7e.0badcaf.part",
                                 ".big.bin.p7e.0BADCAFE.part", "big.bin.p7e",
                                 ".big.bin.p7e.0badcafe.part.keep"};
        for (const QString &name : stale + others)
            touch(dir.filePath(name));
        const QString held = ".big.bin.p7e.aaaabbbb.part";
        touch(dir.filePath(held));

        // Another process writes `held`: it holds the lock until the test releases it.
        QProcess writer;
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer.start("/usr/bin/python3", {"-c",
                                          "import fcntl, os, sys\n"
                                          "fd = os.open(sys.argv[1], os.O_WRONLY)\n"
                                          "fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)\n"
                                          "print('locked', flush=True)\n"
                                          "sys.stdin.read()\n",
                                          dir.filePath(held)});
        QVERIFY(writer.waitForStarted());
        QVERIFY(writer.waitForReadyRead(60000));
        QCOMPARE(writer.readLine().trimmed(), QByteArray("locked"));

        QCOMPARE(PartialOutput::removeUnlocked(output), 2);
        QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        left.sort();
        QStringList expected = others + QStringList{held};
        expected.sort();
        QCOMPARE(left, expected);

        // Once the writer is gone its partial is a killed run's.
        writer.closeWriteChannel();
        QVERIFY(writer.waitForFinished(60000));
        QCOMPARE(PartialOutput::removeUnlocked(output), 1);
        QVERIFY(!QFile::exists(dir.filePath(held)));
        QCOMPARE(PartialOutput::removeUnlocked(QString()), 0);
        QCOMPARE(PartialOutput::removeUnlocked(dir.filePath("missing/x.p7e")), 0);
    }
};

QTEST_MAIN(TestPartialOutput)
#include "tst_partialoutput.moc"
