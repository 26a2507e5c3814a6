#include "signcommandline.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

const QString allWithDot = QStringLiteral("*.*");
const QString every = QStringLiteral("*");

void appendTree(const QString &root, QStringList &files, QStringList filters,
                QSet<QString> &onPath)
{
    const QDir dir(root);
    const QString canonical = dir.canonicalPath();
    if (canonical.isEmpty() || onPath.contains(canonical))
        return;
    onPath.insert(canonical);
    // "*.*" means every name where the command line comes from; here a name may have no dot.
    for (QString &filter : filters)
        if (filter == allWithDot)
            filter = every;
    const QFileInfoList entries =
        dir.entryInfoList(filters, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir())
            appendTree(entry.absoluteFilePath(), files, {allWithDot}, onPath);
        else
            files.append(QDir::toNativeSeparators(entry.absoluteFilePath()));
    }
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
                            SignRun &run)
{
    const int size = arguments.size();
    if (size < 2)
        return false;

    const QString option = arguments.at(1);
    int first = 1;
    int end = size;
    run.mode = 0;
    if (option == QLatin1String("--sign")) {
        if (size < 3)
            return false;
        first = 2;
    } else if (option == QLatin1String("--signex")) {
        if (size < 4)
            return false;
        first = 3;
        end = arguments.at(2).toInt() + 3;
        if (end >= 0 && end < size) {
            run.outputDir = arguments.at(end);
            if (end + 1 < size)
                run.signType = arguments.at(end + 1).toInt();
        }
    } else if (option == QLatin1String("--addsign")) {
        if (size < 3)
            return false;
        first = 2;
        run.mode = 1;
    } else if (option == QLatin1String("--xaddsign") || option == QLatin1String("--countersign")) {
        if (size < 4)
            return false;
        run.target = arguments.at(2);
        first = 3;
        run.mode = option == QLatin1String("--xaddsign") ? 1 : 2;
    } else if (commandLine.value(1) == QLatin1String("--massive-input")) {
        if (commandLine.size() < 3)
            return false;
        first = 2;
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
            return false;
        end = outdir;
    }

    if (arguments.contains(QStringLiteral("--erase-input")))
        run.eraseInput = true;

    const int signType = arguments.indexOf(QStringLiteral("--sign-type"));
    if (signType >= 0 && signType + 1 < size)
        run.signType = arguments.at(signType + 1).toInt(nullptr, 10);

    QStringList files;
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
        for (int i = first; i < qMin(end, size); ++i) {
            if (QFileInfo::exists(arguments.at(i)))
                files.append(arguments.at(i));
        }
    }
    if (files.isEmpty())
        return false;
    run.inputFiles = files;
    return true;
}
