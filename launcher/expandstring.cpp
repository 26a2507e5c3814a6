/*
 * Expands the placeholders of link file texts in a fixed sequence of passes. Each pass works on
 * the result of the ones before, so a variable whose value holds "%lang%" gets that tag expanded
 * too, while text that "%exepath%" or a later tag brings in is not searched for "$NAME".
 */
#include "expandstring.h"

#include "detectdevice.h"
#include "folders.h"
#include "translation.h"

#include <QCoreApplication>
#include <QRegularExpression>

QString expandString(const QString &text)
{
    // Every placeholder has a "%" or a "$": most texts of a link file have neither.
    if (!text.contains(QLatin1Char('%')) && !text.contains(QLatin1Char('$')))
        return text;
    QString result = text;
    const QLatin1String cdromTag("%cdrom%"), flashTag("%flash%");
    // The device search walks folders: only when a tag asks for it.
    if (result.contains(cdromTag, Qt::CaseInsensitive)
        || result.contains(flashTag, Qt::CaseInsensitive)) {
        QString flash, cdrom;
        DetectDeviceMountPoints(flash, cdrom);
        result.replace(cdromTag, cdrom, Qt::CaseInsensitive);
        result.replace(flashTag, flash, Qt::CaseInsensitive);
    }
    if (result.contains(QLatin1String("%root%")))
        result.replace(QLatin1String("%root%"), rootVolume());

    static const QRegularExpression variable(QStringLiteral("\\$([A-Za-z0-9_]+)"));
    // Matches are read from result while the new text grows in expanded, so a "$" inside a
    // variable's value is not expanded again. With X set to 1, "a$X-b" gives "a", then "1", moves
    // from to 3, and the tail "-b" completes "a1-b".
    QString expanded;
    qsizetype from = 0;
    for (auto it = variable.globalMatch(result); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        expanded += result.mid(from, match.capturedStart() - from);
        expanded += qEnvironmentVariable(match.captured(1).toLocal8Bit().constData());
        from = match.capturedEnd();
    }
    result = expanded + result.mid(from);

    result.replace(QLatin1String("%exepath%"), resourcesDirPath(false).absolutePath());
    result.replace(QLatin1String("%respath%"), resourcesDirPath(true).absolutePath());
    if (result.contains(QLatin1String("%lang%")))
        result.replace(QLatin1String("%lang%"), getLocale());
    result.replace(QLatin1String("%pid%"), QString::number(QCoreApplication::applicationPid()));
    return result;
}
