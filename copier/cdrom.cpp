/*
 * Runs the two outside programs that build a disc image and write it to a device, and computes the
 * check value the writer is given. Both go through runTool, which blocks the calling thread until
 * the program ends. UpdateCDROM hashes the image, passes its path and the hash to the writer, and
 * then deletes the image whatever the outcome. The short forms take the program folder from
 * resourcesDirPath.
 */
#include "cdrom.h"
#include "debuglog.h"

#include "folders.h"
#include "processes.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QFile>
#include <QProcess>

#include <vector>

const QByteArray ImageCheckPrefix = QByteArrayLiteral("Ferrish\x01Quillby\x02");

namespace {

// A tool that cannot start or that crashes counts as a failure, never as success.
int runTool(const QString &program, const QStringList &arguments)
{
    // The tool's output goes to the debug log: the copier's own output may lead nowhere
    // once the updater that started it has ended.
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // -1 waits without a limit. Qt's default of 30 seconds would give up on a tool that is still
    // at work.
    if (!process.waitForStarted(-1))
        return -1;
    process.waitForFinished(-1);
    qCDebug(copierLog).noquote() << QString::fromLocal8Bit(process.readAll());
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

} // namespace

int MakeISO(const QString &folder, const QString &image)
{
    return MakeISO(folder, image, resourcesDirPath(false).absolutePath());
}

int MakeISO(const QString &folder, const QString &image, const QString &programFolder)
{
    qCDebug(copierLog) << ">>MakeISO(" << folder << image << ")";
    // Passed as a list, so paths with blanks need no quoting. Each "-x" goes with the name after
    // it, "-o" with the image, and the source folder comes last.
    const QStringList arguments{"-no-desktop",
                                "-iso-level",
                                "2",
                                "-J",
                                "-joliet-long",
                                "-file-mode",
                                "0777",
                                "-dir-mode",
                                "0777",
                                "-r",
                                "-hide-rr-moved",
                                "-V",
                                "CDROM",
                                "-v",
                                "-x",
                                ".rr_moved",
                                "-x",
                                "Desktop DB",
                                "-x",
                                "Desktop DF",
                                "-o",
                                image,
                                folder};
    const int code = runTool(programFolder + QStringLiteral("/mkisofs.exe"), arguments);
    qCDebug(copierLog) << "<<MakeISO:" << code;
    return code;
}

QString imageCheckValue(const QString &image, qint64 blockSize)
{
    QCryptographicHash digest(QCryptographicHash::Sha1);
    digest.addData(ImageCheckPrefix);
    QFile file(image);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // `blockSize` must be positive: with 0 the loop below would not end. The default takes 100 MiB
    // of memory at once.
    std::vector<char> buffer(static_cast<size_t>(blockSize));
    for (;;) {
        const qint64 read = file.read(buffer.data(), blockSize);
        if (read > 0)
            digest.addData(QByteArrayView(buffer.data(), read));
        // A short block is the end of the file: 10 bytes in blocks of 4 come as 4, 4 and 2, while
        // 8 bytes need a third read that returns 0.
        if (read < blockSize)
            break;
    }
    return QString::fromLatin1(digest.result().toHex());
}

int UpdateCDROM(const QString &image)
{
    return UpdateCDROM(image, resourcesDirPath(false).absolutePath());
}

int UpdateCDROM(const QString &image, const QString &programFolder)
{
    qCDebug(copierLog) << ">>UpdateCDROM(" << image << ")";
    QString tool = programFolder + QStringLiteral("/Quillbane/bin/Quillbane.exe");
    if (!QFile::exists(tool))
        tool = programFolder + QStringLiteral("/Quillby.exe");
    const QString check = imageCheckValue(image);
    // An empty check value means the image could not be opened; the writer is then not started at
    // all.
    const int code = check.isEmpty() ? -1 : runTool(tool, {image, check});
    sleepEverywhere(1000);
    // Also after a failure, so another try needs a new image.
    QFile::remove(image);
    qCDebug(copierLog) << "<<UpdateCDROM:" << code;
    return code;
}
