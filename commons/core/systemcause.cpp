/*
 * Turns system errors into translatable Italian explanations for the user. One table links each
 * errno value to the C library's English wording and to the Italian text, so a cause can be found
 * from a number or recognised inside a message. What the table doesn't know yields an empty string
 * or 0, or stays in the library's words. Failed writes take a separate path, from a status code to
 * a full sentence naming the folder.
 */
#include "systemcause.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>

namespace SystemCause {

namespace {

// One row of the table, usable in both directions: by number, or by the English text found in a
// message.
struct Cause {
    int error;
    // The C library's text, as glibc writes it.
    const char *library;
    // The Italian source text, which is also the lookup key in the translation catalogue; it must
    // stay a literal marked with QT_TRANSLATE_NOOP so that lupdate collects it.
    const char *text;
};

// The causes a file operation meets; the rest keep the library's words.
const Cause causes[] = {
    {EACCES, "Permission denied", QT_TRANSLATE_NOOP("SystemCause", "permesso negato")},
    {EPERM, "Operation not permitted", QT_TRANSLATE_NOOP("SystemCause", "operazione non permessa")},
    {EROFS, "Read-only file system",
     QT_TRANSLATE_NOOP("SystemCause",
                       "il disco è protetto da scrittura (file system di sola lettura)")},
    {ENOSPC, "No space left on device", QT_TRANSLATE_NOOP("SystemCause", "il disco è pieno")},
    {EDQUOT, "Disk quota exceeded",
     QT_TRANSLATE_NOOP("SystemCause", "lo spazio disponibile per l'utente è esaurito")},
    {EFBIG, "File too large", QT_TRANSLATE_NOOP("SystemCause", "il file è troppo grande")},
    {ENOENT, "No such file or directory",
     QT_TRANSLATE_NOOP("SystemCause", "il file o la cartella non esiste")},
    {ENOTDIR, "Not a directory",
     QT_TRANSLATE_NOOP("SystemCause", "il percorso non è una cartella")},
    {EISDIR, "Is a directory", QT_TRANSLATE_NOOP("SystemCause", "il percorso è una cartella")},
    {EEXIST, "File exists", QT_TRANSLATE_NOOP("SystemCause", "il file esiste già")},
    {ENAMETOOLONG, "File name too long",
     QT_TRANSLATE_NOOP("SystemCause", "il nome del file è troppo lungo")},
    {EBUSY, "Device or resource busy", QT_TRANSLATE_NOOP("SystemCause", "il file è in uso")},
    {ETXTBSY, "Text file busy", QT_TRANSLATE_NOOP("SystemCause", "il file è in uso")},
    {EIO, "Input/output error",
     QT_TRANSLATE_NOOP("SystemCause", "errore di lettura o scrittura del disco")},
    {EMFILE, "Too many open files", QT_TRANSLATE_NOOP("SystemCause", "troppi file aperti")},
    {ENXIO, "No such device or address",
     QT_TRANSLATE_NOOP("SystemCause", "il dispositivo non è disponibile")},
};

QString translatedText(const Cause &cause)
{
    // Translated at each call, not when the table is built, since the table is initialised before
    // a translator can be installed. Without a translation the Italian text itself comes back.
    return QCoreApplication::translate("SystemCause", cause.text);
}

} // namespace

QString text(int error)
{
    for (const Cause &cause : causes)
        if (cause.error == error)
            return translatedText(cause);
    return QString();
}

int find(const QString &message)
{
    // The English wording may stand anywhere in the message and in any case: "cannot open x:
    // permission denied" gives EACCES. With several causes in one message, the first in table
    // order wins.
    for (const Cause &cause : causes)
        if (message.contains(QLatin1String(cause.library), Qt::CaseInsensitive))
            return cause.error;
    return 0;
}

QString sentence(const QString &message)
{
    // An unrecognised message gives 0, which no row carries, so the text is empty and no "Causa:"
    // is shown without a cause.
    const QString cause = text(find(message));
    return cause.isEmpty() ? QString()
                           : QCoreApplication::translate("SystemCause", "Causa: %1").arg(cause);
}

QString translated(const QString &message)
{
    // Matches the prefix that Python puts before its OS errors, with its trailing space: "[Errno
    // 13] Permission denied: 'x'" ends up as "permesso negato: 'x'".
    static const QRegularExpression errnoMark(QStringLiteral("\\[Errno -?\\d+\\] "));
    QString result = message;
    result.remove(errnoMark);
    // Goes through the whole table without stopping at a match, so a message that names two causes
    // has both replaced.
    for (const Cause &cause : causes) {
        const QLatin1String library(cause.library);
        if (result.contains(library, Qt::CaseInsensitive))
            result.replace(library, translatedText(cause), Qt::CaseInsensitive);
    }
    return result;
}

QString writeFailure(int status, const QString &file)
{
    // A relative file name is resolved against the current directory, so the message names a full
    // folder path.
    const QString folder = QFileInfo(file).absolutePath();
    // Hides the namespace's text(int) within this function. It returns the sentence with its
    // placeholders, which are filled only after translation because the catalogue is keyed by the
    // unfilled text.
    const auto text = [](const char *source) {
        return QCoreApplication::translate("SystemCause", source);
    };
    switch (status) {
    case NotWritable:
        return text(QT_TRANSLATE_NOOP(
                        "SystemCause",
                        "Impossibile scrivere nella cartella %1: non si hanno i permessi di "
                        "scrittura"))
            .arg(folder);
    case NoSpace:
        return text(QT_TRANSLATE_NOOP(
                        "SystemCause",
                        "Impossibile scrivere nella cartella %1: lo spazio su disco è esaurito"))
            .arg(folder);
    case WriteFailed:
        // Both values go into one arg() call: with two chained calls, a file name containing "%2"
        // would itself be filled in.
        return text(QT_TRANSLATE_NOOP(
                        "SystemCause",
                        "Impossibile scrivere il file %1 nella cartella %2: errore di scrittura"))
            .arg(QFileInfo(file).fileName(), folder);
    case ReadOnly:
        return text(QT_TRANSLATE_NOOP("SystemCause",
                                      "Impossibile scrivere nella cartella %1: il disco è "
                                      "protetto da scrittura (file system di sola lettura)"))
            .arg(folder);
    // Any other status has no sentence here; the caller gets an empty string.
    default:
        return QString();
    }
}

} // namespace SystemCause
