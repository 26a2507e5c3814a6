#include "secrets.h"

#include <QByteArray>
#include <QString>

#include <cstring>

namespace {

// Not optimised away: the buffer is read again through a volatile pointer.
void overwrite(void *data, size_t size)
{
    std::memset(data, 0, size);
    [[maybe_unused]] volatile const char first = size ? *static_cast<volatile char *>(data) : 0;
}

} // namespace

void clearSecret(QString &text)
{
    if (text.isDetached() && !text.isEmpty())
        overwrite(text.data(), size_t(text.size()) * sizeof(QChar));
    text = QString();
}

void clearSecret(QByteArray &bytes)
{
    if (bytes.isDetached() && !bytes.isEmpty())
        overwrite(bytes.data(), size_t(bytes.size()));
    bytes = QByteArray();
}
