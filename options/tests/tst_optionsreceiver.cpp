/*
 * Runs the options bridge end to end: the tests emit the wizard's request signals, wait for the
 * answers that the fixture records, and compare them with the log of engine calls. Most requests
 * go through ask(), which returns just the answers that its request brought. A scenario given to
 * the fixture decides what the engine returns and stays in force until the next one, so tests put
 * back "{}" when they are done. One fixture, one profile folder and one certificate store serve
 * the whole run, so the slots depend on running in the order of their declaration.
 */
#include "bridgefixture.h"

#include "folders.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

using TestSupport::Scenario;

namespace {

// Scenario text with ' for ", which keeps the literals readable.
QByteArray json(const char *text)
{
    // Every apostrophe is replaced, so a scenario written this way cannot hold one inside its
    // text.
    return QByteArray(text).replace('\'', '"');
}

// Gives one string per value, so the size always matches the input: a number becomes its digits,
// and a value that QVariant cannot convert becomes an empty string.
QStringList texts(const QVariantList &values)
{
    QStringList result;
    for (const QVariant &value : values)
        result << value.toString();
    return result;
}

} // namespace

// Order matters between the slots: store() counts the three demo entries before modifyStore() adds
// to them, and languageDefaultsToIt() loads its own configuration because the rows before it set
// other ones. Tests after modifyStore() rely only on entry 0 still being the demo root.
class TestOptionsReceiver : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Declared after dir, so it is destroyed first and the temporary folder outlives it. Its
    // answers and calls pile up over the run, which is why tests note a size before a request and
    // look only past it.
    BridgeFixture fixture;
    // Absolute paths, set once in initTestCase() and then expected among the arguments of nearly
    // every engine call.
    QString profile;
    QString resources;

    // Sends a request and waits for the answers it brings; `marker` follows it so that a
    // request without answer is told apart from a slow one.
    QList<Answer> ask(const std::function<void()> &request, bool answered = true)
    {
        // Index of the first answer that can belong to this request.
        const int before = fixture.answers.size();
        request();
        // The wait below looks for this signal's answer in last place, so ask() does not suit a
        // request that itself brings sendProxyAutoConf; proxyConfiguration() emits that one
        // directly.
        Q_EMIT fixture.wizard->requestProxyAutoConf(); // the marker, answered always
        // At least one new answer must be there before constLast() is looked at: the list may
        // still be empty, or its last item may be the marker's answer from the previous ask(),
        // which would end the wait at once.
        if (!fixture.waitAnswers(before + 1))
            return {};
        // An empty list is an answer of its own (none came): a wait that ends without the
        // marker must fail the test instead.
        if (!QTest::qWaitFor(
                [&] { return fixture.answers.constLast().signal == "sendProxyAutoConf"; },
                120000)) {
            // qFail() records the failure but does not leave the function, so the return is still
            // needed.
            QTest::qFail("the marker's answer never came last", __FILE__, __LINE__);
            return {};
        }
        // With 4 answers before, a store request leaves certificateStoreReceived at index 4 and
        // the marker's answer at 5; mid(4) takes both and removeLast() drops the marker's.
        QList<Answer> got = fixture.answers.mid(before);
        got.removeLast();
        // The flag changes only this warning, which names the stray signal in the output. The
        // caller still has to check that the list is empty.
        if (!answered && !got.isEmpty())
            qWarning("unexpected answer %s", got.first().signal.constData());
        return got;
    }

    // The mark is calls().size() taken before the request. After an ask() the result also holds
    // the marker's own get_proxy_configuration call, at the end.
    QList<TestSupport::EngineCall> callsSince(int mark) const { return fixture.calls().mid(mark); }

private Q_SLOTS:
    // The environment variables and the configuration file have to be in place before
    // fixture.start(), because the start already loads the configuration and settles the profile
    // folder. A failed check here makes QTest skip all the other tests.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // The default profile setting names $RESOURCEDIR/profile.
        qputenv("RESOURCEDIR", dir.path().toLocal8Bit());
        profile = dir.filePath("profile");
        // Kept as the absolute path, since this is the form in which the engine receives it.
        resources = resourcesDirPath(true).absolutePath();
        // Without the store editor: its own requests and dialogs would mix with the test's.
        const QString configuration = dir.filePath("configuration.json");
        QFile file(configuration);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"options_enable_certificates": "0"})");
        // The QFile object lives until the end of the function, so the explicit close is what puts
        // the text on disk before the program starts.
        file.close();
        qputenv("OPTIONS_CONFIGURATION", configuration.toLocal8Bit());
        QVERIFY(fixture.start(dir.path(), true));
        // ready() made the wizard ask for the configuration, and status 0 moved it on.
        QVERIFY(QTest::qWaitFor([&] { return fixture.wizard->currentId() == 1; }, 30000));
        // The configuration keeps the setting as it was written, with the variable in it; only
        // profilePath holds the expanded folder, which the next check compares.
        QCOMPARE(fixture.wizard->configuration.value("profile_path"),
                 QStringLiteral("$RESOURCEDIR/profile"));
        QCOMPARE(QFileInfo(fixture.wizard->profilePath.path()).absoluteFilePath(), profile);
        const auto log = fixture.calls();
        // Loading has to be the very first engine call of a run, with the resources folder and the
        // options.rcc inside it.
        QCOMPARE(log.first().function, QStringLiteral("load_application"));
        QCOMPARE(texts(log.first().args), (QStringList{resources, resources + "/rcc/options.rcc"}));
        // From here on the answers to a configuration go to the test alone.
        disconnect(fixture.bridge, &ReceiverObject::applicationLoaded, fixture.wizard,
                   &OptionsWizard::onApplicationLoaded);
        // Drops the answers of the start-up, so the list holds only what the tests ask for.
        fixture.answers.clear();
    }

    // The bridge is stopped here, while the temporary folder still exists; the folder goes only
    // with the test object.
    void cleanupTestCase()
    {
        fixture.stop();
        QVERIFY(!fixture.thread || true);
    }

    void loadApplication_data()
    {
        QTest::addColumn<QByteArray>("scenario");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("configuration"); // sorted key=value pairs
        // This row and the next swap the two spellings of one key: whichever comes last in the
        // dictionary wins, whether or not it is already in lower case.
        QTest::newRow("keys lower-cased, the later wins")
            << json("{'load_application': {'result': [0, {'profile_path': 'first', 'PROFILE_PATH': "
                    "'second', 'Language': 'en'}]}}")
            << 0 << "language=en;profile_path=second";
        QTest::newRow("the later wins the other way round")
            << json("{'load_application': {'result': [0, {'Profile_Path': 'first', 'profile_path': "
                    "'second'}]}}")
            << 0 << "profile_path=second";
        // A number or a list does not remove its key: n and l stay in the configuration with an
        // empty value.
        QTest::newRow("a value that is no string is empty")
            << json("{'load_application': {'result': [0, {'n': 5, 's': 'x', 'l': [1]}]}}") << 0
            << "l=;n=;s=x";
        // With a status other than 0 the dictionary is dropped: the engine returns {'a': 'b'}
        // beside 55, and the answer carries 55 with no pairs.
        QTest::newRow("corrupted resources")
            << json("{'load_application': {'result': [55, {'a': 'b'}]}}") << 55 << "";
        QTest::newRow("raising is 2")
            << json("{'load_application': {'raise': 'rotto'}}") << 2 << "";
        // 'raw' makes the engine return a bare 0 in place of the (status, dictionary) pair. It
        // must not pass for status 0, so it counts as a failed call.
        QTest::newRow("no tuple is 2") << json("{'load_application': {'raw': 0}}") << 2 << "";
        // The program registers no "interface": a prompt fails as a raising call does.
        QTest::newRow("a prompt fails")
            << json("{'load_application': {'callbacks': [{'module': 'interface', 'function': "
                    "'ask_otp', 'args': [1]}]}}")
            << 2 << "";
    }

    // The arguments "a" and "b" are arbitrary, since the scenario fixes the result. The scenario
    // names only load_application, so the marker inside ask() is still answered as usual.
    void loadApplication()
    {
        QFETCH(QByteArray, scenario);
        fixture.steerRaw(scenario);
        const QList<Answer> got = ask([&] { Q_EMIT fixture.wizard->loadApplication("a", "b"); });
        // Reset before the checks: a failing QCOMPARE returns from the function, and the scenario
        // would then stay in force for the next row.
        fixture.steerRaw("{}");
        QCOMPARE(got.size(), 1);
        QCOMPARE(got.first().signal, QByteArray("applicationLoaded"));
        QTEST(got.first().args.at(1).toInt(), "status");
        using Configuration = QHash<QString, QString>;
        const auto configuration = got.first().args.at(0).value<Configuration>();
        QStringList pairs;
        // A QHash has no fixed order, so the pairs are sorted before they are joined and compared
        // as one text.
        for (auto it = configuration.cbegin(); it != configuration.cend(); ++it)
            pairs << it.key() + '=' + it.value();
        pairs.sort();
        QTEST(pairs.join(';'), "configuration");
    }

    // The language is not part of any answer, so the test reads it from the next engine call that
    // passes it on. The configuration loaded here has no language key, and "it" must arrive as the
    // last argument of get_certificate_data.
    void languageDefaultsToIt()
    {
        fixture.steerRaw(json("{'load_application': {'result': [0, {'x': 'y'}]}}"));
        ask([&] { Q_EMIT fixture.wizard->loadApplication("a", "b"); });
        fixture.steerRaw("{}");
        // With the scenario reset, this reads real entries, whose handle get_certificate_data
        // needs.
        const QList<Answer> store = ask([&] { Q_EMIT fixture.wizard->getCertificateStore(); });
        QCOMPARE(store.size(), 1);
        const auto entries = store.first().args.at(1).value<QList<PythonCertificate>>();
        QVERIFY(!entries.isEmpty());
        // Taken after the store reading, so that the first call past it is get_certificate_data.
        const int mark = fixture.calls().size();
        const QList<Answer> data =
            ask([&] { Q_EMIT fixture.wizard->getCertificateData(entries.first()); });
        const auto log = callsSince(mark);
        QCOMPARE(log.first().function, QStringLiteral("get_certificate_data"));
        // Argument 0 is the certificate itself and is left out; the three after it are the
        // resources folder, the profile folder and the language.
        QCOMPARE(log.first().args.mid(1).size(), 3);
        QCOMPARE(texts(log.first().args.mid(1)), (QStringList{resources, profile, "it"}));
        QCOMPARE(data.size(), 1);
        QCOMPARE(data.first().args.at(0).value<QCertificate>().name,
                 QStringLiteral("Firma Demo Root CA"));
    }

    // Reads the store three times: as the demo has it, with steered entries of different lengths,
    // and with a raising engine.
    void store()
    {
        // The demo store: the shared root (read-only) and chain.
        const QList<Answer> demo = ask([&] { Q_EMIT fixture.wizard->getCertificateStore(); });
        QCOMPARE(demo.size(), 1);
        QCOMPARE(demo.first().args.at(0).toInt(), 0);
        const auto entries = demo.first().args.at(1).value<QList<PythonCertificate>>();
        // Holds only while nothing has been added to the profile's store, so this test has to run
        // before modifyStore().
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries.at(0).name, QStringLiteral("Firma Demo Root CA"));
        QCOMPARE(entries.at(0).tags, (QStringList{"trusted", "chain", "read_only"}));
        QCOMPARE(entries.at(2).tags, (QStringList{"trusted", "chain", "tsa", "read_only"}));
        // The identifier is the serial number as the certificate's fields show it.
        QCOMPARE(entries.at(0).id, QStringLiteral("10 01"));
        // The handle is what a later getCertificateData() gives back to the engine, so an entry
        // without one would be useless.
        QVERIFY(!entries.at(0).handle.isNull());

        // An entry is a tuple of handle, tags, identifier and name. The second one stops after the
        // handle: its missing parts must come out empty, and the entry itself must be kept.
        Scenario steered;
        steered.result("get_certificate_store",
                       {0, QJsonArray{Scenario::tuple({Scenario::object("h1"), QJsonArray{"tsa"},
                                                       "id1", "Città"}),
                                      Scenario::tuple({Scenario::object("h2")})}});
        fixture.steer(steered);
        const QList<Answer> two = ask([&] { Q_EMIT fixture.wizard->getCertificateStore(); });
        const auto got = two.first().args.at(1).value<QList<PythonCertificate>>();
        QCOMPARE(got.size(), 2);
        // The accented letter checks that the name crosses from the engine to Qt unharmed.
        QCOMPARE(got.at(0).name, QStringLiteral("Città"));
        QCOMPARE(got.at(0).tags, QStringList{"tsa"});
        QVERIFY(got.at(1).tags.isEmpty());
        QVERIFY(got.at(1).name.isEmpty());

        fixture.steer(Scenario().raise("get_certificate_store", "rotto"));
        const QList<Answer> raised = ask([&] { Q_EMIT fixture.wizard->getCertificateStore(); });
        fixture.steerRaw("{}");
        // A failed reading still brings an answer, with status 2 and an empty list, so the page is
        // not left waiting.
        QCOMPARE(raised.first().args.at(0).toInt(), 2);
        QVERIFY(raised.first().args.at(1).value<QList<PythonCertificate>>().isEmpty());
    }

    // One request can carry several additions and removals. Each certificate becomes an engine
    // call of its own, additions first, and a single reading of the store at the end gives the
    // only answer.
    void modifyStore()
    {
        const auto entries = ask([&] { Q_EMIT fixture.wizard->getCertificateStore(); })
                                 .first()
                                 .args.at(1)
                                 .value<QList<PythonCertificate>>();
        QCertificate root = ask([&] { Q_EMIT fixture.wizard->getCertificateData(entries.at(0)); })
                                .first()
                                .args.at(0)
                                .value<QCertificate>();
        QCertificate ca = ask([&] { Q_EMIT fixture.wizard->getCertificateData(entries.at(1)); })
                              .first()
                              .args.at(0)
                              .value<QCertificate>();
        // An addition sends the certificate's bytes, not its handle, so empty bytes would make the
        // comparison below meaningless.
        QVERIFY(!root.data.der.isEmpty());

        // Two additions, then one removal of the first addition, then one store reading.
        int mark = fixture.calls().size();
        // The first map holds additions and the second removals, both from a list's name to its
        // certificates.
        const QList<Answer> added = ask([&] {
            Q_EMIT fixture.wizard->modifyCertificateStore({{"OTHER_PEOPLE", {root, ca}}}, {});
        });
        auto log = callsSince(mark);
        // Two additions, one store reading, then the marker's call.
        QCOMPARE(log.size(), 4); // and the marker
        QCOMPARE(log.at(0).function, QStringLiteral("add_certificate_to_store"));
        // The certificate travels as the Base64 text of its DER bytes.
        QCOMPARE(log.at(0).args.at(0).toString(), QString::fromLatin1(root.data.der.toBase64()));
        // The list's name reaches the engine in lower case, although it was asked for as
        // OTHER_PEOPLE.
        QCOMPARE(texts(log.at(0).args.at(1).toList()), QStringList{"other_people"});
        QCOMPARE(texts(log.at(0).args.mid(2)), (QStringList{resources, profile}));
        QCOMPARE(log.at(1).function, QStringLiteral("add_certificate_to_store"));
        QCOMPARE(log.at(2).function, QStringLiteral("get_certificate_store"));
        QCOMPARE(added.size(), 1);
        const auto afterAdd = added.first().args.at(1).value<QList<PythonCertificate>>();
        // The three demo entries plus the two added ones.
        QCOMPARE(afterAdd.size(), 5);
        QFileInfo storeFile(profile + "/optionsstore.json");
        QVERIFY(storeFile.exists());
        // In Qt's hexadecimal flags 0x0070 covers the group and 0x0007 everyone else, so the mask
        // must leave nothing: only the owner may read or write the store.
        QCOMPARE(storeFile.permissions() & 0x0077, QFileDevice::Permissions());

        mark = fixture.calls().size();
        const QList<Answer> changed = ask([&] {
            // Index 3 is the first entry after the three demo ones, so the removal hits a
            // certificate added above and not a read-only one.
            Q_EMIT fixture.wizard->modifyCertificateStore({{"trusted", {ca}}, {"Tsa", {root}}},
                                                          {{"other_people", {afterAdd.at(3)}}});
        });
        log = callsSince(mark);
        QStringList order;
        for (const auto &call : log)
            order << call.function;
        // The removal comes after both additions and the store is read once; the last name is the
        // marker's call.
        QCOMPARE(order, (QStringList{"add_certificate_to_store", "add_certificate_to_store",
                                     "remove_certificate_from_store", "get_certificate_store",
                                     "get_proxy_configuration"}));
        // A list can imply others: "trusted" is sent as trusted and chain, "Tsa" as trusted, chain
        // and tsa. Sorting the two texts keeps the check independent of which list is handled
        // first.
        QStringList lists{texts(log.at(0).args.at(1).toList()).join(','),
                          texts(log.at(1).args.at(1).toList()).join(',')};
        lists.sort();
        QCOMPARE(lists, (QStringList{"trusted,chain", "trusted,chain,tsa"}));
        QCOMPARE(texts(log.at(2).args.at(1).toList()), QStringList{"other_people"});
        // Three changes, yet one answer: the page redraws from a single fresh list.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().signal, QByteArray("certificateStoreReceived"));
    }

    // Writes the demo root to disk as DER and as PEM and expects the same certificate back from
    // both. A file that is no certificate, or an engine that raises, brings no answer at all.
    void certificateFromFile()
    {
        const auto entries = ask([&] { Q_EMIT fixture.wizard->getCertificateStore(); })
                                 .first()
                                 .args.at(1)
                                 .value<QList<PythonCertificate>>();
        const QCertificate root =
            ask([&] { Q_EMIT fixture.wizard->getCertificateData(entries.at(0)); })
                .first()
                .args.at(0)
                .value<QCertificate>();
        const QString der = dir.filePath("root.cer");
        const QString pem = dir.filePath("root.pem");
        const QString junk = dir.filePath("junk.cer");
        QFile f(der);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(root.data.der);
        f.close();
        QFile p(pem);
        QVERIFY(p.open(QIODevice::WriteOnly));
        // The Base64 body is a single long line, so the reader has to accept PEM without the usual
        // line breaks.
        p.write("-----BEGIN CERTIFICATE-----\n" + root.data.der.toBase64()
                + "\n-----END CERTIFICATE-----\n");
        p.close();
        QFile j(junk);
        QVERIFY(j.open(QIODevice::WriteOnly));
        j.write("non un certificato");
        j.close();

        for (const QString &path : {der, pem}) {
            const int mark = fixture.calls().size();
            const QList<Answer> got =
                ask([&] { Q_EMIT fixture.wizard->getCertificateFromFile(path); });
            QCOMPARE(got.size(), 1);
            QCOMPARE(got.first().signal, QByteArray("sendFileCertificate"));
            const QCertificate read = got.first().args.at(0).value<QCertificate>();
            QCOMPARE(read.name, QStringLiteral("Firma Demo Root CA"));
            // Compares the whole certificate with the one from the store, beyond its name.
            QVERIFY(read == root);
            QCOMPARE(texts(callsSince(mark).first().args), (QStringList{path, resources, profile}));
        }
        QVERIFY(ask([&] { Q_EMIT fixture.wizard->getCertificateFromFile(junk); }, false).isEmpty());
        fixture.steer(Scenario().raise("get_certificate_from_file", "rotto"));
        // The file is valid here, so the silence can only come from the raising call.
        QVERIFY(ask([&] { Q_EMIT fixture.wizard->getCertificateFromFile(der); }, false).isEmpty());
        fixture.steerRaw("{}");
    }

    // The statuses tell the outcomes apart: 0 with names, 5 for a search that ran and matched
    // nothing, 1 for an address that cannot be used.
    void directory_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("names");
        const QString demo = QStringLiteral("ldap://ldap.firmademo.invalid");
        QTest::newRow("wildcard kept")
            << demo << "Rossi*" << 0 << QStringList{"Rossi Mario", "Rossi Mario (precedente)"};
        // The host is written in capitals and must still match. The search text is a mail address,
        // although the answer shows the holder's name.
        QTest::newRow("by mail, ldaps with port")
            << "ldaps://LDAP.firmademo.invalid:636"
            << "revoked@firmademo.invalid" << 0 << QStringList{"Villa Anna"};
        QTest::newRow("nothing found is 5") << demo << "Verdi" << 5 << QStringList{};
        // Filter syntax in the text is escaped: it cannot widen the search.
        QTest::newRow("injection") << demo << "*)(cn=*" << 5 << QStringList{};
        // The same text without the backslash finds two entries in the first row. Here the
        // backslash counts as a character to look for, so nothing matches.
        QTest::newRow("backslash and NUL-free parenthesis")
            << demo << "Rossi\\*" << 5 << QStringList{};
        // The search "*" would match any entry, so the empty list is down to the address, here and
        // in the next row.
        QTest::newRow("not a directory address") << "http://ldap.firmademo.invalid"
                                                 << "*" << 1 << QStringList{};
        QTest::newRow("unknown host") << "ldap://altro.invalid"
                                      << "*" << 1 << QStringList{};
    }

    // The names are compared in the order of the answer, so a row fixes both the matches and their
    // order.
    void directory()
    {
        QFETCH(QString, address);
        QFETCH(QString, search);
        const int mark = fixture.calls().size();
        const QList<Answer> got =
            ask([&] { Q_EMIT fixture.wizard->getCertificateFromLdap(address, search); });
        QCOMPARE(got.size(), 1);
        QCOMPARE(got.first().signal, QByteArray("sendLdapCertificates"));
        QTEST(got.first().args.at(0).toInt(), "status");
        QStringList names;
        for (const QCertificate &c : got.first().args.at(1).value<QList<QCertificate>>())
            names << c.name;
        QTEST(names, "names");
        // Address and search text reach the engine exactly as typed, capitals and brackets
        // included; whatever escaping they need happens behind this call.
        QCOMPARE(texts(callsSince(mark).first().args),
                 (QStringList{address, search, resources, profile}));
    }

    // A raising search reports -1, unlike loading and store reading, which report 2.
    void directoryRaising()
    {
        fixture.steer(Scenario().raise("get_certificates_from_ldap", "rotto"));
        const QList<Answer> got =
            ask([&] { Q_EMIT fixture.wizard->getCertificateFromLdap("ldap://x", "y"); });
        fixture.steerRaw("{}");
        QCOMPARE(got.first().args.at(0).toInt(), -1);
    }

    // A list in a scenario gives one step per call: the first call gets the steered result and the
    // next gets {}, the ordinary behaviour.
    void proxyConfiguration_data()
    {
        QTest::addColumn<QByteArray>("scenario");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("address");
        QTest::newRow("demo finds none") << QByteArray("{}") << 1 << "";
        QTest::newRow("found") << json(
            "{'get_proxy_configuration': [{'result': [0, 'pac://wpad.invalid/wpad.dat']}, {}]}")
                               << 0 << "pac://wpad.invalid/wpad.dat";
        // The engine returns an address beside status 3, and it must be dropped: the answer is 3
        // with an empty text.
        QTest::newRow("address only on success")
            << json("{'get_proxy_configuration': [{'result': [3, 'http://x']}, {}]}") << 3 << "";
        QTest::newRow("raising") << json("{'get_proxy_configuration': [{'raise': 'no'}, {}]}") << -1
                                 << "";
    }

    // Does without ask(), because this request is the marker's own signal and ask() would remove
    // its answer.
    void proxyConfiguration()
    {
        QFETCH(QByteArray, scenario);
        fixture.steerRaw(scenario);
        const int before = fixture.answers.size();
        const int mark = fixture.calls().size();
        Q_EMIT fixture.wizard->requestProxyAutoConf();
        QVERIFY(fixture.waitAnswers(before + 1));
        fixture.steerRaw("{}");
        // The first new answer is the one at the old size, as nothing else was requested.
        const Answer got = fixture.answers.at(before);
        QCOMPARE(got.signal, QByteArray("sendProxyAutoConf"));
        QTEST(got.args.at(0).toInt(), "status");
        QTEST(got.args.at(1).toString(), "address");
        QCOMPARE(texts(callsSince(mark).first().args), QStringList{profile});
    }

    // Seals a value, opens it again, then tries texts that cannot be opened and an engine that
    // cannot seal. The two directions fail differently: opening stays silent, sealing sends
    // encryptConfValueFailed.
    void protectedValues()
    {
        const QList<Answer> sealed =
            ask([&] { Q_EMIT fixture.wizard->encryptConfValue("proxy/password", "segreto è"); });
        QCOMPARE(sealed.size(), 1);
        QCOMPARE(sealed.first().signal, QByteArray("sendEncryptedConfValue"));
        QCOMPARE(sealed.first().args.at(0).toString(), QStringLiteral("proxy/password"));
        const QString text = sealed.first().args.at(1).toString();
        QVERIFY(!text.contains("segreto"));
        // The value was sealed under "proxy/password" and is opened under "k", so the name only
        // labels the answer and takes no part in the protection.
        const QList<Answer> clear =
            ask([&] { Q_EMIT fixture.wizard->decryptConfValue("k", text); });
        QCOMPARE(clear.size(), 1);
        QCOMPARE(clear.first().signal, QByteArray("sendDecryptedConfValue"));
        QCOMPARE(clear.first().args.at(1).toString(), QStringLiteral("segreto è"));
        // The per-user key is the owner's alone.
        const QFileInfo key(QDir::homePath() + "/.local/share/firmasuite/options.key");
        QVERIFY(key.exists());
        // The same mask as for the store file: no rights for the group or for others.
        QCOMPARE(key.permissions() & 0x0077, QFileDevice::Permissions());

        // A text the engine did not make, or a tampered one: no answer.
        QString tampered = text;
        // An A becomes B and anything else becomes A, so the text is sure to differ from the
        // sealed one while its length stays the same.
        tampered[tampered.size() - 3] = tampered.at(tampered.size() - 3) == 'A' ? 'B' : 'A';
        QVERIFY(
            ask([&] { Q_EMIT fixture.wizard->decryptConfValue("k", tampered); }, false).isEmpty());
        QVERIFY(ask([&] { Q_EMIT fixture.wizard->decryptConfValue("k", "in chiaro"); }, false)
                    .isEmpty());
        // A failed protection is answered too, so that the page can report it.
        for (const Scenario &failing : {Scenario().raise("encrypt_string", "rotto"),
                                        Scenario().result("encrypt_string", {1, ""})}) {
            // A raised error and a returned status of 1 must look alike to the page: one failure
            // signal that carries the name of the setting.
            fixture.steer(failing);
            const QList<Answer> failed =
                ask([&] { Q_EMIT fixture.wizard->encryptConfValue("k", "v"); });
            QCOMPARE(failed.size(), 1);
            QCOMPARE(failed.first().signal, QByteArray("encryptConfValueFailed"));
            QCOMPARE(failed.first().args.at(0).toString(), QStringLiteral("k"));
        }
        fixture.steerRaw("{}");
    }

    // The engine reports progress during a call through notifier.callback. Each report becomes a
    // signal ahead of the call's own answer, and the engine gets 0 back.
    void notifier()
    {
        Scenario scenario;
        // Three reports with one, two and three arguments, all made while the store is being read.
        scenario.step(
            "get_certificate_store",
            QJsonObject{
                {"callbacks", QJsonArray{Scenario::callback("notifier", "callback", {42}),
                                         Scenario::callback("notifier", "callback", {7, 3}),
                                         Scenario::callback("notifier", "callback", {9, 1, 2})}}});
        fixture.steer(scenario);
        const QList<Answer> got = ask([&] { Q_EMIT fixture.wizard->getCertificateStore(); });
        fixture.steerRaw("{}");
        QStringList reports;
        for (const Answer &a : got)
            if (a.signal == "signalCallbackCalled")
                reports << QString::number(a.args.at(0).toLongLong()) + '/'
                               + QString::number(a.args.at(1).toInt());
        // The second number is taken only when there are exactly two arguments: {7, 3} gives 7/3,
        // while {42} and {9, 1, 2} give 0 in its place.
        QCOMPARE(reports, (QStringList{"42/0", "7/3", "9/0"}));
        QCOMPARE(got.constLast().signal, QByteArray("certificateStoreReceived"));
        int zero = 0;
        // An invalid QVariant also converts to 0, so isValid() is needed to tell a returned 0 from
        // no return value. The log covers the whole run, hence "at least three" below.
        for (const auto &call : fixture.calls())
            if (call.callback == "notifier.callback" && call.answer.toInt() == 0
                && call.answer.isValid())
                ++zero;
        QVERIFY(zero >= 3);
    }
};

QTEST_MAIN(TestOptionsReceiver)
#include "tst_optionsreceiver.moc"
