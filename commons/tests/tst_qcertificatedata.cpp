// Python before any Qt header: CPython has a member named "slots".
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "pyembed.h"
#include "qcertificate.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// A new reference to the value of a Python expression; the lock must be held.
PyObject *evaluate(const QString &expression)
{
    // One dictionary serves as globals and locals. Python adds the builtins to it, which is why
    // expressions can call type().
    PyObject *globals = PyDict_New();
    PyObject *value =
        PyRun_String(expression.toUtf8().constData(), Py_eval_input, globals, globals);
    Py_DECREF(globals);
    // qFatal() ends the program, so callers may use the result without a null check.
    if (!value) {
        PyErr_Print();
        qFatal("cannot evaluate %s", qPrintable(expression));
    }
    return value;
}

// Flattens the fields into one line, such as "version=version|V3|V3|0" for hash key, field key,
// label, value and category. Sorting is needed because QHash has no fixed order.
QString fieldText(const QHash<QString, QCertificateField> &fields)
{
    QStringList lines;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const QCertificateField &f = it.value();
        lines << it.key() + QLatin1Char('=') + f.key + QLatin1Char('|') + f.label + QLatin1Char('|')
                     + f.value + QLatin1Char('|') + f.category;
    }
    lines.sort();
    return lines.join(QLatin1Char(';'));
}

QString tableText(const QHash<QString, QString> &table)
{
    QStringList pairs;
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        pairs << it.key() + QLatin1Char('=') + it.value();
    pairs.sort();
    return QLatin1Char('{') + pairs.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Every member as one comparable map, so a row states what it expects and the rest
// must be at its default.
QVariantMap dump(const QCertificateData &d)
{
    QStringList pds;
    for (const auto &location : d.pdsLocations)
        pds << tableText(location);
    QStringList details;
    for (auto it = d.generalInfoDetails.cbegin(); it != d.generalInfoDetails.cend(); ++it)
        details << it.key() + QLatin1Char(':') + tableText(it.value());
    details.sort();
    QStringList chain;
    // Only the subject and the length of the element's own chain are kept, so "CA/0" says that
    // nothing was read below that element.
    for (const QCertificateData &element : d.chain)
        chain << element.subject + QLatin1Char('/') + QString::number(element.chain.size());
    // Joins the codes with commas; an empty list becomes an empty string, which is what defaults()
    // expects for both code lists.
    auto ints = [](const QList<qint32> &list) {
        QStringList texts;
        for (qint32 value : list)
            texts << QString::number(value);
        return texts.join(QLatin1Char(','));
    };
    // The keys must match those in defaults(). compareMaps() walks the expected map only, so a
    // member added here alone would go unchecked, while one added there alone would fail in every
    // row.
    return {
        {"isLegalValid", d.isLegalValid},
        {"legalStatus", d.legalStatus},
        {"der", d.der},
        {"isQualified", d.isQualified},
        {"pseudonym", d.pseudonym},
        {"name", d.name},
        {"surname", d.surname},
        {"organization", d.organization},
        {"cf", d.cf},
        {"id", d.id},
        {"description", d.description},
        {"title", d.title},
        {"ou", d.ou},
        {"isCertQualified", d.isCertQualified},
        {"isTransaction", d.isTransaction},
        {"isRetainPeriod", d.isRetainPeriod},
        {"isSecured", d.isSecured},
        {"qcType", d.qcType},
        {"pdsLocations", pds},
        {"transactionLimit", d.transactionLimit},
        {"transactionCurrency", d.transactionCurrency},
        {"retainPeriod", d.retainPeriod},
        {"tags", d.tags},
        {"serialNumber", d.serialNumber},
        {"issuer", d.issuer},
        {"issuerO", d.issuerO},
        {"subject", d.subject},
        {"notBefore", d.notBefore},
        {"notAfter", d.notAfter},
        {"keyLength", d.keyLength},
        {"warningCodes", ints(d.warningCodes)},
        {"blockingCodes", ints(d.blockingCodes)},
        {"certValidity", d.certValidity},
        {"revocationStatus", d.revocationStatus},
        {"generalInfo", d.generalInfo},
        {"generalInfoDetails", details},
        {"nonRepudiation", d.nonRepudiation},
        {"versionOneFields", fieldText(d.versionOneFields)},
        {"extensionFields", fieldText(d.extensionFields)},
        {"criticalExtensionFields", fieldText(d.criticalExtensionFields)},
        {"propertyFields", fieldText(d.propertyFields)},
        {"chain", chain},
    };
}

// Written out here rather than taken from a default value, so a changed default shows.
QVariantMap defaults()
{
    // Null and empty strings compare equal, so this one value covers members left unset and
    // members set to empty text. Among the numbers below only revocationStatus does not start at
    // 0.
    const QString none;
    return {
        {"isLegalValid", false},
        {"legalStatus", 0},
        {"der", QByteArray()},
        {"isQualified", false},
        {"pseudonym", none},
        {"name", none},
        {"surname", none},
        {"organization", none},
        {"cf", none},
        {"id", none},
        {"description", none},
        {"title", none},
        {"ou", QStringList()},
        {"isCertQualified", false},
        {"isTransaction", false},
        {"isRetainPeriod", false},
        {"isSecured", false},
        {"qcType", none},
        {"pdsLocations", QStringList()},
        {"transactionLimit", 0},
        {"transactionCurrency", none},
        {"retainPeriod", 0},
        {"tags", QStringList()},
        {"serialNumber", none},
        {"issuer", none},
        {"issuerO", none},
        {"subject", none},
        {"notBefore", none},
        {"notAfter", none},
        {"keyLength", 0},
        {"warningCodes", none},
        {"blockingCodes", none},
        {"certValidity", 0},
        {"revocationStatus", -1},
        {"generalInfo", QStringList()},
        {"generalInfoDetails", QStringList()},
        {"nonRepudiation", false},
        {"versionOneFields", none},
        {"extensionFields", none},
        {"criticalExtensionFields", none},
        {"propertyFields", none},
        {"chain", QStringList()},
    };
}

// Lists are joined by hand because QVariant::toString() gives nothing for a list of several
// strings, which would leave the failure message blank.
QString shown(const QVariant &value)
{
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char(';'))
                                                    : value.toString();
}

// Stops at the first difference. QFAIL returns from this helper only, so a caller that has more to
// do must ask QTest::currentTestFailed() itself.
void compareMaps(const QVariantMap &actual, const QVariantMap &expected)
{
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        // A key absent from the actual map gives an invalid variant, which differs from every
        // expected value and so is reported.
        const QVariant value = actual.value(it.key());
        if (value != it.value())
            QFAIL(qPrintable(QStringLiteral("%1: got \"%2\", expected \"%3\"")
                                 .arg(it.key(), shown(value), shown(it.value()))));
    }
}

} // namespace

// The readers run against the real interpreter, started on the test thread.
class TestCertificateData : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    void initTestCase() { QVERIFY(PyEmbed::initialize(QStringLiteral("tst_qcertificatedata"))); }

    void cleanupTestCase() { PyEmbed::finalize(); }

    // Each dictionary is Python source that reader() evaluates. The expected map names only
    // members that differ from defaults(); an empty map therefore demands that everything stays at
    // its default.
    void reader_data()
    {
        QTest::addColumn<QString>("dictionary");
        QTest::addColumn<bool>("withChain");
        QTest::addColumn<QVariantMap>("expected");
        // The converted road cannot tell a tuple from a list.
        QTest::addColumn<bool>("pythonOnly");

        QTest::newRow("empty") << "{}" << true << QVariantMap() << false;
        // Input of the wrong kind is read as an empty certificate. On the converted road the list
        // turns into an empty map, with the same outcome.
        QTest::newRow("not a dictionary") << "['subject', 'x']" << true << QVariantMap() << false;

        // With is_legal_valid at 0 the name, cf, is_secured, qc_type and ou entries are present
        // but must not be read, while subject, issuer, notAfter and the fields still are.
        QTest::newRow("identity needs legal value")
            << "{'is_legal_valid': 0, 'name': 'Mario', 'cf': 'RSSMRA', 'is_secured': 1,"
               " 'qc_type': 'id-etsi-qct-esign', 'ou': ['a'], 'subject': 'Mario Rossi',"
               " 'issuer': 'CA', 'notAfter': '20300101000000', 'fields': {'version': ('V3', 'V3', "
               "'0')}}"
            << true
            << QVariantMap{{"subject", "Mario Rossi"},
                           {"issuer", "CA"},
                           {"notAfter", "20300101000000"},
                           {"versionOneFields", "version=version|V3|V3|0"}}
            << false;

        // The 7 among the PDS locations is no dictionary and is skipped, leaving one location.
        QTest::newRow("legal value reads identity and statements")
            << "{'is_legal_valid': 1, 'pseudonym': 'p', 'name': 'Mario', 'surname': 'Rossi',"
               " 'organization': 'Org', 'cf': 'RSSMRA', 'id': 'ID1', 'description': 'd', 'title': "
               "'t',"
               " 'ou': ['u1', 'u2'], 'is_cert_qualified': 1, 'is_transaction': 1,"
               " 'transaction_limit': 5000, 'transaction_currency': 'EUR', 'is_retain_period': 1,"
               " 'retain_period': 20, 'pds_locations': [{'url': 'https://x', 'language': 'en'}, 7],"
               " 'qc_type': 'id-etsi-qct-seal'}"
            << false
            << QVariantMap{{"isLegalValid", true},
                           {"pseudonym", "p"},
                           {"name", "Mario"},
                           {"surname", "Rossi"},
                           {"organization", "Org"},
                           {"cf", "RSSMRA"},
                           {"id", "ID1"},
                           {"description", "d"},
                           {"title", "t"},
                           {"ou", QStringList{"u1", "u2"}},
                           {"isCertQualified", true},
                           {"isTransaction", true},
                           {"transactionLimit", 5000},
                           {"transactionCurrency", "EUR"},
                           {"isRetainPeriod", true},
                           {"retainPeriod", 20},
                           {"pdsLocations", QStringList{"{language=en,url=https://x}"}},
                           {"qcType", "id-etsi-qct-seal"}}
            << false;

        // This row and the next show that qcType and isSecured are read independently: neither
        // needs the other to be present.
        QTest::newRow("type without secure device")
            << "{'is_legal_valid': 1, 'qc_type': 'id-etsi-qct-esign'}" << false
            << QVariantMap{{"isLegalValid", true}, {"qcType", "id-etsi-qct-esign"}} << false;
        QTest::newRow("secure device without type")
            << "{'is_legal_valid': 1, 'is_secured': 1}" << false
            << QVariantMap{{"isLegalValid", true}, {"isSecured", true}} << false;

        // 5 counts as true and -3 as false, so the test is "above zero" and not "non-zero".
        // Python's True passes as 1. The two flags that end up false are not listed, since that is
        // their default.
        QTest::newRow("flags are greater than zero")
            << "{'is_legal_valid': 5, 'is_transaction': -3, 'is_retain_period': 0,"
               " 'is_cert_qualified': True, 'is_qualified': 1, 'non_repudiation': 2}"
            << false
            << QVariantMap{{"isLegalValid", true},
                           {"isCertQualified", true},
                           {"isQualified", true},
                           {"nonRepudiation", true}}
            << false;

        // There is no is_legal_valid here, so these members do not depend on it. 'Posta' stays in
        // the general info although its details are dropped for not being a table. The space and
        // the asterisk in the base64 text are skipped, and the DER is still "ABCD".
        QTest::newRow("always read")
            << "{'tags': ['pkcs11', 'demo'], 'key_length': 2048, 'serialNumber': '0a1b',"
               " 'issuer_o': 'Demo S.p.A.', 'notBefore': '20100901000000', 'cert_validity': 124,"
               " 'general_info': ['Firma', 'Posta'],"
               " 'general_info_details': {'Firma': {'Criterio': '1.2.3'}, 'Posta': 'not a table'},"
               " 'b64': 'QUJD RA*=='}"
            << false
            << QVariantMap{{"tags", QStringList{"pkcs11", "demo"}},
                           {"keyLength", 2048},
                           {"serialNumber", "0a1b"},
                           {"issuerO", "Demo S.p.A."},
                           {"notBefore", "20100901000000"},
                           {"certValidity", 124},
                           {"generalInfo", QStringList{"Firma", "Posta"}},
                           {"generalInfoDetails", QStringList{"Firma:{Criterio=1.2.3}"}},
                           {"der", QByteArray("ABCD")}}
            << false;

        // A number of the wrong kind, or one too large for 32 bits such as 2**40, becomes -1,
        // whereas a missing one stays 0. Text, lists and tables of the wrong kind are left empty,
        // and the string '1' does not set a flag.
        QTest::newRow("wrong kinds")
            << "{'subject': 5, 'issuer': None, 'key_length': 'x', 'cert_validity': 2**40,"
               " 'is_qualified': '1', 'tags': 'pkcs11', 'general_info': {'a': 1},"
               " 'general_info_details': ['x'], 'fields': ['version'], 'chain': {'a': {}}, 'b64': "
               "3}"
            << true << QVariantMap{{"keyLength", -1}, {"certValidity", -1}} << false;
        // List members refuse tuples and, the other way round, a field refuses a list, so only the
        // legal flag is read. Conversion to QVariant loses this distinction, so the row is limited
        // to the Python road.
        QTest::newRow("tuples are no lists")
            << "{'is_legal_valid': 1, 'ou': ('u',), 'tags': ('t',), 'pds_locations': ({'url': "
               "'x'},),"
               " 'fields': {'version': ['V3', 'V3', '0']}, 'chain': ({'subject': 'CA'},)}"
            << true << QVariantMap{{"isLegalValid", true}} << true;

        // A tuple holds label, value and category. The empty one is dropped, and a single item
        // serves as both label and value: ('only',) gives "only|only|0". Categories '1', '2' and
        // '3' select the extension, critical and property tables; the others, including '7', 'x'
        // and '-1', land in the version one table with their text kept. A fourth item is ignored.
        QTest::newRow("field tuples")
            << "{'fields': {'empty': (), 'one': ('only',), 'two': ('short', 'full'),"
               " 'crit': ('k', 'v', '2'), 'ext': ('e', 'x', '1'), 'prop': ('p', 'q', '3'),"
               " 'seven': ('s', 'v', '7'), 'letter': ('l', 'v', 'x'), 'minus': ('m', 'v', '-1'),"
               " 'long': ('a', 'b', '1', 'ignored')}}"
            << false
            << QVariantMap{{"versionOneFields",
                            "letter=letter|l|v|x;minus=minus|m|v|-1;one=one|only|only|0;"
                            "seven=seven|s|v|7;two=two|short|full|0"},
                           {"extensionFields", "ext=ext|e|x|1;long=long|a|b|1"},
                           {"criticalExtensionFields", "crit=crit|k|v|2"},
                           {"propertyFields", "prop=prop|p|q|3"}}
            << false;

        QTest::newRow("text of bytes and strings")
            << "{'subject': b'Citt\\xc3\\xa0', 'issuer': 'Universit\\u00e0',"
               " 'fields': {'subject': (b'Citt\\xc3\\xa0', 'Citt\\u00e0'),"
               " 'cert_policies': ('\\u00e8', b'\\xc3\\xa8', '1')}}"
            << false
            << QVariantMap{{"subject", QString::fromUtf8("Città")},
                           {"issuer", QString::fromUtf8("Università")},
                           {"versionOneFields", QString::fromUtf8("subject=subject|Città|Città|0")},
                           {"extensionFields",
                            QString::fromUtf8("cert_policies=cert_policies|è|è|1")}}
            << false;

        // The CA has a chain of its own, which must not be followed: the expected "CA/0" shows
        // that reading goes one level deep.
        const QString chained =
            "{'subject': 'leaf', 'chain': [{'subject': 'CA', 'chain': [{'subject': 'x'}]},"
            " {'subject': 'root'}]}";
        QTest::newRow("chain when asked")
            << chained << true
            << QVariantMap{{"subject", "leaf"}, {"chain", QStringList{"CA/0", "root/0"}}} << false;
        // The key is present in the dictionary, yet the chain stays empty because the caller did
        // not ask for it.
        QTest::newRow("chain not asked")
            << chained << false << QVariantMap{{"subject", "leaf"}} << false;
    }

    void reader()
    {
        QFETCH(QString, dictionary);
        QFETCH(bool, withChain);
        QFETCH(QVariantMap, expected);
        QFETCH(bool, pythonOnly);

        // Starts from the defaults and lays the row's values over them, so each member is compared
        // in every row.
        QVariantMap wanted = defaults();
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            wanted.insert(it.key(), it.value());

        // Held to the end of the function, since evaluating, parsing the Python object and
        // releasing it all need the lock.
        PyEmbed::Lock lock;
        PyObject *value = evaluate(dictionary);
        const QCertificateData direct = QCertificateData::parseCertificate(value, withChain);
        const QVariant converted = PyEmbed::pythonToVariant(value);
        // Released before anything is compared, so both the parsed data and the converted value
        // have to stand on their own without the Python object.
        Py_DECREF(value);

        compareMaps(dump(direct), wanted);
        // A failure in compareMaps() only left that helper; without this return the second
        // comparison would run on and report again.
        if (QTest::currentTestFailed())
            return;
        if (!pythonOnly) {
            // The same dictionary, converted to a QVariantMap first, must give the same
            // certificate as the direct road.
            const QCertificateData viaMap =
                QCertificateData::parseCertificate(converted.toMap(), withChain);
            compareMaps(dump(viaMap), wanted);
        }
    }

    void equalityAndDigest_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<bool>("equal");

        QTest::newRow("both without DER") << QByteArray() << QByteArray() << true;
        // The length is given because the bytes end in a zero, at which a constructor without it
        // would stop, losing the fourth byte.
        QTest::newRow("same bytes")
            << QByteArray("\x30\x82\x01\x00", 4) << QByteArray("\x30\x82\x01\x00", 4) << true;
        QTest::newRow("same length, other bytes")
            << QByteArray("abcd") << QByteArray("abce") << false;
        QTest::newRow("prefix") << QByteArray("abc") << QByteArray("abcd") << false;
    }

    void equalityAndDigest()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(bool, equal);

        // The two certificates are made to differ in names, labels and subject while the DER comes
        // from the row, so in the equal rows any other member taking part in the comparison would
        // show.
        QCertificate a, b;
        a.data.der = first;
        b.data.der = second;
        // Nothing but the DER bytes counts.
        a.name = QStringLiteral("one");
        a.label = QStringLiteral("pkcs11:a");
        b.tokenLabel = QStringLiteral("token");
        b.data.subject = QStringLiteral("other");
        QCOMPARE(a == b, equal);
        QCOMPARE(a.sha1(), QCryptographicHash::hash(first, QCryptographicHash::Sha1));
        // The digest is 20 raw bytes, not 40 hex digits, and this holds for a certificate without
        // DER too: the hash of no input is still a full digest.
        QCOMPARE(a.sha1().size(), 20);
        QCOMPARE(a.sha1() == b.sha1(), equal);
    }

    // HANDLE in the expressions is a name that entries() binds to a Python object before
    // evaluating them. The form travels as an int and is cast back there.
    void entries_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("form");
        QTest::addColumn<QStringList>("texts"); // name, label, second label, token label
        QTest::addColumn<bool>("pinRequired");
        QTest::addColumn<bool>("hasHandle");
        QTest::addColumn<int>("chain");

        const QString dict = "{'subject': 'Mario', 'chain': [{'subject': 'CA'}]}";
        // The order is handle, label, certificate dictionary, second label, token label and PIN
        // flag. The certificate's name is filled from the subject, as the dictionary has no
        // 'name'.
        QTest::newRow("full") << "(HANDLE, 'pkcs11/slot?uri?', " + dict + ", 'second', 'token', 1)"
                              << int(QCertificate::FullEntry)
                              << QStringList{"Mario", "pkcs11/slot?uri?", "second", "token"} << true
                              << true << 1;
        // The same six items as above, but this form stops after the fourth: the token label stays
        // empty and the PIN flag false although the entry holds 'token' and 1.
        QTest::newRow("identity form reads four")
            << "(HANDLE, 'label', " + dict + ", 'second', 'token', 1)"
            << int(QCertificate::IdentityEntry) << QStringList{"Mario", "label", "second", ""}
            << false << true << 1;
        // Items beyond the end of a short tuple are left at their defaults.
        QTest::newRow("short entry") << "(HANDLE, 'label')" << int(QCertificate::FullEntry)
                                     << QStringList{"", "label", "", ""} << false << true << 0;
        // None gives a null handle, 5 is not accepted as a label, and 'yes' does not set the PIN
        // flag. Bytes do count as text, so b'tok' becomes the token label.
        QTest::newRow("odd kinds")
            << "(None, 5, 'not a dict', None, b'tok', 'yes')" << int(QCertificate::FullEntry)
            << QStringList{"", "", "", "tok"} << false << false << 0;
    }

    void entries()
    {
        QFETCH(QString, entry);
        QFETCH(int, form);
        QFETCH(QStringList, texts);
        QFETCH(bool, pinRequired);
        QFETCH(bool, hasHandle);
        QFETCH(int, chain);

        PyEmbed::Lock lock;
        // An instance of a class made on the spot is a distinct object, so comparing addresses
        // below proves that the very same handle came through.
        PyObject *handle = evaluate(QStringLiteral("type('Key', (), {})()"));
        PyObject *globals = PyDict_New();
        // The dictionary takes a reference of its own; the one from evaluate() stays with this
        // function until the end.
        PyDict_SetItemString(globals, "HANDLE", handle);
        PyObject *value = PyRun_String(entry.toUtf8().constData(), Py_eval_input, globals, globals);
        Py_DECREF(globals);
        QVERIFY(value);
        // The converted list must still carry the handle object itself, since the second
        // certificate is also compared with it by address.
        const QVariant converted = PyEmbed::pythonToVariant(value, PyEmbed::Conversion{true});

        // Both roads are checked against the same row. The list is declared after the lock and so
        // is destroyed first, which lets the certificates give back their handles while the lock
        // is still held.
        const QList<QCertificate> certificates = {
            QCertificate::fromEntry(value, QCertificate::EntryForm(form)),
            QCertificate::fromEntry(converted.toList(), QCertificate::EntryForm(form))};
        // The entry goes before the checks, so from here on the certificates rely on their own
        // references to the handle.
        Py_DECREF(value);
        for (const QCertificate &c : certificates) {
            QCOMPARE((QStringList{c.name, c.label, c.secondLabel, c.tokenLabel}), texts);
            QCOMPARE(c.pinRequired, pinRequired);
            QCOMPARE(c.handle.get() == handle, hasHandle);
            QCOMPARE(c.handle.isNull(), !hasHandle);
            QCOMPARE(c.data.chain.size(), chain);
        }
        Py_DECREF(handle);
    }

    // The certificate holds one reference for all its copies; a copy dropped on another
    // thread gives it back only when the interpreter's own thread next enters Python.
    void handleReference()
    {
        PyObject *handle = nullptr;
        Py_ssize_t before = 0;
        QCertificate certificate;
        {
            PyEmbed::Lock lock;
            handle = evaluate(QStringLiteral("type('Key', (), {})()"));
            PyObject *entry = Py_BuildValue("(Os{}ssi)", handle, "label", "second", "token", 0);
            // Two references at this point: this function's and the entry's. fromEntry() adds a
            // third and dropping the entry takes one away, so the count returns to this value.
            before = Py_REFCNT(handle);
            certificate = QCertificate::fromEntry(entry);
            Py_DECREF(entry);
            QCOMPARE(Py_REFCNT(handle),
                     before); // the entry's reference went, the certificate's stays
        }
        // Copied without the lock, which works only because copies share the one reference and
        // leave Python's count alone.
        QList<QCertificate> copies(3, certificate);
        {
            PyEmbed::Lock lock;
            QCOMPARE(Py_REFCNT(handle), before);
        }
        copies.clear();

        // Moving the certificate into the lambda makes it the last holder, and the assignment then
        // drops it on the new thread, which does not hold the lock. The lambda has to be mutable
        // to overwrite its capture.
        QThread *thread =
            QThread::create([moved = std::move(certificate)]() mutable { moved = QCertificate(); });
        thread->start();
        QVERIFY(thread->wait(5000));
        delete thread;
        {
            PyEmbed::Lock lock;
            // The last copy is gone, yet the count has not moved: the release is still pending.
            QCOMPARE(Py_REFCNT(handle), before);
        }
        PyEmbed::importModule(QStringLiteral("sys")); // any entry of the owner thread
        {
            PyEmbed::Lock lock;
            // Only this function's own reference is left, and the next line gives that back.
            QCOMPARE(Py_REFCNT(handle), before - 1);
            Py_DECREF(handle);
        }
    }

    // The demo certificates are real X.509: what the engine says of them matches the DER.
    void demoCertificates()
    {
        PyEmbed::Object module = PyEmbed::importModule(QStringLiteral("demofiles"));
        QVERIFY(!module.isNull());
        QList<QCertificateData> certificates;
        {
            PyEmbed::Lock lock;
            PyObject *result =
                PyObject_CallMethod(module.get(), "demo_certificates", "s", qPrintable(dir.path()));
            // The check comes first because the PyList_GET macros below do no checking of their
            // own and would misread a null pointer or another type.
            QVERIFY(result && PyList_Check(result));
            // PyList_GET_ITEM lends its reference, so the items are not released one by one; the
            // list alone is, after all of them have been parsed.
            for (Py_ssize_t i = 0; i < PyList_GET_SIZE(result); ++i)
                certificates << QCertificateData::parseCertificate(PyList_GET_ITEM(result, i),
                                                                   true);
            Py_DECREF(result);
        }
        QCOMPARE(certificates.size(), 3);

        const QCertificateData &signer = certificates.at(0);
        QVERIFY(signer.isLegalValid);
        QVERIFY(signer.nonRepudiation);
        QVERIFY(signer.isCertQualified);
        QVERIFY(signer.isSecured);
        QCOMPARE(signer.qcType, QStringLiteral("id-etsi-qct-esign"));
        QCOMPARE(signer.name, QStringLiteral("Mario"));
        QCOMPARE(signer.surname, QStringLiteral("Rossi"));
        QCOMPARE(signer.certValidity, 0);
        QCOMPARE(signer.keyLength, 2048);
        // The chain counts the certificates above the signer and not the signer itself; the root
        // comes last, at index 1.
        QCOMPARE(signer.chain.size(), 2);
        QCOMPARE(signer.chain.at(1).subject, QStringLiteral("Firma Demo Root CA"));
        QCOMPARE(certificates.at(1).certValidity, 8);

        for (const QCertificateData &data : certificates) {
            QCertificate certificate;
            certificate.data = data;
            // The thumbprint field is the engine's SHA-1 of the same DER bytes.
            const QString thumbprint = QString::fromLatin1(certificate.sha1().toHex(' '));
            // toHex(' ') writes the 20 bytes as pairs separated by spaces, and the engine's text
            // has to match that form exactly. It sits in the field's label, the first item of its
            // tuple.
            QCOMPARE(data.propertyFields.value(QStringLiteral("thum")).label, thumbprint);
            // A DER certificate is an ASN.1 SEQUENCE, whose tag byte is 0x30. The cast matches the
            // char that at() returns.
            QCOMPARE(data.der.at(0), char(0x30));
            // The date is 14 digits without separators, as in 20300101000000; any other form gives
            // an invalid QDateTime.
            QVERIFY(
                QDateTime::fromString(data.notAfter, QStringLiteral("yyyyMMddhhmmss")).isValid());
        }
        // Made once: a second listing returns the same certificates.
        PyEmbed::CallResult again =
            PyEmbed::call(module, QStringLiteral("demo_certificates"), {dir.path()});
        // Should the second listing fail or be empty, value(0) yields an invalid variant and hence
        // an empty DER, so the comparison fails instead of reading past the end.
        QCOMPARE(
            QCertificateData::parseCertificate(again.value.toList().value(0).toMap(), true).der,
            signer.der);
    }
};

QTEST_GUILESS_MAIN(TestCertificateData)
#include "tst_qcertificatedata.moc"
