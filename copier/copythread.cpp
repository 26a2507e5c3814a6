/*
 * Carries out an update script in a thread of its own: it copies, moves and deletes files and can
 * gather a tree for a disc image. run parses the whole script, passes the lines in order to
 * carryOut and keeps the last line for the end. The lines leave the disc's state in cdFolder,
 * image and cdChanged, from which run decides whether updateCdrom is needed. Progress and
 * questions go out as signals; askUser sleeps on a global condition until it is woken, by onStop
 * among others.
 */
#include "copythread.h"
#include "debuglog.h"

#include "cdrom.h"
#include "filecheck.h"
#include "folders.h"

#include <QDebug>
#include <QFile>
#include <QMutexLocker>
#include <QSettings>
#include <QTemporaryFile>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <iterator>

// askUser waits on syncCond under this mutex. Both are visible outside this source, so the side
// that closes the message box can wake the thread.
QMutex mutex;
QWaitCondition syncCond;

namespace {

// Tries for staging a file and, counted anew, for renaming it into place. The last failure is not
// followed by a wait: with waits of 1000 ms a missing source is given up after 11 seconds.
const int Attempts = 12;
// Far above any update's copy script.
constexpr qint64 scriptLimit = 16 * 1024 * 1024;
const QString CdPrefix = QStringLiteral("%cdrom%");
// The words carryOut acts on. A command added there belongs here too, or a script made only of it
// is refused as no script.
const char *const scriptCommands[] = {"copy", "move", "del", "cdcopy", "cdrom"};

// Matches "REM total N", a comment line whose number run uses to work out the percentage.
bool isTotalLine(const Operation &operation)
{
    return operation.command.compare(QLatin1String("REM"), Qt::CaseInsensitive) == 0
           && operation.source.compare(QLatin1String("total"), Qt::CaseInsensitive) == 0;
}

bool isCommand(const Operation &operation, const char *name)
{
    return operation.command.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// A line of the script's language other than a comment.
bool isScriptCommand(const Operation &operation)
{
    return isTotalLine(operation)
           || std::any_of(std::begin(scriptCommands), std::end(scriptCommands),
                          [&operation](const char *name) { return isCommand(operation, name); });
}

// An installed file keeps its source's permission bits, never more than 0755: a
// private source stays private, and nobody but the owner may change what is installed.
QFile::Permissions installedMode(QFile::Permissions source)
{
    // Write permission for group and others is left out: a source of 0664 is installed as 0644,
    // and one of 0600 stays 0600.
    const QFile::Permissions allowed =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser
        | QFile::ExeUser | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    return source & allowed;
}

// Looks at the destination before applyCdPrefix has replaced the prefix. The command may be in any
// case, the prefix must be in lower case.
bool isLastLineForImage(const Operation &operation)
{
    return (isCommand(operation, "copy") || isCommand(operation, "move"))
           && !operation.source.isEmpty() && operation.destination.startsWith(CdPrefix);
}

// `out` must already be open and stays open. The flush brings out an error in bytes still
// buffered, such as a full disk, while the caller can still discard the file.
bool copyInto(QFile &in, QFile &out)
{
    if (!in.open(QIODevice::ReadOnly))
        return false;
    char buffer[65536];
    for (;;) {
        const qint64 read = in.read(buffer, sizeof buffer);
        if (read < 0)
            return false;
        if (read == 0)
            break;
        if (out.write(buffer, read) != read)
            return false;
    }
    in.close();
    return out.flush();
}

bool writableByOthers(const QFileInfo &info)
{
    return info.permissions() & (QFile::WriteGroup | QFile::WriteOther);
}

} // namespace

bool RemoveDir(const QString &path)
{
    // cdFolder is empty when a script names a ready image with "cdrom" and has no "cdcopy"; run
    // and updateCdrom then pass it here all the same.
    if (path.isEmpty())
        return true;
    return removeDir(path);
}

CopyThread::CopyThread(QString scriptPath, QObject *parent)
    : QThread(parent),
      scriptPath(std::move(scriptPath)),
      programFolder(resourcesDirPath(false).absolutePath())
{
}

CopyThread::~CopyThread()
{
    // Destroying a QThread that still runs ends the program, so the thread is stopped and waited
    // for first.
    if (isRunning())
        onStop();
}

// The first wait comes before another rename, the second before another staging. Call it before
// the thread starts, which reads both without a lock.
void CopyThread::setRetryWaits(int deleteMs, int copyMs)
{
    deleteWaitMs = deleteMs;
    copyWaitMs = copyMs;
}

bool CopyThread::isTrustedScript(const QString &path)
{
    // Links are resolved first, so the tests apply to the real file and its own folder. The folder
    // counts because whoever may write there can replace the file. A missing file has an empty
    // canonical path and fails isFile.
    const QFileInfo script(QFileInfo(path).canonicalFilePath());
    if (!script.isFile() || writableByOthers(script))
        return false;
    return !writableByOthers(QFileInfo(script.absolutePath()));
}

Operation CopyThread::parseOperation(const QString &line)
{
    // The line copy "a b" c gives "copy" up to the blank at 4, then the quoted text between 5 and
    // 9, then "c" from 11 on. Two blanks in a row make an empty field, and text after the third
    // field is ignored.
    QStringList tokens;
    qsizetype position = 0;
    while (tokens.size() < 3) {
        const bool quoted = position < line.size() && line.at(position) == QLatin1Char('"');
        const qsizetype stop = quoted ? line.indexOf(QLatin1Char('"'), position + 1)
                                      : line.indexOf(QLatin1Char(' '), position);
        // No further delimiter: the rest of the line is the last field. An opening quote without
        // its partner stays in it and is taken out below.
        if (stop < 0) {
            tokens.append(line.mid(position));
            break;
        }
        if (quoted) {
            tokens.append(line.mid(position + 1, stop - position - 1));
            // Steps over the closing quote and the blank after it.
            position = stop + 2;
        } else {
            tokens.append(line.mid(position, stop - position));
            position = stop + 1;
        }
    }
    // Missing fields become empty strings, which carryOut takes as nothing to do where the command
    // needs them.
    while (tokens.size() < 3)
        tokens.append(QString());
    Operation operation;
    operation.command = tokens.at(0);
    operation.source = QString(tokens.at(1)).remove(QLatin1Char('"'));
    operation.destination = QString(tokens.at(2)).remove(QLatin1Char('"'));
    return operation;
}

bool CopyThread::parseInputfile()
{
    ops.clear();
    // A script is a few hundred lines: a device or a pipe in its place, or a huge file, is
    // refused before it is read.
    QByteArray script;
    if (!FileCheck::readWhole(scriptPath, scriptLimit, script))
        return false;
    script.replace("\r\n", "\n");
    QTextStream stream(script);
    while (!stream.atEnd())
        ops.append(parseOperation(stream.readLine()));
    return true;
}

void CopyThread::onStop()
{
    // The flag ends the script between two lines, and quit ends the event loop that run enters
    // after its work. The wait below lasts until run returns, so a long copy or image write holds
    // up the caller.
    stop = true;
    quit();
    {
        // A thread waiting for a message box to close must not keep this wait for ever.
        QMutexLocker locker(&mutex);
        syncCond.wakeAll();
    }
    wait();
}

void CopyThread::askUser(const QString &title, const QString &message, int type)
{
    // Held from before the request until the wait, so the dialog's wake-up is not missed.
    QMutexLocker locker(&mutex);
    // onStop sets the flag before it takes the mutex. Either the flag is seen here, or the wait
    // below has already begun when wakeAll is called.
    if (stop)
        return;
    Q_EMIT messageBox(title, message, type);
    syncCond.wait(&mutex);
}

// With a tree in /opt/tmpupdater, "%cdrom%/bin/a" becomes "/opt/tmpupdater/bin/a". Using the
// prefix also marks the disc as changed, so even a "del" inside the tree makes run write an image.
QString CopyThread::applyCdPrefix(const QString &path)
{
    if (!path.startsWith(CdPrefix))
        return path;
    cdChanged = true;
    return QString(path).replace(CdPrefix, cdFolder);
}

void CopyThread::run()
{
    // Whatever was given in its place (any file, a device, a folder) is named as given; a
    // file that holds no line of the language, an empty one or a document, is no script.
    if (!isTrustedScript(scriptPath) || !parseInputfile()
        || std::none_of(ops.cbegin(), ops.cend(), isScriptCommand)) {
        Q_EMIT messageBox(tr("Attenzione"),
                          tr("Errore nella parserizzazione del file %1. File assente o "
                             "non formattato correttamente.")
                              .arg(scriptPath.toHtmlEscaped()),
                          2);
        // The thread ends here without the end signal and without an event loop; the message is
        // the only notice.
        return;
    }
    cdFolder.clear();
    image.clear();
    cdChanged = false;
    total = 0;

    bool stopped = false;
    bool failed = false;
    int progress = 0;
    reached = 0;
    if (ops.size() >= 2) {
        if (stop) {
            stopped = true;
        } else {
            int k = 0;
            // The last line is left out and handled after the loop; a script of one line does not
            // get here at all.
            for (int i = 0; i < ops.size() - 1; ++i) {
                const Operation &operation = ops.at(i);
                if (carryOut(operation) == Outcome::Failed) {
                    failed = true;
                    break;
                }
                if (!isTotalLine(operation)) {
                    // Kept so that an error in copyOrMove can show its text without moving the
                    // bar.
                    reached = progress;
                    Q_EMIT setProgress(progress, tr("Aggiornamento in corso..."));
                }
                ++k;
                // After the last of these lines a stop is no longer looked at: the image and the
                // last line still follow.
                if (i == ops.size() - 2)
                    break;
                if (stop) {
                    stopped = true;
                    break;
                }
                // With a total of 40 and 10 lines done this gives 100 * 10 / 40 + 1 = 26. Without
                // a total line the percentage stays at 0.
                if (total != 0)
                    progress = 100 * k / total + 1;
            }
        }
    }

    // A last line that writes into the CD-ROM tree runs before the image is built, so
    // that its file is in it.
    const bool lastForImage = !ops.isEmpty() && isLastLineForImage(ops.last());
    bool lastDone = true;
    if (!stopped && !failed && lastForImage) {
        lastDone = copyOrMove(ops.last()) == Outcome::Done;
        failed = !lastDone;
    }
    if (stopped) {
        Q_EMIT setProgress(100, tr("Aggiornamento interrotto"));
    } else if (!failed && (!cdChanged || updateCdrom(progress))) {
        // The last line gets the same checks as the others: its failure is no success.
        if (!ops.isEmpty() && !lastForImage) {
            // Only a copy or a move is carried out in the last place; another command there has no
            // effect.
            const Operation &last = ops.last();
            if ((isCommand(last, "copy") || isCommand(last, "move")) && !last.source.isEmpty()
                && !last.destination.isEmpty())
                lastDone = copyOrMove(last) == Outcome::Done;
        }
        if (lastDone) {
            QString message =
                tr("Aggiornamento completato.\nRiavviare l'applicazione per l'utilizzo.");
            if (cdChanged) {
                RemoveDir(cdFolder);
                message = tr("Aggiornamento completato.\nRimuovere e reinserire il dispositivo "
                             "per l'utilizzo.");
            }
            Q_EMIT setProgress(100, message);
        }
    }
    // Sent after success, failure and stop alike. The event loop then keeps the thread alive until
    // quit is called, unless a stop has already been asked for.
    Q_EMIT end();
    if (!stop)
        exec();
}

// Only a copy or move that fails ends the script. Unknown words, lines with missing fields and
// deletions that did not work count as done.
CopyThread::Outcome CopyThread::carryOut(const Operation &operation)
{
    if (isTotalLine(operation)) {
        // Text that is no number gives 0, which run takes as no total.
        total = operation.destination.toInt();
    } else if (isCommand(operation, "cdcopy")) {
        if (!operation.source.isEmpty())
            startCdTree(operation.source);
    } else if (isCommand(operation, "cdrom")) {
        if (!operation.source.isEmpty()) {
            // With a ready image updateCdrom builds none, even if a tree was gathered as well.
            // UpdateCDROM deletes this file after use.
            image = operation.source;
            cdChanged = true;
        }
    } else if (isCommand(operation, "copy") || isCommand(operation, "move")) {
        if (!operation.source.isEmpty() && !operation.destination.isEmpty())
            return copyOrMove(operation);
    } else if (isCommand(operation, "del")) {
        if (!operation.source.isEmpty())
            remove(operation);
    }
    return Outcome::Done;
}

CopyThread::Outcome CopyThread::copyOrMove(const Operation &operation)
{
    // Before "cdcopy" there is no tree to write into: the prefix would name the root.
    if (operation.destination.startsWith(CdPrefix) && cdFolder.isEmpty()) {
        Q_EMIT setProgress(
            reached,
            tr("Si è verificato un errore nella copia del file\n%1").arg(operation.destination));
        return Outcome::Failed;
    }
    const QString target = applyCdPrefix(operation.destination);
    const QFileInfo targetInfo(target);
    QDir().mkpath(targetInfo.absolutePath());
    const bool move = isCommand(operation, "move");
    // Read before staging, because a move by rename takes the source away from its path.
    const QFile::Permissions mode = installedMode(QFileInfo(operation.source).permissions());

    // The new file is made complete, with its mode, beside the target; the installed
    // file is replaced only then, in one rename, and stays as it was on any failure.
    Staged staged;
    for (int attempt = 1;; ++attempt) {
        if (stage(operation.source, targetInfo, move, mode, staged))
            break;
        if (attempt == Attempts) {
            Q_EMIT setProgress(
                reached, tr("Si è verificato un errore nella copia del file\n%1").arg(target));
            return Outcome::Failed;
        }
        QThread::msleep(copyWaitMs);
    }
    const QByteArray temporary = QFile::encodeName(staged.path);
    const QByteArray final = QFile::encodeName(target);
    for (int attempt = 1;; ++attempt) {
        // Both names lie in the same folder, so rename can replace the target in one step without
        // crossing file systems.
        if (::rename(temporary.constData(), final.constData()) == 0)
            break;
        if (attempt == Attempts) {
            // A source that stage renamed away gets its old name back before the staged path is
            // removed; the other order would destroy the only copy.
            if (staged.moved)
                ::rename(temporary.constData(), QFile::encodeName(operation.source).constData());
            QFile::remove(staged.path);
            Q_EMIT setProgress(
                reached,
                tr("Si è verificato un errore nella cancellazione del file\n%1").arg(target));
            return Outcome::Failed;
        }
        QThread::msleep(deleteWaitMs);
        qCDebug(copierLog) << "QUII";
    }
    // A move that stage had to do by copying still has its source, which goes only now that the
    // target is in place.
    if (move && !staged.moved)
        QFile::remove(operation.source);
    return Outcome::Done;
}

// Puts the new content under a temporary name in the target's folder, by rename for a move if
// possible, otherwise by copying. On failure it leaves no temporary file, so copyOrMove can simply
// call again; on success the caller must rename or remove staged.path.
bool CopyThread::stage(const QString &source, const QFileInfo &target, bool move,
                       QFile::Permissions mode, Staged &staged)
{
    QFile in(source);
    if (!in.exists())
        return false;
    // For /opt/app/tool this makes /opt/app/.tool. followed by six characters that QTemporaryFile
    // picks to get an unused name.
    QTemporaryFile out(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                       + QStringLiteral(".XXXXXX"));
    // The file must outlive `out`, which would otherwise delete it on return.
    out.setAutoRemove(false);
    if (!out.open())
        return false;
    staged.path = out.fileName();
    staged.moved = false;
    // rename fails between file systems, and the content is then copied. When it succeeds, the
    // source takes the place of the empty temporary file.
    if (move
        && ::rename(QFile::encodeName(source).constData(),
                    QFile::encodeName(staged.path).constData())
               == 0) {
        staged.moved = true;
    } else if (!copyInto(in, out)) {
        out.close();
        QFile::remove(staged.path);
        return false;
    }
    out.close();
    // A temporary file starts out readable by its owner alone. The mode is set before the rename
    // so that the target does not appear with the wrong one.
    QFile::setPermissions(staged.path, mode);
    return true;
}

void CopyThread::remove(const Operation &operation)
{
    // Left before applyCdPrefix, which would turn "%cdrom%/x" into "/x" and mark the disc as
    // changed.
    if (operation.source.startsWith(CdPrefix) && cdFolder.isEmpty()) {
        qCDebug(copierLog, "File %s doesn't exist", qPrintable(operation.source));
        return;
    }
    const QString path = applyCdPrefix(operation.source);
    qCDebug(copierLog, "Deleting %s", qPrintable(path));
    const QFileInfo info(path);
    // exists() follows links and is false for one whose target is gone; the second test keeps such
    // a link for deletion. A link to a folder is removed as a link, and the folder stays.
    if (!info.exists() && !info.isSymLink()) {
        qCDebug(copierLog, "File %s doesn't exist", qPrintable(path));
    } else if (info.isDir() && !info.isSymLink()) {
        const int entries = QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size();
        if (entries != 0 || !QDir().rmdir(path))
            qCDebug(copierLog, "Failed to remove dir %s. May be it is not empty(%d).",
                    qPrintable(path), entries);
    } else if (!QFile::remove(path)) {
        qCDebug(copierLog, "Failed to remove %s", qPrintable(path));
    }
}

void CopyThread::startCdTree(const QString &folder)
{
    // For the program folder /opt/app this is /opt/tmpupdater, beside it.
    cdFolder =
        QDir::cleanPath(QDir(programFolder).absoluteFilePath(QStringLiteral("../tmpupdater")));
    // Files left from an earlier "cdcopy" would otherwise end up in the new image.
    if (QFileInfo::exists(cdFolder))
        RemoveDir(cdFolder);
    QDir().mkpath(cdFolder);
    // The tree is for the image only: nobody else reads or changes it meanwhile.
    QFile::setPermissions(cdFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                        | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    cdCopiedCount = 0;
    cdEntryCount = QDir(folder).entryList().size();
    copyCdDir(QDir(folder), QDir(cdFolder), true);
}

void CopyThread::copyCdDir(const QDir &source, const QDir &target, bool overwrite)
{
    // A folder that cannot be listed has a count of 0, which must not be the divisor.
    Q_EMIT setProgress(cdEntryCount == 0 ? 0 : cdCopiedCount * 100 / cdEntryCount,
                       tr("Copia file CDROM in corso..."));
    QDir parent(source.absolutePath());
    if (parent.cdUp() && parent.isRoot())
        ++cdCopiedCount;
    if (!QFileInfo(source.absolutePath()).isReadable())
        return;
    const QFileInfoList entries = source.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        const QString copy = target.absoluteFilePath(entry.fileName());
        // Links are left out: one that points to a folder above would send the recursion round in
        // circles.
        if (entry.isSymLink())
            continue;
        if (entry.isDir()) {
            target.mkdir(entry.fileName());
            copyCdDir(QDir(entry.absoluteFilePath()), QDir(copy), overwrite);
            continue;
        }
        // QFile::copy refuses to write over an existing file, so that one goes first.
        if (overwrite)
            QFile::remove(copy);
        if (!QFile::copy(entry.absoluteFilePath(), copy))
            qCDebug(copierLog, "Failed to copy %s", qPrintable(entry.absoluteFilePath()));
        QFile::setPermissions(copy, installedMode(entry.permissions()));
    }
}

// True only when the image, if one had to be built, and the writer both ended with code 0.
// `progress` is passed through unchanged, so the bar stands still while its text changes.
bool CopyThread::updateCdrom(int progress)
{
    const QString updating = tr("Aggiornamento CDROM in corso\nNON RIMUOVERE IL DISPOSITIVO");
    Q_EMIT setProgress(progress, updating);
    QString written = image;
    bool ok = true;
    if (written.isEmpty()) {
        Q_EMIT setProgress(progress, tr("Costruzione immagine in corso"));
        // Built in the program folder; UpdateCDROM deletes it once the writer is done.
        written = programFolder + QStringLiteral("/tmpiso.iso");
        ok = MakeISO(cdFolder, written, programFolder) == 0;
    }
    if (ok) {
        Q_EMIT setProgress(progress, updating);
        ok = UpdateCDROM(written, programFolder) == 0;
    }
    if (ok)
        return true;
    Q_EMIT setProgress(progress, tr("Si è verificato un errore nell'aggiornamento del CDROM"));
    const QString url =
        QSettings(programFolder + QStringLiteral("/copier.ini"), QSettings::IniFormat)
            .value(QStringLiteral("main/url"))
            .toString();
    if (!url.isEmpty()) {
        // The tree goes before the question, since askUser returns only when it is woken or a stop
        // has been asked for.
        RemoveDir(cdFolder);
        askUser(tr("Attenzione"),
                tr("Si è verificato un problema nell'aggiornamento del CDROM<br>Potrebbe essere "
                   "necessario riavviare il computer prima di ripetere l'aggiornamento<br><a "
                   "href=%1>Clicca qui</a> per ulteriori informazioni")
                    .arg(url),
                -1);
    }
    return false;
}
