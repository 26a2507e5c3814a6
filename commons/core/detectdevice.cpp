#include "detectdevice.h"

#include "folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

const QString flashMarker = QStringLiteral(".firmwareflash");
const QString cdromMarker = QStringLiteral(".firmwarecdrom");
constexpr QDir::Filters subFoldersOnly = QDir::AllDirs | QDir::Hidden | QDir::NoDotAndDotDot;

bool deviceOf(const QString &path, dev_t &device)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    device = status.st_dev;
    return true;
}

} // namespace

QString rootVolume()
{
    QDir current(resourcesDirPath(true).absolutePath());
    dev_t start = 0;
    if (!deviceOf(current.absolutePath(), start))
        return current.absolutePath();
    // Up to the mount point however deep the installation lies: a bounded walk would stop
    // inside the volume.
    while (!current.isRoot()) {
        QDir parent(current);
        parent.cdUp();
        dev_t device = 0;
        // A parent whose identity cannot be read ends the walk as a different volume would.
        if (!deviceOf(parent.absolutePath(), device) || device != start)
            break;
        current = parent;
    }
    return current.absolutePath();
}

void DetectDeviceMountPoints(QString &flash, QString &cdrom, const QString &programFolder,
                             const QString &searchBase)
{
    flash.clear();
    cdrom.clear();
    QDir current(programFolder);
    while (!current.isRoot()) {
        const QStringList folders = current.entryList(subFoldersOnly);
        const bool marked = folders.contains(flashMarker) || folders.contains(cdromMarker);
        // By name: cdUp() refuses a parent that is gone (the device was pulled out) and
        // the climb would never end.
        current.setPath(QDir::cleanPath(current.absoluteFilePath(QStringLiteral(".."))));
        if (marked)
            break;
    }
    const QDir base(current.isRoot() ? searchBase : current.absolutePath());
    const QFileInfoList candidates =
        base.entryInfoList(subFoldersOnly, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &candidate : candidates) {
        const QDir folder(candidate.absoluteFilePath());
        if (QFileInfo::exists(folder.absoluteFilePath(flashMarker)))
            flash = candidate.absoluteFilePath();
        else if (QFileInfo::exists(folder.absoluteFilePath(cdromMarker)))
            cdrom = candidate.absoluteFilePath();
    }
}

void DetectDeviceMountPoints(QString &flash, QString &cdrom)
{
    DetectDeviceMountPoints(flash, cdrom, resourcesDirPath(false).absolutePath(),
                            QStringLiteral("/media"));
}
