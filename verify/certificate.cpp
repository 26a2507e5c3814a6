/*
 * Turns the engine's code lists for one certificate into a status per check and into Italian
 * display texts. The setters store a list and derive the status at once: an empty list is valid,
 * and in the revocation checks certain codes only warn. Both revocation updates also feed one
 * shared mark in `data`, which either source can set. Texts are looked up when asked for, in a
 * table per kind of check, so they follow the lists and the OCSP response status of that moment.
 * Fields a derivation reads, such as the enabled flags, have to be set before it runs.
 */
#include "certificate.h"

#include "enginetime.h"
#include "messagetable.h"
#include "region.h"
#include "uilocale.h"

#include <QDateTime>
#include <QLocale>

namespace {

// Codes 6 and 47 share one text, and so do 8 and 15; appendDistinct() then lists it once when both
// occur. The "verifyondate" texts contain markup, so they need a rich text display whose link
// handler knows that name.
const MessageTable validityDetails(
    {"Certificate"},
    {
        {6, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Certificate",
                           "Provare ad aggiornare l'Elenco Pubblico dei Certificatori")},
        {47, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Certificate",
                           "Provare ad aggiornare l'Elenco Pubblico dei Certificatori")},
        {7, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Certificate", "Il certificato non è affidabile")},
        {8, MessageRow::AnySub,
         QT_TRANSLATE_NOOP(
             "Certificate",
             "E' possibile effettuare <a href=\"verifyondate\">verifica alla data</a>")},
        {15, MessageRow::AnySub,
         QT_TRANSLATE_NOOP(
             "Certificate",
             "E' possibile effettuare <a href=\"verifyondate\">verifica alla data</a>")},
        {20, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Certificate", "La firma dell'autorità di certificazione associata al "
                                          "certificato non è valida")},
        {109, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Certificate", "La firma del certificato di sottoscrizione è corrotta")},
        {121, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Certificate", "Algoritmo di hashing non supportato")},
        {124, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Certificate", "Algoritmo di hash impiegato per la sottoscrizione del "
                                          "certificato diverso da SHA-256")},
    },
    {});

// The texts from here to the first table are each used in two tables, so one literal keeps the
// wording equal. QT_TRANSLATE_NOOP only marks a literal for translation: these pointers hold the
// Italian source text, not the text in the current language.
const char *const untrustedCrl = QT_TRANSLATE_NOOP("Certificate", "La CRL non è attendibile");
const char *const connectionError =
    QT_TRANSLATE_NOOP("Certificate", "Errore di connessione. Riprovare più tardi");
const char *const noRevocationReference = QT_TRANSLATE_NOOP(
    "Certificate",
    "Il certificato non riporta i riferimenti per il recupero delle informazioni di revoca");
const char *const notInLtvData =
    QT_TRANSLATE_NOOP("Certificate", "Informazione non presente nei dati LTV");
const char *const ocspNoAnswer = QT_TRANSLATE_NOOP(
    "Certificate", "E' stata tentata la verifica OCSP ma il server non ha risposto correttamente");

// Code 15, revoked, has no row here; isRevokedByCrl() answers for it. Codes 19 and 122 give the
// same text.
const MessageTable crlMessages(
    {"Certificate"},
    {
        {6, MessageRow::AnySub, untrustedCrl},
        {16, MessageRow::AnySub,
         QT_TRANSLATE_NOOP(
             "Certificate",
             "Il certificato del firmatario non rispetta la Determinazione 189/2017 di "
             "AgID (art. 18 DL CNIPA 45/2009). Informazioni di revoca non disponibili")},
        {17, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Certificate", "Il distribution point non è supportato")},
        {19, MessageRow::AnySub, QT_TRANSLATE_NOOP("Certificate", "L'algoritmo non è supportato")},
        {122, MessageRow::AnySub, QT_TRANSLATE_NOOP("Certificate", "L'algoritmo non è supportato")},
        {25, MessageRow::AnySub, connectionError},
        {54, MessageRow::AnySub, noRevocationReference},
        {119, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Certificate", "La firma della CRL non è verificata")},
        {136, MessageRow::AnySub, notInLtvData},
    },
    {});

// Code 53 has no row: ocspErrorMessage() sends it to the next table, which is keyed by response
// status and not by error code. The same number therefore differs between the two: 6 is an
// untrusted list here, but an unauthorised request there.
const MessageTable ocspMessages(
    {"Certificate"},
    {
        {6, MessageRow::AnySub, untrustedCrl},
        {25, MessageRow::AnySub, connectionError},
        {49, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Certificate", "Il certificato non è predisposto per la verifica OCSP")},
        {50, MessageRow::AnySub, ocspNoAnswer},
        {51, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Certificate", "E' stata tentata la verifica OCSP ma il server non ha "
                                          "informazioni sul certificato")},
        {52, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Certificate", "E' stata tentata la verifica OCSP ma il server non ha "
                                          "informazioni sul certificato")},
        {54, MessageRow::AnySub, noRevocationReference},
        {136, MessageRow::AnySub, notInLtvData},
        {154, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Certificate", "Risposta OCSP fuori periodo di validità")},
    },
    {});

// Code 53 refined by the OCSP response status.
const MessageTable ocspResponseMessages(
    {"Certificate"},
    {
        {1, MessageRow::AnySub,
         QT_TRANSLATE_NOOP(
             "Certificate",
             "E' stata tentata la verifica OCSP ma il server ha rifiutato la richiesta")},
        {2, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Certificate", "E' stata tentata la verifica OCSP ma il server ha "
                                          "restituito un errore interno")},
        {3, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Certificate",
                           "E' stata tentata la verifica OCSP ma il server ha risposto "
                           "di ritentare successivamente")},
        {4, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Certificate", "E' stata tentata la verifica OCSP ma il server ha "
                                          "restituto un errore sconosciuto")},
        {5, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Certificate",
                           "E' stata tentata la verifica OCSP ma il server necessita "
                           "di una richiesta firmata")},
        {6, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Certificate", "E' stata tentata la verifica OCSP ma il server non ha "
                                          "autorizzato la richiesta")},
    },
    {0, MessageRow::AnySub, ocspNoAnswer});

// Keyed by revocation reason, not by error code. Reason 7 and the initial -1 have no row in the
// list; the separate last row holds the text for "not available".
const MessageTable revocationReasons(
    {"Certificate"},
    {
        {0, MessageRow::AnySub, QT_TRANSLATE_NOOP("Certificate", "Non specificato")},
        {1, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Certificate", "La sicurezza della chiave privata è compromessa")},
        {2, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Certificate", "La sicurezza della CA del certificato è compromessa")},
        {3, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Certificate",
                           "Alcune informazioni del certificato sono state modificate")},
        {4, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Certificate", "Il certificato è stato sostituito")},
        {5, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Certificate",
                           "Il certificato non è più richiesto per le operazioni per "
                           "il quale è stato emesso")},
        {6, MessageRow::AnySub, QT_TRANSLATE_NOOP("Certificate", "Il certificato è sospeso")},
        {8, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Certificate", "Il certificato è stato rimosso dalla CRL")},
        {9, MessageRow::AnySub, QT_TRANSLATE_NOOP("Certificate", "Privilegi ritirati")},
        {10, MessageRow::AnySub, QT_TRANSLATE_NOOP("Certificate", "AA compormessa")},
    },
    {0, MessageRow::AnySub, QT_TRANSLATE_NOOP("Certificate", "Non disponibile")});

// Codes that leave the CRL check at a warning. A code missing from this list makes the check
// invalid, except 54 while noCdpIsWarning is set.
const QList<ErrorCodes> crlWarnings{19, 25, 119, 122, 136};
// Differs from the CRL list: 49 warns here, while 122 does not. Code 54 is absent too, so a
// certificate without revocation references fails the OCSP check whatever noCdpIsWarning says.
const QList<ErrorCodes> ocspWarnings{19, 25, 49, 120, 123, 136};
// Means "revoked" in the CRL and OCSP lists only. In a validity list the same number leads to the
// text offering a check at a date.
const ErrorCodes revokedCode = 15;
const ErrorCodes noDistributionPoint = 54;
const ErrorCodes untrustedList = 47;
// Not an ocspWarnings code, so it makes the OCSP check invalid; the response status only refines
// its text.
const ErrorCodes ocspResponseError = 53;

// Looks up by code alone. That is enough because every row in the tables above is an AnySub row.
QString textOf(const MessageTable &table, int code)
{
    return table.text(code, QString(), MessageRow::AnySub);
}

// Appends each text once; the comparison minds case, and an empty text counts too.
template<typename TextOf>
void appendDistinct(const QList<ErrorCodes> &codes, QStringList &messages, TextOf textOf)
{
    // `messages` may already hold texts from the caller, and these count as duplicates too. With
    // validity codes 6, 47, 7 and an empty list, two texts are added: the one shared by 6 and 47,
    // then that of 7.
    for (ErrorCodes code : codes) {
        // This calls the function passed in, which hides the textOf() above.
        const QString text = textOf(code);
        if (!messages.contains(text, Qt::CaseSensitive))
            messages.append(text);
    }
}

} // namespace

Certificate::Certificate() = default;

// Replaces the earlier codes instead of adding to them.
void Certificate::setValidityErrors(const QList<ErrorCodes> &codes)
{
    validityErrorCodes = codes;
    updateValidityStatus();
}

// Has to be called by hand after a direct write to validityErrorCodes, which is a public field. An
// empty list gives valid, so the undetermined state lasts only until the first call.
void Certificate::updateValidityStatus()
{
    validityStatus = validityErrorCodes.isEmpty() ? StatusValid : StatusInvalid;
}

void Certificate::setCrlRevocationErrors(const QList<ErrorCodes> &codes)
{
    crlErrors = codes;
    updateCrlRevocationStatus();
}

void Certificate::setOcspRevocationErrors(const QList<ErrorCodes> &codes)
{
    ocspErrors = codes;
    updateOcspRevocationStatus();
}

// Works from crlEnabled, noCdpIsWarning, crlErrors and crlNextUpdate, so it must run again when
// one of them changes. EngineAnswers::Revocation::apply() does so after filling in the dates.
void Certificate::updateCrlRevocationStatus()
{
    // A disabled check returns before the rest: its codes do not touch the revocation mark, and
    // crlExpired keeps its former value.
    if (!crlEnabled) {
        crlStatus = StatusDisabled;
        return;
    }
    // Starting again from valid keeps a rerun from inheriting the result of earlier codes. Codes
    // {25} give a warning; {25, 15} also hand raiseStatus() the invalid level.
    crlStatus = StatusValid;
    for (ErrorCodes code : std::as_const(crlErrors)) {
        int level = StatusInvalid;
        // With code 54 the level depends on noCdpIsWarning: warning when it is true, invalid when
        // false, as 54 is not in crlWarnings.
        if ((code == noDistributionPoint && noCdpIsWarning) || crlWarnings.contains(code))
            level = StatusWarning;
        raiseStatus(crlStatus, level);
    }
    // Cleared first, so that an empty or unreadable next update counts as not expired. The flag
    // stands apart from crlStatus: an expired list does not change the status here.
    crlExpired = false;
    if (!crlNextUpdate.isEmpty()) {
        const QDateTime next = engineTime(crlNextUpdate);
        // Compared with the current time in UTC. The validity test comes first because an invalid
        // moment must not count as past.
        crlExpired = next.isValid() && next < QDateTime::currentDateTimeUtc();
    }
    markRevocation(crlErrors);
}

// Same scheme as for the CRL, but without the exception for code 54 and without an expiry flag.
void Certificate::updateOcspRevocationStatus()
{
    if (!ocspEnabled) {
        ocspStatus = StatusDisabled;
        return;
    }
    ocspStatus = StatusValid;
    for (ErrorCodes code : std::as_const(ocspErrors))
        raiseStatus(ocspStatus, ocspWarnings.contains(code) ? StatusWarning : StatusInvalid);
    markRevocation(ocspErrors);
}

// Once revoked stays revoked: only a new certificate value starts undetermined again.
void Certificate::markRevocation(const QList<ErrorCodes> &codes)
{
    // Code 15 from either source sets the mark to 1. Without it, a negative, undetermined mark
    // becomes 0, while 0 and 1 stay. So a CRL with {15} followed by a clean OCSP answer still
    // leaves 1, in whichever order the two are updated.
    if (codes.contains(revokedCode))
        data.revocationStatus = 1;
    else if (data.revocationStatus < 0)
        data.revocationStatus = 0;
}

// Reads the stored codes, not the status, so the answer does not depend on crlEnabled. The shared
// mark in `data` cannot tell which source reported the revocation; this and isRevokedByOcsp() can.
bool Certificate::isRevokedByCrl() const
{
    return crlErrors.contains(revokedCode);
}

bool Certificate::isRevokedByOcsp() const
{
    return ocspErrors.contains(revokedCode);
}

// True when the country is not "it", in either case, and 47 is the one and only validity code.
// {47} qualifies, but {47, 8} does not, and neither does an empty list. An empty country counts as
// foreign.
bool Certificate::isUntrustedForCountry(const QString &country) const
{
    return country.compare(QLatin1String("it"), Qt::CaseInsensitive) != 0
           && validityErrorCodes == QList<ErrorCodes>{untrustedList};
}

QString Certificate::revocationReason2Text(RevocationReason reason)
{
    return textOf(revocationReasons, reason);
}

// Keeps two cases apart: no date gives a placeholder text, while a date that cannot be read gives
// an empty string.
QString Certificate::revocationDate2Text(const QString &date)
{
    if (date.isEmpty())
        return tr("&ltnon disponibile&gt");
    const QDateTime moment = engineTime(date);
    if (!moment.isValid())
        return QString();
    // The month and day names follow the interface language, and the pattern itself can be
    // translated too.
    return uiLocale().toString(moment, tr("dddd, dd MMMM yyyy 'alle' hh:mm:ss UTC"));
}

QString Certificate::validityErrorDetail(ErrorCodes code)
{
    return textOf(validityDetails, code);
}

QString Certificate::crlErrorMessage(ErrorCodes code)
{
    return textOf(crlMessages, code);
}

// Not static, unlike its CRL counterpart, because code 53 needs this certificate's response
// status. With ocspResponseStatus 3 it gives the "try again later" text.
QString Certificate::ocspErrorMessage(ErrorCodes code) const
{
    if (code == ocspResponseError)
        return textOf(ocspResponseMessages, ocspResponseStatus);
    return textOf(ocspMessages, code);
}

void Certificate::validityErrorMessages(QStringList &messages) const
{
    appendDistinct(validityErrorCodes, messages, &Certificate::validityErrorDetail);
}

void Certificate::crlRevocationErrorMessages(QStringList &messages) const
{
    appendDistinct(crlErrors, messages, &Certificate::crlErrorMessage);
}

void Certificate::ocspRevocationErrorMessages(QStringList &messages) const
{
    // The lambda carries `this` along, which a plain function pointer could not.
    appendDistinct(ocspErrors, messages,
                   [this](ErrorCodes code) { return ocspErrorMessage(code); });
}

// Appends to what the list already holds. All statements except the disclosure links are given
// only when runningInEurope() is true.
void Certificate::qcStatementsText(QStringList &statements) const
{
    const bool europe = runningInEurope();
    if (data.isCertQualified && europe)
        statements.append(tr("Il certificato è conforme al Regolamento UE 910/2014 (eIDAS)"));
    // Both values go through one arg() call, which fills the markers in a single pass, so a "%2"
    // inside a value would not be replaced in turn.
    if (data.isTransaction && europe)
        statements.append(
            tr("Per questo certificato è presente un limite di %1 %2 nelle transazioni.")
                .arg(QString::number(data.transactionLimit), data.transactionCurrency));
    if (data.isRetainPeriod && europe)
        statements.append(tr("Il certificato è conservato dalla CA per almeno %1 anni.")
                              .arg(QString::number(data.retainPeriod)));
    if (data.isSecured && europe)
        statements.append(tr("La chiave privata associata al certificato è memorizzata in un "
                             "dispositivo sicuro conforme al Regolamento UE 910/2014 (eIDAS)"));
    // Not tied to `europe`. Address and language come from the certificate and land in markup,
    // hence the escaping. Upper case is applied before it, since the other order would turn
    // "&amp;" into "&AMP;". The link is "openpds|" plus the address, so its handler has to split
    // off that prefix.
    for (const QHash<QString, QString> &location : data.pdsLocations) {
        statements.append(
            tr("PKI Disclosure Statement (%2):<br/>&nbsp;&nbsp;&nbsp;&nbsp;<a "
               "href=\"openpds|%1\">%1</a>")
                .arg(location.value(QStringLiteral("url")).toHtmlEscaped(),
                     location.value(QStringLiteral("language")).toUpper().toHtmlEscaped()));
    }
    if (europe) {
        // An empty type text means there is nothing to state, so no sentence with a gap is added.
        const QString type = data.qcTypeText();
        if (!type.isEmpty())
            statements.append(tr("Certificato di %1 conforme al <a "
                                 "href=\"regulation\">Regolamento UE 910/2014 (eIDAS)</a>")
                                  .arg(type));
    }
}
