#pragma once

// What a token's PKCS#11 flags say of the PIN's remaining tries.

#include <QString>
#include <QtGlobal>

namespace PinFlags {

enum : qint64 {
    CountLow = 0x10000, // CKF_USER_PIN_COUNT_LOW
    FinalTry = 0x20000, // CKF_USER_PIN_FINAL_TRY
    Locked = 0x40000, // CKF_USER_PIN_LOCKED
};

enum class State { Unknown, CountLow, FinalTry, Locked };

// The gravest state the flags hold. A token keeps COUNT_LOW set beside FINAL_TRY and
// LOCKED, so it is the last one tested.
State pinState(qint64 flags);

// The sentence, in the interface's language, that follows a PIN error whose engine message
// is the token's flags word in decimal (0 when it is no number): how many tries are left.
QString triesWarning(const QString &flags);

} // namespace PinFlags
