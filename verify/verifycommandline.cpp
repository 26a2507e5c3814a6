#include "verifycommandline.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString tslOption = QStringLiteral("--tsl");

} // namespace

bool VerifyCommandLine::asksTrustListUpdate(const QStringList &arguments)
{
    return arguments.contains(tslOption);
}

VerifyCommandLine VerifyCommandLine::parse(const QStringList &arguments)
{
    VerifyCommandLine line;
    if (arguments.size() < 2) {
        line.exitCode = 1;
        return line;
    }
    const int rootAt = arguments.indexOf(QStringLiteral("--rootdir"));
    const int massiveAt = arguments.indexOf(QStringLiteral("--massive-input"));
    if (rootAt >= 0) {
        if (rootAt + 1 >= arguments.size()) {
            line.exitCode = 2;
            return line;
        }
        const QFileInfo folder(arguments.at(rootAt + 1));
        if (!folder.isDir()) {
            line.exitCode = 3;
            return line;
        }
        loadFiles(folder.canonicalFilePath(), line.files);
    } else if (massiveAt >= 0) {
        for (const QString &argument : arguments.mid(massiveAt + 1)) {
            if (!argument.contains(QLatin1String("--notsl")))
                line.files.append(argument);
        }
    } else {
        const int fileAt = asksTrustListUpdate(arguments) ? 2 : 1;
        // "--tsl" with nothing after it names no file.
        if (fileAt >= arguments.size()) {
            line.exitCode = 1;
            return line;
        }
        const QString file = arguments.at(fileAt);
        QString tested = file;
        if (file.section(QLatin1Char('.'), -1) == QLatin1String("p7m") && file.contains('.')) {
            for (const char *stamp : {".tsr", ".tst"}) {
                if (QFileInfo::exists(file + QLatin1String(stamp))) {
                    tested = file + QLatin1String(stamp);
                    break;
                }
            }
        }
        if (!QFileInfo::exists(tested)) {
            line.exitCode = 4;
            return line;
        }
        line.files.append(file);
    }
    // A folder without files or an empty batch leaves nothing to verify.
    if (line.files.isEmpty())
        line.exitCode = 1;
    return line;
}

void loadFiles(const QString &folder, QStringList &list)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink() || entry.fileName().startsWith(QLatin1Char('.')))
            continue;
        if (entry.isDir())
            loadFiles(entry.canonicalFilePath(), list);
        else
            list.append(entry.canonicalFilePath());
    }
}
