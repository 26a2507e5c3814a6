#include "timestampforms.h"

#include "qsigntypes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace TimestampForms {

namespace {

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

QList<int> offeredModes(const QString &enabled, int forceM7m, bool pdf, const QDate &today)
{
    // Entries are taken as they are: " tsr" names no form.
    QStringList names = enabled.split(QLatin1Char(','));
    if (names.contains(QStringLiteral("date"), Qt::CaseInsensitive)) {
        if (today < QSignTypes::legalDate) {
            names = {QStringLiteral("m7m"), QStringLiteral("tsr"), QStringLiteral("tst")};
        } else {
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
    return enablePades.toInt() == 1
           && QFileInfo(inputFile).suffix().compare(QSignTypes::ExtPades, Qt::CaseInsensitive) == 0;
}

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
    if (mode != QSignTypes::TimestampPdf)
        return input + QLatin1Char('.') + suffix(mode);
    const QFileInfo info(input);
    return info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral("-timestamped.")
                                       + QSignTypes::ExtPades);
}

QString changeSuffix(const QString &chosen, int mode)
{
    const QFileInfo info(chosen);
    return info.absoluteDir().filePath(info.completeBaseName() + QLatin1Char('.') + suffix(mode));
}

QString nameFilter(int mode)
{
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
    if (!saveTsq)
        return 0;
    return tsqOnly ? 2 : 1;
}

namespace {

QString withMessage(const QString &line, const QString &message)
{
    return message.isEmpty() ? line : line + QLatin1Char('\n') + message;
}

QString hex8(int value)
{
    return QStringLiteral(" (0x%1)").arg(qint64(value), 8, 16, QLatin1Char('0'));
}

} // namespace

QString outcomeDetail(int code, const QString &message, int messageCode)
{
    switch (code) {
    case -1:
        return QCoreApplication::translate("QTimestamp", "Errore interno");
    case 1:
        return QCoreApplication::translate("QTimestamp",
                                           "Non è stato possibile caricare il modulo PKCS11");
    case 2:
        return QCoreApplication::translate("QTimestamp",
                                           "Non è stato possibile caricare il modulo di timestamp");
    case 3:
        return QCoreApplication::translate("QTimestamp", "Non è stata rilevata alcuna carta");
    case 4:
        return QCoreApplication::translate("QTimestamp", "Non ci sono lettori collegati");
    case 5:
        return QCoreApplication::translate("QTimestamp",
                                           "Non sono stati trovati certificati sulla carta");
    case 10:
        if (messageCode == -1)
            return QString();
        return withMessage(QCoreApplication::translate(
                               "QTimestamp", "Il servizio ha restituito il codice di errore %1")
                               .arg(messageCode),
                           message);
    case 24:
        return QCoreApplication::translate("QTimestamp", "Il file è protetto da password");
    case 25:
        if (messageCode == 60)
            return QCoreApplication::translate(
                "QTimestamp", "Il servizio non appartiene alle identità affidabili.");
        if (messageCode == 77)
            return QCoreApplication::translate(
                "QTimestamp", "Impossibile trovare l'elenco dei servizi affidabili.");
        return withMessage(
            QCoreApplication::translate("QTimestamp", "Si è verificato un errore di connessione %1")
                .arg(messageCode),
            message);
    case 26:
        switch (messageCode) {
        case 0xA0:
            return QCoreApplication::translate("QTimestamp", "Pin errato");
        case 0xA1:
            return QCoreApplication::translate("QTimestamp", "Pin non valido");
        case 0xA2:
            return QCoreApplication::translate("QTimestamp", "Lunghezza pin errata");
        case 0xA3:
            return QCoreApplication::translate("QTimestamp", "Pin scaduto");
        case 0xA4:
            return QCoreApplication::translate("QTimestamp", "Pin bloccato");
        default:
            return QCoreApplication::translate("QTimestamp", "Errore PKCS11") + hex8(messageCode);
        }
    case 59:
        return QCoreApplication::translate("QTimestamp", "Nessuna carta riconosciuta");
    default:
        return message;
    }
}

QString failureText(int code, const QString &message, int messageCode)
{
    return QCoreApplication::translate("QTimestamp",
                                       "Non è stato possibile completare la richiesta\n%1")
        .arg(outcomeDetail(code, message, messageCode));
}

} // namespace TimestampForms
