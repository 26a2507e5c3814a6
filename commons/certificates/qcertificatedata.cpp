/*
 * Turns the engine's certificate dictionary into a QCertificateData, from live Python objects or
 * from variants converted earlier. The Reader template holds the keys and the rules once;
 * PythonSource and VariantSource give it the same operations over the two representations, so both
 * parseCertificate overloads take one path. A missing key leaves its member at the default,
 * whereas a number that is present but cannot be read is stored as -1. Chain elements go through
 * the same reader, one level deep.
 */
#include "qcertificatedata.h"

#include "pyview.h"

#include <QCoreApplication>
#include <QPair>
#include <QVariant>

#include <limits>

namespace {

// How the engine's byte strings become text: UTF-8, or the codec for C strings.
enum class Codec { Utf8, CString };

// A value outside the range becomes -1, the same as an unreadable one, instead of being cut:
// 4294967297 would otherwise turn into 1.
qint32 toInt32(long long value)
{
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return -1;
    return qint32(value);
}

// Access to a dictionary read straight from the interpreter.
struct PythonSource {
    using Value = PyEmbed::View;

    static PyEmbed::View::Codec codecOf(Codec codec)
    {
        return codec == Codec::Utf8 ? PyEmbed::View::Codec::Utf8 : PyEmbed::View::Codec::CString;
    }

    static bool isDict(const Value &value) { return value.isDict(); }
    static Value find(const Value &dict, const char *key) { return dict.find(key); }
    static QString text(const Value &value, Codec codec) { return value.text(codecOf(codec)); }

    static qint32 integer(const Value &value)
    {
        // An empty optional means the value gave no integer; -1 then keeps this in step with
        // VariantSource.
        const std::optional<qint64> number = value.integer();
        return number ? toInt32(*number) : -1;
    }

    static bool list(const Value &value, QList<Value> &items) { return value.list(items); }
    static bool tuple(const Value &value, QList<Value> &items) { return value.tuple(items); }
    static bool dict(const Value &value, QList<QPair<Value, Value>> &pairs)
    {
        return value.dict(pairs);
    }
};

// Access to a dictionary the embedding layer already converted. Python integers
// arrive as LongLong; the plain int 0 stands for a value the converter had no form for.
struct VariantSource {
    using Value = QVariant;

    static bool isDict(const Value &value) { return value.typeId() == QMetaType::QVariantMap; }

    static Value find(const Value &dict, const char *key)
    {
        // toMap returns a temporary, so the map is kept in a local for the iterator to stay valid.
        const QVariantMap map = dict.toMap();
        const auto it = map.constFind(QString::fromLatin1(key));
        return it == map.cend() ? QVariant() : it.value();
    }

    // The codec has no use here, since the text is already a QString; a value of another type
    // gives an empty string.
    static QString text(const Value &value, Codec)
    {
        return value.typeId() == QMetaType::QString ? value.toString() : QString();
    }

    static qint32 integer(const Value &value)
    {
        // The converter's plain int 0 has type Int, not LongLong, so it falls to the default and
        // reads as -1 instead of a real zero.
        switch (value.typeId()) {
        case QMetaType::LongLong:
            return toInt32(value.toLongLong());
        case QMetaType::Bool:
            return value.toBool() ? 1 : 0;
        default:
            return -1;
        }
    }

    static bool list(const Value &value, QList<Value> &items)
    {
        if (value.typeId() != QMetaType::QVariantList)
            return false;
        items = value.toList();
        return true;
    }

    // Tuples arrive as QVariantList too, so the two cannot be told apart here.
    static bool tuple(const Value &value, QList<Value> &items) { return list(value, items); }

    static bool dict(const Value &value, QList<QPair<Value, Value>> &pairs)
    {
        if (!isDict(value))
            return false;
        // The pairs come out in the map's sorted key order, not in the order of the engine's
        // dictionary.
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            pairs.append(qMakePair(QVariant(it.key()), it.value()));
        return true;
    }
};

// Reads one dictionary through the operations of Source. It holds only a reference to that
// dictionary, so the value must outlive the reader; parseCertificate keeps it in a local and the
// chain loop in its loop variable.
template<typename Source> struct Reader {
    using Value = typename Source::Value;

    const Value &dict;

    // Tells only whether the key is there; whether its value has a usable type is left to the
    // Source call that follows.
    bool has(const char *key, Value &value) const
    {
        value = Source::find(dict, key);
        return !isAbsent(value);
    }

    // Specialised for each source below, because an absent value is a null View in one and an
    // invalid QVariant in the other.
    static bool isAbsent(const Value &value);

    void text(const char *key, Codec codec, QString &member) const
    {
        Value value;
        if (has(key, value))
            member = Source::text(value, codec);
    }

    void integer(const char *key, qint32 &member) const
    {
        Value value;
        if (has(key, value))
            member = Source::integer(value);
    }

    void flag(const char *key, bool &member) const
    {
        Value value;
        // An unreadable value comes back as -1 and so counts as false.
        if (has(key, value))
            member = Source::integer(value) > 0;
    }

    void texts(const char *key, Codec codec, QStringList &member) const
    {
        Value value;
        QList<Value> items;
        if (has(key, value) && Source::list(value, items)) {
            // Each item adds one entry, even when its text is empty, so positions match the
            // engine's list: from variants, "a" and the number 5 give "a" and "".
            for (const Value &item : items)
                member.append(Source::text(item, codec));
        }
    }

    // Keys by the C-string codec, values as UTF-8.
    static bool table(const Value &value, QHash<QString, QString> &result)
    {
        QList<QPair<Value, Value>> pairs;
        if (!Source::dict(value, pairs))
            return false;
        // When two keys decode to the same text, the later pair replaces the earlier one.
        for (const auto &pair : pairs)
            result.insert(Source::text(pair.first, Codec::CString),
                          Source::text(pair.second, Codec::Utf8));
        return true;
    }

    // Sorts the entries of "fields" into four groups. Each is a name with a tuple of label, value
    // and category, the last two optional. A single item "X" serves as both label and value and
    // goes to versionOneFields; "Usage", "Sign", "2" goes to criticalExtensionFields.
    void fields(QCertificateData &data) const
    {
        Value value;
        QList<QPair<Value, Value>> pairs;
        if (!has("fields", value) || !Source::dict(value, pairs))
            return;
        for (const auto &pair : pairs) {
            QList<Value> items;
            // An entry that is no tuple, or an empty one, is skipped, so items.at(0) below has an
            // element to read.
            if (!Source::tuple(pair.second, items) || items.isEmpty())
                continue;
            QCertificateField field;
            field.key = Source::text(pair.first, Codec::CString);
            field.category = QStringLiteral("0");
            // The codec for label and value depends on the field's name, so the key has to be
            // decoded first.
            const bool utf8 = field.key == QLatin1String("subject")
                              || field.key == QLatin1String("issuer")
                              || field.key == QLatin1String("cert_policies");
            const Codec codec = utf8 ? Codec::Utf8 : Codec::CString;
            field.label = Source::text(items.at(0), codec);
            field.value = Source::text(items.at(items.size() == 1 ? 0 : 1), codec);
            if (items.size() >= 3)
                field.category = Source::text(items.at(2), Codec::CString);
            // Text that is no number is grouped as 0, while the field keeps the category text it
            // came with.
            bool number = false;
            const int category = field.category.toInt(&number);
            switch (number ? category : 0) {
            case 1:
                data.extensionFields.insert(field.key, field);
                break;
            case 2:
                data.criticalExtensionFields.insert(field.key, field);
                break;
            case 3:
                data.propertyFields.insert(field.key, field);
                break;
            // Takes 0 and also numbers without a group of their own, such as 4, so no field is
            // dropped for its category.
            default:
                data.versionOneFields.insert(field.key, field);
                break;
            }
        }
    }

    QCertificateData parse(bool withChain) const
    {
        QCertificateData data;
        // Anything but a dictionary gives a default certificate, with no error reported.
        if (!Source::isDict(dict))
            return data;

        texts("tags", Codec::Utf8, data.tags);
        flag("is_qualified", data.isQualified);
        // Has to be read before the block below, which tests it; without the key the member's
        // default decides.
        flag("is_legal_valid", data.isLegalValid);
        integer("key_length", data.keyLength);

        // The holder's identity and the qualified statements count only for a
        // certificate with legal value.
        if (data.isLegalValid) {
            text("pseudonym", Codec::Utf8, data.pseudonym);
            text("name", Codec::Utf8, data.name);
            text("surname", Codec::Utf8, data.surname);
            text("organization", Codec::Utf8, data.organization);
            text("cf", Codec::Utf8, data.cf);
            text("id", Codec::Utf8, data.id);
            text("description", Codec::Utf8, data.description);
            text("title", Codec::Utf8, data.title);
            texts("ou", Codec::Utf8, data.ou);
            flag("is_cert_qualified", data.isCertQualified);
            flag("is_transaction", data.isTransaction);
            integer("transaction_limit", data.transactionLimit);
            text("transaction_currency", Codec::CString, data.transactionCurrency);
            flag("is_retain_period", data.isRetainPeriod);
            integer("retain_period", data.retainPeriod);
            flag("is_secured", data.isSecured);
            Value value;
            QList<Value> items;
            if (has("pds_locations", value) && Source::list(value, items)) {
                for (const Value &item : items) {
                    // Fresh for each item, because table adds to the hash it is given; an item
                    // that is no dictionary is left out.
                    QHash<QString, QString> location;
                    if (table(item, location))
                        data.pdsLocations.append(location);
                }
            }
            text("qc_type", Codec::CString, data.qcType);
        }

        // From here on the values are read whatever the legal value. The listing thread uses
        // nonRepudiation to move a certificate to the front.
        flag("non_repudiation", data.nonRepudiation);
        text("serialNumber", Codec::Utf8, data.serialNumber);
        text("subject", Codec::Utf8, data.subject);
        text("issuer", Codec::Utf8, data.issuer);
        text("issuer_o", Codec::Utf8, data.issuerO);
        text("notBefore", Codec::CString, data.notBefore);
        text("notAfter", Codec::CString, data.notAfter);
        texts("general_info", Codec::CString, data.generalInfo);
        Value value;
        QList<QPair<Value, Value>> purposes;
        // A dictionary of dictionaries: each purpose name leads to its own table of details, and a
        // purpose whose value is no dictionary is left out.
        if (has("general_info_details", value) && Source::dict(value, purposes)) {
            for (const auto &purpose : purposes) {
                QHash<QString, QString> details;
                if (table(purpose.second, details))
                    data.generalInfoDetails.insert(Source::text(purpose.first, Codec::CString),
                                                   details);
            }
        }

        fields(data);
        integer("cert_validity", data.certValidity);

        QList<Value> chain;
        // Elements are parsed with withChain false, so a "chain" key inside one is ignored and the
        // recursion ends after one level.
        if (withChain && has("chain", value) && Source::list(value, chain)) {
            // An element that is no dictionary still adds a default certificate, which keeps the
            // positions of the others.
            for (const Value &element : chain)
                data.chain.append(Reader{element}.parse(false));
        }

        QString base64;
        text("b64", Codec::CString, base64);
        // A missing "b64" gives empty DER bytes. QCertificate takes its digest and its equality
        // from these bytes, so two certificates without them compare equal.
        data.der = QByteArray::fromBase64(base64.toLatin1());
        return data;
    }
};

// Both specialisations must stand before the parseCertificate functions, whose use of Reader
// instantiates the template.
template<> bool Reader<PythonSource>::isAbsent(const PyEmbed::View &value)
{
    return value.isNull();
}

template<> bool Reader<VariantSource>::isAbsent(const QVariant &value)
{
    return !value.isValid();
}

} // namespace

// Reads live Python objects throughout, so the interpreter lock must be held until it returns.
QCertificateData QCertificateData::parseCertificate(PyObject *dict, bool withChain)
{
    const PyEmbed::View value(dict);
    return Reader<PythonSource>{value}.parse(withChain);
}

QCertificateData QCertificateData::parseCertificate(const QVariantMap &dict, bool withChain)
{
    // Reader uses one Value type for a dictionary and for what it contains, so the map is wrapped
    // in a QVariant first.
    const QVariant value(dict);
    return Reader<VariantSource>{value}.parse(withChain);
}

QString QCertificateData::qcTypeText() const
{
    // Holds the untranslated texts, marked for the translation tools; the lookup happens at each
    // call, so the language then in force applies.
    static const struct {
        const char *type;
        const char *text;
    } types[] = {
        {"id-etsi-qct-esign", QT_TRANSLATE_NOOP("QCertificateData", "firma elettronica")},
        {"id-etsi-qct-seal", QT_TRANSLATE_NOOP("QCertificateData", "sigillo elettronico")},
        {"id-etsi-qct-web", QT_TRANSLATE_NOOP("QCertificateData", "autenticazione di siti web")},
    };
    for (const auto &entry : types)
        if (qcType == QLatin1String(entry.type))
            return QCoreApplication::translate("QCertificateData", entry.text);
    // An unknown type gives an empty string, and so does a certificate without legal value, for
    // which parse does not read "qc_type".
    return QString();
}
