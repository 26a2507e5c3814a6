/*
 * Sorts a path into a kind by the file type bits of its mode.
 */
#include "pathkind.h"

#include <sys/stat.h>

PathKind pathKindOfMode(unsigned mode)
{
    if (S_ISREG(mode))
        return PathKind::Regular;
    if (S_ISDIR(mode))
        return PathKind::Folder;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return PathKind::Device;
    if (S_ISFIFO(mode))
        return PathKind::Fifo;
    if (S_ISSOCK(mode))
        return PathKind::Socket;
    return PathKind::Other;
}

PathKind pathKind(const char *path)
{
    struct stat info { };
    // stat() follows links, so a dangling link is Missing, as is a path that cannot be reached.
    if (!path || !*path || ::stat(path, &info) != 0)
        return PathKind::Missing;
    return pathKindOfMode(info.st_mode);
}
