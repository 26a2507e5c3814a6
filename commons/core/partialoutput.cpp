/*
 * Removes leftover partial outputs from an output's folder: it lists the folder, picks entries by
 * their exact name pattern, skips those locked by another process and unlinks the rest. Opening
 * and unlinking go through one folder descriptor, so both act in the same folder even if its path
 * is renamed meanwhile.
 */
#include "partialoutput.h"

#include <QFile>
#include <QString>

#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// ".BASE.XXXXXXXX.part"
bool isPartialOf(const char *entry, const char *base, size_t baseSize)
{
    constexpr size_t digits = 8;
    constexpr const char *suffix = ".part";
    const size_t size = std::strlen(entry);
    // For "a.pdf" the length must be 1 + 5 + 1 + 8 + 5 = 20, as in ".a.pdf.0a1b2c3d.part". The
    // equal length also keeps the reads below inside the entry.
    if (size != 1 + baseSize + 1 + digits + std::strlen(suffix) || entry[0] != '.'
        || std::strncmp(entry + 1, base, baseSize) != 0 || entry[1 + baseSize] != '.')
        return false;
    const char *hex = entry + 1 + baseSize + 1;
    for (size_t i = 0; i < digits; ++i)
        if (!isHexDigit(hex[i]))
            return false;
    return std::strcmp(hex + digits, suffix) == 0;
}

// True when another process holds a lock on the file: its writer still runs.
bool writtenElsewhere(int folder, const char *entry)
{
    // O_NONBLOCK keeps a pipe from blocking the open, and O_NOFOLLOW makes a link fail. What
    // cannot be opened counts as busy and stays.
    const int fd = ::openat(folder, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return true;
    struct stat info;
    bool busy = ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode);
    if (!busy) {
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        // F_GETLK turns the type into F_UNLCK when nothing conflicts. It does not report this
        // process's own locks, so its own partials count as free.
        busy = ::fcntl(fd, F_GETLK, &lock) != 0 || lock.l_type != F_UNLCK;
    }
    ::close(fd);
    return busy;
}

} // namespace

int PartialOutput::removeUnlocked(const char *output)
{
    if (!output || !*output)
        return 0;
    char folderPath[4096];
    const char *slash = std::strrchr(output, '/');
    const char *base = slash ? slash + 1 : output;
    const size_t folderSize = slash ? size_t(slash - output) : 0;
    if (!*base || folderSize >= sizeof folderPath)
        return 0;
    if (slash) {
        std::memcpy(folderPath, output, folderSize);
        folderPath[folderSize] = '\0';
        // For "/a.pdf" the part before the slash is empty, but the folder is the root.
        if (folderSize == 0)
            std::strcpy(folderPath, "/");
    } else {
        std::strcpy(folderPath, ".");
    }
    const int folder = ::open(folderPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return 0;
    // closedir() closes the descriptor given to fdopendir(), so the listing gets a duplicate and
    // the original stays usable for openat() and unlinkat().
    const int listing = ::dup(folder);
    DIR *entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!entries && listing >= 0)
        ::close(listing);
    int removed = 0;
    if (entries) {
        const size_t baseSize = std::strlen(base);
        while (const dirent *entry = ::readdir(entries)) {
            if (isPartialOf(entry->d_name, base, baseSize)
                && !writtenElsewhere(folder, entry->d_name)
                && ::unlinkat(folder, entry->d_name, 0) == 0)
                ++removed;
        }
        ::closedir(entries);
    }
    ::close(folder);
    return removed;
}

int PartialOutput::removeUnlocked(const QString &output)
{
    return output.isEmpty() ? 0 : removeUnlocked(QFile::encodeName(output).constData());
}
