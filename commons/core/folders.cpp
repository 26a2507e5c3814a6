/*
 * Locates the program's own and the shared folders, expands paths written in the settings, and
 * copies, lists and removes folder trees. The lookups start from the running program's folder; the
 * shared folder is searched for once and then answered from a variable under a mutex. Copying and
 * listing recurse with a set of the real folders on the current branch, which stops loops through
 * symbolic links. Removal never enters a link, so it needs no such set.
 */
#include "folders.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

namespace {

// The shared resources folder, found once per process.
QDir staticResDirPath;
bool staticResDirFound = false;
QMutex staticResDirMutex;

// Read and written without a lock, unlike the folder above, so it has to be set before other
// threads expand paths.
PathExpansion expansionForm = PathExpansion::Full;

// The three listings the folder helpers use.
constexpr QDir::Filters allEntries = QDir::Files | QDir::Dirs | QDir::Drives | QDir::Hidden;
// NoDotAndDotDot is vital here: with ".." in the listing, removeDir() would climb into the parent
// folder. System brings in broken links, sockets and pipes, which would otherwise stay behind and
// make rmdir() fail.
constexpr QDir::Filters everythingToDelete =
    QDir::Files | QDir::AllDirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
constexpr QDir::Filters subFoldersOnly = QDir::AllDirs | QDir::Hidden | QDir::NoDotAndDotDot;
constexpr QDir::SortFlags defaultOrder = QDir::Name | QDir::IgnoreCase;

constexpr QFile::Permissions writableCopy = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                            | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                            | QFile::ReadOther;
constexpr QFile::Permissions ownerFile = QFile::ReadOwner | QFile::WriteOwner;
// A folder needs the execute bit too, or its owner could not reach the files inside.
constexpr QFile::Permissions ownerFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

enum class CopyMode {
    Plain, // copies keep their modes
    Writable, // every file gets rwxrwxr--, as the settings and the updater want it
    OwnerOnly // a new profile: only what was copied, owner-only
};

// Copies a tree. `onPath` holds the canonical folders being copied, so a symbolic
// link that leads back into one of them is not entered again.
bool copyTree(const QDir &source, const QDir &target, bool overwrite, CopyMode mode,
              QSet<QString> &onPath)
{
    if (!source.isReadable())
        return false;
    const QString canonical = source.canonicalPath();
    // Already being copied further up the branch, so this is no failure.
    if (onPath.contains(canonical))
        return true;
    onPath.insert(canonical);

    bool ok = true;
    const QFileInfoList entries = source.entryInfoList(allEntries, defaultOrder);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        const QString targetPath = target.absoluteFilePath(name);
        // isDir() looks through links: a link to a folder is copied as a real folder with its
        // contents, while a link to a file is skipped below.
        if (entry.isDir()) {
            // Asked before mkpath(), since afterwards the folder is there in either case. Only a
            // folder made here is narrowed to its owner.
            const bool existed = QFileInfo::exists(targetPath);
            QDir().mkpath(targetPath);
            if (mode == CopyMode::OwnerOnly && !existed)
                QFile::setPermissions(targetPath, ownerFolder);
            copyTree(QDir(entry.absoluteFilePath()), QDir(targetPath), overwrite, mode, onPath);
            continue;
        }
        if (entry.isSymLink())
            continue;
        if (!entry.isReadable()) {
            ok = false;
            break;
        }
        // QFile::copy() refuses a target that exists, so the old file has to go first; without
        // `overwrite` it stays as it was.
        if (overwrite)
            QFile::remove(targetPath);
        const bool copied = QFile::copy(entry.absoluteFilePath(), targetPath);
        // This mode is also set on a file that was already there and kept; the owner-only mode
        // touches just the files copied now.
        if (mode == CopyMode::Writable)
            QFile::setPermissions(targetPath, writableCopy);
        else if (mode == CopyMode::OwnerOnly && copied)
            QFile::setPermissions(targetPath, ownerFile);
    }
    // Only the current branch counts: two sibling links to one folder are both copied, a link back
    // to a parent is not.
    onPath.remove(canonical);
    return ok;
}

void listTree(const QString &folder, QStringList &list, const QString &suffix, bool recursive,
              QSet<QString> &onPath)
{
    const QDir dir(folder);
    const QString canonical = dir.canonicalPath();
    if (onPath.contains(canonical))
        return;
    onPath.insert(canonical);
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries, defaultOrder);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        // The name tested is the entry's own, the path stored is the link's target: for ".xml", a
        // link "a.xml" to "b.txt" is listed as b.txt. Folders are matched as well.
        if (name.endsWith(suffix))
            list.append(entry.canonicalFilePath());
        if (recursive && entry.isDir())
            listTree(entry.canonicalFilePath(), list, suffix, recursive, onPath);
    }
    onPath.remove(canonical);
}

} // namespace

QString getSystemName()
{
    return QStringLiteral("linux");
}

QDir applicationsWorkingPath()
{
    return QDir(QCoreApplication::applicationDirPath());
}

QDir findCommonResourcesDirPath(const QDir &programFolder)
{
    // From /opt/app/bin this tries /opt/app/Commons, then /opt/Commons, and falls back to
    // /opt/app/bin itself. cleanPath() folds the ".." away.
    const QString oneUp = programFolder.absoluteFilePath(QStringLiteral("../Commons"));
    if (QFileInfo(oneUp).isDir())
        return QDir(QDir::cleanPath(oneUp));
    const QString twoUp = programFolder.absoluteFilePath(QStringLiteral("../../Commons"));
    if (QFileInfo(twoUp).isDir())
        return QDir(QDir::cleanPath(twoUp));
    return QDir(programFolder.absolutePath());
}

QDir findCommonResourcesDirPath()
{
    return findCommonResourcesDirPath(applicationsWorkingPath());
}

QDir resourcesDirPath(bool common)
{
    if (!common)
        return applicationsWorkingPath();
    // Held over the search as well, so threads arriving together search once. The fallback is
    // remembered like a hit: a shared folder created later is not noticed by this process.
    QMutexLocker lock(&staticResDirMutex);
    if (!staticResDirFound) {
        staticResDirPath = findCommonResourcesDirPath();
        staticResDirFound = true;
    }
    return staticResDirPath;
}

QString applicationPath(const QString &name)
{
    const QDir folder = applicationsWorkingPath();
    // "dock" becomes "dock.exe" in the program folder, while "run.bat" keeps its name.
    if (name.endsWith(QLatin1String(".exe")) || name.endsWith(QLatin1String(".bat")))
        return folder.absoluteFilePath(name);
    return folder.absoluteFilePath(name + QLatin1String(".exe"));
}

void setPathExpansion(PathExpansion form)
{
    expansionForm = form;
}

PathExpansion pathExpansion()
{
    return expansionForm;
}

QString strExpandPath(const QString &path, PathExpansion form)
{
    QStringList kept;
    const QStringList parts = path.split(QLatin1Char('/'));
    for (QString part : parts) {
        // A part is a variable only when "$" is its first character. With HOME=/home/user,
        // "$HOME/docs" gives "/home/user/docs"; an unset variable gives an empty part, which is
        // dropped.
        if (part.startsWith(QLatin1Char('$')))
            part = qEnvironmentVariable(part.remove(QLatin1Char('$')).toLocal8Bit().constData());
        if (!part.isEmpty())
            kept.append(part);
    }
    QString result = kept.join(QLatin1Char('/'));
    // The leading slash produced an empty first part that was dropped, so it is put back: "/a//b"
    // gives "/a/b".
    if (path.startsWith(QLatin1Char('/')))
        result.prepend(QLatin1Char('/'));
    if (form == PathExpansion::Full)
        result.replace(QLatin1String("%exepath%"), applicationsWorkingPath().path());
    return result;
}

QString strExpandPath(const QString &path)
{
    return strExpandPath(path, expansionForm);
}

QDir expandPath(const QString &path)
{
    return QDir(strExpandPath(path));
}

bool copyDir(const QDir &source, const QDir &target, bool overwrite, bool makeWritable)
{
    QSet<QString> onPath;
    return copyTree(source, target, overwrite, makeWritable ? CopyMode::Writable : CopyMode::Plain,
                    onPath);
}

bool copyDirOwnerOnly(const QDir &source, const QDir &target, bool overwrite)
{
    QSet<QString> onPath;
    return copyTree(source, target, overwrite, CopyMode::OwnerOnly, onPath);
}

bool removeDir(const QString &path)
{
    // A link is removed as a link: emptying its target would clear another folder.
    if (QFileInfo(path).isSymLink())
        return QFile::remove(path);
    QDir dir(path);
    // A missing folder counts as removed. The link test has to come first, because a broken link
    // also looks like a folder that does not exist.
    if (!dir.exists())
        return true;
    const QFileInfoList entries = dir.entryInfoList(everythingToDelete, QDir::DirsFirst);
    for (const QFileInfo &entry : entries) {
        // A link is removed as a link, never followed.
        const bool removed = entry.isDir() && !entry.isSymLink()
                                 ? removeDir(entry.absoluteFilePath())
                                 : QFile::remove(entry.absoluteFilePath());
        // Stops at the first failure; what was deleted before it stays deleted.
        if (!removed)
            return false;
    }
    return dir.rmdir(dir.absolutePath());
}

void listDir(const QString &folder, QStringList &list, QString suffix, bool recursive)
{
    // The results are appended: what `list` already holds is kept.
    QSet<QString> onPath;
    listTree(folder, list, suffix, recursive, onPath);
}
