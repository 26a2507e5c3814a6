#include "localconnection.h"
#include "localserver.h"
#include "localsockets.h"
#include "testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <csignal>
#include <memory>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Bytes that tell where each one stands, so a piece lost or reordered shows.
QByteArray pattern(qsizetype size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        data[i] = char((i * 7 + i / 251) & 0xff);
    return data;
}

// A socket file whose server has gone: bound, never unlinked.
bool plantStaleSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// Both ends of one connection through a server.
struct Pair {
    LocalServer server;
    LocalConnection client;
    LocalConnection *accepted = nullptr;

    bool open(const QString &path)
    {
        if (!server.listen(path))
            return false;
        client.connectToServer(path);
        if (client.state() != LocalConnection::Connected)
            return false;
        QSignalSpy arrived(&server, &LocalServer::newConnection);
        if (!server.hasPendingConnections() && !arrived.wait(10000))
            return false;
        accepted = server.nextPendingConnection();
        return accepted != nullptr;
    }
};

// Reads `from` in the event loop until `size` bytes or its end.
QByteArray readInLoop(LocalConnection &from, qsizetype size)
{
    QByteArray received;
    QObject::connect(&from, &QIODevice::readyRead, &from, [&]() { received += from.readAll(); });
    const bool ended = QTest::qWaitFor(
        [&]() { return received.size() >= size || from.state() == LocalConnection::Unconnected; },
        30000);
    received += from.readAll();
    if (!ended)
        qWarning("readInLoop: neither %lld bytes nor the end came", qlonglong(size));
    return received;
}

std::atomic<int> alarms{0};
void countAlarm(int)
{
    ++alarms;
}

} // namespace

class TestLocalSockets : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString socketPath(const char *name) const { return dir.filePath(QLatin1String(name)); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(dir.isValid()); }

    // Both ways, the owner-only file, both ends' credentials, and the file gone on close.
    void exchangeBothWays()
    {
        Pair pair;
        const QString path = socketPath("both.sock");
        QVERIFY(pair.open(path));
        QVERIFY(pair.server.isListening());
        QCOMPARE(pair.server.path(), path);
        QFileInfo file(path);
        QCOMPARE(int(file.permissions() & 0x0fff) & 0x0077, 0); // group and others: nothing
        QCOMPARE(peerUid(&pair.client), long(geteuid()));
        QCOMPARE(peerUid(pair.accepted), long(geteuid()));
        QVERIFY(peerIsSameUser(pair.accepted));

        QSignalSpy toServer(pair.accepted, &QIODevice::readyRead);
        QCOMPARE(pair.client.write("v\x02/percorso/è.pdf"), qint64(18));
        QVERIFY(toServer.wait(10000));
        QCOMPARE(pair.accepted->peek(1), QByteArray("v"));
        QCOMPARE(pair.accepted->readAll(), QByteArray("v\x02/percorso/è.pdf"));

        pair.accepted->write("ok\nbusy");
        QVERIFY(pair.accepted->flush() || pair.accepted->bytesToWrite() == 0);
        QVERIFY(pair.client.waitForReadyRead(10000));
        QVERIFY(pair.client.canReadLine());
        QCOMPARE(pair.client.readLine(), QByteArray("ok\n"));
        QCOMPARE(pair.client.readAll(), QByteArray("busy"));

        pair.server.close();
        QVERIFY(!pair.server.isListening());
        QVERIFY(!QFileInfo::exists(path));
        // A connection already made outlives its server.
        pair.client.write("x");
        QVERIFY(pair.accepted->waitForReadyRead(10000));
        QCOMPARE(pair.accepted->readAll(), QByteArray("x"));
    }

    // More than the system buffers at once: the rest goes out in later turns of the loop,
    // whole and in order, in both directions.
    void largeWrites()
    {
        Pair pair;
        QVERIFY(pair.open(socketPath("large.sock")));
        const QByteArray data = pattern(8 * 1024 * 1024 + 13);

        QCOMPARE(pair.client.write(data), qint64(data.size()));
        QVERIFY(pair.client.bytesToWrite() > 0); // it did not all fit at once
        QCOMPARE(readInLoop(*pair.accepted, data.size()), data);
        QTRY_COMPARE(pair.client.bytesToWrite(), qint64(0));

        // The other way, through the blocking waits alone.
        QCOMPARE(pair.accepted->write(data), qint64(data.size()));
        QByteArray received;
        while (received.size() < data.size() && pair.client.waitForReadyRead(10000)) {
            received += pair.client.readAll();
            if (pair.accepted->bytesToWrite() > 0)
                pair.accepted->flush();
        }
        QCOMPARE(received, data);
        QVERIFY(pair.accepted->waitForBytesWritten(10000));
        QCOMPARE(pair.accepted->bytesToWrite(), qint64(0));
    }

    // A peer that closes: what it sent before is all read, disconnected comes once, and
    // what it had left to send when it disconnected goes out first.
    void peerCloses()
    {
        Pair pair;
        QVERIFY(pair.open(socketPath("closes.sock")));
        QSignalSpy serverEnd(pair.accepted, &LocalConnection::disconnected);
        QSignalSpy clientEnd(&pair.client, &LocalConnection::disconnected);
        const QByteArray data = pattern(4 * 1024 * 1024);
        pair.client.write(data);
        pair.client.disconnectFromServer();
        QCOMPARE(pair.client.state(), LocalConnection::Closing);
        QCOMPARE(readInLoop(*pair.accepted, data.size() + 1), data);
        QTRY_COMPARE(serverEnd.size(), 1);
        QCOMPARE(pair.accepted->state(), LocalConnection::Unconnected);
        QTRY_COMPARE(clientEnd.size(), 1);
        QCOMPARE(pair.client.state(), LocalConnection::Unconnected);
        QCOMPARE(pair.client.write("late"), qint64(-1));
        QVERIFY(!pair.accepted->waitForReadyRead(100));

        // Data that arrives with the end stays readable after disconnected.
        Pair second;
        QVERIFY(second.open(socketPath("closes2.sock")));
        QSignalSpy end(second.accepted, &LocalConnection::disconnected);
        second.client.write("ultimo");
        second.client.disconnectFromServer();
        QCOMPARE(second.client.state(), LocalConnection::Unconnected);
        QVERIFY(end.wait(10000));
        QCOMPARE(second.accepted->readAll(), QByteArray("ultimo"));
    }

    // Writing to a peer that has gone is an error, never SIGPIPE; the end is announced.
    void writingToAPeerThatHasGone()
    {
        const auto before = std::signal(SIGPIPE, SIG_DFL);
        const auto restore = qScopeGuard([before]() { std::signal(SIGPIPE, before); });
        Pair pair;
        QVERIFY(pair.open(socketPath("gone.sock")));
        QSignalSpy end(&pair.client, &LocalConnection::disconnected);
        delete pair.accepted;
        const QByteArray data = pattern(1024 * 1024);
        pair.client.write(data);
        pair.client.write(data);
        QVERIFY(!pair.client.waitForBytesWritten(10000));
        QTRY_COMPARE(end.size(), 1);
        QCOMPARE(pair.client.state(), LocalConnection::Unconnected);
    }

    void refusedConnects_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("nothing there") << "missing";
        QTest::newRow("a stale socket") << "stale";
        QTest::newRow("a plain file") << "file";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("too long") << "long";
        QTest::newRow("empty") << "empty";
    }

    void refusedConnects()
    {
        QFETCH(QString, what);
        QString path = dir.filePath(QStringLiteral("refused-") + what);
        if (what == QLatin1String("stale"))
            QVERIFY(plantStaleSocket(path));
        if (what == QLatin1String("file")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        if (what == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        if (what == QLatin1String("long"))
            path = QStringLiteral("/tmp/") + QString(200, QLatin1Char('x'));
        if (what == QLatin1String("empty"))
            path.clear();
        LocalConnection connection;
        QSignalSpy connected(&connection, &LocalConnection::connected);
        connection.connectToServer(path);
        QCOMPARE(connection.state(), LocalConnection::Unconnected);
        QVERIFY(!connection.errorString().isEmpty());
        QVERIFY(!connection.waitForConnected(100));
        QVERIFY(!connection.waitForReadyRead(100));
        QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (LocalConnection): device not open");
        QCOMPARE(connection.write("x"), qint64(-1));
        QCOMPARE(peerUid(&connection), -1L);
        QCOMPARE(connected.size(), 0);
    }

    // A file in the way: a dead server's socket is taken over, any other file is never
    // replaced, a live server keeps its name.
    void filesInTheWay()
    {
        const QString stale = socketPath("dead.sock");
        QVERIFY(plantStaleSocket(stale));
        LocalServer server;
        QVERIFY(!server.listen(stale));
        QVERIFY(!server.errorString().isEmpty());
        QVERIFY(listenPrivately(server, stale));
        LocalConnection client;
        client.connectToServer(stale);
        QCOMPARE(client.state(), LocalConnection::Connected);

        const QString plain = socketPath("plain.sock");
        QFile file(plain);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("dati");
        file.close();
        LocalServer other;
        QVERIFY(!other.listen(plain));
        QVERIFY(!LocalServer::removeServer(plain));
        QVERIFY(!listenPrivately(other, plain));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("dati"));
        QVERIFY(LocalServer::removeServer(socketPath("nothing.sock")));

        LocalServer rival;
        QVERIFY(!listenPrivately(rival, stale));
        QVERIFY(server.isListening());
        LocalConnection again;
        again.connectToServer(stale);
        QCOMPARE(again.state(), LocalConnection::Connected);

        // Closing removes only the file it made.
        LocalServer replaced;
        const QString path = socketPath("replaced.sock");
        QVERIFY(replaced.listen(path));
        QVERIFY(QFile::remove(path));
        QVERIFY(plantStaleSocket(path));
        replaced.close();
        QVERIFY(QFileInfo::exists(path));
    }

    // A server whose queue is full is there: the connect goes through once it accepts.
    void fullQueue()
    {
        LocalServer server;
        const QString path = socketPath("queue.sock");
        QVERIFY(server.listen(path));
        // Without the event loop nothing is accepted, and the system's queue fills up.
        std::vector<std::unique_ptr<LocalConnection>> waiting;
        while (waiting.size() < 10000) {
            waiting.push_back(std::make_unique<LocalConnection>());
            waiting.back()->connectToServer(path);
            if (waiting.back()->state() != LocalConnection::Connected)
                break;
        }
        LocalConnection &last = *waiting.back();
        QCOMPARE(last.state(), LocalConnection::Connecting);
        QVERIFY(!last.waitForConnected(0));
        QSignalSpy connected(&last, &LocalConnection::connected);
        // Taking every connection makes room.
        QList<LocalConnection *> taken;
        QObject::connect(&server, &LocalServer::newConnection, &server, [&]() {
            while (LocalConnection *connection = server.nextPendingConnection())
                taken.append(connection);
        });
        QTRY_VERIFY_WITH_TIMEOUT(last.state() != LocalConnection::Connecting, 30000);
        QVERIFY2(last.state() == LocalConnection::Connected, qPrintable(last.errorString()));
        QCOMPARE(connected.size(), 1);
        QTRY_COMPARE(taken.size(), int(waiting.size()));
    }

    // Going away with data still to send, or with connections not taken: nothing crashes,
    // the peer gets a prefix of the data and the end.
    void destructionWithDataPending()
    {
        LocalServer server;
        QVERIFY(server.listen(socketPath("pending.sock")));
        auto client = std::make_unique<LocalConnection>();
        client->connectToServer(server.path());
        QTRY_VERIFY(server.hasPendingConnections());
        LocalConnection *accepted = server.nextPendingConnection();
        const QByteArray data = pattern(8 * 1024 * 1024);
        client->write(data);
        QVERIFY(client->bytesToWrite() > 0);
        client.reset();
        const QByteArray received = readInLoop(*accepted, data.size());
        QCOMPARE(accepted->state(), LocalConnection::Unconnected);
        QVERIFY(received.size() < data.size());
        QCOMPARE(received, data.left(received.size()));

        auto owner = std::make_unique<LocalServer>();
        QVERIFY(owner->listen(socketPath("owner.sock")));
        LocalConnection orphan;
        orphan.connectToServer(owner->path());
        QTRY_VERIFY(owner->hasPendingConnections());
        QSignalSpy end(&orphan, &LocalConnection::disconnected);
        owner.reset();
        QVERIFY(!QFileInfo::exists(socketPath("owner.sock")));
        QVERIFY(end.wait(10000));
    }

    // A signal that interrupts a wait does not end it.
    void waitsOutlastSignals()
    {
        Pair pair;
        QVERIFY(pair.open(socketPath("signals.sock")));
        struct sigaction action { };
        action.sa_handler = countAlarm; // no SA_RESTART: poll() sees EINTR
        struct sigaction before { };
        QCOMPARE(sigaction(SIGALRM, &action, &before), 0);
        itimerval every{{0, 2000}, {0, 2000}};
        alarms = 0;
        // The writer lets the alarms reach this thread alone, and writes once several
        // interrupted the wait.
        std::atomic<bool> started{false};
        std::atomic<bool> waiting{true};
        std::thread writer([&]() {
            sigset_t blocked;
            sigemptyset(&blocked);
            sigaddset(&blocked, SIGALRM);
            pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
            started = true;
            while (alarms < 5 && waiting)
                ::usleep(1000);
            const char byte = 'z';
            (void)::send(pair.client.socketDescriptor(), &byte, 1, MSG_NOSIGNAL);
        });
        while (!started)
            std::this_thread::yield();
        const bool armed = setitimer(ITIMER_REAL, &every, nullptr) == 0;
        const bool arrived = pair.accepted->waitForReadyRead(30000);
        const int seen = alarms;
        waiting = false;
        itimerval off{};
        setitimer(ITIMER_REAL, &off, nullptr);
        writer.join();
        sigaction(SIGALRM, &before, nullptr);
        QVERIFY(armed);
        QVERIFY(arrived);
        QVERIFY(seen >= 5);
        QCOMPARE(pair.accepted->readAll(), QByteArray("z"));
    }

    // The uid of a peer of another user, as the server sees it (root becomes nobody).
    void peerOfAnotherUser()
    {
        if (geteuid() != 0)
            QSKIP("changing user needs root");
        TestSupport::ForeignUserFolder folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath("open.sock");
        LocalServer server;
        QVERIFY(server.listen(path));
        // The file is the owner's alone: opened up, only the credentials tell who comes.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
        const QByteArray native = QFile::encodeName(path);
        const pid_t child = fork();
        if (child == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(2);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
            if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
                _exit(3);
            char byte;
            while (::read(fd, &byte, 1) > 0) { }
            _exit(0);
        }
        QTRY_VERIFY_WITH_TIMEOUT(server.hasPendingConnections(), 30000);
        LocalConnection *stranger = server.nextPendingConnection();
        QCOMPARE(peerUid(stranger), 65534L);
        QVERIFY(!peerIsSameUser(stranger));
        stranger->abort();
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }
};

int main(int argc, char **argv)
{
    TestSupport::pinEnvironment();
    QCoreApplication app(argc, argv);
    TestLocalSockets test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_localsockets.moc"
