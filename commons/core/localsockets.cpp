#include "localsockets.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

long peerUid(const QLocalSocket *socket)
{
    if (!socket)
        return -1;
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED,
                   &credentials, &size)
        != 0)
        return -1;
    return static_cast<long>(credentials.uid);
}

bool peerIsSameUser(const QLocalSocket *socket)
{
    return peerUid(socket) == static_cast<long>(geteuid());
}

bool listenPrivately(QLocalServer &server, const QString &name)
{
    if (name.isEmpty())
        return false;
    server.setSocketOptions(QLocalServer::UserAccessOption);
    // Qt unlinks the socket file before it listens: a live server must be found first.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(500)) {
        probe.abort();
        return false;
    }
    const QString path =
        QFileInfo(name).isAbsolute() ? name : QDir(QDir::tempPath()).absoluteFilePath(name);
    struct stat status { };
    if (lstat(QFile::encodeName(path).constData(), &status) == 0 && status.st_uid != geteuid())
        return false;
    if (server.listen(name))
        return true;
    // A dead server's file of our own that Qt did not take over.
    QLocalServer::removeServer(name);
    return server.listen(name);
}
