#pragma once

// One certificate the engine offers for use, with the engine's handle of its key.

#include "pyobject.h"
#include "qcertificatedata.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVariantList>

class QCertificate {
public:
    // The engine's listing entries: (handle, label, dictionary, second label, token
    // label, PIN flag); the signed time-stamp identity listing gives the first four only.
    enum EntryForm { FullEntry, IdentityEntry };

    QCertificate() = default;

    // Builds a certificate from one engine listing entry (a tuple); the lock must be held.
    // The handle keeps a reference of its own, which the last copy gives back on the
    // interpreter's thread. Anything but a tuple gives a default certificate.
    static QCertificate fromEntry(PyObject *entry, EntryForm form = FullEntry);
    // The same for an entry converted with PyEmbed::Conversion::keepObjects, where the
    // handle arrives as a PyEmbed::Object.
    static QCertificate fromEntry(const QVariantList &entry, EntryForm form = FullEntry);

    // The raw 20-byte SHA-1 digest of the DER bytes.
    QByteArray sha1() const;
    // Equal when the DER bytes are; labels, handles and names do not count.
    bool operator==(const QCertificate &other) const;
    bool operator!=(const QCertificate &other) const { return !(*this == other); }

    QString name; // the subject of `data`
    QCertificateData data;
    QString label; // the part after its first "?" is the certificate's URI
    QString secondLabel;
    QString tokenLabel; // the token or slot holding the certificate
    PyEmbed::Object handle;
    bool pinRequired = false;
};

Q_DECLARE_METATYPE(QCertificate)
