#pragma once

// Local sockets that only the user's own processes may use: the listening side checks
// both the socket file's mode and each peer's credentials.

class QLocalServer;
class QLocalSocket;
class QString;

// The uid of the process at the other end of a local connection, or -1.
long peerUid(const QLocalSocket *socket);

// True when that process runs as this process's user.
bool peerIsSameUser(const QLocalSocket *socket);

// Listens on `name` (a bare name lives in the temporary folder, as QLocalServer puts it)
// with the socket file open to this user only. A live server under the name is left
// alone; a socket file left by a dead server of this user is taken over; a file of
// another user is never removed or replaced. False when not listening.
bool listenPrivately(QLocalServer &server, const QString &name);

// Where a socket of this user's for this desktop alone goes: `name` in a folder for the
// display (DISPLAY, else WAYLAND_DISPLAY, else "console") inside the user's runtime folder
// (XDG_RUNTIME_DIR, when it is a folder of this user's closed to others), else inside a
// folder of this user's in the temporary folder. The folders are made 0700 when missing;
// empty when one is not this user's alone. Two desktops of one user get two sockets.
QString desktopSocketPath(const QString &name);
