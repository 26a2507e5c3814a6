#pragma once

// One end of a local (AF_UNIX stream) connection, on QtCore alone: a sequential device
// that reads and writes without blocking in the event loop of its thread, through socket
// notifiers. Data written is sent at once as far as the system takes it, the rest as the
// peer reads; data received waits in the device until it is read, also after the peer has
// gone. A peer that goes away never raises SIGPIPE here.

#include <QByteArray>
#include <QIODevice>

class QDeadlineTimer;
class QSocketNotifier;

class LocalConnection : public QIODevice {
    Q_OBJECT

public:
    enum State { Unconnected, Connecting, Connected, Closing };

    explicit LocalConnection(QObject *parent = nullptr);
    // Closes the connection; what the system does not take at once of the data still to
    // send is lost.
    ~LocalConnection() override;

    // Connects to the socket at `path`. A server that is there and accepts connects at
    // once (the state is Connected on return); one whose queue is full leaves the state
    // Connecting until waitForConnected() or the event loop gets through; anything else
    // (no file, no server, no socket) leaves it Unconnected with errorString() set.
    void connectToServer(const QString &path);
    bool waitForConnected(int msecs = 30000);

    State state() const { return current; }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    qint64 bytesToWrite() const override { return qint64(outgoing.size() - sent); }
    bool canReadLine() const override;

    // Sends what the system takes without waiting; true when something went out.
    bool flush();
    // True once everything written has been sent; false on time-out or when the peer
    // has gone first.
    bool waitForBytesWritten(int msecs = 30000) override;
    // True once more data has arrived (readyRead is emitted first); false on time-out or
    // when the peer has gone.
    bool waitForReadyRead(int msecs = 30000) override;

    // Closes once everything written has been sent (at once when nothing waits).
    void disconnectFromServer();
    // Closes at once, dropping what waits to be sent.
    void abort();
    // As abort(), and the data received but not read is dropped too.
    void close() override;

    // The socket's file descriptor while connected, else -1.
    int socketDescriptor() const { return fd; }

Q_SIGNALS:
    void connected();
    void disconnected();

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    friend class LocalServer;
    // An accepted connection, handed over by the server.
    void adopt(int descriptor);

    void setConnected(int descriptor);
    // One connect() of a Connecting socket: true when it is settled (connected, or
    // failed and dropped).
    bool retryConnect();
    // Reads what the system holds into `incoming`; false once the peer has gone.
    bool receive(bool *gotData);
    // Sends what the system takes; false once sending is impossible (the peer has gone:
    // the read side then sees the end).
    bool send();
    void readable();
    void writable();
    // Emits readyRead unless it is already being emitted; false when a slot closed or
    // deleted this connection meanwhile.
    bool announceData();
    // The connection is over: the descriptor goes, the data received stays readable.
    void drop();
    void updateWriteNotifier();
    // Closes once everything is sent in the Closing state.
    void afterSend();
    // Waits for the descriptor; false on time-out.
    bool waitFor(short events, const QDeadlineTimer &deadline, short *revents);
    void stopRetrying();

    void timerEvent(QTimerEvent *event) override;

    int fd = -1;
    State current = Unconnected;
    QByteArray pathBytes;
    QByteArray incoming;
    qsizetype consumed = 0; // of incoming, already read
    QByteArray outgoing;
    qsizetype sent = 0; // of outgoing
    bool sendingFailed = false;
    bool emittingReadyRead = false;
    int retryTimer = 0;
    QSocketNotifier *readNotifier = nullptr;
    QSocketNotifier *writeNotifier = nullptr;
};
