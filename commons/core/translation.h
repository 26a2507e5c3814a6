#pragma once

// The interface language ("lang/lang" of "lang.ini" in the shared resources folder, or
// of the file its "lang/langpath" names), the three translations every program
// installs at start-up.

#include <QString>

class QCoreApplication;

// The configured locale name; "auto" or nothing configured gives the system locale.
QString getLocale();
// Stores the language; false when the file could not be written, whose path then goes
// to `file` when given.
bool setCustomLocale(const QString &locale, QString *file = nullptr);

// Installs, from the shared resources folder, the program's own translation, Qt's and
// the custom one, in that order (later ones win). A language the program has no file
// for falls back to English, then to Italian. The language found becomes the interface
// locale (uilocale.h).
void installTranslator(QCoreApplication &app, const QString &name);
