#pragma once

// Operating-system causes of a failure named in the interface's language. Engines and
// libraries report them in the C library's English words (strerror, as Python and Qt
// give them); a window shows its own words instead.

#include <QString>

namespace SystemCause {

// The cause of an errno value in the interface's language; empty for one without a name.
QString text(int error);
// The errno value whose C-library text the message holds, 0 when it holds none.
int find(const QString &message);
// "Causa: " and the cause the message names, in the interface's language; empty when it
// names none.
QString sentence(const QString &message);
// The message with every C-library text it holds, and Python's "[Errno N] " before it,
// replaced by the cause in the interface's language.
QString translated(const QString &message);

// The engine's statuses for an output that cannot be written, as the encryption module
// answers them (the decryption's content too).
enum WriteStatus { NotWritable = 20, NoSpace = 21, WriteFailed = 22, ReadOnly = 23 };

// What the user is told of such a status for `file`: its folder and the cause; empty for
// any other status.
QString writeFailure(int status, const QString &file);

} // namespace SystemCause
