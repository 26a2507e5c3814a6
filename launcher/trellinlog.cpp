/*
 * Defines the logging category with QtInfoMsg, so debug messages stay disabled by default.
 */
#include "trellinlog.h"

Q_LOGGING_CATEGORY(trellinLog, "trellin", QtInfoMsg)
