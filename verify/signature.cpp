/*
 * Collects the codes found for one signature and derives three statuses from them: integrity,
 * legal and European legal. Each setter appends its codes and recomputes the status from the whole
 * list. Some integrity codes stand for a legal rule, so updateIntegrityStatus passes them on as
 * legal codes through the other setters. The two legal statuses are computed only while their
 * verification is enabled.
 */
#include "signature.h"

#include <QTimeZone>

#include <algorithm>

// Integrity codes that give a warning at most. A code that is neither here nor handled by name in
// updateIntegrityStatus makes the signature invalid.
const QList<ErrorCodes> signatureWarning{128, 140, 30,  69,  61,  74,  70, 92,
                                         94,  63,  147, 146, 136, 114, 115};

// Legal codes that make the legal status invalid; other codes lead to a warning at most.
const QList<LegalVerificationError> signerCertificateError{
    -1,   2304, 2560, 2816, 3072, 3584, 3840, 3584, 3841, 3842, 3843, 3845,
    3846, 3847, 3848, 3849, 3851, 3852, 3853, 3854, 3855, 3856, 3857, 3858,
    3859, 3862, 3863, 3864, 3865, 3866, 3867, 3869, 3870, 3871, 3872};

namespace {

// Integrity codes that only reset the level or stand for a legal rule.
const ErrorCodes ignoredCode = 103;
const ErrorCodes basicSignature = 128;
const ErrorCodes noSignedProperties = 131;
const ErrorCodes noSigningTime = 111;
const ErrorCodes signingTimeNotUtc = 112;
const ErrorCodes padesSubFilter = 126;

// updateIntegrityStatus produces the first four of these: 131 becomes 2048, 111 becomes 1280, 112
// becomes 1536 and 126 becomes 1792.
const LegalVerificationError xadesSignedProperties = 2048;
const LegalVerificationError euNoSigningTime = 1280;
const LegalVerificationError euSigningTimeNotUtc = 1536;
const LegalVerificationError euSubFilter = 1792;
const LegalVerificationError noSigningCertificateV2 = 768;
const LegalVerificationError noSigningCertificate = 1024;

} // namespace

Signature::Signature() : verificationTime(QDateTime::currentDateTimeUtc())
{
}

Signature::~Signature()
{
    // The signature owns its timestamps.
    qDeleteAll(timestamps);
}

bool Signature::isPlainXmlSignature() const
{
    // Profile 2 is what setProfile assigns to FileTypeXades.
    return profile == 2 && errors.integrityErrors.contains(noSignedProperties);
}

bool Signature::isTimestampKind(int kind)
{
    return kind == 1 || kind == 4 || kind == 6 || kind == 7 || kind == 8;
}

void Signature::setProfile(FileType type)
{
    profile = type == FileTypePades ? 1 : type == FileTypeXades ? 2 : 0;
}

void Signature::setIntegrityErrors(ErrorCodes code)
{
    errors.integrityErrors.append(code);
    updateIntegrityStatus();
}

void Signature::setIntegrityErrors(const QList<ErrorCodes> &codes)
{
    errors.integrityErrors.append(codes);
    updateIntegrityStatus();
}

void Signature::enableLegalVerification(LegalLaw law)
{
    // Choosing a law does not recompute the status by itself; that happens the next time legal
    // codes are set. With LegalLawNone the status stays disabled, because the update then returns
    // at once.
    legalLaw = law;
    if (law == LegalLawNone)
        legalVerificationStatus = StatusDisabled;
}

void Signature::enableEuropeanLegalVerification(bool on)
{
    europeanLegalVerification = on;
    if (!on)
        europeanLegalVerificationStatus = StatusDisabled;
}

void Signature::setLegalVerificationErrors(LegalVerificationError code)
{
    errors.legalVerificationErrors.append(code);
    updateLegalVerificationStatus();
}

void Signature::setLegalVerificationErrors(const QList<LegalVerificationError> &codes)
{
    errors.legalVerificationErrors.append(codes);
    updateLegalVerificationStatus();
}

void Signature::setEuropeanLegalVerificationErrors(LegalVerificationError code)
{
    errors.europeanLegalVerificationErrors.append(code);
    updateEuropeanLegalVerificationStatus();
}

void Signature::setEuropeanLegalVerificationErrors(const QList<LegalVerificationError> &codes)
{
    errors.europeanLegalVerificationErrors.append(codes);
    updateEuropeanLegalVerificationStatus();
}

void Signature::updateIntegrityStatus()
{
    // Starts again from valid and goes through all codes. For example, 103, 111 and 94 give a
    // warning: 103 is skipped, 111 only adds 1280 to the European codes, and 94 is in the warning
    // list. An unlisted code such as 5 would make it invalid.
    integrityStatus = StatusValid;
    // By position, the length read at every step: the codes are only read here, but a
    // list appended to while it is walked must still be walked to its end.
    for (qsizetype i = 0; i < errors.integrityErrors.size(); ++i) {
        const ErrorCodes code = errors.integrityErrors.at(i);
        if (code == ignoredCode)
            continue;
        // Must come before the test of the warning list, which also holds 128: this code only sets
        // the level to 0 and raises no warning.
        if (code == basicSignature)
            level = 0;
        else if (signatureWarning.contains(code))
            raiseStatus(integrityStatus, StatusWarning);
        else if (code == noSignedProperties)
            setLegalVerificationErrors(xadesSignedProperties);
        else if (code == noSigningTime)
            setEuropeanLegalVerificationErrors(euNoSigningTime);
        else if (code == signingTimeNotUtc)
            setEuropeanLegalVerificationErrors(euSigningTimeNotUtc);
        else if (code == padesSubFilter)
            setEuropeanLegalVerificationErrors(euSubFilter);
        else
            raiseStatus(integrityStatus, StatusInvalid);
    }
}

void Signature::updateLegalVerificationStatus()
{
    // Without a law the codes are still kept in the list, but the status is left untouched.
    if (legalLaw == LegalLawNone)
        return;
    legalVerificationStatus = StatusValid;
    const QList<LegalVerificationError> &codes = errors.legalVerificationErrors;
    for (LegalVerificationError code : codes) {
        if (signerCertificateError.contains(code))
            raiseStatus(legalVerificationStatus, StatusInvalid);
        else if (code == noSigningCertificate) {
            // 1024 counts only together with 768: alone it leaves the status valid, while both
            // give a warning.
            if (codes.contains(noSigningCertificateV2))
                raiseStatus(legalVerificationStatus, StatusWarning);
        } else
            raiseStatus(legalVerificationStatus, StatusWarning);
    }
}

void Signature::updateEuropeanLegalVerificationStatus()
{
    if (!europeanLegalVerification)
        return;
    europeanLegalVerificationStatus = StatusValid;
    // Only 1280, 1536 and 1792 matter here, and they give a warning at most; other codes in the
    // list do not change the status.
    for (LegalVerificationError code : std::as_const(errors.europeanLegalVerificationErrors)) {
        if (code == euNoSigningTime || code == euSigningTimeNotUtc || code == euSubFilter)
            raiseStatus(europeanLegalVerificationStatus, StatusWarning);
    }
}
