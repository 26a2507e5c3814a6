/*
 * Reduces a token's flags word to its gravest PIN state and picks the matching warning.
 */
#include "pinflags.h"

#include <QCoreApplication>

namespace PinFlags {

State pinState(qint64 flags)
{
    // Gravest first: 0x30000 holds both CountLow and FinalTry and gives FinalTry.
    if (flags & Locked)
        return State::Locked;
    if (flags & FinalTry)
        return State::FinalTry;
    if (flags & CountLow)
        return State::CountLow;
    return State::Unknown;
}

QString triesWarning(const QString &flags)
{
    // Text that is no number converts to 0, hence Unknown, which shares the general warning with
    // CountLow.
    switch (pinState(flags.trimmed().toLongLong())) {
    case State::Locked:
        return QCoreApplication::translate("PinFlags",
                                           "Esauriti i tentativi possibili. PIN bloccato!");
    case State::FinalTry:
        return QCoreApplication::translate(
            "PinFlags", "Rimane un solo tentativo disponibile prima del suo blocco!");
    default:
        return QCoreApplication::translate(
            "PinFlags", "Attenzione: troppi tentativi errati potrebbero bloccare il PIN!");
    }
}

} // namespace PinFlags
