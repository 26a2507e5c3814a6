/*
 * Splits a fourteen-character stamp into eight for the date and six for the time, then joins them
 * in UTC.
 */
#include "enginetime.h"

#include <QTimeZone>

QDateTime engineTime(const QString &text)
{
    // Checked first, so a shorter or longer stamp is never parsed in part.
    if (text.size() != 14)
        return QDateTime();
    const QDate day = QDate::fromString(text.left(8), QStringLiteral("yyyyMMdd"));
    const QTime time = QTime::fromString(text.mid(8), QStringLiteral("hhmmss"));
    if (!day.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(day, time, QTimeZone::utc());
}
