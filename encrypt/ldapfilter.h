#pragma once

// The search filter of the directory search rows.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace LdapFilter {

// One row: "(attribute=*text*)" with the asterisks at both ends of the text trimmed and
// the text escaped for a filter value except "*", which stays the wildcard; an empty
// row is "(attribute=*)", or nothing when it is the search's only row.
QString rowString(const QString &attribute, const QString &text, bool only);

// The whole search: the one row's string, or every row's wrapped in "(|...)" (any) or
// "(&...)" (all). An index outside `attributes` searches the first attribute.
QString searchString(const QList<QPair<int, QString>> &rows, const QStringList &attributes,
                     bool any);

} // namespace LdapFilter
