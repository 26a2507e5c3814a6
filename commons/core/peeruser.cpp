/*
 * Compares the uid the kernel reports for a connected socket's peer with this process's effective
 * uid.
 */
#include "peeruser.h"

#include <QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

bool peerIsCurrentUser(const QLocalSocket &socket)
{
    ucred peer{};
    socklen_t length = sizeof peer;
    if (getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0)
        return false;
    return peer.uid == geteuid();
}
