#include "files.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <unistd.h>
#include <vector>

bool removeFileSafely(const QString &path)
{
    // Read-write does not truncate: the old bytes are overwritten where they lie
    // instead of being released to the file system unchanged.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    qint64 remaining = file.size();
    std::vector<quint32> block(16 * 1024);
    while (remaining > 0) {
        const qint64 chunk = qMin<qint64>(remaining, qint64(block.size() * sizeof(quint32)));
        QRandomGenerator::global()->fillRange(block.data(), block.size());
        if (file.write(reinterpret_cast<const char *>(block.data()), chunk) != chunk)
            return false;
        remaining -= chunk;
    }
    if (!file.flush() || fsync(file.handle()) != 0)
        return false;
    file.close();
    return QFile::remove(path);
}

namespace {

bool startsWithMarker(const QString &path, const QString &marker)
{
    QFile file(path);
    QByteArray head;
    if (file.open(QIODevice::ReadOnly))
        head = file.read(256);
    const int zero = head.indexOf('\0');
    if (zero >= 0)
        head.truncate(zero);
    // A byte-order mark is content like any other: it must not be dropped.
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString text = decode(head);
    return text.simplified().remove(QLatin1Char(' ')).startsWith(marker);
}

} // namespace

bool isXadesType(const QString &path)
{
    return startsWithMarker(path, QStringLiteral("<"));
}

bool isPadesType(const QString &path)
{
    return startsWithMarker(path, QStringLiteral("%PDF-"));
}
