#pragma once

// Trellin's diagnostics: off unless asked for with QT_LOGGING_RULES="trellin.debug=true".
// What the user must know goes to a box or to standard error instead.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(trellinLog)
