/*
 * Composes user texts by finding the row for a status and sub-code, translating its text and
 * prefix, and adding what its flags ask for. The parts are put together in a fixed order: prefix,
 * text, message, sub-code, status, then the caller's ending.
 */
#include "messagetable.h"

#include "systemcause.h"

#include <QCoreApplication>

// Rows hold bare pointers to their texts, as the style does to its contexts, so those strings must
// outlive the table.
MessageTable::MessageTable(Style style, std::initializer_list<MessageRow> rows, MessageRow fallback)
    : style(std::move(style)), rows(rows), fallback(fallback)
{
}

const MessageRow &MessageTable::row(int status, int sub) const
{
    // The first match wins: an AnySub row placed before a specific one of the same status would
    // hide it.
    for (const MessageRow &candidate : rows)
        if (candidate.status == status
            && (candidate.sub == sub || candidate.sub == MessageRow::AnySub))
            return candidate;
    return fallback;
}

QString MessageTable::translate(const char *text) const
{
    if (!text)
        return QString();
    // Qt returns the source text when it finds no translation, so an unchanged result is what
    // sends the search to the second context.
    const QString own = QCoreApplication::translate(style.context, text);
    if (!style.otherContext || own != QLatin1String(text))
        return own;
    return QCoreApplication::translate(style.otherContext, text);
}

QString MessageTable::hex(qint64 value) const
{
    // As 32 bits, -1 shows as " (0xffffffff)" and 5 as " (0x00000005)".
    const qint64 shown = style.signedHex ? value : qint64(quint32(value));
    return QStringLiteral(" (0x%1)").arg(shown, 8, 16, QLatin1Char('0'));
}

QString MessageTable::compose(const MessageRow &row, int status, const QString &message, int sub,
                              const QString &value) const
{
    QString text = translate(row.text);
    if (row.flags & MessageRow::ArgSub)
        text = text.arg(sub);
    else if (row.flags & MessageRow::ArgValue)
        text = text.arg(value);
    // Added after the argument is filled in, so a "%1" in the prefix is not replaced.
    text.prepend(translate(row.prefix));
    const QString cause =
        (row.flags & MessageRow::Cause) ? SystemCause::sentence(message) : QString();
    const QString localised = SystemCause::translated(cause.isEmpty() ? message : cause);
    const QString shown = style.escapeMessage ? localised.toHtmlEscaped() : localised;
    if (row.flags & MessageRow::MessageInline)
        text += shown;
    else if ((row.flags & (MessageRow::Message | MessageRow::Cause)) && !message.isEmpty())
        text += style.separator + shown;
    if (row.flags & MessageRow::HexSub)
        text += hex(sub);
    if (row.flags & MessageRow::HexStatus)
        text += hex(status);
    return text;
}

QString MessageTable::text(int status, const QString &message, int sub,
                           QString (*ending)(const QString &message)) const
{
    const MessageRow &found = row(status, sub);
    QString composed = compose(found, status, message, sub);
    if ((found.flags & MessageRow::Custom) && ending)
        composed += style.separator + ending(message);
    return composed;
}
