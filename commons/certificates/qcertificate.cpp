// Python before any Qt header: CPython has a member named "slots".
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "qcertificate.h"

#include <QCryptographicHash>

namespace {

// Labels are C strings of the engine.
QString pythonText(PyObject *value)
{
    return PyEmbed::text(value);
}

bool pythonFlag(PyObject *value)
{
    if (!value || !PyLong_Check(value))
        return false;
    int overflow = 0;
    const long long number = PyLong_AsLongLongAndOverflow(value, &overflow);
    PyErr_Clear();
    return overflow > 0 || number > 0;
}

QString variantText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

bool variantFlag(const QVariant &value)
{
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
    if (!entry || !PyTuple_Check(entry))
        return certificate;
    const Py_ssize_t size = PyTuple_GET_SIZE(entry);
    auto element = [entry, size](Py_ssize_t index) -> PyObject * {
        return index < size ? PyTuple_GET_ITEM(entry, index) : nullptr;
    };
    if (PyObject *handle = element(0); handle && handle != Py_None)
        certificate.handle = PyEmbed::Object::borrow(handle);
    certificate.label = pythonText(element(1));
    certificate.data = QCertificateData::parseCertificate(element(2), true);
    certificate.secondLabel = pythonText(element(3));
    if (form == FullEntry) {
        certificate.tokenLabel = pythonText(element(4));
        certificate.pinRequired = pythonFlag(element(5));
    }
    certificate.name = certificate.data.subject;
    return certificate;
}

QCertificate QCertificate::fromEntry(const QVariantList &entry, EntryForm form)
{
    QCertificate certificate;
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
    return QCryptographicHash::hash(data.der, QCryptographicHash::Sha1);
}

bool QCertificate::operator==(const QCertificate &other) const
{
    return data.der == other.data.der;
}
