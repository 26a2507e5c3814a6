/*
 * Holds the results as public fields and offers setters that store a code list and derive its
 * status together. Whoever writes a field directly has to call the matching update method
 * afterwards. The text methods compute on each call and store nothing.
 */
#pragma once

// What verification learns about one signer certificate: its data, the engine's
// validity check and the CRL and OCSP revocation checks, with their Italian texts.

#include "qcertificatedata.h"
#include "verifytypes.h"

#include <QObject>
#include <QString>
#include <QStringList>

class Certificate : public QObject {
    Q_OBJECT

public:
    Certificate();

    QString displayName;
    // Also carries the revocation mark, so assigning a new value drops what earlier checks found.
    QCertificateData data;
    QList<ErrorCodes> validityErrorCodes;
    // Undetermined means that no result has been set yet, which differs from valid with an empty
    // list.
    VerificationStatus validityStatus = StatusUndetermined;
    QList<ErrorCodes> crlErrors;
    VerificationStatus crlStatus = StatusUndetermined;
    QList<ErrorCodes> ocspErrors;
    VerificationStatus ocspStatus = StatusUndetermined;
    int detailSource = 0; // the display's own bookkeeping
    // When false, the next CRL update gives StatusDisabled and ignores the codes.
    bool crlEnabled = true;
    // Whether code 54 only warns in the CRL check; OCSP does not read it.
    bool noCdpIsWarning = true;
    // Derived from crlNextUpdate by updateCrlRevocationStatus().
    bool crlExpired = false;
    QString crlNextUpdate; // "yyyyMMddhhmmss"
    QString crlLastUpdate;
    QString crlRevocationDate;
    // -1 stands for no reason given, since 0 is a reason of its own.
    RevocationReason crlReason = -1;
    QString crlNumber = QStringLiteral("-1");
    QString crlSource;
    QString expiredCertsOnCrl;
    bool ocspEnabled = true;
    QString ocspNextUpdate;
    QString ocspLastUpdate;
    QString ocspRevocationDate;
    RevocationReason ocspReason = -1;
    // Read only to choose the text for code 53.
    int ocspResponseStatus = 0;
    QString ocspSource;
    // Set when the engine's validity answer asks for no revocation check.
    bool revocationSkipped = false;

    QCertificateData certificateData() const { return data; }
    QList<ErrorCodes> validityErrors() const { return validityErrorCodes; }

    void setValidityErrors(const QList<ErrorCodes> &codes);
    void updateValidityStatus();
    void setCrlRevocationErrors(const QList<ErrorCodes> &codes);
    void setOcspRevocationErrors(const QList<ErrorCodes> &codes);
    void updateCrlRevocationStatus();
    void updateOcspRevocationStatus();

    bool isRevokedByCrl() const;
    bool isRevokedByOcsp() const;
    bool isUntrustedForCountry(const QString &country) const;

    static QString revocationReason2Text(RevocationReason reason);
    QString crlRevocationReasonText() const { return revocationReason2Text(crlReason); }
    QString ocspRevocationReasonText() const { return revocationReason2Text(ocspReason); }
    static QString revocationDate2Text(const QString &date);
    QString crlRevocationDateText() const { return revocationDate2Text(crlRevocationDate); }
    QString ocspRevocationDateText() const { return revocationDate2Text(ocspRevocationDate); }

    static QString validityErrorDetail(ErrorCodes code);
    static QString crlErrorMessage(ErrorCodes code);
    QString ocspErrorMessage(ErrorCodes code) const;

    void validityErrorMessages(QStringList &messages) const;
    void crlRevocationErrorMessages(QStringList &messages) const;
    void ocspRevocationErrorMessages(QStringList &messages) const;
    void qcStatementsText(QStringList &statements) const;

private:
    // Shared by both revocation updates.
    void markRevocation(const QList<ErrorCodes> &codes);
};
