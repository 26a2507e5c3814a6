/*
 * Listens on a local socket file and turns each accepted descriptor into a LocalConnection.
 * listen() sets up the file and a read notifier; acceptConnections() then fills `pending` and
 * emits newConnection(), and nextPendingConnection() hands the connections out in order of
 * arrival. The notifier is off while the list is full or descriptors have run out, which leaves
 * further clients in the system's queue. close() deletes the connections not yet taken and removes
 * the file if it is still the one made here.
 */
#include "localserver.h"

#include "localconnection.h"

#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <utility>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Connections accepted but not taken yet, beyond which the rest wait in the system's queue.
constexpr qsizetype pendingLimit = 30;
// Once this queue is full, a LocalConnection on the other side stays Connecting and tries again.
constexpr int backlog = 50;
// Out of descriptors: how long to leave the queue alone before accepting again.
constexpr int exhaustedPauseMs = 100;

} // namespace

LocalServer::LocalServer(QObject *parent) : QObject(parent)
{
}

LocalServer::~LocalServer()
{
    close();
}

bool LocalServer::listen(const QString &path)
{
    if (isListening()) {
        error = QStringLiteral("already listening at %1").arg(listened);
        return false;
    }
    error.clear();
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (native.isEmpty() || native.size() >= qsizetype(sizeof address.sun_path)) {
        error = QStringLiteral("no local socket can have the path \"%1\"").arg(path);
        return false;
    }
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        error = QStringLiteral("socket: ") + qt_error_string(errno);
        return false;
    }
    // bind() makes the file only where none is; its mode is set before listen(), so no
    // one can connect while the umask's mode holds.
    struct stat status { };
    // Names the call being made, for the error text; null at the end means all four succeeded.
    const char *step = "bind";
    bool bound = false;
    if (::bind(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) {
        bound = true;
        step = "chmod";
        if (::chmod(native.constData(), S_IRUSR | S_IWUSR) == 0) {
            step = "listen";
            if (::listen(descriptor, backlog) == 0) {
                step = "lstat";
                if (::lstat(native.constData(), &status) == 0)
                    step = nullptr;
            }
        }
    }
    if (step) {
        // The text is made before the clean-up, whose calls may change errno. The file is removed
        // only if bind() made it: after a failed bind() the path may belong to another server.
        error = QLatin1String(step) + QLatin1String(": ") + qt_error_string(errno);
        if (bound)
            ::unlink(native.constData());
        ::close(descriptor);
        return false;
    }
    fd = descriptor;
    listened = path;
    // Device and inode identify this very file, so that close() can tell it from a later one at
    // the same path.
    device = status.st_dev;
    inode = status.st_ino;
    notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &LocalServer::acceptConnections);
    return true;
}

void LocalServer::close()
{
    // Done even when not listening. Connections already handed out are not in the list and stay.
    qDeleteAll(std::exchange(pending, {}));
    if (!isListening())
        return;
    notifier->setEnabled(false);
    notifier->deleteLater();
    notifier = nullptr;
    ::close(std::exchange(fd, -1));
    // A file another process put there since is not ours to remove.
    const QByteArray native = QFile::encodeName(listened);
    struct stat status { };
    if (::lstat(native.constData(), &status) == 0 && status.st_dev == device
        && status.st_ino == inode)
        ::unlink(native.constData());
    listened.clear();
}

LocalConnection *LocalServer::nextPendingConnection()
{
    if (pending.isEmpty())
        return nullptr;
    LocalConnection *connection = pending.takeFirst();
    // Taking one makes room, so accepting may go on after a full list had stopped it.
    if (notifier)
        notifier->setEnabled(true);
    return connection;
}

void LocalServer::acceptConnections()
{
    const QPointer<LocalServer> alive(this);
    // Both conditions are tested again after each signal, as a slot may close the server or take
    // connections.
    while (fd >= 0 && pending.size() < pendingLimit) {
        const int accepted = ::accept4(fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (accepted < 0) {
            // Only this one attempt failed; the next client may be fine.
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // The queue stays readable: leave it until there may be room again.
                notifier->setEnabled(false);
                // Tied to this object, so it does not run after the server is deleted. By then
                // close() may have removed the notifier, or the list may be full.
                QTimer::singleShot(exhaustedPauseMs, this, [this]() {
                    if (notifier && pending.size() < pendingLimit)
                        notifier->setEnabled(true);
                });
            }
            return;
        }
        // The server is the parent: a connection handed out is deleted with the server unless its
        // taker gives it another parent.
        auto *connection = new LocalConnection(this);
        connection->adopt(accepted);
        // In the list before the signal, so that a slot can take it directly.
        pending.append(connection);
        Q_EMIT newConnection();
        if (!alive)
            return;
    }
    if (notifier)
        notifier->setEnabled(false);
}

bool LocalServer::removeServer(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat status { };
    // lstat() looks at the path itself, so a link is refused rather than followed. A path with
    // nothing there counts as removed, also when the file vanishes just before unlink(); a file
    // that is no socket is left alone.
    if (::lstat(native.constData(), &status) != 0)
        return errno == ENOENT;
    if (!S_ISSOCK(status.st_mode))
        return false;
    return ::unlink(native.constData()) == 0 || errno == ENOENT;
}
