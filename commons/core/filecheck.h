#pragma once

// What a path names before a program reads it: a device, a pipe or a folder given where
// a file is expected would block the reader or be read for ever, and a name that is not
// UTF-8 cannot be reached through Qt at all. The check looks (stat), it never opens.

#include <QByteArray>
#include <QString>

namespace FileCheck {

enum class Kind {
    Regular,
    Missing,
    Folder,
    Device,
    Fifo,
    Socket,
    Other,
    // The folder holds a file whose name is not valid UTF-8 and that decodes to this name:
    // Qt read it with replacement characters and cannot name the file again.
    UndecodableName,
};

Kind inspect(const QString &path);
inline bool isRegularFile(const QString &path)
{
    return inspect(path) == Kind::Regular;
}
// Something is there, but no file: reading it would block or never end.
inline bool isNonFile(Kind kind)
{
    return kind != Kind::Regular && kind != Kind::Missing && kind != Kind::UndecodableName;
}

// The Italian sentence that names the file and what it is instead of a file; empty for
// a regular file.
QString refusal(const QString &path, Kind kind);
inline QString refusal(const QString &path)
{
    return refusal(path, inspect(path));
}

// The file's name as it should be shown: the bytes that are not UTF-8 as \xNN.
QString displayName(const QString &path);

// Reads a whole regular file of at most `limit` bytes. The file is opened without
// blocking and checked on its descriptor, so a pipe put in its place meanwhile is
// refused too. On failure `data` is empty and `message` says why.
QString tooLarge(const QString &path, qint64 limit);
bool readWhole(const QString &path, qint64 limit, QByteArray &data, QString *message = nullptr);

} // namespace FileCheck
