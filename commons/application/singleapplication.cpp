/*
 * Elects one primary instance per id through a lock file and lets the others hand it text over a
 * local socket. Construction and isRunning() both lead to becomePrimary(), so an instance that
 * lost at first can take over once the lock is free. sendMessage() writes a length-prefixed UTF-8
 * frame and waits for the acknowledgement; onNewConnection() reads that frame on the primary's
 * side, answers it and passes the text on as a signal.
 */
#include "singleapplication.h"

#include "localconnection.h"
#include "localserver.h"
#include "localsockets.h"
#include "raisewindow.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

#include <unistd.h>

namespace {

// A message larger than this is not a message of ours.
constexpr quint32 maximumMessage = 1024 * 1024;
const QByteArray acknowledgement = QByteArrayLiteral("ack");

} // namespace

SingleApplication::SingleApplication(int &argc, char **argv)
    : QApplication(argc, argv), appId(applicationFilePath())
{
    start();
}

SingleApplication::SingleApplication(const QString &id, int &argc, char **argv)
    : QApplication(argc, argv), appId(id)
{
    start();
}

SingleApplication::~SingleApplication()
{
    // The lock is still held here, since members are destroyed after this body, so listening ends
    // before a successor can take the id.
    if (server)
        server->close();
}

QString SingleApplication::serverPath(const QString &id)
{
    // The per-user runtime folder (0700) keeps other users from planting the lock or
    // the socket; a short hashed name stays within the socket path limit.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // In the shared temporary folder the user id in the name keeps users apart.
    if (folder.isEmpty())
        folder = QDir::tempPath();
    const QByteArray hash = QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha1);
    return QDir(folder).absoluteFilePath(QStringLiteral("qsign-%1-%2")
                                             .arg(QString::fromLatin1(hash.toHex().left(16)))
                                             .arg(geteuid()));
}

void SingleApplication::start()
{
    const QString path = serverPath(appId);
    // A deep runtime folder moves the socket, not the lock, to a short path.
    socketPath = localSocketPath(path);
    lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    lock->setStaleLockTime(0); // only a dead owner makes the lock stale
    becomePrimary();
}

bool SingleApplication::becomePrimary()
{
    // The server pointer doubles as the mark of being primary: it is set as soon as the lock is
    // won and stays set even when listening fails.
    if (server)
        return true;
    if (!lock->tryLock(0))
        return false;
    // We hold the lock: a socket file left behind is a dead instance's.
    server = new LocalServer(this);
    if (socketPath.isEmpty()) {
        qWarning("SingleApplication: no folder for the socket of %s", qPrintable(appId));
        return true;
    }
    LocalServer::removeServer(socketPath);
    if (!server->listen(socketPath)) {
        qWarning("SingleApplication: cannot listen on %s: %s", qPrintable(socketPath),
                 qPrintable(server->errorString()));
        return true;
    }
    connect(server, &LocalServer::newConnection, this, &SingleApplication::onNewConnection);
    return true;
}

bool SingleApplication::isRunning()
{
    return !becomePrimary();
}

bool SingleApplication::sendMessage(const QString &message, int timeoutMs)
{
    // This check may itself win the lock; the instance is then primary and nothing is sent.
    if (!isRunning())
        return false;
    // One deadline covers all the waits: if connecting takes 1200 of 5000 ms, 3800 remain for the
    // write and the answer.
    const QDeadlineTimer deadline(timeoutMs);
    LocalConnection socket;
    // The first instance may still be starting to listen.
    for (;;) {
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(int(qMax<qint64>(deadline.remainingTime(), 0))))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    const QByteArray payload = message.toUtf8();
    QByteArray frame;
    // The length counts UTF-8 bytes, not characters, in big-endian order: "è" is sent as 0 0 0 2
    // and two bytes.
    QDataStream(&frame, QIODevice::WriteOnly) << quint32(payload.size());
    frame.append(payload);
    socket.write(frame);
    if (!socket.waitForBytesWritten(int(qMax<qint64>(deadline.remainingTime(), 0))))
        return false;
    while (socket.bytesAvailable() < acknowledgement.size()) {
        if (!socket.waitForReadyRead(int(qMax<qint64>(deadline.remainingTime(), 0))))
            return false;
    }
    return socket.read(acknowledgement.size()) == acknowledgement;
}

void SingleApplication::onNewConnection()
{
    while (LocalConnection *socket = server->nextPendingConnection()) {
        connect(socket, &LocalConnection::disconnected, socket, &QObject::deleteLater);
        if (!peerIsSameUser(socket)) {
            socket->abort();
            continue;
        }
        connect(socket, &QIODevice::readyRead, socket, [this, socket]() {
            if (socket->bytesAvailable() < 4)
                return;
            quint32 length = 0;
            // Peeking leaves the length in the buffer, so a frame arriving in pieces is parsed
            // afresh on the next signal.
            QDataStream(socket->peek(4)) >> length;
            if (length > maximumMessage) {
                socket->abort();
                return;
            }
            if (socket->bytesAvailable() < 4 + qint64(length))
                return;
            socket->skip(4);
            const QString message = QString::fromUtf8(socket->read(length));
            // Answered before the window and the handlers run, so slow ones do not use up the
            // sender's timeout.
            socket->write(acknowledgement);
            socket->flush();
            socket->disconnectFromServer();
            if (activateOnMessage)
                activateWindow();
            Q_EMIT messageReceived(message);
        });
    }
}

void SingleApplication::setActivationWindow(QWidget *activation, bool activate)
{
    window = activation;
    activateOnMessage = activate;
}

void SingleApplication::activateWindow()
{
    if (!window)
        return;
    // Clears only the minimized flag, so a maximized window comes back maximized.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    raiseWindow(*window);
}
