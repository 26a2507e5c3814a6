/*
 * Turns a decoded picture into a flat little-endian record and back, so that reading one costs a
 * header check and one block copy of the pixels. encode refuses a picture with attributes the
 * record has no field for, and writes its rows at the stride QImage itself uses. decode relies on
 * that: it makes an image from the header and copies the rows only if stride and total length
 * agree exactly. frameCount reads a single header field after the same test of magic and minimum
 * size.
 */
#include "resourcepixmapfile.h"

#include <QColorSpace>
#include <QtEndian>

#include <cstring>

namespace {

constexpr char magic[] = "PIXELS01";
constexpr qsizetype magicSize = 8;
// The magic and six 32-bit fields, 8 + 24 = 32 bytes: the colour table starts at offset 32.
constexpr qsizetype headerSize = magicSize + 6 * 4;
// Larger than any picture of the suite by far, small enough that no size below overflows.
constexpr int largestSide = 1 << 14;

bool indexed(QImage::Format format)
{
    return format == QImage::Format_Mono || format == QImage::Format_MonoLSB
           || format == QImage::Format_Indexed8;
}

void append(QByteArray &out, quint32 value)
{
    const quint32 little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&little), sizeof little);
}

} // namespace

namespace ResourcePixmapFile {

QByteArray encode(const QImage &image, int frames, QString *refusal)
{
    const auto refuse = [refusal](const QString &why) {
        if (refusal)
            *refusal = why;
        return QByteArray();
    };
    if (image.isNull())
        return refuse(QStringLiteral("no picture"));
    if (image.width() > largestSide || image.height() > largestSide)
        return refuse(QStringLiteral("larger than %1 pixels a side").arg(largestSide));
    if (image.colorSpace().isValid())
        return refuse(QStringLiteral("it has a colour space"));
    if (!image.textKeys().isEmpty())
        return refuse(QStringLiteral("it has texts (%1)").arg(image.textKeys().join(u',')));
    if (image.devicePixelRatio() != 1.0)
        return refuse(QStringLiteral("its device pixel ratio is %1").arg(image.devicePixelRatio()));
    // Without a resolution of its own a picture gets the screen's, when it is read: the
    // file keeps none, and refuses a picture that has one.
    const QImage plain(1, 1, image.format());
    if (image.dotsPerMeterX() != plain.dotsPerMeterX()
        || image.dotsPerMeterY() != plain.dotsPerMeterY())
        return refuse(QStringLiteral("it has a resolution of its own"));
    if (frames < 1)
        return refuse(QStringLiteral("no frame count"));
    // The stride of a picture made as decode makes it, whatever the source's was.
    const QImage::Format format = image.format();
    // Rows are rounded up to whole 32-bit words: 10 pixels of 24 bits are 240 bits, so `used` is
    // 30 and `stride` 32.
    const qsizetype stride = qsizetype((qint64(image.width()) * image.depth() + 31) / 32 * 4);
    const qsizetype used = qsizetype((qint64(image.width()) * image.depth() + 7) / 8);
    const QList<QRgb> colours = indexed(format) ? image.colorTable() : QList<QRgb>();

    QByteArray out;
    out.reserve(headerSize + 4 * colours.size() + stride * image.height());
    out.append(magic, magicSize);
    // decode and frameCount find these fields by position, width at index 0 to frames at index 5,
    // so the order must change in all three together.
    for (const qint64 value : {qint64(image.width()), qint64(image.height()), qint64(format),
                               qint64(stride), qint64(colours.size()), qint64(frames)})
        append(out, quint32(value));
    for (const QRgb colour : colours)
        append(out, colour);
    for (int y = 0; y < image.height(); ++y) {
        // The source's padding bytes have no defined value; zeros in their place make equal
        // pictures give equal bytes.
        out.append(reinterpret_cast<const char *>(image.constScanLine(y)), used);
        out.append(stride - used, '\0');
    }
    return out;
}

QImage decode(const uchar *data, qsizetype size, int *frames)
{
    if (!data || size < headerSize || std::memcmp(data, magic, magicSize) != 0)
        return {};
    const auto field = [data](int i) {
        return qFromLittleEndian<qint32>(data + magicSize + 4 * i);
    };
    const qint32 width = field(0);
    const qint32 height = field(1);
    const qint32 format = field(2);
    const qint32 stride = field(3);
    const qint32 colourCount = field(4);
    const qint32 count = field(5);
    // Checked before the image is allocated, so a damaged header cannot ask for a huge one. Only
    // the indexed formats may bring a colour table.
    if (width <= 0 || height <= 0 || width > largestSide || height > largestSide
        || format <= QImage::Format_Invalid || format >= QImage::NImageFormats || count < 1
        || colourCount < 0 || colourCount > 256
        || (colourCount > 0 && !indexed(QImage::Format(format))))
        return {};
    // A picture of 3 by 2 pixels at 32 bits has a stride of 12 and needs exactly 32 + 2 * 12 = 56
    // bytes.
    QImage image(width, height, QImage::Format(format));
    // Any other stride, or any other length, is not what encode wrote for this picture.
    if (image.isNull() || image.bytesPerLine() != stride
        || size != headerSize + 4 * qsizetype(colourCount) + qsizetype(stride) * height)
        return {};
    const uchar *colours = data + headerSize;
    if (colourCount > 0) {
        QList<QRgb> table(colourCount);
        for (int i = 0; i < colourCount; ++i)
            table[i] = qFromLittleEndian<quint32>(colours + 4 * i);
        image.setColorTable(table);
    }
    std::memcpy(image.bits(), colours + 4 * qsizetype(colourCount), qsizetype(stride) * height);
    if (frames)
        *frames = count;
    return image;
}

int frameCount(const uchar *data, qsizetype size)
{
    if (!data || size < headerSize || std::memcmp(data, magic, magicSize) != 0)
        return 0;
    // The other fields are not looked at, so a positive count does not promise that decode
    // succeeds. A negative one becomes 0, the answer for no companion.
    return qMax(0, qFromLittleEndian<qint32>(data + magicSize + 4 * 5));
}

} // namespace ResourcePixmapFile
