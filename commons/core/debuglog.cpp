/*
 * Defines the logging categories; their threshold lets information, warnings and errors through.
 */
#include "debuglog.h"

Q_LOGGING_CATEGORY(pdfLog, "firma.pdf", QtInfoMsg)
Q_LOGGING_CATEGORY(cardpinLog, "firma.tumbrel", QtInfoMsg)
Q_LOGGING_CATEGORY(updaterLog, "firma.updater", QtInfoMsg)
Q_LOGGING_CATEGORY(copierLog, "firma.ferrish", QtInfoMsg)
