/*
 * Turns one certificate dictionary of the engine into a QCertificateData, key by key. Small
 * helpers convert the values: names go through utf8Text, yes/no values through flag, and the
 * "fields" entry through readFields, which spreads its records over four tables. A key that is
 * absent reads as an invalid QVariant and so ends as an empty text, 0 or false, not as an error.
 * With the chain asked for, parseCertificate calls itself once per chain element.
 */
#include "parsecertificate.h"

namespace {

// The engine sends names as UTF-8 bytes; whatever follows a zero byte is not part of them.
QString utf8Text(const QVariant &value)
{
    // Cutting at the first zero byte matters because a QString can hold zero characters: "ABC\0\0"
    // would otherwise become five characters long and compare unequal to "ABC".
    QByteArray bytes = value.toByteArray();
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromUtf8(bytes);
}

bool flag(const QVariant &value)
{
    // Only a positive number is true; an absent value, text that is not a number and a negative
    // number all give false.
    return value.toInt() > 0;
}

QString fieldText(const QString &key, const QVariant &value)
{
    // Only these three keys hold names that need the cut at the zero byte; the label and the value
    // of a field are both converted by the same rule.
    static const QStringList utf8Keys{QStringLiteral("subject"), QStringLiteral("issuer"),
                                      QStringLiteral("cert_policies")};
    return utf8Keys.contains(key) ? utf8Text(value) : value.toString();
}

void readFields(const QVariantMap &fields, QCertificateData &data)
{
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        // Each field is a positional list: label, value, category. An entry with no elements gets
        // no record.
        const QVariantList parts = it.value().toList();
        if (parts.isEmpty())
            continue;
        QCertificateField field;
        field.key = it.key();
        field.category = QStringLiteral("0");
        field.label = fieldText(field.key, parts.at(0));
        // A list of one element uses it as both label and value.
        field.value = fieldText(field.key, parts.size() >= 2 ? parts.at(1) : parts.at(0));
        if (parts.size() >= 3)
            field.category = parts.at(2).toString();
        // The category picks the table: 1 extensions, 2 critical extensions, 3 properties.
        // Anything else, including a missing category ("0") or text that is not a number, stays in
        // versionOneFields. For example, a third element "2" puts the record in
        // criticalExtensionFields, while "x" leaves it in versionOneFields with "x" kept as its
        // category.
        bool number = false;
        const int category = field.category.toInt(&number, 10);
        QHash<QString, QCertificateField> *table = &data.versionOneFields;
        if (number && category == 1)
            table = &data.extensionFields;
        else if (number && category == 2)
            table = &data.criticalExtensionFields;
        else if (number && category == 3)
            table = &data.propertyFields;
        table->insert(field.key, field);
    }
}

} // namespace

QCertificateData parseCertificate(const QVariantMap &dict, bool withChain)
{
    QCertificateData data;
    data.tags = dict.value(QStringLiteral("tags")).toStringList();
    data.isQualified = flag(dict.value(QStringLiteral("is_qualified")));
    data.isLegalValid = flag(dict.value(QStringLiteral("is_legal_valid")));
    data.legalStatus = dict.value(QStringLiteral("legal_status")).toInt();
    data.organization = utf8Text(dict.value(QStringLiteral("organization")));
    data.title = utf8Text(dict.value(QStringLiteral("title")));

    // When the flag is not set, the members filled in this block keep the defaults of
    // QCertificateData, even if the dictionary has values for them.
    if (data.isLegalValid) {
        data.cf = utf8Text(dict.value(QStringLiteral("cf")));
        data.id = utf8Text(dict.value(QStringLiteral("id")));
        data.description = utf8Text(dict.value(QStringLiteral("description")));
        for (const QVariant &unit : dict.value(QStringLiteral("ou")).toList())
            data.ou.append(utf8Text(unit));
        data.isCertQualified = flag(dict.value(QStringLiteral("is_cert_qualified")));
        data.isTransaction = flag(dict.value(QStringLiteral("is_transaction")));
        data.transactionLimit = dict.value(QStringLiteral("transaction_limit")).toInt();
        data.transactionCurrency = dict.value(QStringLiteral("transaction_currency")).toString();
        data.isRetainPeriod = flag(dict.value(QStringLiteral("is_retain_period")));
        data.retainPeriod = dict.value(QStringLiteral("retain_period")).toInt();
        data.isSecured = flag(dict.value(QStringLiteral("is_secured")));
        data.qcType = dict.value(QStringLiteral("qc_type")).toString();
        for (const QVariant &location : dict.value(QStringLiteral("pds_locations")).toList()) {
            // Each location is a map of its own and becomes one table in the list, in the order of
            // the engine.
            const QVariantMap entries = location.toMap();
            QHash<QString, QString> table;
            for (auto it = entries.cbegin(); it != entries.cend(); ++it)
                table.insert(it.key(), it.value().toString());
            data.pdsLocations.append(table);
        }
    }

    data.pseudonym = utf8Text(dict.value(QStringLiteral("pseudonym")));
    data.name = utf8Text(dict.value(QStringLiteral("name")));
    data.surname = utf8Text(dict.value(QStringLiteral("surname")));
    data.nonRepudiation = flag(dict.value(QStringLiteral("non_repudiation")));
    data.subject = utf8Text(dict.value(QStringLiteral("subject")));
    data.issuer = utf8Text(dict.value(QStringLiteral("issuer")));
    data.notBefore = dict.value(QStringLiteral("notBefore")).toString();
    data.notAfter = dict.value(QStringLiteral("notAfter")).toString();
    data.keyLength = dict.value(QStringLiteral("key_length")).toInt();
    data.generalInfo = dict.value(QStringLiteral("general_info")).toStringList();
    // Two levels of maps: the outer key names a group, and the inner entries become the text table
    // of that group.
    const QVariantMap details = dict.value(QStringLiteral("general_info_details")).toMap();
    for (auto it = details.cbegin(); it != details.cend(); ++it) {
        const QVariantMap inner = it.value().toMap();
        QHash<QString, QString> table;
        for (auto entry = inner.cbegin(); entry != inner.cend(); ++entry)
            table.insert(entry.key(), utf8Text(entry.value()));
        data.generalInfoDetails.insert(it.key(), table);
    }
    readFields(dict.value(QStringLiteral("fields")).toMap(), data);
    data.certValidity = dict.value(QStringLiteral("cert_validity")).toInt();
    // The certificate arrives as base64 text; without a "b64" entry, der is empty.
    data.der = QByteArray::fromBase64(dict.value(QStringLiteral("b64")).toString().toLatin1());

    if (withChain) {
        // Passing false keeps the recursion to one level: a "chain" inside an element is ignored.
        // Each element adds one record, so the list is as long as the engine's.
        for (const QVariant &element : dict.value(QStringLiteral("chain")).toList())
            data.chain.append(parseCertificate(element.toMap(), false));
    }
    return data;
}
