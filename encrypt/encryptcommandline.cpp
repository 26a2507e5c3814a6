/*
 * Turns the argument list into the settings of an encryption run and checks that there is
 * something to start on. parse looks only at the shape of the line and does not touch the disk, so
 * a mistyped option passes it as a file name; acceptsInputs catches it when it inspects the first
 * input. walk lists a folder tree through a callback.
 */
#include "encryptcommandline.h"

#include "commandlinefailure.h"
#include "filecheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

const QString signAndEncryptOption = QStringLiteral("--signandencrypt");
const QString rootDirOption = QStringLiteral("--rootdir");

QString tr(const char *text)
{
    return QCoreApplication::translate("EncryptCommandLine", text);
}

// Returns false so that a caller can report the cause and leave in one statement.
bool refuse(const QString &cause)
{
    commandLineFailure(cause);
    return false;
}

void walkFolder(const QString &folder, QSet<QString> &entered,
                const std::function<void(const QString &)> &add)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || entered.contains(canonical))
        return;
    // Recorded before the descent, under the canonical path: a link leading back to this folder is
    // then recognised, and the recursion ends.
    entered.insert(canonical);
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir())
            walkFolder(entry.absoluteFilePath(), entered, add);
        else if (entry.isFile())
            add(QDir::toNativeSeparators(entry.absoluteFilePath()));
    }
}

} // namespace

bool EncryptCommandLine::parse(const QStringList &arguments, EncryptCommandLine &line)
{
    line = EncryptCommandLine();
    const QString noFile = tr("nessun file da cifrare");
    if (arguments.size() < 2)
        return refuse(noFile);
    line.signAndEncrypt = arguments.at(1) == signAndEncryptOption;
    int index = line.signAndEncrypt ? 2 : 1;
    if (index >= arguments.size())
        return refuse(noFile);
    if (arguments.at(index) == rootDirOption) {
        ++index;
        // Both folders must follow. With "prog --rootdir A" index is 2 and the size 3, so 3 >= 3
        // refuses; adding B makes the size 4 and passes.
        if (index + 1 >= arguments.size())
            return refuse(tr("--rootdir senza la cartella sorgente e quella di destinazione"));
        line.rootDir = true;
        line.sourceRoot = arguments.at(index);
        line.destinationRoot = arguments.at(index + 1);
        return true;
    }
    line.files = arguments.mid(index);
    return true;
}

bool EncryptCommandLine::acceptsInputs(const QStringList &inputFiles)
{
    if (inputFiles.isEmpty())
        return refuse(tr("nessun file da cifrare"));
    const QString &first = inputFiles.first();
    const FileCheck::Kind kind = FileCheck::inspect(first);
    // The name counts as an unknown option only if no such file exists, so a real file whose name
    // begins with "--" can still be encrypted.
    if (kind == FileCheck::Kind::Missing && first.startsWith(QLatin1String("--")))
        return refuse(tr("opzione sconosciuta: %1").arg(first));
    if (kind != FileCheck::Kind::Regular)
        return refuse(FileCheck::refusal(first, kind));
    return true;
}

void EncryptCommandLine::walk(const QString &folder,
                              const std::function<void(const QString &)> &add)
{
    QSet<QString> entered;
    walkFolder(folder, entered, add);
}
