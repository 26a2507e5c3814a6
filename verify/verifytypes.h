#pragma once

// Value types shared by the verification program's records.

#include <QList>

// Kind of input file, from its name's suffix.
enum FileType {
    FileTypeUnknown = -1,
    FileTypeCades = 0,
    FileTypePades = 1,
    FileTypeXades = 2,
    FileTypeM7m = 3,
    FileTypeTsd = 4,
    FileTypeTsr = 5,
    FileTypeAsics = 6
};

// Outcome of one check; the larger value is the worse one, 3 aside.
enum VerificationStatus {
    StatusDisabled = -1,
    StatusValid = 0,
    StatusWarning = 1,
    StatusInvalid = 2,
    StatusUndetermined = 3
};

// The engine's result codes and legal-rule codes are open sets of integers: the
// engine may send codes this program has no text for.
using ErrorCodes = int;
using LegalVerificationError = int;

// What the engine answers for a file that holds nothing to verify, as the first of
// the document's codes.
enum FileCode {
    FileCodeUnreadable = 12,
    FileCodeMissing = 24,
    FileCodeNoSignature = 33,
    FileCodeUnknownFormat = 39,
    FileCodeNoContent = 40 // a detached signature whose signed file was not found
};

// National rule set of a signature.
enum LegalLaw {
    LegalLawNone = 0,
    LegalLawCnipa45_2009 = 1,
    LegalLawAgid189_2017 = 2,
    LegalLawAgid147_2019 = 3
};

enum LegalVerificationType { LegalNational = 0, LegalEuropean = 1 };

// CRLReason of RFC 5280; -1 when the engine has none.
using RevocationReason = int;

// Raises a status to at least `level`.
inline void raiseStatus(VerificationStatus &status, int level)
{
    if (status < level)
        status = VerificationStatus(level);
}
