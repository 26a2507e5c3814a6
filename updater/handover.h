#pragma once

// What the updater needs to hand an update to the copier safely: the shell line that
// starts it, a private staging folder with private copies, and the check that the
// process it is asked to end is one of ours.

#include <QString>

namespace Handover {

// The text in single quotes for the shell; a quote inside becomes '\''.
QString shellQuoted(const QString &text);
// "LD_LIBRARY_PATH=<lib> <copier> <script>", each path quoted, with no line end.
QString copierLine(const QString &libraryFolder, const QString &copier, const QString &script);

// Makes the folder, or takes an existing one, when it is a real folder of this user that
// nobody else can enter (0700). False for anything else.
bool preparePrivateFolder(const QString &path);
// Copies a file over an existing one, the owner's alone: 0700 for a program, else 0600.
bool copyPrivate(const QString &source, const QString &target, bool executable);
// Copies a tree the same way, its folders 0700.
bool copyTreePrivate(const QString &source, const QString &target);
// A program (not a shared library, whatever its mode, nor data): the owner may run it.
bool isExecutable(const QString &path);

// Whether pid names a running process of this user, other than this one, whose program
// file lies in the folder (or below it).
bool isOwnProcessIn(long long pid, const QString &folder);

} // namespace Handover
