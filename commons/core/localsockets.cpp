#include "localsockets.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QString>

#include <cerrno>
#include <cstdlib>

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

namespace {

// A folder of this user's that no one else may enter, made when missing.
bool privateFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat status { };
    return lstat(native.constData(), &status) == 0 && S_ISDIR(status.st_mode)
           && status.st_uid == geteuid() && (status.st_mode & 077) == 0;
}

} // namespace

QString desktopSocketPath(const QString &name)
{
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    struct stat status { };
    const bool runtime = !base.isEmpty() && QFileInfo(base).isAbsolute()
                         && lstat(QFile::encodeName(base).constData(), &status) == 0
                         && S_ISDIR(status.st_mode) && status.st_uid == geteuid()
                         && (status.st_mode & 077) == 0;
    if (!runtime) {
        base = QDir(QDir::tempPath()).absoluteFilePath(QStringLiteral("firma-%1").arg(geteuid()));
        if (!privateFolder(base))
            return QString();
    }
    QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = QStringLiteral("console");
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    display.replace(unsafe, QStringLiteral("_"));
    const QString folder = QDir(base).absoluteFilePath(QStringLiteral("firma-desktop-") + display);
    if (!privateFolder(folder))
        return QString();
    return QDir(folder).absoluteFilePath(name);
}
