#pragma once

// The engine's certificate check (check_certificate) and what its problem codes mean for
// the levels a configuration gives each check (0 off, 1 warn, 2 block): the signing
// program's checks before it signs, and the identity of a signed time-stamp request.

#include "pyembed.h"

#include <QHash>
#include <QList>
#include <QString>

class QCertificate;

// The problem codes of a certificate check, sorted by the four check levels into those
// that only warn and those that stop the work.
void sortCertificateCodes(const QList<int> &codes, int chain, int keys, int crl, int ocsp,
                          QList<int> &warning, QList<int> &blocking);

// The codes of a check_certificate answer (a list of integers first); any other answer
// is the single code -1, and `answered` false.
QList<int> certificateCheckCodes(const PyEmbed::CallResult &result, bool &answered);

// The levels of the four checks, from the configuration's "sign_check_certificate_*" keys.
struct CertificateCheckLevels {
    int chain = 0;
    int keyUsages = 0;
    int crl = 0;
    int ocsp = 0;

    static CertificateCheckLevels fromConfiguration(const QHash<QString, QString> &configuration);
    bool any() const { return chain || keyUsages || crl || ocsp; }
};

// Runs check_certificate of `moduleName` for the certificate's handle, holding the
// interpreter lock (a thread other than the engine's, the engine idle); the codes sorted.
void checkCertificateLevels(const QString &moduleName, const QCertificate &certificate,
                            const CertificateCheckLevels &levels, const QString &profile,
                            QList<int> &warning, QList<int> &blocking);
