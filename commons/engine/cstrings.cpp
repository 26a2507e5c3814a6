// The codec for C strings. Built into the programs and into the interpreter library,
// each with its own copy of the choice (see pybackend.h).

#include "pybackend.h"

#include <atomic>

namespace PyEmbed {

namespace {
std::atomic<int> codecForCStrings{int(CStringCodec::System)};
}

void storeCStringCodec(CStringCodec codec)
{
    codecForCStrings = int(codec);
}

CStringCodec cStringCodec()
{
    return CStringCodec(codecForCStrings.load());
}

QString cString(const QString &text)
{
    const qsizetype end = text.indexOf(QChar(0));
    const QString head = end < 0 ? text : text.left(end);
    if (cStringCodec() == CStringCodec::Latin1)
        return QString::fromLatin1(head.toLatin1());
    return QString::fromLocal8Bit(head.toLocal8Bit());
}

} // namespace PyEmbed
