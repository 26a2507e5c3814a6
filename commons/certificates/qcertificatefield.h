#pragma once

#include <QMetaType>
#include <QString>

// One named field of a certificate as the details dialog lists it.
class QCertificateField {
public:
    QCertificateField() = default;

    QString key; // the engine's key of the field
    QString label; // the short value shown in the table
    QString value; // the full value
    QString category; // "0" version-1 field, "1" extension, "2" critical extension, "3" property
};

Q_DECLARE_METATYPE(QCertificateField)
