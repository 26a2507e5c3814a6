/*
 * Decodes the engine's answers, which are lists read by position, into small structs, and copies
 * these into the signature and certificate objects. Position 0 is the status, and missing entries
 * fall back to defaults instead of failing. Applying signer details replaces the certificate's
 * data, so it belongs before the validity and revocation results. A validity answer can switch the
 * revocation checks off, which the later revocation step then respects.
 */
#include "engineanswers.h"

#include "certificate.h"
#include "parsecertificate.h"
#include "signature.h"

#include <utility>

namespace {

// Document-level warnings: long-term data not time-stamped, several time references.
const ErrorCodes ltvNotStamped = 63;
// These two codes alone make a result a warning; see resultState().
const ErrorCodes severalTimeReferences = 72;

// The codes of a list; anything else where a list belongs is one failure code, -1.
QList<int> integers(const QVariant &list)
{
    // An absent entry is no error and gives an empty list. A string list is accepted as well, its
    // items being converted to numbers.
    if (list.isValid() && list.typeId() != QMetaType::QVariantList
        && list.typeId() != QMetaType::QStringList)
        return {-1};
    QList<int> values;
    for (const QVariant &value : list.toList())
        values << value.toInt();
    return values;
}

// The fallback serves only for a missing key; a key present with an empty value gives an empty
// string.
QString text(const QVariantMap &map, const char *key, const QString &fallback = QString())
{
    return map.value(QString::fromLatin1(key), fallback).toString();
}

// For entries that arrive as UTF-8 bytes, such as "tsaName".
QString utf8(const QVariantMap &map, const char *key)
{
    return QString::fromUtf8(map.value(QString::fromLatin1(key)).toByteArray());
}

// The engine's moment: "yyyyMMddHHmmss", optionally led by a zone and ":".
QDateTime verificationMoment(const QString &answer)
{
    // "UTC:" before the digits makes them UTC. Without a zone, or with another one, they are read
    // as local time.
    const QStringList parts = answer.split(QLatin1Char(':'));
    QString zone;
    QString date = parts.value(0);
    if (parts.size() >= 2) {
        zone = parts.value(0);
        date = parts.value(1);
    }
    QDateTime when = QDateTime::fromString(date, QStringLiteral("yyyyMMddHHmmss"));
    // Changes what the digits mean without converting them: 12:00 stays 12:00, now in UTC.
    if (zone.compare(QLatin1String("UTC"), Qt::CaseInsensitive) == 0)
        when.setTimeSpec(Qt::UTC);
    return when.isValid() ? when : QDateTime();
}

} // namespace

// An empty answer gives -1, so it cannot pass for success, which is 0.
int EngineAnswers::status(const QList<QVariant> &answer)
{
    return answer.value(0, -1).toInt();
}

// A status other than 0 joins the list at its end, even if already listed: status 6 with codes {6}
// gives {6, 6}. An empty answer gives {-1}.
QList<ErrorCodes> EngineAnswers::codesWithStatus(const QList<QVariant> &answer)
{
    QList<int> codes = integers(answer.value(1));
    if (status(answer) != 0)
        codes << status(answer);
    return codes;
}

// 0 for no codes, 1 for warnings only, 2 for the rest. {63}, {72} and {63, 72} give 1; {63, 63}
// gives 2, because each warning may occur once.
int EngineAnswers::Verify::resultState() const
{
    if (codes.isEmpty())
        return 0;
    const bool warningsOnly =
        (codes.size() == 1
         && (codes.first() == ltvNotStamped || codes.first() == severalTimeReferences))
        || (codes.size() == 2 && codes.contains(ltvNotStamped)
            && codes.contains(severalTimeReferences));
    return warningsOnly ? 1 : 2;
}

QList<ErrorCodes> EngineAnswers::Verify::failureCodes() const
{
    QList<ErrorCodes> left;
    bool stampedSeen = false;
    bool referencesSeen = false;
    for (ErrorCodes code : codes) {
        // exchange() returns the former flag and sets it, so only the first occurrence of each
        // warning is dropped. {63, 12, 63} leaves {12, 63}, which agrees with resultState() on
        // repeats.
        if (code == ltvNotStamped && !std::exchange(stampedSeen, true))
            continue;
        if (code == severalTimeReferences && !std::exchange(referencesSeen, true))
            continue;
        left << code;
    }
    return left;
}

// Judges by the first failure code alone. With no failure left the default -1 is used, which is in
// the list, so this is true for {63} or no codes as well; it means something only when
// resultState() is 2.
bool EngineAnswers::Verify::isUnverifiableContent() const
{
    static const QList<ErrorCodes> unverifiable{12, 24, 31, 33, 39, 74, 95, 132, -1};
    return unverifiable.contains(failureCodes().value(0, -1));
}

// No failure gives -1 and therefore false here.
bool EngineAnswers::Verify::isModuleMissing() const
{
    return failureCodes().value(0, -1) == 2;
}

// The codes stay apart from the status, unlike in signerCheck() and validity(), so a status other
// than 0 does not show in resultState(). A missing handle becomes -1.
EngineAnswers::Verify EngineAnswers::verify(const QList<QVariant> &answer)
{
    Verify decoded;
    decoded.status = status(answer);
    decoded.codes = integers(answer.value(1));
    decoded.handle = answer.value(2, -1).toInt();
    decoded.keys = answer.value(3).toStringList();
    decoded.modificationBlocked = answer.value(4, 0).toInt() == 1;
    decoded.verificationTime = verificationMoment(answer.value(5).toString());
    return decoded;
}

// Starts at position 1; the status has to be asked for separately through status().
EngineAnswers::SignerDetails EngineAnswers::signerDetails(const QList<QVariant> &answer)
{
    SignerDetails decoded;
    decoded.certificate = parseCertificate(answer.value(1).toMap(), true);
    decoded.profile = answer.value(2).toInt();
    decoded.kind = answer.value(3).toInt();
    decoded.details = answer.value(4).toMap();
    return decoded;
}

// The first that exists wins: pseudonym, name with surname, then name or organization in the order
// cnBeforeOrganization sets. With both given and no surname, false shows the organization and true
// the name. The subject is the last resort.
QString EngineAnswers::SignerDetails::displayName(bool cnBeforeOrganization,
                                                  bool cnAfterTitle) const
{
    const QCertificateData &data = certificate;
    QString name;
    if (!data.pseudonym.isEmpty())
        name = data.pseudonym;
    else if (!data.surname.isEmpty())
        name = data.name + QLatin1Char(' ') + data.surname;
    else if (cnBeforeOrganization)
        name = !data.name.isEmpty() ? data.name : data.organization;
    else
        name = !data.organization.isEmpty() ? data.organization : data.name;
    if (cnAfterTitle && !data.title.isEmpty())
        name = data.title + QLatin1Char(' ') + name;
    return name.isEmpty() ? data.subject : name;
}

void EngineAnswers::SignerDetails::apply(Signature &signature, Certificate &target,
                                         FileType fileType, bool cnBeforeOrganization,
                                         bool cnAfterTitle) const
{
    // Replaces the whole data, including the revocation mark, so applying this after a revocation
    // answer would lose a "revoked".
    target.data = certificate;
    target.displayName = displayName(cnBeforeOrganization, cnAfterTitle);
    signature.profile = profile;
    signature.kind = kind;
    if (Signature::isTimestampKind(kind)) {
        signature.tsPolicyId = text(details, "policyID");
        signature.tsSerialNumber = text(details, "serialNumber");
        signature.tsTime = text(details, "generalizedTime");
        signature.tsAuthority = utf8(details, "tsaName");
        signature.tsHashAlgorithm = text(details, "hash_algo");
        signature.tsSignatureAlgorithm = text(details, "signature_algo");
        signature.tsAccuracy = text(details, "accuracy");
        signature.tsEidasCompliant = details.value(QStringLiteral("eidasCompliance"), 0).toBool();
    } else if ((kind == 0 || kind == 3) && fileType == FileTypePades) {
        signature.docIndex = details.value(QStringLiteral("doc_index"), -1).toInt();
    }
    if (fileType == FileTypeXades && QList<int>{0, 2, 3, 5}.contains(kind)) {
        // The list owns its entries. They are deleted and the list emptied before refilling, so
        // that a second call neither leaks nor doubles them, nor keeps dangling pointers.
        qDeleteAll(signature.timestamps);
        signature.timestamps.clear();
        for (const QVariant &entry : details.value(QStringLiteral("x_timestamps")).toList()) {
            const QVariantMap stamp = entry.toMap();
            // Created without a parent; the list it is appended to takes it over.
            auto *inner = new Signature();
            inner->kind = 8;
            inner->tsPolicyId = text(stamp, "policyID");
            inner->tsSerialNumber = text(stamp, "serialNumber");
            inner->tsTime = text(stamp, "generalizedTime");
            inner->tsAuthority = utf8(stamp, "tsaName");
            inner->tsHashAlgorithm = text(stamp, "hash_algo");
            inner->tsSignatureAlgorithm = text(stamp, "signature_algo");
            signature.timestamps.append(inner);
        }
        signature.signedNode = text(details, "signed_node");
        signature.signaturePath = text(details, "signature_path");
        signature.referencePath = text(details, "reference_path");
    }
    // Set for every kind, and emptied when the key is missing. The policy identifiers below keep
    // their former value in that case.
    signature.signingTime = text(details, "signing_time");
    if (details.contains(QStringLiteral("signature_policy_identifiers")))
        signature.policyIdentifiers =
            details.value(QStringLiteral("signature_policy_identifiers")).toList();
}

// The legal codes stay in a list of their own and do not mix with the check's codes. A missing
// level is -1, as 0 would look like a given one.
EngineAnswers::SignerCheck EngineAnswers::signerCheck(const QList<QVariant> &answer)
{
    SignerCheck decoded;
    decoded.status = status(answer);
    decoded.codes = codesWithStatus(answer);
    const QVariantList info = answer.value(2).toList();
    decoded.level = info.value(0, -1).toInt();
    decoded.algorithm = info.value(1).toString();
    const QVariantList legal = answer.value(3).toList();
    decoded.law = legal.value(0).toInt();
    decoded.legalCodes = integers(legal.value(1));
    return decoded;
}

EngineAnswers::Validity EngineAnswers::validity(const QList<QVariant> &answer)
{
    Validity decoded;
    decoded.status = status(answer);
    decoded.codes = codesWithStatus(answer);
    decoded.skipRevocation = answer.value(2).toInt() != 0;
    return decoded;
}

void EngineAnswers::Validity::apply(Certificate &certificate) const
{
    // Only the flags change here; the two revocation statuses become disabled at their next
    // update. Nothing in this method turns the checks on again.
    if (skipRevocation) {
        certificate.revocationSkipped = true;
        certificate.crlEnabled = false;
        certificate.ocspEnabled = false;
    }
    certificate.setValidityErrors(codes);
}

// The answer holds one or two maps, and only the first one's type is read. If that is "crl" the
// second is taken as OCSP, otherwise the reverse; a missing type thus counts as OCSP.
EngineAnswers::Revocation EngineAnswers::revocation(const QList<QVariant> &answer)
{
    Revocation decoded;
    decoded.status = status(answer);
    const QVariantMap first = answer.value(1).toMap();
    decoded.firstIsCrl = text(first, "type", QStringLiteral("unknown"))
                             .compare(QLatin1String("crl"), Qt::CaseInsensitive)
                         == 0;
    decoded.bothGiven = answer.size() > 2;
    const QVariantMap other = decoded.bothGiven ? answer.value(2).toMap() : QVariantMap();
    decoded.crl = decoded.firstIsCrl ? first : other;
    decoded.ocsp = decoded.firstIsCrl ? other : first;
    return decoded;
}

void EngineAnswers::Revocation::apply(Certificate &certificate) const
{
    // The source that was not given is switched off before the codes are set, so that its empty
    // map ends as disabled and not as valid.
    if (!bothGiven) {
        if (firstIsCrl)
            certificate.ocspEnabled = false;
        else
            certificate.crlEnabled = false;
    }
    const auto codesOf = [this](const QVariantMap &map) {
        QList<int> codes = integers(map.value(QStringLiteral("errors")));
        // The status concerns the whole answer, so it goes into both lists.
        if (status != 0)
            codes << status;
        return codes;
    };
    certificate.setCrlRevocationErrors(codesOf(crl));
    certificate.setOcspRevocationErrors(codesOf(ocsp));
    certificate.crlNextUpdate = text(crl, "next_update");
    certificate.crlLastUpdate = text(crl, "last_update");
    certificate.crlReason = crl.value(QStringLiteral("reason"), -1).toInt();
    certificate.crlRevocationDate = text(crl, "rev_date");
    certificate.crlNumber = text(crl, "crl_number", QStringLiteral("-1"));
    certificate.crlSource = text(crl, "source");
    certificate.expiredCertsOnCrl = text(crl, "expiredCertsOnCRL");
    certificate.ocspNextUpdate = text(ocsp, "next_update");
    certificate.ocspLastUpdate = text(ocsp, "last_update");
    certificate.ocspReason = ocsp.value(QStringLiteral("reason"), -1).toInt();
    certificate.ocspRevocationDate = text(ocsp, "rev_date");
    certificate.ocspResponseStatus = ocsp.value(QStringLiteral("status"), 0).toInt();
    certificate.ocspSource = text(ocsp, "source");
    // The setter above ran before crlNextUpdate was filled in, so crlExpired was computed from the
    // old date. This second run uses the new one.
    certificate.updateCrlRevocationStatus();
    certificate.updateOcspRevocationStatus();
}

EngineAnswers::Content EngineAnswers::content(const QList<QVariant> &answer)
{
    Content decoded;
    decoded.status = status(answer);
    // The path comes as UTF-8 bytes; a missing one gives an empty string.
    decoded.path = QString::fromUtf8(answer.value(1).toByteArray());
    return decoded;
}
