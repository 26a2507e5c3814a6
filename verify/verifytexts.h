#pragma once

// The result display's texts: the verdict of a row, its status sentence, and the HTML
// of the two detail panes. Pure functions of the records, translated in the window's
// context.

#include <QColor>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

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
    // "Firma valida", "Marca temporale non valida" ... with its colour and severity. In a
    // document changed after its last signature, a signature that does not cover the
    // change says so.
    static QString firstLevelMessage(const Signature &signature, const Certificate &certificate,
                                     QColor &colour, int &level, bool documentModified = false);
    // Severity of a whole file: the worst verdict of its rows, at least a warning when it
    // was changed after its last signature.
    static int fileSeverity(const InputFile &file);
    // The verdict of a file row once its run has ended, never greener than its worst row;
    // empty for a status without one.
    static QString fileVerdict(const InputFile &file, QColor &colour);
    // A file that holds nothing to verify: what it is, by the first of its codes (and for
    // one that cannot be read, by what `path` is), with a one-line verdict for the row;
    // false for the codes of a broken signature.
    static bool notSignedFile(const QList<int> &codes, const QString &path, QString &verdict,
                              QString &title);
    static QColor levelColour(int level);
    // One sentence of the entry's state; the certificate's part only when one is given.
    static QString secondLevelMessage(const Signature &signature, const Certificate *certificate);
    // One HTML row of the detail pane, with the detail in a second row when not empty.
    static QString formatDetail(const QString &text, int level, const QString &detail);
    // One part of the detail pane: a heading with its severity and its lines (HTML).
    struct Section {
        QString title;
        int level = 0;
        QStringList lines;
    };
    // The parts of the detail pane of an entry of `file`, in the pane's order.
    static QList<Section> detailSections(const InputFile &file, const Signature &signature,
                                         const Certificate &certificate, bool utc);
    // The detail pane of an entry of `file`.
    static QString signatureDetail(const InputFile &file, const Signature &signature,
                                   const Certificate &certificate, bool utc);
    // The report's data: one map a signature, each with the file's own fields (path,
    // verification date, verdict) and the pane's parts as plain text.
    static QVariantList reportRows(const InputFile &file, bool utc);
    // The certificate pane of an entry.
    static QString certificateDetail(const Certificate &certificate, bool utc);
    // An engine time ("yyyyMMddhhmmss", UTC) as the user reads it.
    static QString displayTime(const QString &engineTime, bool utc);
    static QString displayTime(const QDateTime &time, bool utc);
    // A link of a certificate that may be opened from the pane: http and https only.
    static bool isOpenableAddress(const QUrl &url);
};
