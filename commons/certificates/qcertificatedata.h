#pragma once

// One engine certificate dictionary as a plain value.

#include "qcertificatefield.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantMap>

struct _object;
typedef _object PyObject;

class QCertificateData {
public:
    QCertificateData() = default;
    QCertificateData(const QCertificateData &) = default;
    QCertificateData &operator=(const QCertificateData &) = default;

    // Reads an engine certificate dictionary; the interpreter lock must be held. Nothing
    // of the dictionary is kept. Missing keys and values of the wrong kind give defaults;
    // the chain is read only when asked, and its elements never carry a chain of their own.
    static QCertificateData parseCertificate(PyObject *dict, bool withChain);
    // The same reader for a dictionary already converted by the embedding layer (the
    // bridges' results). The converter has made texts of every string, so both text
    // codecs end up the same here, and tuples under "fields" arrive as lists.
    static QCertificateData parseCertificate(const QVariantMap &dict, bool withChain);

    // What a qualified certificate of this QcType is for (electronic signature, seal, web
    // site authentication), in the interface's language; empty for any other type.
    QString qcTypeText() const;

    bool isLegalValid = false;
    qint32 legalStatus = 0; // filled by the verification program only
    QByteArray der;
    bool isQualified = false;
    QString pseudonym;
    QString name;
    QString surname;
    QString organization;
    QString cf;
    QString id;
    QString description;
    QString title;
    QStringList ou;
    bool isCertQualified = false;
    bool isTransaction = false;
    bool isRetainPeriod = false;
    bool isSecured = false;
    QString qcType;
    QList<QHash<QString, QString>> pdsLocations;
    qint32 transactionLimit = 0;
    QString transactionCurrency;
    qint32 retainPeriod = 0;
    QStringList tags;
    QString serialNumber;
    QString issuer;
    QString issuerO;
    QString subject;
    QString notBefore; // "yyyyMMddhhmmss"
    QString notAfter; // "yyyyMMddhhmmss"
    qint32 keyLength = 0;
    QList<qint32> warningCodes; // filled by the signing program's certificate check
    QList<qint32> blockingCodes; // likewise
    qint32 certValidity = 0; // the engine's validity code, 0 valid
    qint32 revocationStatus = -1; // -1 unknown, 0 not revoked, 1 revoked
    QStringList generalInfo; // the certificate's purposes
    QHash<QString, QHash<QString, QString>> generalInfoDetails;
    bool nonRepudiation = false;
    QHash<QString, QCertificateField> versionOneFields;
    QHash<QString, QCertificateField> extensionFields;
    QHash<QString, QCertificateField> criticalExtensionFields;
    QHash<QString, QCertificateField> propertyFields;
    QList<QCertificateData> chain; // issuer first, root last
};

Q_DECLARE_METATYPE(QCertificateData)
