/*
 * Runs this same program as several processes to check how instances sharing an id find each
 * other, pass messages and replace one another. Started with "--probe" it acts as one instance and
 * reports on standard output; otherwise it is the test, which starts probes and compares the lines
 * they print and their exit codes. A test waits for a probe's "primary" line before starting the
 * next one, since the outcome depends on who comes first. Long-lived probes are collected in a
 * list that cleanup empties after each test, while short ones run to their end inside once().
 */
#include "localconnection.h"
#include "localserver.h"
#include "localsockets.h"
#include "singleapplication.h"
#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

void say(const QString &line)
{
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    // Standard output to a pipe is held back until its buffer fills, and a first instance goes on
    // running: without the flush nextLine would see nothing until its time-out.
    std::fflush(stdout);
}

// "--probe run ID": the first instance prints "primary" and every message it gets,
//   until the message "quit"; a later one prints "running" and exits with 1.
// "--probe send ID MESSAGE": prints "sent" or "unsent"; exits with 1 when another
//   instance runs.
// "--probe wait ID": polls until no other instance runs, then prints "took over".
// "--probe connect PATH": prints whether the socket at PATH accepted a connection.
int probe(int argc, char **argv)
{
    // Both arguments exist because main comes here only with more than three.
    const QString what = QString::fromLocal8Bit(argv[2]);
    const QString id = QString::fromLocal8Bit(argv[3]);
    // Here the second argument is a socket path, not an id. A bare socket is used so that the
    // probe never becomes an instance itself.
    if (what == QLatin1String("connect")) {
        QCoreApplication core(argc, argv);
        QLocalSocket socket;
        socket.connectToServer(id);
        say(socket.waitForConnected(2000) ? QStringLiteral("connected")
                                          : QStringLiteral("refused"));
        return 0;
    }
    SingleApplication app(id, argc, argv);
    if (what == QLatin1String("wait")) {
        while (app.isRunning())
            QThread::msleep(50);
        say(QStringLiteral("took over"));
        return 0;
    }
    if (what == QLatin1String("send")) {
        // Asked before sending, so the exit code tells whether another instance was there, apart
        // from whether the message was delivered.
        const bool running = app.isRunning();
        say(app.sendMessage(QString::fromUtf8(argv[4]), 5000) ? QStringLiteral("sent")
                                                              : QStringLiteral("unsent"));
        return running ? 1 : 0;
    }
    if (app.isRunning()) {
        say(QStringLiteral("running"));
        return 1;
    }
    // Connected before "primary" is printed: the test sends as soon as it reads that line, and the
    // handler must already be in place.
    QObject::connect(&app, &SingleApplication::messageReceived, &app,
                     [&app](const QString &message) {
                         say(QStringLiteral("got:") + message);
                         if (message == QLatin1String("quit"))
                             app.quit();
                     });
    say(QStringLiteral("primary"));
    return app.exec();
}

} // namespace

class TestSingleApplication : public QObject {
    Q_OBJECT

    QList<QProcess *> running;

    QProcess *start(const QStringList &args)
    {
        auto *process = new QProcess(this);
        process->start(QCoreApplication::applicationFilePath(),
                       QStringList{QStringLiteral("--probe")} + args);
        // Listed so that cleanup can end the process even when a check fails and leaves the test
        // early.
        running.append(process);
        return process;
    }
    // The next line the process prints, or empty after the time-out.
    static QString nextLine(QProcess *process, int timeoutMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        // Data may arrive with only part of a line, so the loop waits for a whole one, in short
        // slices that let the clock be checked.
        while (!process->canReadLine() && clock.elapsed() < timeoutMs)
            process->waitForReadyRead(100);
        return QString::fromUtf8(process->readLine()).trimmed();
    }
    // Runs a probe to its end and returns all it printed, trimmed. It suits only probes that
    // finish by themselves; one that becomes the first instance under "run" would use up the 15
    // seconds.
    static QString once(const QStringList &args, int *exitCode = nullptr)
    {
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(),
                      QStringList{QStringLiteral("--probe")} + args);
        process.waitForFinished(15000);
        if (exitCode)
            *exitCode = process.exitCode();
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }
    // The process id and a random number keep tests apart from each other, from runs at the same
    // time and from lock files that killed instances left.
    static QString uniqueId()
    {
        return QStringLiteral("test-%1-%2")
            .arg(getpid())
            .arg(QRandomGenerator::global()->generate());
    }

private Q_SLOTS:
    void cleanup()
    {
        // Killing comes before deleting, and the wait in between lets the process really end, so
        // that no instance lives on into the next test.
        for (QProcess *process : running) {
            process->kill();
            process->waitForFinished();
            delete process;
        }
        running.clear();
    }

    void secondInstanceReachesTheFirst_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("wake up") << "Wake up!";
        QTest::newRow("empty") << "";
        QTest::newRow("non-ASCII, several lines") << "città\n--massive-input\n/percorso/è.pdf";
        // Too long to count on arriving in a single read, so the receiver has to put the pieces
        // together.
        QTest::newRow("large") << QString(100000, QLatin1Char('x'));
    }

    void secondInstanceReachesTheFirst()
    {
        QFETCH(QString, message);
        const QString id = uniqueId();
        QProcess *first = start({QStringLiteral("run"), id});
        QCOMPARE(nextLine(first), QStringLiteral("primary"));

        int code = 0;
        QCOMPARE(once({QStringLiteral("run"), id}, &code), QStringLiteral("running"));
        QCOMPARE(code, 1);
        QCOMPARE(once({QStringLiteral("send"), id, message}, &code), QStringLiteral("sent"));
        // Exit code 1 is not a failure here: it says that another instance was running when the
        // message was sent.
        QCOMPARE(code, 1);
        // The first line carries the "got:" prefix. The row with two line breaks needs two further
        // reads, whose pieces are joined again with the breaks nextLine trimmed.
        QString received = nextLine(first);
        // A message of several lines arrives whole; read on to its end.
        for (int lines = message.count(QLatin1Char('\n')); lines > 0; --lines)
            received += QLatin1Char('\n') + nextLine(first);
        QCOMPARE(received, QStringLiteral("got:") + message);

        QCOMPARE(once({QStringLiteral("send"), id, QStringLiteral("quit")}),
                 QStringLiteral("sent"));
        // The "quit" message ends the event loop, so the instance leaves in an orderly way with
        // code 0.
        QVERIFY(first->waitForFinished(10000));
        QCOMPARE(first->exitCode(), 0);
    }

    // Both probes stay alive together; if the ids were confused, the second would print "running".
    void idsAreSeparate()
    {
        QProcess *one = start({QStringLiteral("run"), uniqueId()});
        QProcess *two = start({QStringLiteral("run"), uniqueId()});
        QCOMPARE(nextLine(one), QStringLiteral("primary"));
        QCOMPARE(nextLine(two), QStringLiteral("primary"));
    }

    void deadInstanceIsReplaced()
    {
        const QString id = uniqueId();
        QProcess *first = start({QStringLiteral("run"), id});
        QCOMPARE(nextLine(first), QStringLiteral("primary"));
        first->kill(); // no clean-up: lock file and socket stay behind
        QVERIFY(first->waitForFinished());
        // Makes sure the lock file really was left behind; otherwise the second start would prove
        // nothing about replacing a dead instance.
        QVERIFY(QFile::exists(SingleApplication::serverPath(id) + QStringLiteral(".lock")));

        QProcess *second = start({QStringLiteral("run"), id});
        QCOMPARE(nextLine(second), QStringLiteral("primary"));
        // Becoming primary shows only that the old lock was overcome. A delivered message shows
        // that the socket left behind was replaced too.
        QCOMPARE(once({QStringLiteral("send"), id, QStringLiteral("ciao")}),
                 QStringLiteral("sent"));
        QCOMPARE(nextLine(second), QStringLiteral("got:ciao"));
    }

    void waitingInstanceTakesOver()
    {
        const QString id = uniqueId();
        QProcess *first = start({QStringLiteral("run"), id});
        QCOMPARE(nextLine(first), QStringLiteral("primary"));
        QProcess *waiting = start({QStringLiteral("wait"), id});
        // Half a second of silence, several polls of 50 ms, shows that the waiting probe does not
        // take over while the first one lives.
        QVERIFY(!waiting->waitForReadyRead(500));
        QCOMPARE(once({QStringLiteral("send"), id, QStringLiteral("quit")}),
                 QStringLiteral("sent"));
        QCOMPARE(nextLine(waiting), QStringLiteral("took over"));
    }

    void sendWithoutARunningInstance()
    {
        int code = 0;
        // Alone, the sender is the first instance itself: nobody takes the message.
        QCOMPARE(once({QStringLiteral("send"), uniqueId(), QStringLiteral("x")}, &code),
                 QStringLiteral("unsent"));
        // Code 0 confirms that the sender saw no other instance, so "unsent" does not come from a
        // failed delivery.
        QCOMPARE(code, 0);
    }

    // A file at the socket's place that is no socket is never removed: the instance runs
    // without a socket.
    void fileInTheSocketsPlaceStays()
    {
        const QString id = uniqueId();
        const QString socket = localSocketPath(SingleApplication::serverPath(id));
        QFile file(socket);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("dati");
        file.close();
        const auto remove = qScopeGuard([&socket]() { QFile::remove(socket); });
        QProcess *first = start({QStringLiteral("run"), id});
        QCOMPARE(nextLine(first), QStringLiteral("primary"));
        // Read only after "primary", when start-up has dealt with the socket's place: the same
        // bytes show that the file was neither removed nor emptied.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("dati"));
    }

    // A runtime or temporary folder so deep that a socket's path in it passes the system's
    // limit still gives sockets both ends find: a second instance wakes the first, and a
    // private server named there is reached through the same name.
    void deepFolderStillGivesASocket()
    {
        QTemporaryDir temporary;
        QVERIFY(temporary.isValid());
        QString deep = temporary.path();
        // Each round adds 18 characters: a path of 20 grows to 164. Anything from 160 up is past
        // the 108 bytes a Linux socket address has for its path.
        while (deep.size() < 160)
            deep += QStringLiteral("/cartella-profonda");
        QVERIFY(QDir().mkpath(deep));
        // A runtime folder has to be open to its owner alone.
        QVERIFY(
            QFile::setPermissions(deep, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        // Probes started from here on inherit the variable, so they and this process work out
        // their paths from the same deep folder.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(deep));
        // An unset variable reads as null and a set but empty one does not, so each is put back as
        // it was, also when a check fails midway.
        const auto restore = qScopeGuard([&runtime]() {
            if (runtime.isNull())
                qunsetenv("XDG_RUNTIME_DIR");
            else
                qputenv("XDG_RUNTIME_DIR", runtime);
        });
        const QString id = uniqueId();
        // Without this, a fallback to some shorter folder would let the rest pass without testing
        // a long path.
        QVERIFY(SingleApplication::serverPath(id).startsWith(deep));
        QProcess *first = start({QStringLiteral("run"), id});
        QCOMPARE(nextLine(first), QStringLiteral("primary"));
        int exitCode = -1;
        QCOMPARE(once({QStringLiteral("send"), id, QStringLiteral("sveglia")}, &exitCode),
                 QStringLiteral("sent"));
        QCOMPARE(exitCode, 1);
        QCOMPARE(nextLine(first), QStringLiteral("got:sveglia"));

        const QString name = deep + QStringLiteral("/richieste.sock");
        const QString path = localSocketPath(name);
        QVERIFY(!path.isEmpty());
        // Strictly less than 108, which leaves room for the terminating zero.
        QVERIFY(QFile::encodeName(path).size() < 108);
        // Server and client each work out the path on their own, so one name must give the same
        // path every time, and a name differing by one character another path.
        QCOMPARE(localSocketPath(name), path);
        QVERIFY(localSocketPath(name + QLatin1Char('2')) != path);
        // The folder that holds the shortened socket must give no rights to the group or to
        // others.
        QCOMPARE(QFileInfo(QFileInfo(path).absolutePath()).permissions()
                     & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                        | QFile::WriteOther | QFile::ExeOther),
                 QFile::Permissions());
        LocalServer server;
        QVERIFY(listenPrivately(server, name));
        QLocalSocket client;
        client.connectToServer(localSocketPath(name));
        QVERIFY(client.waitForConnected(5000));
        // The system can complete a connection before the server has accepted it, so the event
        // loop must run until the server notices.
        QTRY_VERIFY(server.hasPendingConnections());
        LocalConnection *accepted = server.nextPendingConnection();
        QVERIFY(accepted);
        QVERIFY(peerIsSameUser(accepted));
        // A name that fits is used as it is, as the PIN companion expects.
        QCOMPARE(localSocketPath(QStringLiteral("/tmp/corto.sock")),
                 QStringLiteral("/tmp/corto.sock"));
    }

    void otherUsersAreShutOut()
    {
        if (geteuid() != 0)
            QSKIP("needs root to run a probe as another user");
        const QString id = uniqueId();
        QProcess *first = start({QStringLiteral("run"), id});
        QCOMPARE(nextLine(first), QStringLiteral("primary"));
        const QString socket = localSocketPath(SingleApplication::serverPath(id));
        // On Linux, connecting to a socket needs write permission on it, so these bits decide who
        // gets in.
        QCOMPARE(
            QFileInfo(socket).permissions()
                & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
            QFile::Permissions());
        // The same probe run as the owner gets through, which ties the later refusal to the user
        // and not to a dead socket or a wrong path.
        QCOMPARE(once({QStringLiteral("connect"), socket}), QStringLiteral("connected"));

        // The other user runs a copy of this program: the build tree may be closed to it.
        TestSupport::ForeignUserFolder folder;
        QVERIFY(folder.isValid());
        const QString probe = folder.copyExecutable(QCoreApplication::applicationFilePath());
        QVERIFY(!probe.isEmpty());
        QProcess stranger;
        stranger.setWorkingDirectory(folder.path());
        // Runs in the child before the probe's program is loaded. The group changes first, because
        // after giving up root the process could no longer change it. _exit ends the child without
        // running the exit handlers copied from the test.
        stranger.setChildProcessModifier([]() {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(3);
        });
        stranger.start(probe, {QStringLiteral("--probe"), QStringLiteral("connect"), socket});
        QVERIFY2(stranger.waitForFinished(60000), qPrintable(stranger.errorString()));
        // The connect probe returns 0 whether accepted or refused, so this only rules out a probe
        // that did not run, such as code 3 for a failed change of user.
        QCOMPARE(stranger.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(stranger.readAllStandardOutput()).trimmed(),
                 QStringLiteral("refused"));
    }
};

int main(int argc, char **argv)
{
    // Decided before any application object exists, because probe makes its own and a process may
    // have only one. The environment is not pinned again either: a probe keeps what it inherits,
    // including the runtime folder set by deepFolderStillGivesASocket.
    if (argc > 3 && std::strcmp(argv[1], "--probe") == 0)
        return probe(argc, argv);
    TestSupport::pinEnvironment();
    QCoreApplication app(argc, argv);
    TestSingleApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleapplication.moc"
