/*
 * Turns the program's arguments into a SignCommand: which files to sign, in what mode, into which
 * folder and in what format. In SignCommandLine::parse the leading option fixes an index range,
 * from first up to but not including end, and the later options then adjust that range or the run.
 * The files come either from the range, checked one by one through FileCheck, or from a folder
 * walked by appendTree, which calls itself for subfolders and shares one set of entered folders.
 * When no file is found the command line is refused, with the first reason met if there is one.
 */
#include "signcommandline.h"

#include "commandlinefailure.h"
#include "filecheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

const QString allWithDot = QStringLiteral("*.*");
const QString every = QStringLiteral("*");

QString tr(const char *text)
{
    return QCoreApplication::translate("SignCommandLine", text);
}

bool refuse(const QString &cause)
{
    commandLineFailure(cause);
    return false;
}

// Why a plain argument gives no file to sign.
QString refusalOf(const QString &argument, FileCheck::Kind kind)
{
    // A name with two leading dashes is called an unknown option only when it is missing as a
    // file; otherwise the refusal follows its kind.
    if (kind == FileCheck::Kind::Missing && argument.startsWith(QLatin1String("--")))
        return tr("opzione sconosciuta: %1").arg(argument);
    return FileCheck::refusal(argument, kind);
}

void appendTree(const QString &root, QStringList &files, QStringList filters, QSet<QString> &onPath)
{
    const QDir dir(root);
    const QString canonical = dir.canonicalPath();
    // canonicalPath() is empty for a folder that does not exist, and it resolves links, so a loop
    // comes back under a path already in the set.
    if (canonical.isEmpty() || onPath.contains(canonical))
        return;
    onPath.insert(canonical);
    // "*.*" means every name where the command line comes from; here a name may have no dot.
    for (QString &filter : filters)
        if (filter == allWithDot)
            filter = every;
    // QDir::Dirs puts folder names through the filters too: with "*.pdf" at the root, a subfolder
    // "old" is not entered, while "old.pdf" is.
    const QFileInfoList entries =
        dir.entryInfoList(filters, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir())
            appendTree(entry.absoluteFilePath(), files, {allWithDot}, onPath);
        else
            files.append(QDir::toNativeSeparators(entry.absoluteFilePath()));
    }
    // Taking the folder out again keeps the set to the chain from the root down, so a folder
    // reached through two sibling links is listed under both.
    onPath.remove(canonical);
}

} // namespace

void appendDir(const QString &root, QStringList &files, const QStringList &filters)
{
    QSet<QString> onPath;
    appendTree(root, files, filters, onPath);
}

bool SignCommandLine::takeTrustListUpdate(QStringList &arguments)
{
    return arguments.removeOne(QStringLiteral("--tsl"));
}

bool SignCommandLine::parse(const QStringList &arguments, const QStringList &commandLine,
                            SignCommand &run)
{
    const int size = arguments.size();
    if (size < 2)
        return refuse(tr("nessun file da firmare"));

    const QString option = arguments.at(1);
    int first = 1;
    int end = size;
    run.mode = QSignTypes::SignModeSign;
    const QString missingFile = tr("%1 senza il file da firmare").arg(option);
    if (option == QLatin1String("--sign")) {
        if (size < 3)
            return refuse(missingFile);
        first = 2;
    } else if (option == QLatin1String("--signex")) {
        if (size < 4)
            return refuse(missingFile);
        first = 3;
        // For "prog --signex 2 a b out 1" end is 5: the files stand at 3 and 4, the folder at 5,
        // the format at 6. A count that is not a number reads as 0 and leaves no files.
        end = arguments.at(2).toInt() + 3;
        if (end >= 0 && end < size) {
            run.outputDir = arguments.at(end);
            if (end + 1 < size)
                run.signType = arguments.at(end + 1).toInt();
        }
    } else if (option == QLatin1String("--addsign")) {
        if (size < 3)
            return refuse(missingFile);
        first = 2;
        run.mode = QSignTypes::SignModeAddSignature;
    } else if (option == QLatin1String("--xaddsign") || option == QLatin1String("--countersign")) {
        if (size < 4)
            return refuse(missingFile);
        run.target = arguments.at(2);
        first = 3;
        run.mode = option == QLatin1String("--xaddsign") ? QSignTypes::SignModeAddSignature
                                                         : QSignTypes::SignModeCountersign;
    } else if (commandLine.value(1) == QLatin1String("--massive-input")) {
        if (commandLine.size() < 3)
            return refuse(tr("--massive-input senza file da firmare"));
        first = 2;
        // This list may be longer than arguments, from which "--tsl" was taken, so the file loop
        // stops at the smaller of end and size.
        end = commandLine.size();
    }

    bool withRoot = false;
    QString rootPath;
    if (arguments.value(first) == QLatin1String("--rootdir")) {
        withRoot = true;
        ++first;
        rootPath = arguments.value(first);
    }

    const int outdir = arguments.indexOf(QStringLiteral("--outdir"));
    if (outdir >= 0) {
        run.outputDir = arguments.value(outdir + 1);
        if (run.outputDir.isEmpty())
            return refuse(tr("--outdir senza la cartella di destinazione"));
        // Plain file arguments count only up to --outdir, whose folder also replaces one given by
        // --signex.
        end = outdir;
    }

    if (arguments.contains(QStringLiteral("--erase-input")))
        run.eraseInput = true;

    const int signType = arguments.indexOf(QStringLiteral("--sign-type"));
    if (signType >= 0 && signType + 1 < size)
        run.signType = arguments.at(signType + 1).toInt(nullptr, 10);

    QStringList files;
    QString firstRefusal;
    if (withRoot) {
        // A missing root argument yields nothing, rather than the current folder.
        if (!rootPath.isEmpty()) {
            if (QFileInfo(rootPath).isDir()) {
                run.rootDir = rootPath;
                appendDir(rootPath, files, {allWithDot});
            } else {
                const QFileInfo root(rootPath);
                run.rootDir = root.absolutePath();
                appendDir(run.rootDir, files,
                          root.fileName().split(QLatin1Char(','), Qt::KeepEmptyParts));
            }
        }
    } else {
        // A device, a pipe or a folder named as a file is passed over like a missing file.
        for (int i = first; i < qMin(end, size); ++i) {
            const FileCheck::Kind kind = FileCheck::inspect(arguments.at(i));
            if (kind == FileCheck::Kind::Regular)
                files.append(arguments.at(i));
            else if (firstRefusal.isEmpty())
                firstRefusal = refusalOf(arguments.at(i), kind);
        }
    }
    if (files.isEmpty()) {
        if (firstRefusal.isEmpty())
            firstRefusal = withRoot && !rootPath.isEmpty()
                               ? tr("nessun file da firmare in %1").arg(rootPath)
                               : tr("nessun file da firmare");
        return refuse(firstRefusal);
    }
    // The file list is stored only on success; after a refusal, other fields of run may already
    // have been changed.
    run.inputFiles = files;
    return true;
}
