/*
 * Works out where local sockets live in the file system, listens on them, and asks the kernel who
 * is at the other end of a connection. Listener and client must derive the path from the name
 * through the same function, because a long name is replaced by its hash. A folder made here is
 * used only once lstat() shows that it belongs to this user and is closed to group and others. An
 * empty path means that no such folder could be had.
 */
#include "localsockets.h"

#include "localconnection.h"
#include "localserver.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

long peerUid(const LocalConnection *socket)
{
    if (!socket || socket->socketDescriptor() < 0)
        return -1;
    // SO_PEERCRED gives the credentials the kernel recorded when the connection was set up, so the
    // peer cannot choose what is read here.
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(socket->socketDescriptor(), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return -1;
    return static_cast<long>(credentials.uid);
}

bool peerIsSameUser(const LocalConnection *socket)
{
    // A failed query gives -1, which matches no real uid, so an unknown peer counts as another
    // user.
    return peerUid(socket) == static_cast<long>(geteuid());
}

namespace {

// Room for a socket's path, its terminating NUL left out.
constexpr int socketPathRoom = int(sizeof(sockaddr_un::sun_path)) - 1;

// An existing folder of this user's that no one else may enter.
bool privateRuntimeFolder(const QString &base)
{
    struct stat status { };
    // lstat() does not follow a link, so a link to a folder is refused. Mode 0700 passes; 0750
    // fails, as 0750 & 077 leaves 050.
    return !base.isEmpty() && QFileInfo(base).isAbsolute()
           && lstat(QFile::encodeName(base).constData(), &status) == 0 && S_ISDIR(status.st_mode)
           && status.st_uid == geteuid() && (status.st_mode & 077) == 0;
}

// The same, made when missing.
bool privateFolder(const QString &path)
{
    // An existing folder keeps its own mode and owner, so it is checked below just like a new one.
    // Only the last level is made; the parent must exist.
    if (mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return privateRuntimeFolder(path);
}

} // namespace

QString localSocketPath(const QString &name)
{
    if (name.isEmpty())
        return QString();
    const QString path =
        QFileInfo(name).isAbsolute() ? name : QDir(QDir::tempPath()).absoluteFilePath(name);
    // The limit counts encoded bytes, not QString characters: an accented letter takes two in
    // UTF-8.
    const QByteArray native = QFile::encodeName(path);
    if (native.size() <= socketPathRoom)
        return path;
    // The name is always 34 characters, "s-" and 32 hex digits; in "/tmp/firma-sockets-1000" the
    // whole path takes 58 bytes.
    const QString hashed =
        QStringLiteral("s-")
        + QString::fromLatin1(
            QCryptographicHash::hash(native, QCryptographicHash::Sha256).toHex().left(32));
    QStringList folders;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (privateRuntimeFolder(runtime))
        folders << QDir(runtime).absoluteFilePath(QStringLiteral("firma-sockets"));
    folders << QStringLiteral("/tmp/firma-sockets-%1").arg(geteuid());
    for (const QString &folder : std::as_const(folders)) {
        const QString shortPath = folder + QLatin1Char('/') + hashed;
        // The length is tested first, so a folder whose path would be too long is not made.
        if (QFile::encodeName(shortPath).size() <= socketPathRoom && privateFolder(folder))
            return shortPath;
    }
    return QString();
}

bool listenPrivately(LocalServer &server, const QString &name)
{
    const QString path = localSocketPath(name);
    if (path.isEmpty())
        return false;
    // A server that answers, or whose queue is full, is alive: its name stays its own.
    LocalConnection probe;
    probe.connectToServer(path);
    if (probe.state() != LocalConnection::Unconnected)
        return false;
    struct stat status { };
    // Checked before listening, so that the removal below is never tried on another user's file.
    if (lstat(QFile::encodeName(path).constData(), &status) == 0 && status.st_uid != geteuid())
        return false;
    if (server.listen(path))
        return true;
    // A dead server's socket of our own; a file of another kind stays, and so no socket.
    return LocalServer::removeServer(path) && server.listen(path);
}

QString desktopSocketPath(const QString &name)
{
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!privateRuntimeFolder(base)) {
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
    // A display of ":0" gives "firma-desktop-_0"; a slash is replaced too, so the value cannot add
    // a folder level.
    display.replace(unsafe, QStringLiteral("_"));
    const QString folder = QDir(base).absoluteFilePath(QStringLiteral("firma-desktop-") + display);
    if (!privateFolder(folder))
        return QString();
    return QDir(folder).absoluteFilePath(name);
}
