/*
 * Turns loosely typed input, such as argument lists, variants and socket bytes, into plain values
 * without keeping any state. Missing parts fall back to defaults instead of failing. Signature
 * indexes count signed fields only, from 0, so they differ from positions in the full field list
 * as soon as an unsigned field comes first.
 */
#include "viewerlogic.h"

namespace {

// Decimal integers only: "2" and "-1", not "0x2" or " 2".
bool decimal(const QString &text, int *value)
{
    if (text.isEmpty())
        return false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The bound of 128 rejects digits of other scripts, which isDigit() accepts. A sign passes
        // only in front and with something after it.
        if (!(c.isDigit() && c.unicode() < 128)
            && !(i == 0 && (c == '-' || c == '+') && text.size() > 1))
            return false;
    }
    // Still needed after the character check: "99999999999" has only digits but overflows int, so
    // it is refused.
    bool ok = false;
    *value = text.toInt(&ok);
    return ok;
}

int integer(const QVariant &value)
{
    return value.toInt();
}

} // namespace

FolioscopeCommandLine FolioscopeCommandLine::parse(const QStringList &args)
{
    FolioscopeCommandLine line;
    if (!args.isEmpty())
        line.file = args.at(0);
    const int socketAt = args.indexOf(QStringLiteral("--socket"));
    if (socketAt >= 0) {
        line.socket = true;
        // value() gives an empty name when "--socket" is the last argument, while socket stays
        // true.
        line.socketName = args.value(socketAt + 1);
    }
    line.noVerify = args.contains(QStringLiteral("--noverify"));
    int index = -1;
    // The index may stand second or third, and the second place wins: {file, "--noverify", "2"}
    // gives 2.
    if (args.size() > 1 && decimal(args.at(1), &index))
        line.signatureIndex = index;
    else if (args.size() > 2 && decimal(args.at(2), &index))
        line.signatureIndex = index;
    return line;
}

SignatureField SignatureField::fromVariant(const QVariant &value)
{
    // Out-of-range value() calls yield an invalid variant, which converts to 0, so a short or
    // empty list becomes an unsigned field on page 0.
    const QList<QVariant> items = value.toList();
    SignatureField field;
    field.page = integer(items.value(0));
    const QList<QVariant> rect = items.value(1).toList();
    field.rect = QRectF(integer(rect.value(0)), integer(rect.value(1)), integer(rect.value(2)),
                        integer(rect.value(3)));
    field.isSigned = integer(items.value(2)) == 1;
    return field;
}

QList<SignatureField> signatureFields(const QList<QVariant> &fields)
{
    QList<SignatureField> result;
    for (const QVariant &value : fields)
        result.append(SignatureField::fromVariant(value));
    return result;
}

QList<QVariant> signedFields(const QList<QVariant> &fields)
{
    QList<QVariant> result;
    for (const QVariant &value : fields)
        if (SignatureField::fromVariant(value).isSigned)
            result.append(value);
    return result;
}

int startPage(const QList<QVariant> &fields, int index)
{
    const QList<QVariant> signedOnes = signedFields(fields);
    if (index >= 0 && index < signedOnes.size())
        return SignatureField::fromVariant(signedOnes.at(index)).page;
    return 1;
}

QList<bool> highlightedFields(const QList<QVariant> &fields, int index)
{
    QList<bool> result;
    int signedBefore = 0;
    for (const SignatureField &field : signatureFields(fields)) {
        // Compared before the field itself is counted. With signed, unsigned, signed and index 1,
        // the counts are 0, 1, 1, so the last two are marked and fieldForIndex returns 1. A
        // negative index marks none.
        result.append(signedBefore == index);
        if (field.isSigned)
            ++signedBefore;
    }
    return result;
}

int fieldForIndex(const QList<QVariant> &fields, int index)
{
    const QList<bool> marks = highlightedFields(fields, index);
    return marks.indexOf(true);
}

ViewerRequest ViewerRequest::parse(const QByteArray &data)
{
    ViewerRequest request;
    if (data.isEmpty() || data.at(0) != 'v')
        return request;
    request.show = true;
    // The index is one signed byte: 0 to 127 are kept, and bytes from 0x80 up turn negative and
    // become -1, as does a missing byte.
    request.signatureIndex = data.size() > 1 ? static_cast<qint8>(data.at(1)) : -1;
    if (request.signatureIndex < 0)
        request.signatureIndex = -1;
    QByteArray path = data.mid(2);
    // The path ends at the first NUL, or at the end of the data if there is none.
    const int nul = path.indexOf('\0');
    if (nul >= 0)
        path.truncate(nul);
    // verify writes the path through the C-string codec, which is UTF-8 here.
    request.path = QString::fromUtf8(path);
    return request;
}
