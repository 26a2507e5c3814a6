#pragma once

// What verification learns about one signature, countersignature or time stamp of a
// file: its kind, format and level, the codes the engine reported about its integrity
// and its conformity to the national and European rules, the statuses derived from
// them, and the descriptive details. Its Italian texts are in signaturetexts.cpp.

#include "verifytypes.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

// Integrity codes that make an entry valid with warnings rather than not valid.
extern const QList<ErrorCodes> signatureWarning;
// Legal codes that are rules on the signer certificate: they make the legal status 2.
extern const QList<LegalVerificationError> signerCertificateError;

struct VerifyErrors {
    QList<ErrorCodes> integrityErrors;
    QList<LegalVerificationError> legalVerificationErrors;
    QList<LegalVerificationError> europeanLegalVerificationErrors;
};

class Signature : public QObject {
    Q_OBJECT

public:
    Signature();
    ~Signature() override;

    int kind = -1;
    QString signerKey;
    int profile = -1; // 0 CAdES, 1 PAdES, 2 XAdES
    VerificationStatus integrityStatus = StatusUndetermined;
    int level = -1; // 0 basic ... 8 LTA; none until the signer check answers
    QString algorithm;
    LegalLaw legalLaw = LegalLawNone;
    bool europeanLegalVerification = false;
    VerificationStatus legalVerificationStatus = StatusUndetermined;
    VerificationStatus europeanLegalVerificationStatus = StatusUndetermined;
    QDateTime verificationTime;
    bool verificationTimeSet = false;
    VerifyErrors errors;
    QString tsPolicyId;
    QString tsSerialNumber;
    QString tsTime;
    QString tsAuthority;
    QString tsHashAlgorithm;
    QString tsSignatureAlgorithm;
    QString tsAccuracy = QStringLiteral("");
    bool tsEidasCompliant = false;
    int docIndex = -1;
    QString signingTime;
    QList<Signature *> timestamps; // owned: the time stamps inside an XAdES signature
    QString signedNode;
    QString signaturePath;
    QString referencePath;
    bool timestampValid = true;
    QList<QVariant> policyIdentifiers;

    // The time-stamp kinds: 1, 4, 6, 7 and the program's own 8.
    static bool isTimestampKind(int kind);
    bool isTimestamp() const { return isTimestampKind(kind); }
    // An XML signature without the properties XAdES signs.
    bool isPlainXmlSignature() const;

    void setProfile(FileType type);
    void setIntegrityErrors(ErrorCodes code);
    void setIntegrityErrors(const QList<ErrorCodes> &codes);
    void enableLegalVerification(LegalLaw law);
    void enableEuropeanLegalVerification(bool on);
    void setLegalVerificationErrors(LegalVerificationError code);
    void setLegalVerificationErrors(const QList<LegalVerificationError> &codes);
    void setEuropeanLegalVerificationErrors(LegalVerificationError code);
    void setEuropeanLegalVerificationErrors(const QList<LegalVerificationError> &codes);
    void updateIntegrityStatus();
    void updateLegalVerificationStatus();
    void updateEuropeanLegalVerificationStatus();

    // Texts (signaturetexts.cpp).
    QString timestampErrorDetail(ErrorCodes code) const;
    QString signatureTypeText(bool withLevel) const;
    QString signatureErrorDetail(ErrorCodes code) const;
    QStringList integrityErrorDetails() const;
    QString cadesSignatureText() const;
    QString padesSignatureText() const;
    QString xadesSignatureText() const;
    QStringList legalVerificationErrorMessages(LegalVerificationType type,
                                               bool signerCertificateOnly,
                                               bool skipSignerCertificate) const;

private:
    QString entryWord() const;
    QString ownerPhrase() const;
    QString nationalMessage(LegalVerificationError code, const QString &prefix) const;
};
