#pragma once

// Local sockets that only the user's own processes may use: the listening side checks
// both the socket file's mode and each peer's credentials.

class LocalConnection;
class LocalServer;
class QString;

// The uid of the process at the other end of a local connection, or -1.
long peerUid(const LocalConnection *socket);

// True when that process runs as this process's user.
bool peerIsSameUser(const LocalConnection *socket);

// The path a socket named `name` is listened on and reached at: the name itself (a bare
// name inside the temporary folder) while that fits the system's
// limit on a socket's path, else a short name hashed from that path in a short folder of
// this user's alone (0700, in the runtime folder or in /tmp), so a deep TMPDIR or runtime
// folder still gives a socket. Both ends get the same path from the same name; empty when
// no such folder can be had.
QString localSocketPath(const QString &name);

// Listens on `name` (at localSocketPath(name); connect through it too)
// with the socket file open to this user only. A live server under the name is left
// alone; a socket file left by a dead server of this user is taken over; a file of
// another user, or one that is no socket, is never removed or replaced. False when not
// listening.
bool listenPrivately(LocalServer &server, const QString &name);

// Where a socket of this user's for this desktop alone goes: `name` in a folder for the
// display (DISPLAY, else WAYLAND_DISPLAY, else "console") inside the user's runtime folder
// (XDG_RUNTIME_DIR, when it is a folder of this user's closed to others), else inside a
// folder of this user's in the temporary folder. The folders are made 0700 when missing;
// empty when one is not this user's alone. Two desktops of one user get two sockets.
QString desktopSocketPath(const QString &name);
