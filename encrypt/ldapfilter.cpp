/*
 * Builds the text of a directory search filter from rows of attribute index and text.
 * searchString() picks each row's attribute and lets rowString() trim, escape and wrap the text,
 * then joins several rows under one operator.
 */
#include "ldapfilter.h"

#include <QRegularExpression>

namespace {

// Characters that would change the filter's structure; "*" is kept as the wildcard.
QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // A single pass over the input, so the backslashes it adds are not escaped again: "a(b"
    // becomes "a\28b".
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '(':
            out += QStringLiteral("\\28");
            break;
        case ')':
            out += QStringLiteral("\\29");
            break;
        case '\\':
            out += QStringLiteral("\\5c");
            break;
        case 0:
            out += QStringLiteral("\\00");
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

namespace LdapFilter {

QString rowString(const QString &attribute, const QString &text, bool only)
{
    if (text.isEmpty())
        return only ? QString() : QStringLiteral("(%1=*)").arg(attribute);
    static const QRegularExpression leading(QStringLiteral("^\\*+"));
    static const QRegularExpression trailing(QStringLiteral("\\*+$"));
    QString trimmed = text;
    trimmed.remove(leading).remove(trailing);
    // For cn, "**ab*c*" gives "(cn=*ab*c*)". Both values go into one arg() call, so a "%2" typed
    // by the user is not taken for a placeholder.
    return QStringLiteral("(%1=*%2*)").arg(attribute, escaped(trimmed));
}

QString searchString(const QList<QPair<int, QString>> &rows, const QStringList &attributes,
                     bool any)
{
    // Covers a negative index too, such as a combo box with no selection.
    const auto attribute = [&](int index) { return attributes.value(index, attributes.value(0)); };
    if (rows.size() == 1)
        return rowString(attribute(rows.first().first), rows.first().second, true);
    // Here empty rows still count: "ros" for cn and nothing for mail give "(&(cn=*ros*)(mail=*))"
    // when all must match.
    QString joined;
    for (const auto &row : rows)
        joined += rowString(attribute(row.first), row.second, false);
    return (any ? QStringLiteral("(|%1)") : QStringLiteral("(&%1)")).arg(joined);
}

} // namespace LdapFilter
