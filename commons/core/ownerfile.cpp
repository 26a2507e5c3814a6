/*
 * Gives a file mode 0600 ahead of its content being written, by tightening an existing regular
 * file or making an empty one.
 */
#include "ownerfile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void keepOwnerOnly(const QString &path)
{
    if (path.isEmpty())
        return;
    const QByteArray name = QFile::encodeName(path);
    struct stat info { };
    if (::lstat(name.constData(), &info) == 0) {
        // The mask 07777 takes in the setuid, setgid and sticky bits too.
        if (S_ISREG(info.st_mode) && (info.st_mode & 07777) != 0600)
            ::chmod(name.constData(), 0600);
        return;
    }
    // O_EXCL: a file or link that appeared meanwhile is not touched.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
}
