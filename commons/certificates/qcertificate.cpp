/*
 * Builds certificates from the engine's listing entries, given as a Python tuple or as an already
 * converted list, and compares them by their DER bytes. Both fromEntry overloads read the same
 * positions and leave the dictionary to QCertificateData::parseCertificate, so a change in the
 * entry's layout must be made in both.
 */
#include "qcertificate.h"

#include "pyview.h"

#include <QCryptographicHash>

namespace {

// Other types give an empty string instead of Qt's own conversion, so a number never shows up as a
// label.
QString variantText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

bool variantFlag(const QVariant &value)
{
    // Only a positive integer or a true Bool sets the flag; -1 and 0 both clear it.
    switch (value.typeId()) {
    case QMetaType::LongLong:
        return value.toLongLong() > 0;
    case QMetaType::Bool:
        return value.toBool();
    default:
        return false;
    }
}

} // namespace

QCertificate QCertificate::fromEntry(PyObject *entry, EntryForm form)
{
    QCertificate certificate;
    const PyEmbed::View tuple(entry);
    if (!tuple.isTuple())
        return certificate;
    // None counts as no handle and leaves the member at its default.
    if (const PyEmbed::View handle = tuple.element(0); !handle.isNull() && !handle.isNone())
        certificate.handle = PyEmbed::Object::borrow(handle.get());
    // Labels are C strings of the engine.
    certificate.label = tuple.element(1).text();
    certificate.data = QCertificateData::parseCertificate(tuple.element(2).get(), true);
    certificate.secondLabel = tuple.element(3).text();
    if (form == FullEntry) {
        certificate.tokenLabel = tuple.element(4).text();
        certificate.pinRequired = tuple.element(5).isPositive();
    }
    certificate.name = certificate.data.subject;
    return certificate;
}

QCertificate QCertificate::fromEntry(const QVariantList &entry, EntryForm form)
{
    QCertificate certificate;
    // value() gives an invalid variant past the end, so a short entry leaves empty members.
    const QVariant handle = entry.value(0);
    if (handle.metaType() == QMetaType::fromType<PyEmbed::Object>())
        certificate.handle = handle.value<PyEmbed::Object>();
    certificate.label = variantText(entry.value(1));
    certificate.data = QCertificateData::parseCertificate(entry.value(2).toMap(), true);
    certificate.secondLabel = variantText(entry.value(3));
    if (form == FullEntry) {
        certificate.tokenLabel = variantText(entry.value(4));
        certificate.pinRequired = variantFlag(entry.value(5));
    }
    certificate.name = certificate.data.subject;
    return certificate;
}

QByteArray QCertificate::sha1() const
{
    // Without DER bytes this is the digest of empty input, not an empty array.
    return QCryptographicHash::hash(data.der, QCryptographicHash::Sha1);
}

bool QCertificate::operator==(const QCertificate &other) const
{
    return data.der == other.data.der;
}
