/*
 * Turns the program's arguments into a list of files to verify, or into an exit code with a
 * message. Three forms are tried in order: a folder after --rootdir, a batch after
 * --massive-input, then a single file, which alone goes through FileCheck before it is listed. A
 * refusal returns at once with an empty list.
 */
#include "verifycommandline.h"

#include "commandlinefailure.h"
#include "filecheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString tslOption = QStringLiteral("--tsl");

QString tr(const char *text)
{
    return QCoreApplication::translate("VerifyCommandLine", text);
}

// The value commandLineFailure returns for the cause and code becomes the exit code.
VerifyCommandLine refused(int code, const QString &cause)
{
    VerifyCommandLine line;
    line.exitCode = commandLineFailure(cause, code);
    return line;
}

} // namespace

bool VerifyCommandLine::asksTrustListUpdate(const QStringList &arguments)
{
    return arguments.contains(tslOption);
}

VerifyCommandLine VerifyCommandLine::parse(const QStringList &arguments)
{
    VerifyCommandLine line;
    if (arguments.size() < 2)
        return refused(1, tr("nessun file da verificare"));
    // Both positions are looked up first, but --rootdir wins when both options are given.
    const int rootAt = arguments.indexOf(QStringLiteral("--rootdir"));
    const int massiveAt = arguments.indexOf(QStringLiteral("--massive-input"));
    if (rootAt >= 0) {
        if (rootAt + 1 >= arguments.size())
            return refused(2, tr("--rootdir senza la cartella da verificare"));
        const QFileInfo folder(arguments.at(rootAt + 1));
        if (!folder.isDir()) {
            const QString path = arguments.at(rootAt + 1);
            const FileCheck::Kind kind = FileCheck::inspect(path);
            // A missing path or an undecodable name gets its own refusal; whatever else is there
            // is reported as not being a folder.
            return refused(
                3, kind == FileCheck::Kind::Missing || kind == FileCheck::Kind::UndecodableName
                       ? FileCheck::refusal(path, kind)
                       : tr("\"%1\" non è una cartella").arg(FileCheck::displayName(path)));
        }
        loadFiles(folder.canonicalFilePath(), line.files);
    } else if (massiveAt >= 0) {
        for (const QString &argument : arguments.mid(massiveAt + 1)) {
            if (!argument.contains(QLatin1String("--notsl")))
                line.files.append(argument);
        }
    } else {
        // With "verify --tsl a.p7m" the file is at index 2, without the option at index 1.
        const int fileAt = asksTrustListUpdate(arguments) ? 2 : 1;
        // "--tsl" with nothing after it names no file.
        if (fileAt >= arguments.size())
            return refused(1, tr("nessun file da verificare"));
        const QString file = arguments.at(fileAt);
        QString tested = file;
        // For a.p7m, a.p7m.tsr and then a.p7m.tst are looked for, and the first that exists is
        // inspected in its place. The dot test excludes a file named just "p7m".
        if (file.section(QLatin1Char('.'), -1) == QLatin1String("p7m") && file.contains('.')) {
            for (const char *stamp : {".tsr", ".tst"}) {
                if (QFileInfo::exists(file + QLatin1String(stamp))) {
                    tested = file + QLatin1String(stamp);
                    break;
                }
            }
        }
        // A device, a pipe or a folder would be read for ever or block the verification.
        const FileCheck::Kind kind = FileCheck::inspect(tested);
        // A mistyped option gets a clearer message than a missing file, while an existing file
        // whose name starts with "--" is still accepted.
        if (kind == FileCheck::Kind::Missing && file.startsWith(QLatin1String("--"))
            && file != tslOption)
            return refused(4, tr("opzione sconosciuta: %1").arg(file));
        if (kind != FileCheck::Kind::Regular)
            return refused(4, FileCheck::refusal(tested, kind));
        // The name as given is listed, even when the stamp beside it was the one inspected.
        line.files.append(file);
    }
    // A folder without files or an empty batch leaves nothing to verify.
    if (line.files.isEmpty())
        return refused(1, rootAt >= 0
                              ? tr("nessun file da verificare in %1").arg(arguments.at(rootAt + 1))
                              : tr("nessun file da verificare"));
    return line;
}

void loadFiles(const QString &folder, QStringList &list)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    // Skipping dot names also drops "." and "..", and skipping links avoids cycles; without both
    // the recursion might not end.
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink() || entry.fileName().startsWith(QLatin1Char('.')))
            continue;
        if (entry.isDir())
            loadFiles(entry.canonicalFilePath(), list);
        else
            list.append(entry.canonicalFilePath());
    }
}
