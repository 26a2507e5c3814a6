/*
 * Classifies what a path names, words the refusal for the user and reads whole files within a size
 * bound. Classification starts from the path's stat kind; only a missing path leads to a scan of
 * its folder for an entry whose raw bytes Qt could not represent. The same scan gives the messages
 * a printable name. Reading does not rely on an earlier inspection: it opens first, checks the
 * descriptor, and inspects the path only to explain a failed open.
 */
#include "filecheck.h"

#include "pathkind.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileCheck {

namespace {

// Free functions have no tr() of their own; the fixed context must match the one in the
// translation files.
QString tr(const char *text)
{
    return QCoreApplication::translate("FileCheck", text);
}

// Never gives UndecodableName: a stat result cannot tell it from a missing file, so inspect() adds
// that case.
Kind kindOf(PathKind kind)
{
    switch (kind) {
    case PathKind::Regular:
        return Kind::Regular;
    case PathKind::Missing:
        return Kind::Missing;
    case PathKind::Folder:
        return Kind::Folder;
    case PathKind::Device:
        return Kind::Device;
    case PathKind::Fifo:
        return Kind::Fifo;
    case PathKind::Socket:
        return Kind::Socket;
    case PathKind::Other:
        break;
    }
    return Kind::Other;
}

bool isUtf8(const QByteArray &bytes)
{
    // Stateless: a sequence cut off at the end is an error, not a wait for more.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    return !decoder.hasError();
}

// The length of the valid UTF-8 sequence at `at`, 0 when the byte there starts none.
int sequenceAt(const QByteArray &bytes, int at)
{
    // Tries the shortest length first, since UTF-8 needs at most four bytes. For "è" (C3 A8) the
    // lone C3 is cut off and fails, and two bytes succeed, so the result is 2.
    for (int length = 1; length <= 4 && at + length <= bytes.size(); ++length) {
        if (isUtf8(bytes.mid(at, length)))
            return length;
    }
    return 0;
}

// The raw name of the entry beside `path` that is not UTF-8 and that Qt decodes to the
// path's file name; empty when there is none.
QByteArray undecodableEntry(const QString &path)
{
    // Decoding invalid bytes leaves replacement characters, so a path without one cannot come from
    // such a name and the folder need not be read.
    if (!path.contains(QChar::ReplacementCharacter))
        return {};
    const QFileInfo info(path);
    const QString wanted = info.fileName();
    DIR *folder = ::opendir(QFile::encodeName(info.absolutePath()).constData());
    if (!folder)
        return {};
    QByteArray found;
    while (const dirent *entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        // Both conditions matter: a valid name may itself contain the replacement character, and
        // such a file can be opened normally. If several entries decode alike, the first one read
        // is taken.
        if (!isUtf8(name) && QString::fromUtf8(name) == wanted) {
            found = name;
            break;
        }
    }
    ::closedir(folder);
    return found;
}

QString escaped(const QByteArray &bytes)
{
    // Valid sequences are copied whole and a bad byte is escaped alone, so the loop always
    // advances. The bytes 61 E8 62 come out as "a\xe8b".
    QString shown;
    for (int at = 0; at < bytes.size();) {
        const int length = sequenceAt(bytes, at);
        if (length == 0) {
            shown += QStringLiteral("\\x%1").arg(uchar(bytes.at(at)), 2, 16, QLatin1Char('0'));
            ++at;
        } else {
            shown += QString::fromUtf8(bytes.mid(at, length));
            at += length;
        }
    }
    return shown;
}

QString unreadable(const QString &path, int error)
{
    return tr("Il file \"%1\" non può essere letto: %2")
        .arg(displayName(path), QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace

Kind inspect(const QString &path)
{
    const PathKind kind = pathKind(QFile::encodeName(path).constData());
    if (kind != PathKind::Missing)
        return kindOf(kind);
    // Looked for only after stat has found nothing, as a path that exists needs no explanation.
    if (!undecodableEntry(path).isEmpty())
        return Kind::UndecodableName;
    return Kind::Missing;
}

QString displayName(const QString &path)
{
    const QByteArray raw = undecodableEntry(path);
    if (raw.isEmpty())
        return path;
    const QFileInfo info(path);
    // Keeps the folder as the caller wrote it; a bare file name stays bare instead of gaining
    // "./".
    const QString folder =
        path.contains(QLatin1Char('/')) ? info.path() + QLatin1Char('/') : QString();
    return folder + escaped(raw);
}

QString refusal(const QString &path, Kind kind)
{
    const QString name = displayName(path);
    switch (kind) {
    case Kind::Regular:
        return {};
    case Kind::Missing:
        return tr("Il file \"%1\" non esiste").arg(name);
    case Kind::Folder:
        return tr("\"%1\" è una cartella, non un file").arg(name);
    case Kind::Device:
        return tr("\"%1\" è un dispositivo, non un file").arg(name);
    case Kind::Fifo:
        return tr("\"%1\" è una pipe, non un file").arg(name);
    case Kind::Socket:
        return tr("\"%1\" è un socket, non un file").arg(name);
    case Kind::Other:
        return tr("\"%1\" non è un file regolare").arg(name);
    case Kind::UndecodableName:
        return tr("Il nome del file \"%1\" non è in UTF-8 e il programma non può aprirlo: "
                  "rinominare il file")
            .arg(name);
    }
    return {};
}

bool readWhole(const QString &path, qint64 limit, QByteArray &data, QString *message)
{
    data.clear();
    // Gives every failure one way out; the message is optional, and false is returned either way.
    const auto fail = [message](const QString &text) {
        if (message)
            *message = text;
        return false;
    };
    // Without O_NONBLOCK, opening a pipe that has no writer would wait here, before its kind could
    // be checked.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, because inspect() makes system calls that may overwrite errno.
        const int error = errno;
        const Kind kind = inspect(path);
        if (kind == Kind::Missing || kind == Kind::UndecodableName)
            return fail(refusal(path, kind));
        return fail(unreadable(path, error));
    }
    struct stat info { };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(refusal(path, kindOf(pathKindOfMode(info.st_mode))));
    }
    // Refuses a file already over the bound before any memory is reserved for it.
    if (info.st_size > limit) {
        ::close(fd);
        return fail(tooLarge(path, limit));
    }
    QByteArray read(qsizetype(info.st_size), Qt::Uninitialized);
    qint64 total = 0;
    int error = 0;
    // The file may grow while it is read: one byte past the bound tells.
    for (;;) {
        // The buffer is full, which does not yet mean the end of the file. With 100 bytes read and
        // a limit of 1000 it grows to 1001, and the next read returns 0 if nothing was added.
        // Growth stops at limit + 1, so a file that keeps growing ends the loop.
        if (total == read.size()) {
            if (total > limit)
                break;
            read.resize(qsizetype(qMin(limit + 1, total + 65536)));
        }
        const ssize_t got = ::read(fd, read.data() + total, size_t(read.size() - total));
        // A signal interrupted the read before any byte arrived; the same read is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            error = errno;
        if (got <= 0)
            break;
        total += got;
    }
    ::close(fd);
    if (error != 0)
        return fail(unreadable(path, error));
    if (total > limit)
        return fail(tooLarge(path, limit));
    // Drops the unfilled tail left by the last growth, whose bytes were never set.
    read.truncate(qsizetype(total));
    // Assigned only on success, so every earlier return leaves the caller's data empty.
    data = read;
    return true;
}

QString tooLarge(const QString &path, qint64 limit)
{
    return tr("Il file \"%1\" è troppo grande (più di %2 byte)").arg(displayName(path)).arg(limit);
}

} // namespace FileCheck
