#pragma once

// The result display's texts: the verdict of a row, its status sentence, and the HTML
// of the two detail panes. Pure functions of the records, translated in the window's
// context.

#include <QColor>
#include <QCoreApplication>
#include <QString>
#include <QUrl>

class Certificate;
class InputFile;
class Signature;

class VerifyTexts {
    Q_DECLARE_TR_FUNCTIONS(VerifyWindow)

public:
    // Severity of a row: 0 valid, 1 a warning, 2 not valid. The worst of the entry's
    // integrity, national legal, certificate and revocation checks; a check not yet
    // answered counts as a warning.
    static int severity(const Signature &signature, const Certificate &certificate);
    // "Firma valida", "Marca temporale non valida" ... with its colour and severity.
    static QString firstLevelMessage(const Signature &signature, const Certificate &certificate,
                                     QColor &colour, int &level);
    static QColor levelColour(int level);
    // One sentence of the entry's state; the certificate's part only when one is given.
    static QString secondLevelMessage(const Signature &signature, const Certificate *certificate);
    // One HTML row of the detail pane, with the detail in a second row when not empty.
    static QString formatDetail(const QString &text, int level, const QString &detail);
    // The detail pane of an entry of `file`.
    static QString signatureDetail(const InputFile &file, const Signature &signature,
                                   const Certificate &certificate, bool utc);
    // The certificate pane of an entry.
    static QString certificateDetail(const Certificate &certificate, bool utc);
    // An engine time ("yyyyMMddhhmmss", UTC) as the user reads it.
    static QString displayTime(const QString &engineTime, bool utc);
    static QString displayTime(const QDateTime &time, bool utc);
    // A link of a certificate that may be opened from the pane: http and https only.
    static bool isOpenableAddress(const QUrl &url);
};
