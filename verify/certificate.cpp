#include "certificate.h"

#include "enginetime.h"
#include "messagetable.h"
#include "region.h"
#include "uilocale.h"

#include <QDateTime>
#include <QLocale>

namespace {

const std::initializer_list<CodeText> validityDetails{
    {6,
     QT_TRANSLATE_NOOP("Certificate", "Provare ad aggiornare l'Elenco Pubblico dei Certificatori")},
    {47,
     QT_TRANSLATE_NOOP("Certificate", "Provare ad aggiornare l'Elenco Pubblico dei Certificatori")},
    {7, QT_TRANSLATE_NOOP("Certificate", "Il certificato non è affidabile")},
    {8,
     QT_TRANSLATE_NOOP("Certificate",
                       "E' possibile effettuare <a href=\"verifyondate\">verifica alla data</a>")},
    {15,
     QT_TRANSLATE_NOOP("Certificate",
                       "E' possibile effettuare <a href=\"verifyondate\">verifica alla data</a>")},
    {20, QT_TRANSLATE_NOOP("Certificate", "La firma dell'autorità di certificazione associata al "
                                          "certificato non è valida")},
    {109,
     QT_TRANSLATE_NOOP("Certificate", "La firma del certificato di sottoscrizione è corrotta")},
    {121, QT_TRANSLATE_NOOP("Certificate", "Algoritmo di hashing non supportato")},
    {124, QT_TRANSLATE_NOOP("Certificate", "Algoritmo di hash impiegato per la sottoscrizione del "
                                           "certificato diverso da SHA-256")},
};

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

const std::initializer_list<CodeText> crlMessages{
    {6, untrustedCrl},
    {16,
     QT_TRANSLATE_NOOP("Certificate",
                       "Il certificato del firmatario non rispetta la Determinazione 189/2017 di "
                       "AgID (art. 18 DL CNIPA 45/2009). Informazioni di revoca non disponibili")},
    {17, QT_TRANSLATE_NOOP("Certificate", "Il distribution point non è supportato")},
    {19, QT_TRANSLATE_NOOP("Certificate", "L'algoritmo non è supportato")},
    {122, QT_TRANSLATE_NOOP("Certificate", "L'algoritmo non è supportato")},
    {25, connectionError},
    {54, noRevocationReference},
    {119, QT_TRANSLATE_NOOP("Certificate", "La firma della CRL non è verificata")},
    {136, notInLtvData},
};

const std::initializer_list<CodeText> ocspMessages{
    {6, untrustedCrl},
    {25, connectionError},
    {49, QT_TRANSLATE_NOOP("Certificate", "Il certificato non è predisposto per la verifica OCSP")},
    {50, ocspNoAnswer},
    {51, QT_TRANSLATE_NOOP("Certificate", "E' stata tentata la verifica OCSP ma il server non ha "
                                          "informazioni sul certificato")},
    {52, QT_TRANSLATE_NOOP("Certificate", "E' stata tentata la verifica OCSP ma il server non ha "
                                          "informazioni sul certificato")},
    {54, noRevocationReference},
    {136, notInLtvData},
    {154, QT_TRANSLATE_NOOP("Certificate", "Risposta OCSP fuori periodo di validità")},
};

// Code 53 refined by the OCSP response status.
const std::initializer_list<CodeText> ocspResponseMessages{
    {1,
     QT_TRANSLATE_NOOP("Certificate",
                       "E' stata tentata la verifica OCSP ma il server ha rifiutato la richiesta")},
    {2, QT_TRANSLATE_NOOP("Certificate", "E' stata tentata la verifica OCSP ma il server ha "
                                         "restituito un errore interno")},
    {3,
     QT_TRANSLATE_NOOP("Certificate", "E' stata tentata la verifica OCSP ma il server ha risposto "
                                      "di ritentare successivamente")},
    {4, QT_TRANSLATE_NOOP("Certificate", "E' stata tentata la verifica OCSP ma il server ha "
                                         "restituto un errore sconosciuto")},
    {5, QT_TRANSLATE_NOOP("Certificate", "E' stata tentata la verifica OCSP ma il server necessita "
                                         "di una richiesta firmata")},
    {6, QT_TRANSLATE_NOOP("Certificate", "E' stata tentata la verifica OCSP ma il server non ha "
                                         "autorizzato la richiesta")},
};

const std::initializer_list<CodeText> revocationReasons{
    {0, QT_TRANSLATE_NOOP("Certificate", "Non specificato")},
    {1, QT_TRANSLATE_NOOP("Certificate", "La sicurezza della chiave privata è compromessa")},
    {2, QT_TRANSLATE_NOOP("Certificate", "La sicurezza della CA del certificato è compromessa")},
    {3,
     QT_TRANSLATE_NOOP("Certificate", "Alcune informazioni del certificato sono state modificate")},
    {4, QT_TRANSLATE_NOOP("Certificate", "Il certificato è stato sostituito")},
    {5, QT_TRANSLATE_NOOP("Certificate", "Il certificato non è più richiesto per le operazioni per "
                                         "il quale è stato emesso")},
    {6, QT_TRANSLATE_NOOP("Certificate", "Il certificato è sospeso")},
    {8, QT_TRANSLATE_NOOP("Certificate", "Il certificato è stato rimosso dalla CRL")},
    {9, QT_TRANSLATE_NOOP("Certificate", "Privilegi ritirati")},
    {10, QT_TRANSLATE_NOOP("Certificate", "AA compormessa")},
};

const QList<ErrorCodes> crlWarnings{19, 25, 119, 122, 136};
const QList<ErrorCodes> ocspWarnings{19, 25, 49, 120, 123, 136};
const ErrorCodes revokedCode = 15;
const ErrorCodes noDistributionPoint = 54;
const ErrorCodes untrustedList = 47;
const ErrorCodes ocspResponseError = 53;

QString translated(const char *text)
{
    return text ? Certificate::tr(text) : QString();
}

// Appends each text once; the comparison minds case, and an empty text counts too.
template<typename TextOf>
void appendDistinct(const QList<ErrorCodes> &codes, QStringList &messages, TextOf textOf)
{
    for (ErrorCodes code : codes) {
        const QString text = textOf(code);
        if (!messages.contains(text, Qt::CaseSensitive))
            messages.append(text);
    }
}

} // namespace

Certificate::Certificate() = default;

void Certificate::setValidityErrors(const QList<ErrorCodes> &codes)
{
    validityErrorCodes = codes;
    updateValidityStatus();
}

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

void Certificate::updateCrlRevocationStatus()
{
    if (!crlEnabled) {
        crlStatus = StatusDisabled;
        return;
    }
    crlStatus = StatusValid;
    for (ErrorCodes code : std::as_const(crlErrors)) {
        int level = StatusInvalid;
        if ((code == noDistributionPoint && noCdpIsWarning) || crlWarnings.contains(code))
            level = StatusWarning;
        raiseStatus(crlStatus, level);
    }
    crlExpired = false;
    if (!crlNextUpdate.isEmpty()) {
        const QDateTime next = engineTime(crlNextUpdate);
        crlExpired = next.isValid() && next < QDateTime::currentDateTimeUtc();
    }
    markRevocation(crlErrors);
}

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
    if (codes.contains(revokedCode))
        data.revocationStatus = 1;
    else if (data.revocationStatus < 0)
        data.revocationStatus = 0;
}

bool Certificate::isRevokedByCrl() const
{
    return crlErrors.contains(revokedCode);
}

bool Certificate::isRevokedByOcsp() const
{
    return ocspErrors.contains(revokedCode);
}

bool Certificate::isUntrustedForCountry(const QString &country) const
{
    return country.compare(QLatin1String("it"), Qt::CaseInsensitive) != 0
           && validityErrorCodes == QList<ErrorCodes>{untrustedList};
}

QString Certificate::revocationReason2Text(RevocationReason reason)
{
    const char *text = findText(revocationReasons, reason);
    return tr(text ? text : QT_TR_NOOP("Non disponibile"));
}

QString Certificate::revocationDate2Text(const QString &date)
{
    if (date.isEmpty())
        return tr("&ltnon disponibile&gt");
    const QDateTime moment = engineTime(date);
    if (!moment.isValid())
        return QString();
    return uiLocale().toString(moment, tr("dddd, dd MMMM yyyy 'alle' hh:mm:ss UTC"));
}

QString Certificate::validityErrorDetail(ErrorCodes code)
{
    return translated(findText(validityDetails, code));
}

QString Certificate::crlErrorMessage(ErrorCodes code)
{
    return translated(findText(crlMessages, code));
}

QString Certificate::ocspErrorMessage(ErrorCodes code) const
{
    if (code == ocspResponseError) {
        const char *text = findText(ocspResponseMessages, ocspResponseStatus);
        return translated(text ? text : ocspNoAnswer);
    }
    return translated(findText(ocspMessages, code));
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
    appendDistinct(ocspErrors, messages,
                   [this](ErrorCodes code) { return ocspErrorMessage(code); });
}

void Certificate::qcStatementsText(QStringList &statements) const
{
    const bool europe = runningInEurope();
    if (data.isCertQualified && europe)
        statements.append(tr("Il certificato è conforme al Regolamento UE 910/2014 (eIDAS)"));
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
    for (const QHash<QString, QString> &location : data.pdsLocations) {
        statements.append(
            tr("PKI Disclosure Statement (%2):<br/>&nbsp;&nbsp;&nbsp;&nbsp;<a "
               "href=\"openpds|%1\">%1</a>")
                .arg(location.value(QStringLiteral("url")).toHtmlEscaped(),
                     location.value(QStringLiteral("language")).toUpper().toHtmlEscaped()));
    }
    if (!data.qcType.isEmpty() && europe) {
        QString type;
        if (data.qcType == QLatin1String("id-etsi-qct-esign"))
            type = tr("firma elettronica");
        else if (data.qcType == QLatin1String("id-etsi-qct-seal"))
            type = tr("sigillo elettronico");
        else if (data.qcType == QLatin1String("id-etsi-qct-web"))
            type = tr("autenticazione di siti web");
        if (!type.isEmpty())
            statements.append(tr("Certificato di %1 conforme al <a "
                                 "href=\"regulation\">Regolamento UE 910/2014 (eIDAS)</a>")
                                  .arg(type));
    }
}
