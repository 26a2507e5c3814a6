#include "pinflags.h"

namespace PinFlags {

State pinState(qint64 flags)
{
    if (flags & Locked)
        return State::Locked;
    if (flags & FinalTry)
        return State::FinalTry;
    if (flags & CountLow)
        return State::CountLow;
    return State::Unknown;
}

} // namespace PinFlags
