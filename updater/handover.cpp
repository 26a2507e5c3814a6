/*
 * Builds the copier's shell line, makes folders and copies that only the owner can use, and tells
 * whether a process runs a program from a given folder. A tree copy first secures its target, then
 * lets copyDir fill it, then walks the result to set each mode. Failures come back as false, and
 * whatever was copied up to then stays in place.
 */
#include "handover.h"

#include "folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace Handover {

namespace {

const QFile::Permissions OwnerFile =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
const QFile::Permissions OwnerProgram = OwnerFile | QFile::ExeOwner | QFile::ExeUser;

bool isPrivateFolder(const QByteArray &path)
{
    struct stat status;
    // lstat does not follow a link, so a link to a folder is refused. No bit for group or others
    // may be set: 0700 passes, 0750 leaves 050 and fails.
    return ::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode)
           && status.st_uid == ::geteuid() && (status.st_mode & 077) == 0;
}

} // namespace

QString shellQuoted(const QString &text)
{
    // The quote is closed, written escaped and opened again, so l'a becomes 'l'\''a'.
    return QLatin1Char('\'') + QString(text).replace(QLatin1String("'"), QLatin1String("'\\''"))
           + QLatin1Char('\'');
}

QString copierLine(const QString &libraryFolder, const QString &copier, const QString &script)
{
    return QStringLiteral("LD_LIBRARY_PATH=") + shellQuoted(QDir::toNativeSeparators(libraryFolder))
           + QLatin1Char(' ') + shellQuoted(QDir::toNativeSeparators(copier)) + QLatin1Char(' ')
           + shellQuoted(QDir::toNativeSeparators(script));
}

bool preparePrivateFolder(const QString &path)
{
    // A slash at the end would make lstat follow a link, and would hide the parent's path from the
    // next line.
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    QDir().mkpath(QFileInfo(absolute).absolutePath());
    const QByteArray native = QFile::encodeName(absolute);
    // The mode is given at creation, so the folder is never open to others; an existing one still
    // has to pass the check below.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return isPrivateFolder(native);
}

bool isExecutable(const QString &path)
{
    // Matches "libx.so" and "libx.so.1.2", which often carry the execute bit without being
    // programs.
    static const QRegularExpression library(QStringLiteral("\\.so(\\.\\d+)*$"));
    const QFileInfo info(path);
    return (info.permissions() & QFile::ExeOwner) && !library.match(info.fileName()).hasMatch();
}

bool copyPrivate(const QString &source, const QString &target, bool executable)
{
    // QFile::copy does not overwrite; if the target is a link, the link goes and not the file
    // behind it.
    QFile::remove(target);
    if (!QFile::copy(source, target))
        return false;
    return QFile::setPermissions(target, executable ? OwnerProgram : OwnerFile);
}

bool copyTreePrivate(const QString &source, const QString &target)
{
    if (!preparePrivateFolder(target) || !copyDir(QDir(source), QDir(target), true, false))
        return false;
    QDirIterator it(target, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        // Setting a mode follows links and would change a file outside the tree.
        if (entry.isSymLink())
            continue;
        // Folders need the execute bit to be entered, so they get the program mode.
        const QFile::Permissions mode =
            entry.isDir() || isExecutable(entry.filePath()) ? OwnerProgram : OwnerFile;
        if (!QFile::setPermissions(entry.filePath(), mode))
            return false;
    }
    return true;
}

bool isOwnProcessIn(long long pid, const QString &folder)
{
    if (pid <= 1 || pid == ::getpid())
        return false;
    const QByteArray proc = "/proc/" + QByteArray::number(pid);
    struct stat status;
    if (::stat(proc.constData(), &status) != 0 || status.st_uid != ::getuid())
        return false;
    // The path is empty when the process has ended or its link cannot be read, and the answer is
    // then no.
    const QString program = QFileInfo(QString::fromLatin1(proc + "/exe")).canonicalFilePath();
    const QString base = QFileInfo(folder).canonicalFilePath();
    if (program.isEmpty() || base.isEmpty())
        return false;
    // The added slash keeps "/opt/app2/x" from counting as inside "/opt/app".
    return program.startsWith(base + QLatin1Char('/'));
}

} // namespace Handover
