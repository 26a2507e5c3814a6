#pragma once

// The engine's answers to the verification chain, decoded from their positional lists
// into named fields. Whatever the engine sends (too few elements, wrong types), decoding
// gives a record; a missing status reads as -1, a failure.

#include "qcertificatedata.h"
#include "verifytypes.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Certificate;
class Signature;

// Decoding of the engine's answers; each answer has its record.
class EngineAnswers {
public:
    // `verify`: the document's codes, its handle and the keys of its entries.
    struct Verify {
        int status = -1;
        QList<ErrorCodes> codes;
        int handle = -1;
        QStringList keys;
        bool modificationBlocked = false;
        // The moment the engine verified at; invalid when it gave none it could read.
        QDateTime verificationTime;

        // 0 no document codes, 1 only the document-level warnings (63, 72), 2 the file
        // cannot be verified.
        int resultState() const;
        // The codes a failure row words: the first 63 and the first 72 taken out.
        QList<ErrorCodes> failureCodes() const;
        // An extracted content the engine cannot verify as a signed file: it gets no row.
        bool isUnverifiableContent() const;
        // The engine's verification module is missing.
        bool isModuleMissing() const;
    };
    static Verify verify(const QList<QVariant> &answer);

    // `get_signer_details`: the signer certificate, the entry's format and kind, and the
    // details dictionary.
    struct SignerDetails {
        QCertificateData certificate;
        int profile = 0;
        int kind = 0;
        QVariantMap details;

        // The signer's name as the row shows it.
        QString displayName(bool cnBeforeOrganization, bool cnAfterTitle) const;
        // Fills the records of the entry of a file of type `fileType`.
        void apply(Signature &signature, Certificate &certificate, FileType fileType,
                   bool cnBeforeOrganization, bool cnAfterTitle) const;
    };
    static SignerDetails signerDetails(const QList<QVariant> &answer);

    // `verify_signer`: the entry's integrity codes (a failed status among them), its
    // level and algorithm, the national rule set and the legal codes.
    struct SignerCheck {
        int status = -1;
        QList<ErrorCodes> codes;
        int level = -1;
        QString algorithm;
        int law = 0;
        QList<LegalVerificationError> legalCodes;
    };
    static SignerCheck signerCheck(const QList<QVariant> &answer);

    // `verify_certificate_validity`: the validity codes (a failed status among them) and
    // whether the revocation check is to be skipped.
    struct Validity {
        int status = -1;
        QList<ErrorCodes> codes;
        bool skipRevocation = false;

        void apply(Certificate &certificate) const;
    };
    static Validity validity(const QList<QVariant> &answer);

    // `verify_revocation`: a CRL map and an OCSP map, either of them left out.
    struct Revocation {
        int status = -1;
        bool firstIsCrl = false;
        bool bothGiven = false;
        QVariantMap crl;
        QVariantMap ocsp;

        // Stores the two maps' codes and values in the certificate (the status appended
        // to both code lists when not 0) and switches off the check not given.
        void apply(Certificate &certificate) const;
    };
    static Revocation revocation(const QList<QVariant> &answer);

    // `save_content`: the path of the written file, as UTF-8 bytes.
    struct Content {
        int status = -1;
        QString path;

        bool written() const { return status == 0 && !path.isEmpty(); }
    };
    static Content content(const QList<QVariant> &answer);

    // Any answer of which only the status counts; -1 when there is none.
    static int status(const QList<QVariant> &answer);
    // The codes of element 1, the status appended when it is not 0.
    static QList<ErrorCodes> codesWithStatus(const QList<QVariant> &answer);
};
