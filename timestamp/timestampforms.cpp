/*
 * Turns configuration values and the state of the window's controls into the forms to list, the
 * output paths and the failure texts. A form travels as an integer mode: the list of offered modes
 * comes first, and label, suffix, dialog filter and output path are then each derived from one
 * mode. A mode that has no case of its own is treated as TSR throughout. The functions keep no
 * state, and the current date is a parameter; only the outcome table is built once and kept.
 */
#include "timestampforms.h"

#include "messagetable.h"
#include "pinflags.h"
#include "qsigntypes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace TimestampForms {

namespace {

// Ties a name of the configured list to its mode. The PDF form has no row, so writing "pdf" in the
// list adds nothing; it is offered only through the separate flag.
struct FormName {
    const char *name;
    int mode;
};

// The window's order, whatever the order of the configured list.
const FormName formNames[] = {{"m7m", QSignTypes::TimestampM7m},
                              {"tsd", QSignTypes::TimestampTsd},
                              {"tsr", QSignTypes::TimestampTsr},
                              {"tst", QSignTypes::TimestampTst}};

} // namespace

// Walks the fixed table and asks for each row whether the configuration names it. "tst,M7M,tst"
// thus gives M7M, TST: the order is the table's, case is ignored and a duplicate counts once. The
// result may be empty, so callers cannot rely on a first element.
QList<int> offeredModes(const QString &enabled, int forceM7m, bool pdf, const QDate &today)
{
    // Entries are taken as they are: " tsr" names no form.
    QStringList names = enabled.split(QLatin1Char(','));
    // "date" anywhere in the list replaces the whole list, so "tst,date" means the same as "date".
    if (names.contains(QStringLiteral("date"), Qt::CaseInsensitive)) {
        // The comparison is strict: the legal date itself already belongs to the branch with TSD.
        if (today < QSignTypes::legalDate) {
            names = {QStringLiteral("m7m"), QStringLiteral("tsr"), QStringLiteral("tst")};
        } else {
            // The order of these names does not matter, since the loop below sorts them. M7M is
            // appended only when forced, whereas the earlier branch always has it.
            names = {QStringLiteral("tsr"), QStringLiteral("tst"), QStringLiteral("tsd")};
            if (forceM7m != 0)
                names << QStringLiteral("m7m");
        }
    }
    QList<int> modes;
    for (const FormName &form : formNames)
        if (names.contains(QLatin1String(form.name), Qt::CaseInsensitive))
            modes << form.mode;
    if (pdf)
        modes << QSignTypes::TimestampPdf;
    return modes;
}

bool pdfOffered(const QString &enablePades, const QString &inputFile)
{
    // toInt gives 0 for empty or non-numeric text, so such values turn the form off. Only the part
    // after the last dot counts: "a.pdf.p7m" has the suffix "p7m" and is refused.
    return enablePades.toInt() == 1
           && QFileInfo(inputFile).suffix().compare(QSignTypes::ExtPades, Qt::CaseInsensitive) == 0;
}

// Unlike the configured list, the name must match in exact case: "TSR" yields TSD, as do "pdf" and
// an empty value. The result may be a mode that is not offered, so the caller needs a fallback.
int defaultMode(const QString &configured)
{
    if (configured == QLatin1String("m7m"))
        return QSignTypes::TimestampM7m;
    if (configured == QLatin1String("tsr"))
        return QSignTypes::TimestampTsr;
    if (configured == QLatin1String("tst"))
        return QSignTypes::TimestampTst;
    return QSignTypes::TimestampTsd;
}

QString itemText(int mode)
{
    // The context and the literal text together are the key into the translations, so changing
    // either one loses the translated label.
    switch (mode) {
    case QSignTypes::TimestampM7m:
        return QCoreApplication::translate("QTimestamp",
                                           "Formato .M7M (con documento in allegato)");
    case QSignTypes::TimestampTsd:
        return QCoreApplication::translate("QTimestamp",
                                           "Formato .TSD (con documento in allegato)");
    case QSignTypes::TimestampTst:
        return QCoreApplication::translate("QTimestamp",
                                           "Formato .TST (senza documento in allegato)");
    case QSignTypes::TimestampPdf:
        return QCoreApplication::translate("QTimestamp",
                                           "Formato PDF (timestamp su documento PDF)");
    default:
        return QCoreApplication::translate("QTimestamp",
                                           "Formato .TSR (senza documento in allegato)");
    }
}

// Returns the suffix without its dot; callers put the dot in themselves.
QString suffix(int mode)
{
    switch (mode) {
    case QSignTypes::TimestampM7m:
        return QSignTypes::ExtAttachedM7m;
    case QSignTypes::TimestampTsd:
        return QSignTypes::ExtAttachedTsd;
    case QSignTypes::TimestampTst:
        return QSignTypes::ExtDetachedTst;
    case QSignTypes::TimestampPdf:
        return QSignTypes::ExtPades;
    default:
        return QSignTypes::ExtDetachedTsr;
    }
}

QString outputPath(const QString &input, int mode)
{
    // The suffix goes behind the full name: /d/a.pdf gives /d/a.pdf.tsr. A relative input stays
    // relative here, while the PDF branch makes it absolute.
    if (mode != QSignTypes::TimestampPdf)
        return input + QLatin1Char('.') + suffix(mode);
    // The result is a PDF like its input, so the added "-timestamped" keeps the two names apart:
    // /d/a.b.pdf gives /d/a.b-timestamped.pdf.
    const QFileInfo info(input);
    return info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral("-timestamped.")
                                       + QSignTypes::ExtPades);
}

// Only the last suffix is exchanged: /out/atto.pdf.m7m moved to TSR gives /out/atto.pdf.tsr. A
// name without a suffix simply gains one.
QString changeSuffix(const QString &chosen, int mode)
{
    const QFileInfo info(chosen);
    return info.absoluteDir().filePath(info.completeBaseName() + QLatin1Char('.') + suffix(mode));
}

QString nameFilter(int mode)
{
    // The suffix is filled in after the translation, so a translated filter must keep its %1.
    switch (mode) {
    case QSignTypes::TimestampM7m:
    case QSignTypes::TimestampTsd:
        return QCoreApplication::translate("QTimestamp", "Attached (*.%1)").arg(suffix(mode));
    case QSignTypes::TimestampPdf:
        return QCoreApplication::translate("QTimestamp", "PDF (*.%1)").arg(suffix(mode));
    default:
        return QCoreApplication::translate("QTimestamp", "Detached (*.%1)").arg(suffix(mode));
    }
}

int tsqOption(bool saveTsq, bool tsqOnly)
{
    // The second choice counts only with the first: tsqOnly without saveTsq still gives 0.
    if (!saveTsq)
        return 0;
    return tsqOnly ? 2 : 1;
}

namespace {

const MessageTable &outcomeTable()
{
    using R = MessageRow;
    // Built on the first call and then shared. QT_TRANSLATE_NOOP only marks the texts for
    // extraction and leaves them untranslated here. Within a code, the rows for a particular
    // sub-code stand ahead of its AnySub row: 25 with 60 has its own text, and other values share
    // the connection error.
    static const MessageTable table(
        {"QTimestamp", nullptr, QStringLiteral("\n"), false, true},
        {
            {-1, R::AnySub, QT_TRANSLATE_NOOP("QTimestamp", "Errore interno")},
            {1, R::AnySub,
             QT_TRANSLATE_NOOP("QTimestamp", "Non è stato possibile caricare il modulo PKCS11")},
            {2, R::AnySub,
             QT_TRANSLATE_NOOP("QTimestamp",
                               "Non è stato possibile caricare il modulo di timestamp")},
            {3, R::AnySub, QT_TRANSLATE_NOOP("QTimestamp", "Non è stata rilevata alcuna carta")},
            {4, R::AnySub, QT_TRANSLATE_NOOP("QTimestamp", "Non ci sono lettori collegati")},
            {5, R::AnySub,
             QT_TRANSLATE_NOOP("QTimestamp", "Non sono stati trovati certificati sulla carta")},
            // The service gave no code: the line stays empty.
            {10, -1},
            {10, R::AnySub,
             QT_TRANSLATE_NOOP("QTimestamp", "Il servizio ha restituito il codice di errore %1"),
             R::ArgSub | R::Message},
            {23, R::AnySub,
             QT_TRANSLATE_NOOP("QTimestamp", "Non è stato possibile salvare il file di output."),
             R::Cause},
            {24, R::AnySub, QT_TRANSLATE_NOOP("QTimestamp", "Il file è protetto da password")},
            {25, 60,
             QT_TRANSLATE_NOOP("QTimestamp",
                               "Il servizio non appartiene alle identità affidabili.")},
            {25, 77,
             QT_TRANSLATE_NOOP("QTimestamp",
                               "Impossibile trovare l'elenco dei servizi affidabili.")},
            {25, R::AnySub,
             QT_TRANSLATE_NOOP("QTimestamp", "Si è verificato un errore di connessione %1"),
             R::ArgSub | R::Message},
            {26, 0xA0, QT_TRANSLATE_NOOP("QTimestamp", "Pin errato"), R::Custom},
            {26, 0xA1, QT_TRANSLATE_NOOP("QTimestamp", "Pin non valido"), R::Custom},
            {26, 0xA2, QT_TRANSLATE_NOOP("QTimestamp", "Lunghezza pin errata"), R::Custom},
            {26, 0xA3, QT_TRANSLATE_NOOP("QTimestamp", "Pin scaduto"), R::Custom},
            {26, 0xA4, QT_TRANSLATE_NOOP("QTimestamp", "Pin bloccato"), R::Custom},
            {26, R::AnySub, QT_TRANSLATE_NOOP("QTimestamp", "Errore PKCS11"), R::HexSub},
            {59, R::AnySub, QT_TRANSLATE_NOOP("QTimestamp", "Nessuna carta riconosciuta")},
        },
        // Any other status shows the engine's own message.
        {0, R::AnySub, nullptr, R::MessageInline});
    return table;
}

} // namespace

QString outcomeDetail(int code, const QString &message, int messageCode)
{
    // A PIN error of a signed request carries the token's flags word: the tries left follow.
    return outcomeTable().text(code, message, messageCode, &PinFlags::triesWarning);
}

QString failureText(int code, const QString &message, int messageCode)
{
    // The detail is put in by a single arg call, so a "%1" within a service's message stays as it
    // is.
    return QCoreApplication::translate("QTimestamp",
                                       "Non è stato possibile completare la richiesta\n%1")
        .arg(outcomeDetail(code, message, messageCode));
}

} // namespace TimestampForms
