#pragma once

// A listening local (AF_UNIX stream) socket on QtCore alone, served in the event loop of
// its thread. The socket file is the owner's alone (0600) and is made only where no file
// is: a socket left by a server that died is taken away with removeServer() first. Peers
// are not checked here: peerUid() of each connection tells who is at the other end.

#include <QList>
#include <QObject>
#include <QString>

#include <sys/types.h>

class LocalConnection;
class QSocketNotifier;

class LocalServer : public QObject {
    Q_OBJECT

public:
    explicit LocalServer(QObject *parent = nullptr);
    // Stops listening, as close().
    ~LocalServer() override;

    // Listens at `path`; false (errorString() says why) when a file is there already,
    // the path is too long for a socket or the system refuses.
    bool listen(const QString &path);
    // Stops listening and removes the socket file, unless it is no longer the one this
    // server made; connections not taken yet are closed.
    void close();
    bool isListening() const { return fd >= 0; }
    QString path() const { return listened; }
    QString errorString() const { return error; }

    bool hasPendingConnections() const { return !pending.isEmpty(); }
    // The next accepted connection, a child of the server, or null.
    LocalConnection *nextPendingConnection();

    // Removes the socket file at `path`; false when a file there is no socket (it is left
    // alone) or cannot be removed. Nothing there is success.
    static bool removeServer(const QString &path);

Q_SIGNALS:
    // Once for each accepted connection.
    void newConnection();

private:
    void acceptConnections();

    int fd = -1;
    QString listened;
    QString error;
    dev_t device = 0; // of the socket file this server made
    ino_t inode = 0;
    QList<LocalConnection *> pending;
    QSocketNotifier *notifier = nullptr;
};
