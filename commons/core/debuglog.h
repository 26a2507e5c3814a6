#pragma once

// The programs' debugging lines, one category for each part, off unless asked for with
// QT_LOGGING_RULES (for instance "firma.pdf.debug=true"): in normal use standard error
// carries only what the user must know.

#include <QLoggingCategory>

// The page rasterizer's driver and the PDF scene (sign, verify, Folioscope).
Q_DECLARE_LOGGING_CATEGORY(pdfLog)
// The PIN manager Tumbrel.
Q_DECLARE_LOGGING_CATEGORY(cardpinLog)
// The software updater.
Q_DECLARE_LOGGING_CATEGORY(updaterLog)
// The copier Ferrish.
Q_DECLARE_LOGGING_CATEGORY(copierLog)
