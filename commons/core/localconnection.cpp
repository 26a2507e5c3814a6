/*
 * Runs one end of a local stream socket without blocking the event loop. Incoming bytes go from
 * the socket to `incoming` and are announced by readyRead; written bytes queue in `outgoing`, go
 * out as far as the system takes them, and the write notifier sends the rest. The waiting
 * functions do the same work through poll() instead of the notifiers. Slots may close or delete
 * the object during a signal, so the code checks for that before it touches members again. Every
 * connection ends in drop() or the destructor.
 */
#include "localconnection.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimerEvent>

#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Read from the system in one turn of the event loop at most, so that a peer that writes
// without pause does not keep the loop from everything else.
constexpr qsizetype readTurn = 1024 * 1024;
// The buffer grows by this much for each recv(), so one full turn takes 16 reads of 64 KiB.
constexpr qsizetype readChunk = 64 * 1024;
// How often a server whose queue of connections was full is tried again.
constexpr int connectRetryMs = 10;

// A time-out for poll(): -1 waits for ever.
int pollTimeout(const QDeadlineTimer &deadline, qint64 cap = INT_MAX)
{
    const qint64 left = deadline.remainingTime();
    // remainingTime() is -1 for a deadline that never expires. With a cap even that wait stays
    // finite, so the caller can try again: with a cap of 10, 25 ms left gives 10 and 4 ms left
    // gives 4.
    return int(left < 0 ? (cap == INT_MAX ? -1 : cap) : qMin(left, cap));
}

} // namespace

LocalConnection::LocalConnection(QObject *parent) : QIODevice(parent)
{
}

LocalConnection::~LocalConnection()
{
    if (fd < 0)
        return;
    // One last attempt that does not wait. A socket still connecting has no peer to send to.
    // drop() is not used, so no disconnected() comes from an object being destroyed.
    if (current != Connecting)
        send();
    ::close(fd);
}

void LocalConnection::connectToServer(const QString &path)
{
    // Ends an earlier connection first, including its retry timer and any data not yet read.
    close();
    setErrorString(QString());
    pathBytes = QFile::encodeName(path);
    // The size must stay below that of sun_path, because the path needs a terminating zero; the
    // zeroed address in retryConnect() supplies it.
    if (pathBytes.isEmpty() || pathBytes.size() >= qsizetype(sizeof(sockaddr_un::sun_path))) {
        setErrorString(QStringLiteral("no local socket can have the path \"%1\"").arg(path));
        return;
    }
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        setErrorString(QStringLiteral("socket: ") + qt_error_string(errno));
        return;
    }
    fd = descriptor;
    current = Connecting;
    // The first attempt is made at once. The timer starts only if that one is undecided, and
    // setConnected() or a failure stops it.
    if (!retryConnect())
        retryTimer = startTimer(connectRetryMs);
}

bool LocalConnection::retryConnect()
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, pathBytes.constData(), size_t(pathBytes.size()));
    int result;
    do
        result = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    while (result != 0 && errno == EINTR);
    // Saved right away, since later calls may change errno.
    const int error = result == 0 ? 0 : errno;
    // A full queue: the server is there, its accept loop is behind.
    if (error == EAGAIN || error == EINPROGRESS || error == EALREADY)
        return false;
    // The descriptor leaves the member before the outcome is handled: setConnected() stores it
    // again, a failure closes it. EISCONN means an earlier attempt has already got through.
    const int descriptor = std::exchange(fd, -1);
    if (error == 0 || error == EISCONN) {
        setConnected(descriptor);
        return true;
    }
    ::close(descriptor);
    stopRetrying();
    current = Unconnected;
    setErrorString(QStringLiteral("connect: ") + qt_error_string(error));
    return true;
}

void LocalConnection::stopRetrying()
{
    if (retryTimer)
        killTimer(std::exchange(retryTimer, 0));
}

void LocalConnection::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != retryTimer)
        return QIODevice::timerEvent(event);
    if (current != Connecting)
        stopRetrying();
    else
        retryConnect();
}

bool LocalConnection::waitForConnected(int msecs)
{
    // Nothing to wait for: the answer is whether the connection stands already.
    if (current != Connecting)
        return current == Connected;
    const QDeadlineTimer deadline(msecs);
    for (;;) {
        // Tried before the deadline is looked at, so a time-out of 0 still makes one attempt. A
        // settled attempt may also have failed, hence the check of the state. The poll() below has
        // no descriptors and serves as a sleep of at most 10 ms.
        if (retryConnect())
            return current == Connected;
        if (deadline.hasExpired())
            return false;
        ::poll(nullptr, 0, pollTimeout(deadline, connectRetryMs));
    }
}

void LocalConnection::adopt(int descriptor)
{
    setConnected(descriptor);
}

void LocalConnection::setConnected(int descriptor)
{
    stopRetrying();
    fd = descriptor;
    current = Connected;
    sendingFailed = false;
    QIODevice::open(QIODevice::ReadWrite);
    readNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(readNotifier, &QSocketNotifier::activated, this, &LocalConnection::readable);
    writeNotifier = new QSocketNotifier(fd, QSocketNotifier::Write, this);
    // An idle socket is nearly always writable, so this notifier would fire without end; it is on
    // only while data waits to be sent.
    writeNotifier->setEnabled(false);
    connect(writeNotifier, &QSocketNotifier::activated, this, &LocalConnection::writable);
    // Comes last, when the state, the device and both notifiers are ready, because a slot may
    // read, write or close at once.
    Q_EMIT connected();
}

qint64 LocalConnection::bytesAvailable() const
{
    // QIODevice keeps a read buffer of its own, holding bytes already taken from `incoming`; both
    // parts are still unread for the caller.
    return qint64(incoming.size() - consumed) + QIODevice::bytesAvailable();
}

bool LocalConnection::canReadLine() const
{
    // The line may begin in QIODevice's buffer and end in `incoming`, so a newline in either is
    // enough.
    return QIODevice::canReadLine() || incoming.indexOf('\n', consumed) >= 0;
}

qint64 LocalConnection::readData(char *data, qint64 maxSize)
{
    const qint64 size = qMin<qint64>(maxSize, incoming.size() - consumed);
    // 0 means nothing yet, -1 means nothing more will come. Data left after the peer has gone is
    // handed out before the -1.
    if (size <= 0)
        return fd >= 0 ? 0 : -1;
    std::memcpy(data, incoming.constData() + consumed, size_t(size));
    consumed += size;
    // Reading only moves the offset, which spares shifting the bytes each time; the buffer is
    // emptied once all of it is used.
    if (consumed == incoming.size()) {
        incoming.clear();
        consumed = 0;
    }
    return size;
}

qint64 LocalConnection::writeData(const char *data, qint64 maxSize)
{
    if (current != Connected || sendingFailed) {
        setErrorString(QStringLiteral("the local socket is not connected"));
        return -1;
    }
    // The data is queued whole, so the caller sees all of it accepted even when the system takes
    // only a part now.
    outgoing.append(data, qsizetype(maxSize));
    send();
    updateWriteNotifier();
    return maxSize;
}

bool LocalConnection::receive(bool *gotData)
{
    // Drops the part already read before the buffer grows, so it does not pile up over a long
    // connection.
    if (consumed > 0) {
        incoming.remove(0, consumed);
        consumed = 0;
    }
    for (qsizetype total = 0; total < readTurn;) {
        const qsizetype before = incoming.size();
        // Makes room, reads straight into it, then cuts the buffer back to what came; qMax() turns
        // the -1 of an error into no bytes.
        incoming.resize(before + readChunk);
        const ssize_t size = ::recv(fd, incoming.data() + before, size_t(readChunk), 0);
        incoming.resize(before + qMax<qsizetype>(size, 0));
        if (size > 0) {
            total += size;
            *gotData = true;
            continue;
        }
        // Zero bytes on a stream is the peer's orderly end.
        if (size == 0)
            return false;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return true;
        setErrorString(QStringLiteral("recv: ") + qt_error_string(errno));
        return false;
    }
    // The limit for one turn was reached with data possibly left; the read notifier fires again
    // for it.
    return true;
}

bool LocalConnection::send()
{
    if (fd < 0 || sendingFailed)
        return false;
    while (sent < outgoing.size()) {
        // MSG_NOSIGNAL: a peer that has gone is an error here, not SIGPIPE.
        const ssize_t size = ::send(fd, outgoing.constData() + sent, size_t(outgoing.size() - sent),
                                    MSG_NOSIGNAL | MSG_DONTWAIT);
        if (size > 0) {
            sent += size;
            continue;
        }
        if (size < 0 && errno == EINTR)
            continue;
        if (size == 0 || errno == EAGAIN || errno == EWOULDBLOCK)
            break;
        setErrorString(QStringLiteral("send: ") + qt_error_string(errno));
        // What was queued can no longer arrive, so it is discarded. The descriptor stays open,
        // because data the peer sent before it left may still be waiting to be read.
        sendingFailed = true;
        outgoing.clear();
        sent = 0;
        return false;
    }
    if (sent == outgoing.size()) {
        outgoing.clear();
        sent = 0;
    }
    return true;
}

void LocalConnection::updateWriteNotifier()
{
    if (writeNotifier)
        writeNotifier->setEnabled(fd >= 0 && !sendingFailed && bytesToWrite() > 0);
}

void LocalConnection::afterSend()
{
    updateWriteNotifier();
    // In the Closing state this is the moment the connection ends: all is sent, or nothing more
    // can be. The object may be deleted by a slot of disconnected() here.
    if (current == Closing && (bytesToWrite() == 0 || sendingFailed))
        drop();
}

bool LocalConnection::flush()
{
    if (current != Connected && current != Closing)
        return false;
    const qint64 before = bytesToWrite();
    send();
    const bool wrote = bytesToWrite() < before;
    afterSend();
    return wrote;
}

bool LocalConnection::announceData()
{
    // A slot that waits for more data gets here again while readyRead is being emitted; the data
    // is in the buffer, but the signal does not nest.
    if (emittingReadyRead)
        return true;
    const QPointer<LocalConnection> alive(this);
    emittingReadyRead = true;
    Q_EMIT readyRead();
    // False means the object is gone, and the caller must not touch a member. A connection merely
    // closed by a slot is noticed by comparing descriptors.
    if (!alive)
        return false;
    emittingReadyRead = false;
    return true;
}

void LocalConnection::readable()
{
    const int descriptor = fd;
    bool gotData = false;
    // The data is announced before the end is acted on, so the last readyRead comes before
    // disconnected().
    const bool open = receive(&gotData);
    if (gotData && !announceData())
        return;
    // A slot may have closed the connection, or even opened another.
    if (!open && fd == descriptor)
        drop();
}

void LocalConnection::writable()
{
    send();
    afterSend();
}

bool LocalConnection::waitFor(short events, const QDeadlineTimer &deadline, short *revents)
{
    pollfd entry{fd, events, 0};
    for (;;) {
        // The time-out is worked out anew on each turn, so an interrupting signal does not
        // lengthen the wait.
        const int result = ::poll(&entry, 1, pollTimeout(deadline));
        if (result > 0) {
            *revents = entry.revents;
            return true;
        }
        if (result == 0 || errno != EINTR || deadline.hasExpired())
            return false;
    }
}

bool LocalConnection::waitForBytesWritten(int msecs)
{
    const QDeadlineTimer deadline(msecs);
    for (;;) {
        if (fd < 0 || current == Connecting || sendingFailed)
            return false;
        if (bytesToWrite() == 0) {
            afterSend();
            return true;
        }
        short revents = 0;
        // Input is watched as well: a peer that is itself stuck writing to us would otherwise
        // never get round to reading, and both sides would wait.
        if (!waitFor(POLLOUT | POLLIN, deadline, &revents))
            return false;
        if (revents & (POLLIN | POLLHUP | POLLERR)) {
            const int descriptor = fd;
            bool gotData = false;
            const bool open = receive(&gotData);
            if (gotData && !announceData())
                return false;
            // A slot of readyRead closed or replaced the connection, so the bytes waited for are
            // no longer its own.
            if (fd != descriptor)
                return false;
            if (!open) {
                drop();
                return false;
            }
        }
        if (revents & POLLOUT)
            send();
    }
}

bool LocalConnection::waitForReadyRead(int msecs)
{
    const QDeadlineTimer deadline(msecs);
    // The time spent connecting counts towards the same deadline.
    if (current == Connecting && !waitForConnected(pollTimeout(deadline)))
        return false;
    for (;;) {
        if (fd < 0)
            return false;
        // POLLOUT is asked for only when something waits; otherwise poll() would return at once
        // and the loop would spin.
        const bool pending = bytesToWrite() > 0 && !sendingFailed;
        short revents = 0;
        if (!waitFor(short(POLLIN | (pending ? POLLOUT : 0)), deadline, &revents))
            return false;
        if (revents & POLLOUT) {
            send();
            afterSend();
            // afterSend() closes a connection in the Closing state once its last byte is out.
            if (fd < 0)
                return false;
        }
        if (revents & (POLLIN | POLLHUP | POLLERR)) {
            const int descriptor = fd;
            bool gotData = false;
            const bool open = receive(&gotData);
            if (gotData) {
                // The order of the tests matters: if a slot deleted the object, announceData() is
                // false and `fd` is not read.
                if (announceData() && !open && fd == descriptor)
                    drop();
                return true;
            }
            if (!open) {
                drop();
                return false;
            }
        }
    }
}

void LocalConnection::disconnectFromServer()
{
    if (current == Connected) {
        send();
        // Set before afterSend(), which closes at once if nothing waits. If 300 KB are queued and
        // the system takes 200 KB, the other 100 KB go out through writable(), which then closes;
        // new writes are refused meanwhile.
        current = Closing;
        afterSend();
        return;
    }
    if (current == Connecting)
        drop();
}

void LocalConnection::abort()
{
    close();
}

void LocalConnection::close()
{
    const QPointer<LocalConnection> alive(this);
    drop();
    // A slot of disconnected() may have deleted the object.
    if (!alive)
        return;
    incoming.clear();
    consumed = 0;
    if (isOpen())
        QIODevice::close();
}

void LocalConnection::drop()
{
    stopRetrying();
    for (QSocketNotifier *notifier : {readNotifier, writeNotifier}) {
        if (notifier) {
            // It may be the one whose signal runs now.
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
    }
    readNotifier = writeNotifier = nullptr;
    if (fd >= 0)
        ::close(std::exchange(fd, -1));
    outgoing.clear();
    sent = 0;
    sendingFailed = false;
    // The signal comes last, with the members already reset, so a slot can connect again or delete
    // the object. An attempt that never connected ends without it.
    const State was = std::exchange(current, Unconnected);
    if (was == Connected || was == Closing)
        Q_EMIT disconnected();
}
