/*
 * Drives a signing wizard's engine bridge, which runs on a worker thread, and checks both sides of
 * it: the arguments the engine logs and the signals that come back. A case writes a JSON scenario
 * that steers the engine, emits wizard signals, waits in the event loop, then compares typed text
 * of the logged calls and recorded events. One wizard, thread, bridge and pair of certificates set
 * up in initTestCase() serve the whole run, so settings sent by one case stay in force until
 * another replaces them. Other cases sign real files with the demo token and check them with
 * external tools. The case that stops the thread must stay last.
 */
#include "bridgeonly.h"
#include "dommodel.h"
#include "folders.h"
#include "pdfgraphicscene.h"
#include "pdfsignaturewidget.h"
#include "qpagepdfview.h"
#include "qsignthread.h"
#include "qsignwizard.h"
#include "receiver.h"
#include "testsupport.h"
#include "xmlsignaturewidget.h"

#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using TestSupport::Scenario;

namespace {

// Typed text of a value, so that 1 and true, or "1" and 1, never pass for each other.
QString render(const QVariant &value)
{
    // The switch is on the exact stored type, not on what the value could convert to: true gives
    // true, 1 gives 1, "1" gives a quoted "1" and 1.0 gives 1f. An int and a 64-bit integer share
    // one form, because values from JSON and values built by I() may differ in width alone.
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    // QString::number() keeps six significant digits, so 841.89 - 84.189 prints as 757.701f and
    // the rounding noise of the subtraction cannot fail a comparison.
    case QMetaType::Double:
        return QString::number(value.toDouble()) + QLatin1Char('f');
    case QMetaType::QString:
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    // Hex keeps zero bytes and non-text bytes visible, and the b prefix keeps bytes apart from a
    // string with the same characters.
    case QMetaType::QByteArray:
        return QStringLiteral("b'") + QString::fromLatin1(value.toByteArray().toHex())
               + QLatin1Char('\'');
    // Lists and tuples recurse, so nested arguments are compared by type as well, and the
    // different brackets keep a list from passing for a tuple.
    case QMetaType::QVariantList: {
        QStringList items;
        for (const QVariant &item : value.toList())
            items.append(render(item));
        return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    default:
        // The tuple is a custom type whose id is assigned at run time, so it cannot be a case
        // label and is matched here instead.
        if (value.metaType() == QMetaType::fromType<PyEmbed::Tuple>()) {
            QStringList items;
            for (const QVariant &item : value.value<PyEmbed::Tuple>().items)
                items.append(render(item));
            return QLatin1Char('(') + items.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        // An unexpected type yields its name after a question mark. It then shows up in the
        // failure message instead of matching some expected value.
        return QStringLiteral("?") + QString::fromLatin1(value.typeName());
    }
}

QStringList rendered(const QVariantList &values)
{
    // One text per argument rather than one joined string: a failing QCOMPARE on two lists names
    // the index of the first difference, which is the position of the wrong argument.
    QStringList items;
    for (const QVariant &value : values)
        items.append(render(value));
    return items;
}

QVariant I(qint64 value)
{
    // The parameter type makes the variant a 64-bit integer even for small literals, and render()
    // prints it just like an int.
    return QVariant(value);
}

QVariant F(double value)
{
    // The parameter type turns a literal such as 100 into a double, so F(100) renders as 100f and
    // differs from I(100).
    return QVariant(value);
}

QVariant S(const QString &value)
{
    // A null string and an empty one both render as a pair of quotes, so S(QString()) stands for
    // an empty argument.
    return QVariant(value);
}

QVariant T(const QVariantList &items)
{
    // Wrapping the items in the tuple type is what makes render() use round brackets, as the
    // engine's log does for tuples.
    return QVariant::fromValue(PyEmbed::Tuple{items});
}

QJsonObject entry(const QString &handle, const QString &subject, int nonRepudiation,
                  const QByteArray &der)
{
    // JSON has no byte type, so the certificate bytes travel as Base64 text. The tests pass short
    // strings such as "a" here, and certificateOrder() relies on the SHA-1 of exactly these bytes.
    const QJsonObject dict{{"subject", subject},
                           {"non_repudiation", nonRepudiation},
                           {"b64", QString::fromLatin1(der.toBase64())}};
    // The tuple's first item becomes an engine object that the log shows by name: handle "h1"
    // appears as the text in opaqueHandle.
    return Scenario::tuple({Scenario::object(handle), "label?uri?", dict, "second", "token", 1});
}

// The demo token's user PIN: the demo signatures log in with it.
const QString pin = QStringLiteral("12345678");
// What the call log shows for a PIN or password: the engine gets it, the log never does.
const QString hidden = QStringLiteral("<hidden>");
// The PKCS#11 module that listCertificates() names in its request. Without a steered answer the
// listing under it must contain the three certificates that initTestCase() counts.
const QString softhsm = QStringLiteral("/usr/lib/softhsm/libsofthsm2.so");
// How the log prints the object made for handle "h1". Finding it among the arguments proves that
// the bridge passed back the very object the listing gave it.
const QString opaqueHandle = QStringLiteral("<opaque h1>");
// The default service address. Rows that want the time-stamp request signed replace it with one
// that starts with https+p7m.
const QString tsAddress = QStringLiteral("https://tsa.example");

// A certificate check's answer: the list of problem codes.
QJsonObject codes(const QJsonArray &list)
{
    return QJsonObject{{"result", QJsonArray{list}}};
}

} // namespace

// The engine bridge on its worker thread, driven through the wizard's signals and the
// real interpreter; the stand-in engine's call log shows every argument it received.
class TestReceiver : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Both paths reach the engine through environment variables set in initTestCase(), so they
    // must not change after the worker thread has started.
    QString scenarioPath;
    QString logPath;
    QString profile;
    QString resources;
    // These raw pointers are freed by hand in the last test, the thread before the wizard it was
    // given.
    QSignWizard *wizard = nullptr;
    QSignThread *thread = nullptr;
    // Taken from the thread once it reports ready, and gone when the thread stops: the last test
    // finds the thread's own pointer null after stop().
    ReceiverObject *bridge = nullptr;
    // Bridge signals in order of arrival, each with its name and arguments. Entries are added on
    // the test's thread, so reading the list needs no lock.
    QList<QPair<QByteArray, QVariantList>> events;
    // Both certificates come from listings made in initTestCase(), and later tests go on using the
    // pointers after further listings have replaced those answers.
    QCertificate *opaque = nullptr; // handle "h1", from a steered listing
    QCertificate *demo = nullptr; // the demo token's signer
    // The bridge is given this object's address, so it has to live as long as the bridge does. The
    // four values turn up together at fixed positions in the signing calls.
    QSignTypes::SignaturePolicyValues policy{
        QStringLiteral("1.2.3"), QStringLiteral("http://policy"), 1, QStringLiteral("abcd")};
    // Counts scenario writes, so that each write gets a file time of its own.
    qint64 scenarioClock = 0;

    // The stand-in rereads its scenario when the file's time changes: make sure it does.
    void steer(const Scenario &scenario)
    {
        // A QVERIFY that fails in a helper marks the test as failed but returns from the helper
        // alone; the calling test carries on.
        QVERIFY(scenario.write(scenarioPath));
        touchScenario();
    }

    void steerRaw(const QByteArray &json)
    {
        // Takes the text as it stands, for cases where the order of the keys matters and a
        // QJsonObject would sort it away.
        QFile file(scenarioPath);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
        file.close();
        touchScenario();
    }

    void touchScenario()
    {
        // Append mode opens the file for writing without emptying it, which setFileTime() needs
        // because it works on an open file.
        QFile file(scenarioPath);
        QVERIFY(file.open(QIODevice::Append));
        // The time is counted up, not read from the clock: the first write gets 1600000001, the
        // second 1600000002. Two writes within the same real second therefore still differ by a
        // whole second, even on a file system that stores no fractions.
        QVERIFY(file.setFileTime(QDateTime::fromSecsSinceEpoch(1600000000 + ++scenarioClock),
                                 QFileDevice::FileModificationTime));
    }

    void reset(const Scenario &scenario = Scenario())
    {
        // Call this before the request under test. waitFor() and recorded() look at everything
        // since the last reset, so an old endSign would otherwise pass for the new one. The
        // default scenario steers nothing and leaves the engine to its own behaviour.
        steer(scenario);
        QFile::remove(logPath);
        events.clear();
    }

    QList<TestSupport::EngineCall> calls(const QString &function) const
    {
        // Reads the log file afresh on each use, so it can be polled while the engine is still
        // working.
        return TestSupport::callsOf(TestSupport::readCallLog(logPath), function);
    }

    QStringList functionsCalled() const
    {
        // Names in call order. Log entries with a callback name are calls from the engine back
        // into the program, such as prompts and progress reports, and would blur the list of
        // requests the bridge made.
        QStringList names;
        for (const TestSupport::EngineCall &call : TestSupport::readCallLog(logPath)) {
            if (call.callback.isEmpty())
                names.append(call.function);
        }
        return names;
    }

    template<typename Signal> void record(Signal signal, const char *name)
    {
        // Naming this object as the context makes Qt queue the signal from the worker thread and
        // run the lambda on the test's thread. The lambda is generic, so one recorder fits signals
        // with differing argument lists. Pointers are stored as pointers, not as copies of what
        // they point to.
        connect(bridge, signal, this, [this, name](auto... arguments) {
            events.append({QByteArray(name), QVariantList{QVariant::fromValue(arguments)...}});
        });
    }

    QList<QVariantList> recorded(const char *name) const
    {
        // The result is a copy, so it stays usable after a later reset() has emptied the event
        // list.
        QList<QVariantList> found;
        for (const auto &event : events) {
            if (event.first == name)
                found.append(event.second);
        }
        return found;
    }

    bool waitFor(const char *name, int timeout = 20000)
    {
        // Returns at once if the signal has been recorded since the last reset(). Otherwise it
        // keeps the event loop running, without which the queued signals from the worker could not
        // be delivered.
        return QTest::qWaitFor([&]() { return !recorded(name).isEmpty(); }, timeout);
    }

    // Everything queued before this request has been served once its answer is back.
    bool drain()
    {
        // Requests are served in the order they were sent, so the answer to this check proves that
        // the earlier ones are done. The count is compared with its earlier value because a check
        // may already have been recorded. The check is itself an engine call and an event, which
        // callers have to leave out of their comparisons.
        const int before = recorded("sendCheckedCertificate").size();
        Q_EMIT wizard->checkCertificateValidity(nullptr, 0, 0, 0, 0);
        return QTest::qWaitFor([&]() { return recorded("sendCheckedCertificate").size() > before; },
                               20000);
    }

    QSignTypes::TimestampRequest timestampService(const QString &address = tsAddress) const
    {
        // Short, distinct values, so that a swapped pair of arguments shows in the comparison. The
        // password appears in the log as the hidden text.
        QSignTypes::TimestampRequest service;
        service.name = QStringLiteral("TSA");
        service.address = address;
        service.username = QStringLiteral("tu");
        service.password = QStringLiteral("tp");
        service.oid = QStringLiteral("1.9");
        return service;
    }

    // No time stamp (a restart clears the flag), or a time stamp of that form.
    void timestampFor(int tsType, const QString &address = tsAddress)
    {
        // A negative type means no time stamp. In these tests 0 is a separate .tsr file, 1 an .m7m
        // envelope, 2 a .tsd envelope, 3 a stamp embedded in a CAdES signature, 4 one in XAdES and
        // 5 one in a PDF.
        if (tsType < 0)
            Q_EMIT wizard->wizardRestarted();
        else
            Q_EMIT wizard->setTimestampPar(timestampService(address),
                                           QSignTypes::TimestampMode(tsType), QSignTypes::SHA1);
    }

    // Sends one file's parameters the way the signing run does, signs it and returns
    // endSign's status, message and code.
    QVariantList sign(QCertificate *certificate, const QSignTypes::SignRequest &request,
                      const QString &input, const QString &output, int tsType = -1,
                      const QString &address = tsAddress)
    {
        // The time stamp goes first because choosing none sends wizardRestarted, which also clears
        // the XPath of a XAdES run. Tests that set XAdES options call the two steps separately.
        timestampFor(tsType, address);
        return signPrepared(certificate, request, input, output);
    }

    QVariantList signPrepared(QCertificate *certificate, const QSignTypes::SignRequest &request,
                              const QString &input, const QString &output)
    {
        // Expects the time-stamp choice and any PDF or XML options to have been sent, and reset()
        // to have run. The file name and the signing parameters must reach the bridge before
        // requestSign, which carries no data of its own.
        Q_EMIT wizard->setInputFilename(input);
        Q_EMIT wizard->setSignPar(pin, certificate, request, output);
        Q_EMIT wizard->requestSign();
        // An empty list means that no endSign arrived within the time limit.
        if (!waitFor("endSign"))
            return {};
        return recorded("endSign").first();
    }

    QList<QCertificate *> listCertificates(const Scenario &scenario)
    {
        // Returns an empty list both on a timeout and when the bridge answers with an error
        // signal; the caller can tell them apart by looking at the events.
        reset(scenario);
        Q_EMIT wizard->requestCertificates(QString(), softhsm, QString(), 0, false, {});
        // The token's listing takes long on a loaded machine with the sanitizers.
        if (!QTest::qWaitFor([&]() { return !events.isEmpty(); }, 120000))
            return {};
        const QList<QVariantList> lists = recorded("sendCertificates");
        return lists.isEmpty() ? QList<QCertificate *>()
                               : lists.first().value(1).value<QList<QCertificate *>>();
    }

    static void write(const QString &path, const QByteArray &data)
    {
        // Creating the parent folder lets a name such as busy.p7m/keep turn busy.p7m into a
        // directory, which cadesFiles() uses to make a move fail.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(data);
    }

    static QByteArray read(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened reads as empty, so comparing the contents also covers a
        // missing file as long as the expected content is not empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    // pdfsig accepts the document's signature, and its one signature field has that
    // rectangle (x1, y1, x2, y2).
    static void checkSignedField(const QString &pdf, const QList<double> &rect)
    {
        QProcess pdfsig;
        // The option keeps pdfsig from asking an online responder about the certificate.
        pdfsig.start(QStringLiteral("pdfsig"), {QStringLiteral("-no-ocsp"), pdf});
        QVERIFY(pdfsig.waitForFinished(60000));
        // Standard output and errors are joined, so a failure message shows whatever the tool had
        // to say.
        const QByteArray report = pdfsig.readAll() + pdfsig.readAllStandardError();
        QVERIFY2(report.contains("Signature is Valid."), report.constData());

        QProcess python;
        // The script prints one line per signature field on the first page, with the four numbers
        // of its rectangle. Reading the file through a separate library checks what was written,
        // not what the bridge meant to write.
        python.start(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, pypdf\n"
                            "page = pypdf.PdfReader(sys.argv[1]).pages[0]\n"
                            "for a in page.get('/Annots', []):\n"
                            "    a = a.get_object()\n"
                            "    if a.get('/FT') == '/Sig':\n"
                            "        print(' '.join('%.2f' % float(v) for v in a['/Rect']))\n"),
             pdf});
        QVERIFY(python.waitForFinished(60000));
        const QStringList fields =
            QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // Exactly one line: a second field would mean that signing added a field it should not
        // have.
        QCOMPARE(fields.size(), 1);
        const QStringList numbers = fields.first().split(' ');
        QCOMPARE(numbers.size(), 4);
        // The script rounds to two decimals, which alone can shift a value by 0.005, so the edges
        // are compared with a small tolerance.
        for (int i = 0; i < 4; ++i)
            QVERIFY2(qAbs(numbers.at(i).toDouble() - rect.at(i)) < 0.02,
                     qPrintable(fields.first()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Sets up everything the later tests share. If it fails, Qt Test skips the remaining test
        // functions.
        QVERIFY(dir.isValid());
        scenarioPath = dir.filePath(QStringLiteral("scenario.json"));
        logPath = dir.filePath(QStringLiteral("calls.jsonl"));
        profile = dir.filePath(QStringLiteral("profile"));
        resources = resourcesDirPath(true).absolutePath();
        QVERIFY(QDir().mkpath(profile));
        // The variables have to be in place before the worker thread starts the interpreter, since
        // the engine finds its scenario and log through them.
        qputenv("ENGINE_SCENARIO", scenarioPath.toLocal8Bit());
        qputenv("ENGINE_CALL_LOG", logPath.toLocal8Bit());
        // The engine is called as soon as the thread is ready, so a scenario file must already
        // exist by then.
        steer(Scenario());

        wizard = new QSignWizard();
        // Two files, while the thread gets the first: the check on inputFilename below proves that
        // the bridge starts with that one.
        wizard->inputFiles =
            QStringList{path(QStringLiteral("first.txt")), path(QStringLiteral("second.txt"))};
        thread = new QSignThread(wizard, wizard->inputFiles.value(0));
        bool ready = false;
        // The bridge object is available once the thread reports ready, so the recorders are
        // connected here and not before start().
        connect(thread, &QSignThread::ready, this, [&]() {
            bridge = thread->receiver;
            keepWizardQuiet(thread, wizard);
            record(&ReceiverObject::signalCallbackCalled, "signalCallbackCalled");
            record(&ReceiverObject::applicationLoaded, "applicationLoaded");
            record(&ReceiverObject::startSign, "startSign");
            record(&ReceiverObject::startTimestamp, "startTimestamp");
            record(&ReceiverObject::endSign, "endSign");
            record(&ReceiverObject::sendCardInfo, "sendCardInfo");
            record(&ReceiverObject::endGetCertificateError, "endGetCertificateError");
            record(&ReceiverObject::endAskOTPError, "endAskOTPError");
            record(&ReceiverObject::sendCheckedCertificate, "sendCheckedCertificate");
            record(&ReceiverObject::sendPdfSignatures, "sendPdfSignatures");
            record(&ReceiverObject::sendCertificates, "sendCertificates");
            record(&ReceiverObject::contentReady, "contentReady");
            record(&ReceiverObject::cardNotPresent, "cardNotPresent");
            record(&ReceiverObject::secureSaved, "secureSaved");
            record(&ReceiverObject::pdfStampRead, "pdfStampRead");
            record(&ReceiverObject::encryptRemoteTollvaneConfValueEnd,
                   "encryptRemoteTollvaneConfValueEnd");
            ready = true;
        });
        thread->start();
        QVERIFY(QTest::qWaitFor([&]() { return ready; }, 30000));
        QCOMPARE(bridge->inputFilename, path(QStringLiteral("first.txt")));

        // The thread's ready() made the wizard ask for the configuration: the first call.
        QVERIFY(QTest::qWaitFor([&]() { return wizard->configuration != nullptr; }, 30000));
        const QList<TestSupport::EngineCall> log = TestSupport::readCallLog(logPath);
        QVERIFY(!log.isEmpty());
        QCOMPARE(log.first().function, QStringLiteral("load_application"));
        QCOMPARE(rendered(log.first().args),
                 rendered({S(resources), S(resources + QStringLiteral("/rcc/sign.rcc"))}));
        // The value arrives with its placeholder unexpanded. The profile folder that the engine
        // calls use is the one sent with setGlobalVariables below.
        QCOMPARE(wizard->configuration->value(QStringLiteral("profile_path")),
                 QStringLiteral("$RESOURCEDIR/profile"));

        // The values sent here are not sent again by the other tests, yet they recur in nearly
        // every expected argument list: "it", the profile folder, the four policy values and the
        // three proxy values.
        Q_EMIT wizard->setGlobalVariables(QStringLiteral("it"), QDir(profile));
        Q_EMIT wizard->setSignaturePolicyValues(&policy);
        Q_EMIT wizard->setProxyConfiguration(new QSignTypes::Proxy{
            QStringLiteral("proxy:8080"), QStringLiteral("pu"), QStringLiteral("pp")});
        Q_EMIT wizard->setPin(pin);

        // This steered listing has one certificate, whose handle is a plain marker object. It
        // suits tests that compare arguments, because it appears in the log under a fixed name.
        const QList<QCertificate *> steered = listCertificates(Scenario().result(
            "get_certificates", {0, 0, "", QJsonArray{entry("h1", "CN=Uno", 1, "1")}}));
        QCOMPARE(steered.size(), 1);
        opaque = steered.first();
        // Without steering, the same request lists the demo token. The order of its certificates
        // is not relied on: the signer is found by its second label.
        const QList<QCertificate *> token = listCertificates(Scenario());
        QCOMPARE(token.size(), 3);
        for (QCertificate *certificate : token) {
            if (certificate->secondLabel == QLatin1String("signer"))
                demo = certificate;
        }
        QVERIFY(demo);
        // The signature tests need a certificate that may sign documents, so a changed demo token
        // is noticed here and not in a later, less obvious failure.
        QVERIFY(demo->data.nonRepudiation);
    }

    void configurationKeysAreLowerCased_data()
    {
        // The scenario is raw bytes and not a JSON object because two keys that differ in case
        // must reach the engine in the order written.
        QTest::addColumn<QByteArray>("scenario");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("entries"); // key=value, sorted
        // Written by hand: the order of the items is the point, and JSON objects from
        // Qt come out sorted.
        QTest::newRow("later item wins, capitals last") << QByteArray(
            R"({"load_application": {"result": [0, {"language": "a", "LANGUAGE": "b", "Sign_Pin_Page": 2}]}})")
                                                        << 0
                                                        << QStringList{"language=b",
                                                                       "sign_pin_page=2"};
        QTest::newRow("later item wins, capitals first") << QByteArray(
            R"({"load_application": {"result": [0, {"LANGUAGE": "b", "language": "a"}]}})")
                                                         << 0 << QStringList{"language=a"};
        // The answer does carry a setting, but its status 55 is not zero, so the setting must be
        // dropped while the status is still reported.
        QTest::newRow("failure gives an empty map")
            << QByteArray(R"({"load_application": {"result": [55, {"language": "a"}]}})") << 55
            << QStringList{};
        QTest::newRow("a raised call is status 2")
            << QByteArray(R"({"load_application": {"raise": "broken resources"}})") << 2
            << QStringList{};
    }
    void configurationKeysAreLowerCased()
    {
        QFETCH(QByteArray, scenario);
        QFETCH(int, status);
        QFETCH(QStringList, entries);
        // reset() clears the log and the events first; the raw text then replaces the default
        // scenario it wrote.
        reset();
        steerRaw(scenario);
        Q_EMIT wizard->loadApplication(QStringLiteral("res"), QStringLiteral("res/rcc/sign.rcc"));
        QVERIFY(waitFor("applicationLoaded"));
        const QVariantList answer = recorded("applicationLoaded").first();
        QCOMPARE(answer.value(1).toInt(), status);
        using Configuration = QHash<QString, QString>;
        const auto *map = answer.value(0).value<Configuration *>();
        QVERIFY(map);
        // A QHash has no fixed order, so the pairs are sorted before comparison, as the expected
        // entries are.
        QStringList got;
        for (auto it = map->cbegin(); it != map->cend(); ++it)
            got.append(it.key() + QLatin1Char('=') + it.value());
        got.sort();
        QCOMPARE(got, entries);
    }

    void certificateListing()
    {
        // The account of a remote request is kept for a later card request.
        QSignTypes::RemoteSignatureConf account{QStringLiteral("acc"),
                                                QStringLiteral("rs.example"),
                                                QStringLiteral("443"),
                                                QStringLiteral("ru"),
                                                QStringLiteral("rp"),
                                                QStringLiteral("rpin"),
                                                true};
        // Status 7 without a list makes both requests end in an error signal, which is enough here
        // since the arguments are what matters.
        reset(Scenario().result("get_certificates", {7, 3, "err"}));
        Q_EMIT wizard->requestCertificates(QStringLiteral("uri"), QStringLiteral("/p11.so"),
                                           QStringLiteral("9999"), 1, true, account);
        QVERIFY(waitFor("endGetCertificateError"));
        // The second request names no account and no PIN, and turns the remote flag off.
        Q_EMIT wizard->requestCertificates(QStringLiteral("uri"), QStringLiteral("/p11.so"),
                                           QString(), 0, false, {});
        // There is no reset() between the requests, so the second answer is recognised by the
        // count reaching two.
        QVERIFY(QTest::qWaitFor([&]() { return recorded("endGetCertificateError").size() == 2; },
                                20000));
        const QList<TestSupport::EngineCall> log = calls(QStringLiteral("get_certificates"));
        QCOMPARE(log.size(), 2);
        // The PIN, the account's password and PIN and the proxy password stay out of the log.
        const QVariantList expected{S("/p11.so"),    S(resources), S("it"),       S(profile),
                                    S("<hidden>"),   I(1),         I(1),          S("rs.example"),
                                    S("443"),        S("ru"),      S("<hidden>"), S("<hidden>"),
                                    S("proxy:8080"), S("pu"),      S("<hidden>")};
        QCOMPARE(rendered(log.at(0).args), rendered(expected));
        // Just three positions change for the card request: the PIN is empty and the two numbers
        // after it are 0. The account's host, port and user stay as before, which shows that the
        // empty account did not overwrite them. An empty PIN is logged as empty, not as hidden.
        QVariantList second = expected;
        second[4] = S(QString());
        second[5] = I(0);
        second[6] = I(0);
        QCOMPARE(rendered(log.at(1).args), rendered(second));
        QCOMPARE(rendered(recorded("endGetCertificateError").first()),
                 rendered({I(7), I(3), S("err")}));
    }

    void certificateOrder()
    {
        // Non-repudiation first, then the name, then the SHA-1 of the DER bytes:
        // SHA-1 of "\x01" (bf8b...) sorts before that of "\x02" (c4ea...).
        const QJsonArray entries{entry("auth", "CN=Alfa", 0, "a"), entry("zeta", "CN=Zeta", 1, "z"),
                                 entry("two", "CN=Alfa", 1, QByteArray("\x02", 1)),
                                 entry("zeta-again", "CN=Zeta", 1, "z"),
                                 entry("one", "CN=Alfa", 1, QByteArray("\x01", 1))};
        const QList<QCertificate *> list =
            listCertificates(Scenario().result("get_certificates", {0, 4, "", entries}));
        QCOMPARE(list.size(), 5);
        QCOMPARE(list.at(0)->sha1(),
                 QByteArray::fromHex("bf8b4530d8d246dd74ac53a13471bba17941dff7"));
        QCOMPARE(list.at(1)->sha1(),
                 QByteArray::fromHex("c4ea21bb365bbeeaf5f2c654883e56d11e43c44e"));
        // The two Zeta entries have the same name and the same bytes, so nothing in the sort key
        // separates them and the test checks their shared name alone.
        QCOMPARE(list.at(2)->name, QStringLiteral("CN=Zeta"));
        QCOMPARE(list.at(3)->name, QStringLiteral("CN=Zeta"));
        QCOMPARE(list.at(4)->name, QStringLiteral("CN=Alfa"));
        QVERIFY(!list.at(4)->data.nonRepudiation);
        // The second number of the engine's answer, 4, is passed on as the signal's first
        // argument.
        QCOMPARE(recorded("sendCertificates").first().value(0).toInt(), 4);
    }

    void certificateAnswers_data()
    {
        QTest::addColumn<QJsonArray>("result");
        QTest::addColumn<bool>("onlySigning");
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<QStringList>("arguments");
        const QJsonArray authOnly{entry("auth", "CN=Auth", 0, "a")};
        // Status 3 does not count as an error here: it gets its own signal, which carries the code
        // and drops the rest of the answer.
        QTest::newRow("no card") << QJsonArray{3, 1, "x"} << false << QByteArray("cardNotPresent")
                                 << QStringList{"3"};
        // The answer is a single number, so this row also shows that missing items do no harm.
        QTest::newRow("card not recognised")
            << QJsonArray{59} << false << QByteArray("cardNotPresent") << QStringList{"59"};
        QTest::newRow("engine error")
            << QJsonArray{26, 8, "PKCS#11"} << false << QByteArray("endGetCertificateError")
            << QStringList{"26", "8", "\"PKCS#11\""};
        // Status 0 with nothing in the list is turned into error 5, while the engine's second
        // number and message are kept.
        QTest::newRow("empty list")
            << QJsonArray{0, 2, "vuoto", QJsonArray{}} << false
            << QByteArray("endGetCertificateError") << QStringList{"5", "2", "\"vuoto\""};
        // The one certificate lacks non-repudiation. With the setting on it is filtered out, and
        // the list that becomes empty is reported as error 5; in the next row, with the setting
        // off, the same answer is a normal listing.
        QTest::newRow("only signing certificates wanted")
            << QJsonArray{0, 1, "m", authOnly} << true << QByteArray("endGetCertificateError")
            << QStringList{"5", "1", "\"m\""};
        QTest::newRow("authentication certificate listed")
            << QJsonArray{0, 1, "m", authOnly} << false << QByteArray("sendCertificates")
            << QStringList{};
    }
    void certificateAnswers()
    {
        QFETCH(QJsonArray, result);
        QFETCH(bool, onlySigning);
        QFETCH(QByteArray, signal);
        QFETCH(QStringList, arguments);
        // Each row loads a configuration, even when the setting is not wanted: loading one with an
        // unrelated key removes the setting left by an earlier row.
        const QString key = onlySigning ? QStringLiteral("SIGN_SHOW_ONLY_SIGN_CERTIFICATE")
                                        : QStringLiteral("other");
        reset(Scenario().result("load_application", {0, QJsonObject{{key, "1"}}}));
        Q_EMIT wizard->loadApplication(QString(), QString());
        QVERIFY(waitFor("applicationLoaded"));
        // The returned list is not needed. The call is made for its event, and it resets the
        // recorder, so the applicationLoaded event does not count below.
        listCertificates(Scenario().result("get_certificates", result));
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.first().first, signal);
        // sendCertificates carries a list of pointers, which has no fixed text to compare, so for
        // that row the signal's name has to do.
        if (signal != "sendCertificates")
            QCOMPARE(rendered(events.first().second), arguments);
    }

    void certificateCheck_data()
    {
        QTest::addColumn<QJsonObject>("step");
        QTest::addColumn<QList<int>>("levels"); // chain, keys, crl, ocsp
        QTest::addColumn<QList<int>>("warning");
        QTest::addColumn<QList<int>>("blocking");
        // The levels are 0 for off, 1 for a warning and 2 for blocking. In the first row 7, 16, 50
        // and 97 belong to groups at level 1 and so warn, while 200 belongs to none of them and
        // blocks.
        const QJsonArray mixed{7, 16, 50, 97, 200};
        QTest::newRow("all levels warn") << codes(mixed) << QList<int>{1, 1, 1, 1}
                                         << QList<int>{7, 16, 50, 97} << QList<int>{200};
        // Raising the crl level to 2 moves 7 and 16 to the blocking list and leaves 50 and 97 as
        // warnings.
        QTest::newRow("crl blocks") << codes(mixed) << QList<int>{1, 1, 2, 1} << QList<int>{50, 97}
                                    << QList<int>{7, 16, 200};
        // A code whose check is off is not ignored: 16, 50 and 97 block here. Code 7 is the
        // exception and still warns.
        QTest::newRow("levels off") << codes(mixed) << QList<int>{0, 0, 0, 0} << QList<int>{7}
                                    << QList<int>{16, 50, 97, 200};
        // The same code twice in the answer stays twice in the list; duplicates are not merged.
        QTest::newRow("6 by chain")
            << codes({6, 6}) << QList<int>{2, 1, 1, 1} << QList<int>{} << QList<int>{6, 6};
        // Compare with the row before: 6 follows the chain level, so crl at 2 does not make it
        // block.
        QTest::newRow("6 by crl only warns")
            << codes({6}) << QList<int>{1, 1, 2, 1} << QList<int>{6} << QList<int>{};
        // Code 8 is grouped with 15 and 25 here: with ocsp at 2 and the other levels at 1, it
        // blocks as they do.
        QTest::newRow("15 and 25 by ocsp") << codes({15, 25, 8}) << QList<int>{1, 1, 1, 2}
                                           << QList<int>{} << QList<int>{15, 25, 8};
        QTest::newRow("keys group") << codes({98, 99, 100}) << QList<int>{1, 2, 1, 1}
                                    << QList<int>{} << QList<int>{98, 99, 100};
        QTest::newRow("revocation groups warn")
            << codes({17, 19, 54, 119, 122, 49, 51, 52, 53}) << QList<int>{0, 0, 1, 1}
            << QList<int>{17, 19, 54, 119, 122, 49, 51, 52, 53} << QList<int>{};
        QTest::newRow("no problem")
            << codes({}) << QList<int>{2, 2, 2, 2} << QList<int>{} << QList<int>{};
        // A check that could not be carried out must not look like a check without problems, so it
        // leaves the single blocking code -1, even with every level off.
        QTest::newRow("raised") << QJsonObject{{"raise", "offline"}} << QList<int>{0, 0, 0, 0}
                                << QList<int>{} << QList<int>{-1};
        QTest::newRow("no list") << QJsonObject{{"result", QJsonArray{0}}} << QList<int>{1, 1, 1, 1}
                                 << QList<int>{} << QList<int>{-1};
        // One item that is not a number spoils the whole answer: the valid 7 is dropped too, and
        // just -1 remains.
        QTest::newRow("odd item") << codes({7, "x"}) << QList<int>{1, 1, 1, 1} << QList<int>{}
                                  << QList<int>{-1};
    }
    void certificateCheck()
    {
        QFETCH(QJsonObject, step);
        QFETCH(QList<int>, levels);
        QFETCH(QList<int>, warning);
        QFETCH(QList<int>, blocking);
        // The certificate object is shared by the rows. Seeding both lists with 1000 proves that a
        // check replaces the old codes and does not add to them.
        opaque->data.warningCodes = {1000};
        opaque->data.blockingCodes = {1000};
        reset(Scenario().step("check_certificate", step));
        Q_EMIT wizard->checkCertificateValidity(opaque, levels[0], levels[1], levels[2], levels[3]);
        QVERIFY(waitFor("sendCheckedCertificate"));
        QCOMPARE(opaque->data.warningCodes, warning);
        QCOMPARE(opaque->data.blockingCodes, blocking);
        const QList<TestSupport::EngineCall> log = calls(QStringLiteral("check_certificate"));
        QCOMPARE(log.size(), 1);
        // The levels are passed to the engine in the same order, chain, keys, crl, ocsp, followed
        // by the proxy values.
        QCOMPARE(rendered(log.first().args),
                 rendered({S(opaqueHandle), S(resources), S(profile), I(levels[0]), I(levels[1]),
                           I(levels[2]), I(levels[3]), S("proxy:8080"), S("pu"), S("<hidden>")}));
    }

    // The revocation check's answer is the certificate's revocation state, for its dialog.
    void revocationStateOfACheck()
    {
        // State 1 is a revocation problem, 0 a completed revocation check without one, and -1 no
        // result. Code 8 with crl on gives 0: it is a problem code, but not a revocation one. Code
        // 15 with both revocation levels at 0 gives -1, because no revocation check was asked for.
        const struct {
            QJsonObject step;
            int crl, ocsp, state;
        } rows[] = {{codes({15}), 2, 0, 1},
                    {codes({52}), 0, 1, 1},
                    {codes({8}), 1, 0, 0},
                    {codes({15}), 0, 0, -1},
                    {QJsonObject{{"raise", "offline"}}, 1, 1, -1}};
        for (const auto &row : rows) {
            // Back to "no result" first, or a state left by the previous row could pass for this
            // row's answer.
            opaque->data.revocationStatus = -1;
            reset(Scenario().step("check_certificate", row.step));
            Q_EMIT wizard->checkCertificateValidity(opaque, 1, 0, row.crl, row.ocsp);
            QVERIFY(waitFor("sendCheckedCertificate"));
            QCOMPARE(opaque->data.revocationStatus, row.state);
        }
    }

    void otherCalls_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QJsonObject>("step");
        QTest::addColumn<QString>("function");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<QStringList>("answer");
        // A "result" step lists the items of the engine's answer, while a "raw" step gives one
        // bare value, for functions such as get_content whose answer has no status in front.
        const auto result = [](const QJsonArray &values) {
            return QJsonObject{{"result", values}};
        };
        const auto raw = [](const QJsonValue &value) { return QJsonObject{{"raw", value}}; };
        const QStringList card{"\"/p11\"", '"' + profile + '"'};
        QTest::newRow("card info")
            << "cardInfo" << result({0, 4, "m", "Carta X"}) << "get_card_info" << card
            << QByteArray("sendCardInfo") << QStringList{"0", "4", "\"m\"", "\"Carta X\""};
        // With status 7 the fourth item is dropped: the signal's last argument is empty, although
        // the engine sent "ignored".
        QTest::newRow("card info failure keeps no info")
            << "cardInfo" << result({7, 1, "err", "ignored"}) << "get_card_info" << card
            << QByteArray("sendCardInfo") << QStringList{"7", "1", "\"err\"", "\"\""};
        // Missing items are filled in with 0 and empty text, so a one-item answer still gives a
        // complete signal.
        QTest::newRow("card info short answer")
            << "cardInfo" << result({58}) << "get_card_info" << card << QByteArray("sendCardInfo")
            << QStringList{"58", "0", "\"\"", "\"\""};
        // Status 3 takes the same route as in a certificate listing: cardNotPresent replaces
        // sendCardInfo.
        QTest::newRow("card info without card")
            << "cardInfo" << result({3}) << "get_card_info" << card << QByteArray("cardNotPresent")
            << QStringList{"3"};
        QTest::newRow("new one-time password refused")
            << "otp" << result({4, 2, "no"}) << "ask_otp" << QStringList{'"' + opaqueHandle + '"'}
            << QByteArray("endAskOTPError") << QStringList{"4", "2", "\"no\""};
        // An empty signal name means that nothing at all may be emitted; otherCalls() proves it by
        // draining the queue.
        QTest::newRow("new one-time password is silent")
            << "otp" << result({0}) << "ask_otp" << QStringList{'"' + opaqueHandle + '"'}
            << QByteArray() << QStringList{};
        // The signal is expected without arguments, although the engine answers 9: the status is
        // not handed on.
        QTest::newRow("card image") << "stamp" << result({9}) << "get_pdf_stamp_from_smartcard"
                                    << QStringList{'"' + profile + '"', '"' + opaqueHandle + '"'}
                                    << QByteArray("pdfStampRead") << QStringList{};
        QTest::newRow("pdf fields")
            << "fields"
            << result(
                   {0,
                    QJsonArray{Scenario::tuple({1, Scenario::tuple({10, 20, 30, 40}), 1, "Sig1"}),
                               Scenario::tuple({2, Scenario::tuple({1.5, 2, 3, 4}), 0, "Sig2"})}})
            << "get_pades_signatures" << QStringList{"\"doc.pdf\""}
            << QByteArray("sendPdfSignatures")
            << QStringList{"1 10,20 30x40 signed Sig1", "2 1.5,2 3x4 unsigned Sig2", "0"};
        // An empty list and status 9: the signal is sent on failure as well, and the receiver has
        // to look at the status.
        QTest::newRow("pdf fields failure")
            << "fields" << result({9, QJsonArray{}}) << "get_pades_signatures"
            << QStringList{"\"doc.pdf\""} << QByteArray("sendPdfSignatures") << QStringList{"9"};
        QTest::newRow("content") << "content" << raw("/x/content.txt") << "get_content"
                                 << QStringList{'"' + path("first.txt") + '"', "\"wanted.txt\""}
                                 << QByteArray("contentReady") << QStringList{"\"/x/content.txt\""};
        QTest::newRow("content raises")
            << "content" << QJsonObject{{"raise", "no"}} << "get_content"
            << QStringList{'"' + path("first.txt") + '"', "\"wanted.txt\""}
            << QByteArray("contentReady") << QStringList{"\"\""};
        // A number is not a path, so it is reported as an empty string, just as a raised call is.
        QTest::newRow("content that is no path")
            << "content" << raw(5) << "get_content"
            << QStringList{'"' + path("first.txt") + '"', "\"wanted.txt\""}
            << QByteArray("contentReady") << QStringList{"\"\""};
        // The file names are given as one tuple, so the space in "b c.p7m" cannot split a name.
        // The engine's number is passed on unchanged, here 1 and in the next row 0.
        QTest::newRow("secure save")
            << "secure" << raw(1) << "secure_save"
            << QStringList{"(\"a.p7m\", \"b c.p7m\")", "\"<hidden>\"", "\"/bin/Sealmoor.exe\""}
            << QByteArray("secureSaved") << QStringList{"1"};
        QTest::newRow("secure save done")
            << "secure" << raw(0) << "secure_save"
            << QStringList{"(\"a.p7m\", \"b c.p7m\")", "\"<hidden>\"", "\"/bin/Sealmoor.exe\""}
            << QByteArray("secureSaved") << QStringList{"0"};
        QTest::newRow("remote credentials stored")
            << "tollvane" << result({0, "token"}) << "encrypt_remote_signature_tollvane"
            << QStringList{"\"/p/default.conf\"", "\"pellano/auth_token\"", "\"<hidden>\""}
            << QByteArray("encryptRemoteTollvaneConfValueEnd") << QStringList{};
        // Refusal is silent: with status 1 the end signal is left out and nothing else takes its
        // place.
        QTest::newRow("remote credentials refused")
            << "tollvane" << result({1, ""}) << "encrypt_remote_signature_tollvane"
            << QStringList{"\"/p/default.conf\"", "\"pellano/auth_token\"", "\"<hidden>\""}
            << QByteArray() << QStringList{};
    }
    void otherCalls()
    {
        QFETCH(QString, request);
        QFETCH(QJsonObject, step);
        QFETCH(QString, function);
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, signal);
        QFETCH(QStringList, answer);
        // The one-time password request and the content request carry neither certificate nor
        // input file; the bridge uses those set here.
        Q_EMIT wizard->setSignPar(pin, opaque, {}, path("out.p7m"));
        Q_EMIT wizard->setInputFilename(path("first.txt"));
        // This comes after the set-up, so that the log and the events hold nothing but the request
        // under test.
        reset(Scenario().step(function, step));
        if (request == "cardInfo")
            Q_EMIT wizard->requestCardInfo(QStringLiteral("/p11"));
        else if (request == "otp")
            Q_EMIT wizard->askOTP();
        else if (request == "stamp")
            Q_EMIT wizard->getPdfStampFromSmartcard(opaque);
        else if (request == "fields")
            Q_EMIT wizard->requestPdfSignatures(QStringLiteral("doc.pdf"));
        else if (request == "content")
            Q_EMIT wizard->requestContent(QStringLiteral("wanted.txt"));
        else if (request == "secure")
            Q_EMIT wizard->saveSecure({QStringLiteral("a.p7m"), QStringLiteral("b c.p7m")},
                                      QStringLiteral("/bin/Sealmoor.exe"));
        else if (request == "tollvane")
            Q_EMIT wizard->onEncryptRemoteTollvaneConfValue(QStringLiteral("/p/default.conf"),
                                                            QStringLiteral("pellano/auth_token"),
                                                            QStringLiteral("(\"u\",\"p\")"));
        // Waiting for the signal is not enough, since some rows expect none. After the drain the
        // request has been served, so a missing event is a real result.
        QVERIFY(drain());
        const QList<TestSupport::EngineCall> log = calls(function);
        // The log now holds the drain's check_certificate call as well, which is why the calls are
        // filtered by function name.
        QCOMPARE(log.size(), 1);
        QCOMPARE(rendered(log.first().args), arguments);

        events.removeLast(); // the drain's own answer
        if (signal.isEmpty()) {
            // The failure message is the name of the first signal that should not have come.
            QVERIFY2(events.isEmpty(), events.value(0).first.constData());
            return;
        }
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.first().first, signal);
        QVariantList values = events.first().second;
        // This signal carries pointers, so each field is written out as text first, for instance
        // "1 10,20 30x40 signed Sig1", and the status is added at the end.
        if (signal == "sendPdfSignatures") {
            QStringList fields;
            const auto list = values.value(0).value<QList<PdfSignature *>>();
            for (const PdfSignature *field : list) {
                const QRectF r = field->rectangle;
                fields.append(QStringLiteral("%1 %2,%3 %4x%5 %6 %7")
                                  .arg(field->page)
                                  .arg(r.x())
                                  .arg(r.y())
                                  .arg(r.width())
                                  .arg(r.height())
                                  .arg(field->isSigned ? "signed" : "unsigned", field->name));
            }
            fields.append(QString::number(values.value(1).toInt()));
            QCOMPARE(fields, answer);
            return;
        }
        QCOMPARE(rendered(values), answer);
    }

    void progressCallback()
    {
        const auto progress = [](const QJsonArray &arguments) {
            return Scenario::callback(QStringLiteral("notifier"), QStringLiteral("callback"),
                                      arguments);
        };
        // Four reports with one, two, three and no arguments. The first value is 2 to the power of
        // 40, too big for 32 bits, so it shows that large counts are not cut off.
        reset(Scenario().step(
            "get_card_info",
            {{"callbacks", QJsonArray{progress({qint64(1) << 40}), progress({100, 1}),
                                      progress({5, 1, 9}), progress({})}},
             {"result", QJsonArray{0, 0, "", ""}}}));
        Q_EMIT wizard->requestCardInfo(QStringLiteral("/p11"));
        QVERIFY(waitFor("sendCardInfo"));
        QStringList reports;
        for (const QVariantList &report : recorded("signalCallbackCalled"))
            reports.append(rendered(report).join(QLatin1Char(' ')));
        // A missing number counts as 0. The report with three arguments gives "5 0": its second
        // number, 1, is not used unless there are exactly two.
        QCOMPARE(reports, (QStringList{"1099511627776 0", "100 1", "5 0", "0 0"}));
        const QList<TestSupport::EngineCall> answers = calls(QStringLiteral("notifier.callback"));
        QCOMPARE(answers.size(), 4);
        // The engine gets 0 back from its callback whatever arguments it passed.
        for (const TestSupport::EngineCall &call : answers)
            QCOMPARE(render(call.answer), QStringLiteral("0"));
    }

    // The engine's prompt reaches the wizard's window side and its answer comes back.
    void promptsCrossToTheWindow()
    {
        reset(Scenario().step(
            "get_card_info",
            {{"callbacks", QJsonArray{Scenario::callback(QStringLiteral("interface"),
                                                         QStringLiteral("ask_otp"), {1})}},
             {"result", QJsonArray{0, 0, "", Scenario::answer(0)}}}));
        // Armed before the request is sent: the dialog is modal and opens while the test waits
        // below, so the button has to be pressed from inside the event loop.
        const auto pressed = TestSupport::answerNextModal(QStringLiteral("Annulla"), 20000);
        Q_EMIT wizard->requestCardInfo(QStringLiteral("/p11"));
        QVERIFY(waitFor("sendCardInfo"));
        // Without this check the test could pass although no dialog had been shown.
        QVERIFY(*pressed);
        const QList<TestSupport::EngineCall> prompts = calls(QStringLiteral("interface.ask_otp"));
        QCOMPARE(prompts.size(), 1);
        // Cancelling gives the engine a pair of code 0 and an empty password.
        QCOMPARE(render(prompts.first().answer), QStringLiteral("(0, \"\")"));
    }

    void cadesArguments_data()
    {
        QTest::addColumn<QSignTypes::SignRequest>("request");
        QTest::addColumn<int>("tsType");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("function");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("timestampFunction");
        QTest::addColumn<QVariantList>("timestampArguments");

        const QString in = path(QStringLiteral("cades/doc.pdf"));
        const QString out = path(QStringLiteral("cades/doc.pdf.p7m"));
        const QVariantList policyArgs{S("1.2.3"), S("http://policy"), I(1), S("abcd")};
        const QVariantList service{S(tsAddress), S("tu"), S(hidden), S("1.9")};
        const QVariantList proxyArgs{S("proxy:8080"), S("pu"), S(hidden)};
        QSignTypes::SignRequest signing;
        signing.hashAlgorithm = 1;
        signing.base64 = 1;
        signing.detached = 1;
        signing.cadesLevel = 2;
        // The argument lists are put together from shared pieces, and later rows patch them by
        // index. In the plain list 0 to 2 are this head, 3 is the output, 4 the hash, 5 the legal
        // flag, 6 Base64, 7 and 8 the folders, 9 detached, 10 ASiC-S and 11 to 14 the policy. A
        // change in one piece shifts the indexes of the patches.
        const QVariantList head{S(opaqueHandle), S(hidden), S(in)};
        const QVariantList common{I(1), true, I(1), S(resources), S(profile)};

        QVariantList plain =
            head + QVariantList{S(out)} + common + QVariantList{true, false} + policyArgs;
        QTest::newRow("sign") << signing << -1 << tsAddress << "cades_sign" << plain << QString()
                              << QVariantList{};

        // An embedded stamp adds eleven arguments after the policy: the service at 15 to 18, a
        // number, the proxy at 20 to 22 and three closing numbers. It needs no second engine call.
        QVariantList embedded =
            plain + service + QVariantList{I(1)} + proxyArgs + QVariantList{I(2), I(0), I(0)};
        QTest::newRow("sign with an embedded time stamp")
            << signing << 3 << tsAddress << "cades_sign" << embedded << QString() << QVariantList{};
        // The engine must get the short list again: service data left over from the row before may
        // not leak into this run.
        QTest::newRow("sign after a run with an embedded time stamp")
            << signing << -1 << tsAddress << "cades_sign" << plain << QString() << QVariantList{};

        // An address that starts with https+p7m asks for a signed request, so the last two
        // arguments change from 0 and 0 to the certificate's handle and its PIN, with which the
        // request can be signed.
        QVariantList signedRequest = embedded;
        signedRequest[15] = S("https+p7m://tsa");
        signedRequest[24] = S(opaqueHandle);
        signedRequest[25] = S(hidden);
        QTest::newRow("embedded time stamp by signed request")
            << signing << 3 << "https+p7m://tsa"
            << "cades_sign" << signedRequest << QString() << QVariantList{};

        // Index 5 is the legal flag, 9 detached and 10 ASiC-S. These three are passed as booleans,
        // although the request holds the last two as numbers.
        QSignTypes::SignRequest notLegal = signing;
        notLegal.legal = false;
        notLegal.detached = 0;
        notLegal.asics = 1;
        QVariantList notLegalArgs = plain;
        notLegalArgs[5] = false;
        notLegalArgs[9] = false;
        notLegalArgs[10] = true;
        QTest::newRow("sign without legal value into ASiC-S")
            << notLegal << -1 << tsAddress << "cades_sign" << notLegalArgs << QString()
            << QVariantList{};

        // Mode 1 calls another function, writes to a .tmp name first and passes no detached or
        // ASiC-S arguments.
        QSignTypes::SignRequest adding = signing;
        adding.mode = 1;
        QTest::newRow("add a signature")
            << adding << -1 << tsAddress << "cades_add_sign"
            << head + QVariantList{S(out + ".tmp")} + common + policyArgs << QString()
            << QVariantList{};

        // Mode 2 also names the signature to be countersigned, which is placed right after the
        // output.
        QSignTypes::SignRequest countersigning = signing;
        countersigning.mode = 2;
        countersigning.target = QStringLiteral("signer-2");
        QTest::newRow("countersign")
            << countersigning << -1 << tsAddress << "cades_add_countersign"
            << head + QVariantList{S(out + ".tmp"), S("signer-2")} + common + policyArgs
            << QString() << QVariantList{};
        QTest::newRow("countersign with an embedded time stamp")
            << countersigning << 3 << tsAddress << "cades_add_countersign"
            << head + QVariantList{S(out + ".tmp"), S("signer-2")} + common + policyArgs + service
                   + QVariantList{I(1)} + proxyArgs + QVariantList{I(2), I(0), I(0)}
            << QString() << QVariantList{};

        // An envelope with its time stamp takes the signature's raw bytes.
        QVariantList raw = plain;
        raw[3] = S(out + ".m7m.tmp");
        raw[6] = I(0);
        // The separate time-stamp functions share this tail. The two numbers after it are 0 unless
        // the request has to be signed.
        const QVariantList stampTail =
            QVariantList{I(1), S(resources), I(1)} + proxyArgs + QVariantList{S(profile)};
        QTest::newRow("sign then m7m")
            << signing << 1 << tsAddress << "cades_sign" << raw << "create_timestamp_m7m"
            << QVariantList{S(out + ".m7m.tmp"), S(out + ".m7m")} + service + stampTail
                   + QVariantList{I(0), I(0)};
        QVariantList tsd = raw;
        tsd[3] = S(out + ".tsd.tmp");
        QTest::newRow("sign then tsd")
            << signing << 2 << tsAddress << "cades_sign" << tsd << "create_timestamp_rfc5544"
            << QVariantList{S(out + ".tsd.tmp"), S(out + ".tsd")} + service + stampTail
                   + QVariantList{I(0), I(0)};
        // A .tsr lies beside the signature and does not wrap it, so the signature is written under
        // its final name and keeps its Base64 setting.
        QVariantList beside = plain;
        beside[3] = S(out);
        QVariantList signedService = service;
        signedService[0] = S("https+p7m://tsa");
        QTest::newRow("sign then tsr by signed request")
            << signing << 0 << "https+p7m://tsa"
            << "cades_sign" << beside << "create_timestamp_tsr"
            << QVariantList{S(out), S(out + ".tsr")} + signedService + stampTail
                   + QVariantList{S(opaqueHandle), S(hidden)};
    }
    void cadesArguments()
    {
        QFETCH(QSignTypes::SignRequest, request);
        QFETCH(int, tsType);
        QFETCH(QString, address);
        QFETCH(QString, function);
        QFETCH(QVariantList, arguments);
        QFETCH(QString, timestampFunction);
        QFETCH(QVariantList, timestampArguments);
        const QJsonArray done{0, 0, ""};
        // Clears what earlier tests or rows left on the bridge before the log is emptied.
        Q_EMIT wizard->wizardRestarted();
        reset(Scenario()
                  .result(function, done)
                  .result(timestampFunction.isEmpty() ? "none" : timestampFunction, done));
        // The requested output carries the suffix of the time-stamp form, while the signing calls
        // expect a name without it: doc.pdf.p7m.tsr is asked for, and cades_sign gets doc.pdf.p7m.
        // Embedded stamps add no suffix.
        QString output = path(QStringLiteral("cades/doc.pdf.p7m"));
        if (tsType == 0)
            output += QStringLiteral(".tsr");
        else if (tsType == 1)
            output += QStringLiteral(".m7m");
        else if (tsType == 2)
            output += QStringLiteral(".tsd");
        sign(opaque, request, path(QStringLiteral("cades/doc.pdf")), output, tsType, address);
        QStringList expectedCalls{function};
        if (!timestampFunction.isEmpty())
            expectedCalls.append(timestampFunction);
        // The whole list is compared, so an extra engine call fails the test as well as a missing
        // one.
        QCOMPARE(functionsCalled(), expectedCalls);
        QCOMPARE(rendered(calls(function).first().args), rendered(arguments));
        if (!timestampFunction.isEmpty())
            QCOMPARE(rendered(calls(timestampFunction).first().args), rendered(timestampArguments));
    }

    void xadesArguments()
    {
        QSignTypes::XmlOption xml;
        xml.mode = 1;
        xml.level = 5;
        xml.canonicalization = 2;
        // The two transforms reach the engine as the pairs 8 with "sheet" and 9 with "//a", in the
        // order given.
        xml.transforms = {{QSignTypes::XadesTransformXslt, QStringLiteral("sheet")},
                          {QSignTypes::XadesTransformXPathFilter2, QStringLiteral("//a")}};
        xml.xpath = QStringLiteral("//root");
        xml.addKeyInfoRef = false;
        QSignTypes::SignRequest request;
        request.format = QSignTypes::SignTypeXades;
        // For CAdES mode 1 would mean adding a signature through a .tmp file. Here the engine is
        // still called with xades_sign and the final output name.
        request.mode = 1;
        request.asics = 1;
        const QString in = path(QStringLiteral("x/data.xml"));
        const QString out = path(QStringLiteral("x/data-signed.xml"));
        const QVariantList expected{S(opaqueHandle),
                                    S(hidden),
                                    S(in),
                                    S(out),
                                    I(0),
                                    I(1),
                                    I(5),
                                    I(2),
                                    QVariantList{T({I(8), S("sheet")}), T({I(9), S("//a")})},
                                    S("it"),
                                    S("//root"),
                                    I(1),
                                    I(0),
                                    S(resources),
                                    S(profile),
                                    I(1),
                                    S("1.2.3"),
                                    S("http://policy"),
                                    I(1),
                                    S("abcd")};
        // Once without and once with a time stamp, through the same engine function: the stamp
        // just adds ten arguments at the end.
        for (const int tsType : {-1, 4}) {
            reset(Scenario().result("xades_sign", {0, 0, ""}));
            timestampFor(tsType); // a restart also clears the XPath: the options come after it
            Q_EMIT wizard->setXadesPar(xml);
            const QVariantList end = signPrepared(opaque, request, in, out);
            QCOMPARE(rendered(end), rendered({I(0), S(""), I(0)}));
            QCOMPARE(rendered(recorded("startSign").value(0)), rendered({S(in), S(out)}));
            // Works on a copy, so the added arguments do not stay in the list for another pass.
            QVariantList arguments = expected;
            if (tsType >= 0)
                arguments +=
                    QVariantList{S(tsAddress), S("tu"),   S(hidden), S("1.9"), S("proxy:8080"),
                                 S("pu"),      S(hidden), I(1),      I(0),     I(0)};
            QCOMPARE(functionsCalled(), QStringList{"xades_sign"});
            QCOMPARE(rendered(calls(QStringLiteral("xades_sign")).first().args),
                     rendered(arguments));
        }
    }

    void padesArguments_data()
    {
        QTest::addColumn<QSignTypes::PdfOption>("options");
        QTest::addColumn<QJsonArray>("pageDetails"); // empty: no call expected
        QTest::addColumn<int>("page");
        QTest::addColumn<QVariantList>("box");
        QTest::addColumn<int>("legal");
        QTest::addColumn<bool>("timestamp");

        // Without a corner position the rectangle is in points, and its y is the top edge, since
        // PDF coordinates grow upwards. A rectangle at 100, 700 of size 200 by 50 gives the box
        // 100, 650, 300, 700.
        QSignTypes::PdfOption absolute;
        absolute.page = 3;
        absolute.rect = QRectF(100, 700, 200, 50);
        absolute.fieldText = QStringLiteral("Firmato da");
        // The length is given because the data holds zero bytes. The literal is split in two
        // because "ab" would otherwise be read as further hex digits of the escape before it.
        absolute.stamp = QByteArray("\x00\x01"
                                    "ab\x00",
                                    5);
        absolute.stampSize = QSize(2, 3);
        absolute.locality = QStringLiteral("Roma");
        absolute.reason = QStringLiteral("Approvo");
        absolute.subFilter = 1;
        absolute.existingField = 2;
        absolute.subjectFormat = QStringLiteral("fmt");
        absolute.padesLevel = 1;
        QTest::newRow("box given absolutely")
            << absolute << QJsonArray{} << 3 << QVariantList{F(100), F(650), F(300), F(700)} << 1
            << false;
        QTest::newRow("with a time stamp")
            << absolute << QJsonArray{} << 3 << QVariantList{F(100), F(650), F(300), F(700)} << 1
            << true;
        // The flag is not left out of the call, which would shift the later arguments: -1 takes
        // its place.
        QSignTypes::PdfOption noLegal = absolute;
        noLegal.passLegalFlag = false;
        QTest::newRow("legal flag not passed")
            << noLegal << QJsonArray{} << 3 << QVariantList{F(100), F(650), F(300), F(700)} << -1
            << false;

        // With a corner position the rectangle's size and the borders are percentages of the page.
        // On a 600 by 800 page, 30 by 10 percent is 180 by 80 points, and borders of 5 percent are
        // 30 and 40 points.
        QSignTypes::PdfOption corner = absolute;
        corner.rect = QRectF(0, 0, 30, 10);
        corner.borderX = 5;
        corner.borderY = 5;
        // Status, page size and page number. The answer says page 4 while the options ask for page
        // 3, so the rows show that the engine's number is the one used for signing.
        const QJsonArray page{0, Scenario::tuple({600, 800}), 4};
        // For the bottom right corner the right edge is 600 - 30 = 570 and the left one 570 - 180
        // = 390; the bottom is 40 and the top 40 + 80 = 120. At the top the box runs from 800 - 40
        // - 80 = 680 to 760.
        const struct {
            const char *name;
            int position;
            QVariantList box;
        } corners[] = {
            {"bottom-right corner", 3, {F(390), F(40), F(570), F(120)}},
            {"top-right corner", 1, {F(390), F(680), F(570), F(760)}},
            {"bottom-left corner", 2, {F(30), F(40), F(210), F(120)}},
            {"top-left corner", 0, {F(30), F(680), F(210), F(760)}},
            {"a corner beyond the four is bottom-right", 7, {F(390), F(40), F(570), F(120)}},
        };
        for (const auto &c : corners) {
            corner.position = c.position;
            QTest::newRow(c.name) << corner << page << 4 << c.box << 1 << false;
        }
        // The copy comes from the last corner row, so position, size and borders are set again.
        // Ten percent of 595.28 is 59.528, and the box must keep that fraction and not round the
        // page to whole points.
        QSignTypes::PdfOption fractional = corner;
        fractional.position = 0;
        fractional.rect = QRectF(0, 0, 10, 10);
        fractional.borderX = 0;
        fractional.borderY = 0;
        QTest::newRow("page size in fractions of a point")
            << fractional << QJsonArray{0, Scenario::tuple({595.28, 841.89}), 1} << 1
            << QVariantList{F(0), F(841.89 - 84.189), F(59.528), F(841.89)} << 1 << false;
    }
    void padesArguments()
    {
        QFETCH(QSignTypes::PdfOption, options);
        QFETCH(QJsonArray, pageDetails);
        QFETCH(int, page);
        QFETCH(QVariantList, box);
        QFETCH(int, legal);
        QFETCH(bool, timestamp);
        Scenario scenario;
        scenario.result("pades_sign", {0, 0, ""});
        // The page is queried just for the rows with a corner; for the others an unexpected query
        // shows up in the list of calls.
        if (!pageDetails.isEmpty())
            scenario.result("get_pdf_page_details", pageDetails);
        reset(scenario);
        // What the PDF pages sent stays the starting point of every file.
        Q_EMIT wizard->setPadesPar(options);
        QSignTypes::SignRequest request;
        request.format = QSignTypes::SignTypePades;
        const QString in = path(QStringLiteral("p/scan.pdf"));
        const QString out = path(QStringLiteral("p/scan-signed.pdf"));
        // The second file must get the same query and the same box. If the bridge wrote the
        // computed box or page back into its options, the second query would ask for page 4 and
        // the percentages would be applied to points.
        for (int file = 0; file < 2; ++file) {
            reset(scenario);
            sign(opaque, request, in, out, timestamp ? 5 : -1);
            // The PDF is closed after each file, so it is not left open between two files of a
            // run.
            QStringList expectedCalls{"pades_sign", "close_pdf_file"};
            if (!pageDetails.isEmpty()) {
                expectedCalls.prepend(QStringLiteral("get_pdf_page_details"));
                QCOMPARE(rendered(calls(QStringLiteral("get_pdf_page_details")).first().args),
                         rendered({S(in), I(options.page)}));
            }
            QCOMPARE(functionsCalled(), expectedCalls);
            QVariantList expected{S(opaqueHandle),
                                  S(hidden),
                                  S(in),
                                  S(out),
                                  I(page),
                                  T(box),
                                  S("Firmato da"),
                                  QByteArray("\x00\x01"
                                             "ab\x00",
                                             5),
                                  T({I(2), I(3)}),
                                  S("Roma"),
                                  S("Approvo"),
                                  S("it"),
                                  I(0),
                                  I(legal),
                                  S("ETSI.CAdES.detached"),
                                  I(2),
                                  S("fmt"),
                                  I(1),
                                  I(1),
                                  S(resources),
                                  S(profile),
                                  S("1.2.3"),
                                  S("http://policy"),
                                  I(1),
                                  S("abcd")};
            if (timestamp)
                expected +=
                    QVariantList{S(tsAddress), S("tu"),   S(hidden), S("1.9"), S("proxy:8080"),
                                 S("pu"),      S(hidden), I(1),      I(0),     I(0)};
            QCOMPARE(rendered(calls(QStringLiteral("pades_sign")).first().args),
                     rendered(expected));
        }
    }

    void padesPageDetailsFailure()
    {
        QSignTypes::PdfOption options;
        // A corner position forces the page query, and the steered failure is the answer to it.
        options.position = 2;
        options.rect = QRectF(0, 0, 10, 10);
        reset(Scenario().result("get_pdf_page_details", {12}));
        Q_EMIT wizard->setPadesPar(options);
        QSignTypes::SignRequest request;
        request.format = QSignTypes::SignTypePades;
        const QString out = path(QStringLiteral("p/broken-signed.pdf"));
        // Stands for what an interrupted run would leave beside the output, so that the clean-up
        // has something to remove.
        write(out + QStringLiteral(".part"), "partial");
        QCOMPARE(rendered(sign(opaque, request, path(QStringLiteral("p/broken.pdf")), out)),
                 rendered({I(12), S(""), I(0)}));
        // The engine's code 12 ends the run before pades_sign, yet the PDF is still closed.
        QCOMPARE(functionsCalled(), (QStringList{"get_pdf_page_details", "close_pdf_file"}));
        QVERIFY(!QFile::exists(out + QStringLiteral(".part")));
    }

    // Real files through the demo token and the demo time-stamp authority, or through a
    // steered failure: (mode, form, files already present) to the files present
    // afterwards. "sig" is a new demo signature, "new" any other new file, "old" a file
    // left as it was, "input" the document signed.
    void cadesFiles_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("tsType");
        QTest::addColumn<QJsonObject>("scenario");
        QTest::addColumn<QStringList>("existing"); // created first, with content "old"
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("signedAs"); // startSign's output; empty: no engine call
        QTest::addColumn<QString>("stampedAs"); // startTimestamp's output
        QTest::addColumn<QStringList>("afterwards"); // every file of the folder, "name:kind"

        const QJsonObject none;
        const QJsonObject stampRaises{{"create_timestamp_tsr", QJsonObject{{"raise", "offline"}}}};
        QTest::newRow("tsr beside the signature")
            << 0 << 0 << none << QStringList{} << "doc.pdf"
            << "doc.pdf.p7m.tsr" << 0 << "doc.pdf.p7m"
            << "doc.pdf.p7m.tsr"
            << QStringList{"doc.pdf:input", "doc.pdf.p7m:sig", "doc.pdf.p7m.tsr:new"};
        // Signature and stamp share one number. The signature's plain name is taken, so both move
        // to doc(1), although the stamp's plain name is free.
        QTest::newRow("tsr pair beside an older signature")
            << 0 << 0 << none << QStringList{"doc.pdf.p7m"} << "doc.pdf"
            << "doc.pdf.p7m.tsr" << 0 << "doc(1).pdf.p7m"
            << "doc(1).pdf.p7m.tsr"
            << QStringList{"doc.pdf:input", "doc.pdf.p7m:old", "doc(1).pdf.p7m:sig",
                           "doc(1).pdf.p7m.tsr:new"};
        QTest::newRow("tsr pair beside an older stamp")
            << 0 << 0 << none << QStringList{"doc.pdf.p7m.tsr"} << "doc.pdf"
            << "doc.pdf.p7m.tsr" << 0 << "doc(1).pdf.p7m"
            << "doc(1).pdf.p7m.tsr"
            << QStringList{"doc.pdf:input", "doc.pdf.p7m.tsr:old", "doc(1).pdf.p7m:sig",
                           "doc(1).pdf.p7m.tsr:new"};
        // Number 1 is free for the signature but taken for the stamp, so the pair goes on to 2.
        // Otherwise the new signature would sit beside a stamp made for another file.
        QTest::newRow("tsr pair skips a half-taken number")
            << 0 << 0 << none << QStringList{"doc.pdf.p7m", "doc(1).pdf.p7m.tsr"} << "doc.pdf"
            << "doc.pdf.p7m.tsr" << 0 << "doc(2).pdf.p7m"
            << "doc(2).pdf.p7m.tsr"
            << QStringList{"doc.pdf:input", "doc.pdf.p7m:old", "doc(1).pdf.p7m.tsr:old",
                           "doc(2).pdf.p7m:sig", "doc(2).pdf.p7m.tsr:new"};
        // This form has no engine function for CAdES, so the run ends with status 2 before
        // anything is signed or written.
        QTest::newRow("tst has no function") << 0 << 4 << none << QStringList{} << "doc.pdf"
                                             << "doc.pdf.p7m.tst" << 2 << ""
                                             << "" << QStringList{"doc.pdf:input"};
        // The .tmp file belongs to someone else: a run refused this early must leave it alone.
        QTest::newRow("pdf time stamp has no function")
            << 0 << 5 << none << QStringList{"doc.pdf.p7m.tmp"} << "doc.pdf"
            << "doc.pdf.p7m" << 2 << ""
            << "" << QStringList{"doc.pdf:input", "doc.pdf.p7m.tmp:old"};
        QTest::newRow("added signature with tst has no function")
            << 1 << 4 << none << QStringList{"a.p7m"} << "a.p7m"
            << "a.p7m.tst" << 2 << ""
            << "" << QStringList{"a.p7m:old"};
        // The signature exists just as a temporary file; once the envelope holds it, it is removed
        // and a single new file remains.
        QTest::newRow("m7m wraps and drops the signature")
            << 0 << 1 << none << QStringList{} << "doc.pdf"
            << "doc.pdf.m7m" << 0 << "doc.pdf.m7m.tmp"
            << "doc.pdf.m7m" << QStringList{"doc.pdf:input", "doc.pdf.m7m:new"};
        // Input and output are the same file. Writing to .tmp and moving it over the output keeps
        // the old envelope whole until the new one is complete.
        QTest::newRow("added signature replaces the output")
            << 1 << -1 << none << QStringList{"a.p7m"} << "a.p7m"
            << "a.p7m" << 0 << "a.p7m.tmp"
            << "" << QStringList{"a.p7m:sig"};
        QTest::newRow("countersignature with tsr replaces the envelope")
            << 2 << 0 << none << QStringList{"a.p7m"} << "a.p7m"
            << "a.p7m.tsr" << 0 << "a.p7m.tmp"
            << "a.p7m.tsr.tmp" << QStringList{"a.p7m:sig", "a.p7m.tsr:new"};
        // Both files are made under temporary names and then replace the old pair, so an envelope
        // never ends up beside a stamp that belongs to its older version.
        QTest::newRow("added signature with tsr replaces the envelope and its stamp")
            << 1 << 0 << none << QStringList{"a.p7m", "a.p7m.tsr"} << "a.p7m"
            << "a.p7m.tsr" << 0 << "a.p7m.tmp"
            << "a.p7m.tsr.tmp" << QStringList{"a.p7m:sig", "a.p7m.tsr:new"};
        QTest::newRow("countersignature with tsr into another envelope")
            << 2 << 0 << none << QStringList{"a.p7m"} << "a.p7m"
            << "b.p7m.tsr" << 0 << "b.p7m.tmp"
            << "b.p7m.tsr.tmp" << QStringList{"a.p7m:old", "b.p7m:sig", "b.p7m.tsr:new"};
        // Compare with the replacing row above: when the stamp fails, the new signature is dropped
        // too, and both old files stay as they were.
        QTest::newRow("failed tsr keeps the envelope and its stamp")
            << 1 << 0 << stampRaises << QStringList{"a.p7m", "a.p7m.tsr"} << "a.p7m"
            << "a.p7m.tsr" << 9 << "a.p7m.tmp"
            << "a.p7m.tsr.tmp" << QStringList{"a.p7m:old", "a.p7m.tsr:old"};
        QTest::newRow("added signature with m7m moves nothing")
            << 1 << 1 << none << QStringList{"a.p7m"} << "a.p7m"
            << "a(1).p7m.m7m" << 0 << "a(1).p7m.m7m.tmp"
            << "a(1).p7m.m7m" << QStringList{"a.p7m:old", "a(1).p7m.m7m:new"};
        // The file inside makes busy.p7m a directory that is not empty, so the signature cannot be
        // moved onto that name. The run ends with status 23 and its .tmp file is removed.
        QTest::newRow("failed move keeps what was there")
            << 1 << -1 << none << QStringList{"a.p7m", "busy.p7m/keep"} << "a.p7m"
            << "busy.p7m" << 23 << "busy.p7m.tmp"
            << "" << QStringList{"a.p7m:old", "busy.p7m/keep:old"};
        // The .tmp file is there before the run, so the row can tell whether the clean-up after a
        // raised call removes it.
        QTest::newRow("raised signature cleans its temporary file")
            << 1 << -1 << QJsonObject{{"cades_add_sign", QJsonObject{{"raise", "card removed"}}}}
            << QStringList{"a.p7m", "a.p7m.tmp"} << "a.p7m"
            << "a.p7m" << -1 << "a.p7m.tmp"
            << "" << QStringList{"a.p7m:old"};
        // The document is listed as existing, so its content is "old" and it is expected back
        // under that kind. The temporary signature is gone, since nothing wraps it.
        QTest::newRow("raised time stamp is status 9")
            << 0 << 1 << QJsonObject{{"create_timestamp_m7m", QJsonObject{{"raise", "offline"}}}}
            << QStringList{"doc.pdf"} << "doc.pdf"
            << "doc.pdf.m7m" << 9 << "doc.pdf.m7m.tmp"
            << "doc.pdf.m7m" << QStringList{"doc.pdf:old"};
        // A stamp status of -1 is mapped to 9 like a raised call. The signature has its final name
        // already and is complete without the stamp, so it is kept.
        QTest::newRow("time stamp status -1 is status 9, the signature stays")
            << 0 << 0
            << QJsonObject{{"create_timestamp_tsr",
                            QJsonObject{{"result", QJsonArray{-1, 3, "x"}}}}}
            << QStringList{} << "doc.pdf"
            << "doc.pdf.p7m.tsr" << 9 << "doc.pdf.p7m"
            << "doc.pdf.p7m.tsr" << QStringList{"doc.pdf:input", "doc.pdf.p7m:sig"};
    }
    void cadesFiles()
    {
        QFETCH(int, mode);
        QFETCH(int, tsType);
        QFETCH(QJsonObject, scenario);
        QFETCH(QStringList, existing);
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(int, status);
        QFETCH(QString, signedAs);
        QFETCH(QString, stampedAs);
        QFETCH(QStringList, afterwards);

        // A fresh folder for each row, so that the file list at the end shows what this run did
        // and nothing else.
        QTemporaryDir folder(dir.filePath(QStringLiteral("files-XXXXXX")));
        const auto at = [&](const QString &name) { return folder.filePath(name); };
        for (const QString &name : existing)
            write(at(name), "old");
        const QByteArray document = "contenuto da firmare";
        // Rows that list the input among the existing files keep their "old" content; for the
        // others the document is written here.
        if (!QFile::exists(at(input)))
            write(at(input), document);
        if (mode != 0) {
            // Adding to an envelope needs a real one.
            reset();
            QFile::remove(at(input));
            const QString source = at(QStringLiteral("source.txt"));
            write(source, document);
            // Signs a source file without a time stamp to get a genuine envelope under the input's
            // name. The source is then deleted so that it does not appear in the final file list.
            timestampFor(-1);
            QCOMPARE(signPrepared(demo, {}, source, at(input)).value(0).toInt(), 0);
            QFile::remove(source);
        }
        // Taken after the preparation: a later match with these bytes means that the run left the
        // envelope alone.
        const QByteArray inputBefore = read(at(input));
        Scenario steered;
        for (auto it = scenario.begin(); it != scenario.end(); ++it)
            steered.step(it.key(), it.value().toObject());
        // Also drops the events and calls of the preparing signature, whose endSign would
        // otherwise be returned as this run's result.
        reset(steered);

        QSignTypes::SignRequest request;
        request.mode = mode;
        request.target = QStringLiteral("1");
        const QVariantList end = sign(demo, request, at(input), at(output), tsType);
        QCOMPARE(end.value(0).toInt(), status);
        // An empty name stands for a run refused at the start: neither a signal nor an engine call
        // may have happened.
        if (signedAs.isEmpty()) {
            QCOMPARE(recorded("startSign").size(), 0);
            QCOMPARE(functionsCalled(), QStringList());
        } else {
            QCOMPARE(rendered(recorded("startSign").value(0)),
                     rendered({S(at(input)), S(at(signedAs))}));
        }
        if (stampedAs.isEmpty())
            QCOMPARE(recorded("startTimestamp").size(), 0);
        else
            QCOMPARE(rendered(recorded("startTimestamp").value(0)),
                     rendered({S(at(signedAs)), S(at(stampedAs))}));

        QStringList found;
        // Hidden files and subfolders are included, so a forgotten temporary file is found under
        // whatever name it has.
        QDirIterator files(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString name = QDir(folder.path()).relativeFilePath(files.next());
            const QByteArray data = read(at(name));
            // In the adding modes the input holds a real envelope and not "old", so it counts as
            // untouched when its bytes are those read before the run.
            const bool untouched =
                data == "old" || (mode != 0 && name == input && data == inputBefore);
            // DER data starts with 0x30, the tag of a sequence. A time-stamp file can start with
            // that byte as well, so "sig" is given just where the row expects it; an expected
            // signature without that byte turns into "new" and fails the comparison.
            const QString kind = untouched          ? QStringLiteral("old")
                                 : data == document ? QStringLiteral("input")
                                 : afterwards.contains(name + ":sig") && data.startsWith('\x30')
                                     ? QStringLiteral("sig")
                                     : QStringLiteral("new");
            found.append(name + QLatin1Char(':') + kind);
        }
        found.sort();
        afterwards.sort();
        QCOMPARE(found, afterwards);
    }

    void demoSignatureVerifies_data()
    {
        QTest::addColumn<int>("detached");
        QTest::addColumn<int>("base64");
        // 0 asks for SHA-256 and 1 for SHA-1, as the check on the printed algorithm name shows.
        QTest::addColumn<int>("hash");
        QTest::newRow("attached") << 0 << 0 << 0;
        QTest::newRow("attached with SHA-1") << 0 << 0 << 1;
        QTest::newRow("detached") << 1 << 0 << 0;
        QTest::newRow("attached in Base64") << 0 << 1 << 0;
    }
    void demoSignatureVerifies()
    {
        QFETCH(int, detached);
        QFETCH(int, base64);
        QFETCH(int, hash);
        reset();
        const QString input = path(QStringLiteral("verify/contratto.txt"));
        // A zero byte and a byte that is not valid UTF-8 show that the content passes through as
        // bytes and is not treated as text on its way.
        const QByteArray content =
            QByteArray("Contratto di prova\n") + QByteArray(1, '\0') + "\xff binario";
        write(input, content);
        const QString output = input + (detached ? QStringLiteral(".p7s") : QStringLiteral(".p7m"));
        // Three of the rows use the same .p7m name, so the result of the row before has to go
        // first.
        QFile::remove(output);
        QSignTypes::SignRequest request;
        request.detached = detached;
        request.base64 = base64;
        request.hashAlgorithm = hash;
        QCOMPARE(sign(demo, request, input, output).value(0).toInt(), 0);

        QString der = output;
        // The openssl command reads DER in each row, so Base64 output is decoded into a file of
        // its own first.
        if (base64) {
            der = output + QStringLiteral(".der");
            write(der, QByteArray::fromBase64(read(output)));
        }
        const QString root = profile + QStringLiteral("/democerts/root.pem");
        const QString extracted = path(QStringLiteral("verify/extracted"));
        // The -binary option keeps openssl from converting line ends, which would break the
        // comparison of the extracted content. The -purpose option accepts a signer certificate
        // whatever its intended use.
        QStringList arguments{"cms",     "-verify", "-binary",  "-inform", "DER",  "-in",    der,
                              "-CAfile", root,      "-purpose", "any",     "-out", extracted};
        // A detached signature does not contain the document, so openssl has to be given it
        // separately.
        if (detached)
            arguments << "-content" << input;
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"), arguments);
        QVERIFY(openssl.waitForFinished(30000));
        QVERIFY2(openssl.exitCode() == 0, openssl.readAllStandardError().constData());
        // The extracted bytes must equal the document, which also rules out a valid signature over
        // other content.
        QCOMPARE(read(extracted), content);
        const QByteArray algorithm = hash == 1 ? "sha1" : "sha256";
        QProcess print;
        print.start(QStringLiteral("openssl"),
                    {"cms", "-cmsout", "-print", "-inform", "DER", "-in", der});
        QVERIFY(print.waitForFinished(30000));
        // The verification says nothing about the hash that was used, so it is looked up in the
        // printed structure.
        QVERIFY(print.readAllStandardOutput().contains("algorithm: " + algorithm));
    }

    // PAdES and XAdES through the bridge and the demo token, each checked by its tool.
    void demoDocumentsVerify()
    {
        // Returns the exit code together with both output streams, so that a failed check can show
        // the tool's own words.
        const auto run = [](const QString &program, const QStringList &arguments) {
            QProcess process;
            process.start(program, arguments);
            process.waitForFinished(60000);
            return QPair<int, QByteArray>(process.exitCode(), process.readAllStandardOutput()
                                                                  + process.readAllStandardError());
        };
        reset();
        QDir().mkpath(path(QStringLiteral("docs")));
        const QString pdfIn = path(QStringLiteral("docs/modulo.pdf"));
        // QFile::copy() does not overwrite an existing file, so an earlier copy has to go first.
        QFile::remove(pdfIn);
        QVERIFY(QFile::copy(TestSupport::sourceDir()
                                + QStringLiteral("/resources/samples/documento-di-prova.pdf"),
                            pdfIn));
        QSignTypes::PdfOption options;
        options.page = 1;
        options.rect = QRectF(100, 700, 200, 60);
        options.fieldText = QStringLiteral("Firmato");
        options.subFilter = 1;
        QSignTypes::SignRequest request;
        request.format = QSignTypes::SignTypePades;
        const QString pdfOut = path(QStringLiteral("docs/modulo-firmato.pdf"));
        // The time-stamp choice precedes the format options, here and in the XAdES half, where the
        // restart it sends would clear an XPath.
        timestampFor(-1);
        Q_EMIT wizard->setPadesPar(options);
        QCOMPARE(signPrepared(demo, request, pdfIn, pdfOut).value(0).toInt(), 0);
        const auto pdfsig = run(QStringLiteral("pdfsig"), {QStringLiteral("-no-ocsp"), pdfOut});
        // The report's text is checked and not the exit code: besides validity it has to name the
        // demo signer and the sub-filter.
        QVERIFY2(pdfsig.second.contains("Signature is Valid.")
                     && pdfsig.second.contains("Common Name: Rossi Mario")
                     && pdfsig.second.contains("ETSI.CAdES.detached"),
                 pdfsig.second.constData());

        // A second reset, or signPrepared() would find the PDF run's endSign and return without
        // waiting for the XML one.
        reset();
        const QString xmlIn = path(QStringLiteral("docs/dati.xml"));
        write(xmlIn, "<?xml version=\"1.0\"?>\n<dati><voce>1</voce></dati>\n");
        QSignTypes::XmlOption xml;
        xml.mode = 1;
        request.format = QSignTypes::SignTypeXades;
        const QString xmlOut = path(QStringLiteral("docs/dati-firmato.xml"));
        timestampFor(-1);
        Q_EMIT wizard->setXadesPar(xml);
        QCOMPARE(signPrepared(demo, request, xmlIn, xmlOut).value(0).toInt(), 0);
        const QString certs = profile + QStringLiteral("/democerts/");
        // Without a DTD, xmlsec1 does not know which attributes are identifiers, so the two
        // elements that the signature refers to by Id are named here.
        const auto xmlsec = run(
            QStringLiteral("xmlsec1"),
            {"--verify", "--trusted-pem", certs + "root.pem", "--untrusted-pem", certs + "ca.pem",
             "--id-attr:Id", "http://uri.etsi.org/01903/v1.3.2#:SignedProperties", "--id-attr:Id",
             "http://www.w3.org/2000/09/xmldsig#:KeyInfo", xmlOut});
        QVERIFY2(xmlsec.first == 0, xmlsec.second.constData());
    }

    // The engine is not re-entrant: a request made while it waits on a prompt runs
    // after the waiting call, and its answer comes after that call's.
    void requestsDuringAPromptWaitForTheCall()
    {
        reset(Scenario().step(
            "get_card_info", {{"callbacks", QJsonArray{Scenario::callback("interface", "ask_otp")}},
                              {"result", QJsonArray{0, 0, "", "card"}}}));
        // The prompt runs in a nested event loop: everything happens from a timer.
        bool onlyTheFirstRan = false;
        bool answered = false;
        // Lives on the stack, which works because the test waits in this function until the timer
        // has done its part.
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, this, [&]() {
            // Polls until the dialog is visible; before that the engine is not yet waiting for an
            // answer and the extra request would prove nothing.
            QDialog *prompt = wizard->findChild<QDialog *>();
            if (!prompt || !prompt->isVisible())
                return;
            poll.stop();
            // Sent while the first call is still inside its prompt, the one moment at which two
            // engine calls could overlap.
            Q_EMIT wizard->checkCertificateValidity(nullptr, 0, 0, 0, 0);
            // The 300 ms give a wrongly started call time to show up in the log before the prompt
            // is closed. The prompt is the timer's context, so the lambda does not run if the
            // dialog has gone by then.
            QTimer::singleShot(300, prompt, [&, prompt]() {
                onlyTheFirstRan = functionsCalled() == QStringList{"get_card_info"}
                                  && recorded("sendCheckedCertificate").isEmpty();
                prompt->reject();
                answered = true;
            });
        });
        poll.start();
        Q_EMIT wizard->requestCardInfo(QStringLiteral("/p11.so"));
        // The result is kept in a flag and checked here, since a failed QVERIFY inside the lambda
        // would return from the lambda alone.
        QVERIFY(QTest::qWaitFor([&]() { return answered; }, 20000));
        QVERIFY(onlyTheFirstRan);

        QVERIFY(waitFor("sendCheckedCertificate"));
        QCOMPARE(functionsCalled(), (QStringList{"get_card_info", "check_certificate"}));
        QStringList order;
        for (const auto &event : std::as_const(events))
            order.append(QString::fromLatin1(event.first));
        QCOMPARE(order, (QStringList{"sendCardInfo", "sendCheckedCertificate"}));
        // The prompt was answered as cancelled: code 0.
        const auto callbacks = TestSupport::readCallLog(logPath);
        // Three entries: the first call, the prompt inside it and the check that had to wait. The
        // prompt's place in the middle shows that it was logged before the second call started.
        QCOMPARE(callbacks.size(), 3);
        QCOMPARE(callbacks.at(1).callback, QStringLiteral("interface.ask_otp"));
        QCOMPARE(callbacks.at(1).answer.toList().value(0).toInt(), 0);
    }

    // A box placed on the PDF signature page, and one stored on the defaults page, sign the
    // demo document where they were placed: pdfsig accepts the signature and the field's
    // rectangle is the box.
    void placedBoxIsTheSignedField_data()
    {
        QTest::addColumn<QSignTypes::PdfOption>("options");
        QTest::addColumn<QList<double>>("rect"); // x1, y1, x2, y2 of the field
        QSignTypes::PdfOption placed;
        placed.page = 1;
        placed.rect = QRectF(100, 700, 200, 80);
        // The rectangle's y is its top edge, so a height of 80 takes the box from 700 down to 620,
        // and 100 + 200 gives the right edge, 300.
        QTest::newRow("placed by hand") << placed << QList<double>{100, 620, 300, 700};
        QSignTypes::PdfOption stored;
        stored.page = 1;
        stored.position = 3;
        stored.rect = QRectF(0, 0, 25, 11);
        stored.borderX = 7;
        stored.borderY = 5;
        // The expected numbers are those of a 595 by 842 page: the right edge is 93 percent of
        // 595, 553.35, and the left 68 percent, 404.6; the bottom is 5 percent of 842, 42.1, and
        // the top 16 percent, 134.72.
        QTest::newRow("stored bottom right")
            << stored << QList<double>{404.6, 42.1, 553.35, 134.72};
    }
    void placedBoxIsTheSignedField()
    {
        QFETCH(QSignTypes::PdfOption, options);
        QFETCH(QList<double>, rect);
        reset();
        QDir().mkpath(path(QStringLiteral("docs")));
        const QString pdfIn = path(QStringLiteral("docs/riquadro.pdf"));
        QFile::remove(pdfIn);
        QVERIFY(QFile::copy(TestSupport::sourceDir()
                                + QStringLiteral("/resources/samples/documento-di-prova.pdf"),
                            pdfIn));
        const QString pdfOut = path(QStringLiteral("docs/riquadro-firmato.pdf"));
        // The row before signed to the same name, and its result must not be taken for this one's.
        QFile::remove(pdfOut);
        QSignTypes::SignRequest request;
        request.format = QSignTypes::SignTypePades;
        timestampFor(-1);
        Q_EMIT wizard->setPadesPar(options);
        QCOMPARE(signPrepared(demo, request, pdfIn, pdfOut).value(0).toInt(), 0);

        checkSignedField(pdfOut, rect);
    }

    // A PAdES run from page 10 itself: the fields listed by the engine, the box placed on
    // the page, its record relayed by the wizard to the bridge and signed.
    void pdfPageSignsWithItsBox()
    {
        reset();
        QDir().mkpath(path(QStringLiteral("docs")));
        const QString pdfIn = path(QStringLiteral("docs/pagina.pdf"));
        QFile::remove(pdfIn);
        QVERIFY(QFile::copy(TestSupport::sourceDir()
                                + QStringLiteral("/resources/samples/documento-di-prova.pdf"),
                            pdfIn));
        const QString pdfOut = path(QStringLiteral("docs/pagina-firmata.pdf"));
        QFile::remove(pdfOut);
        // The wizard is shared with the other tests, so its file list and settings are put aside
        // and restored below.
        const QStringList inputs = wizard->inputFiles;
        QSettings *settings = wizard->profileSettings;
        wizard->inputFiles = QStringList{pdfIn};
        // A settings file of its own keeps values stored by other tests from changing how the page
        // starts.
        wizard->profileSettings =
            new QSettings(path(QStringLiteral("pages.conf")), QSettings::IniFormat, wizard);
        auto *page = static_cast<QPagePdfView *>(wizard->page(QSignWizard::PagePdfView));
        // The spy is set up before initializePage(), so it cannot miss a document that loads
        // quickly.
        QSignalSpy ready(page, &QPagePdfView::documentLoaded);
        page->initializePage();
        QVERIFY(waitFor("sendPdfSignatures"));
        const QVariantList answer = recorded("sendPdfSignatures").first();
        // The test itself hands the recorded answer to the wizard's slot, with the real field list
        // and status from the engine.
        wizard->onPdfSignaturesReceived(answer.value(0).value<QList<PdfSignature *>>(),
                                        answer.value(1).toInt());
        QVERIFY(ready.wait(60000));
        // Scene rectangles also give the top edge as y: 500 with a height of 70 puts the bottom at
        // 430, and 120 + 180 gives 300.
        page->signatureWidget()->scene()->setSignatureRect(QRectF(120, 500, 180, 70));
        // Validating the page is what sends its options, so no setPadesPar is emitted here as in
        // the other PDF tests.
        QVERIFY(page->validatePage());

        QSignTypes::SignRequest request;
        request.format = QSignTypes::SignTypePades;
        timestampFor(-1);
        const QVariantList end = signPrepared(demo, request, pdfIn, pdfOut);
        // Restored before the checks, because a QCOMPARE that fails leaves the function at once
        // and would skip this.
        delete wizard->profileSettings;
        wizard->profileSettings = settings;
        wizard->inputFiles = inputs;
        QCOMPARE(end.value(0).toInt(), 0);
        const QList<TestSupport::EngineCall> signing = calls(QStringLiteral("pades_sign"));
        QCOMPARE(signing.size(), 1);
        // Arguments 4 and 5 are the page and the box.
        QCOMPARE(rendered(signing.first().args.mid(4, 2)),
                 rendered({I(1), T({F(120), F(430), F(300), F(500)})}));
        checkSignedField(pdfOut, {120, 430, 300, 500});
    }

    // The node chosen in the picker is the part of the document the signature covers.
    void chosenNodeIsSigned()
    {
        reset();
        QDir().mkpath(path(QStringLiteral("xades")));
        const QString in = path(QStringLiteral("xades/fattura.xml"));
        QFile::remove(in);
        QVERIFY(QFile::copy(
            TestSupport::sourceDir() + QStringLiteral("/sign/tests/data/fattura.xml"), in));
        XmlSignatureWidget picker;
        picker.loadFile(in);
        QVERIFY(picker.m_model);
        // The third child of the third top-level row. The XPath below confirms that this is the
        // invoice's body and not its header.
        picker.onItemActivated(picker.m_model->index(2, 0, picker.m_model->index(2, 0)));
        QCOMPARE(picker.m_xpath,
                 QStringLiteral("/p:FatturaElettronica[1]/FatturaElettronicaBody[1]"));

        QSignTypes::XmlOption xml;
        xml.mode = QSignTypes::XadesSignatureModeEnveloped;
        xml.xpath = picker.m_xpath;
        QSignTypes::SignRequest request;
        request.format = QSignTypes::SignTypeXades;
        const QString out = path(QStringLiteral("xades/fattura-firmata.xml"));
        // The order matters here: the restart clears the XPath, so the options that carry the
        // chosen node have to follow it.
        timestampFor(-1);
        Q_EMIT wizard->setXadesPar(xml);
        QCOMPARE(signPrepared(demo, request, in, out).value(0).toInt(), 0);
        // Argument 10 of xades_sign is the XPath, as the list in xadesArguments() shows.
        QCOMPARE(calls(QStringLiteral("xades_sign")).first().args.value(10).toString(),
                 picker.m_xpath);

        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray signedXml = file.readAll();
        file.close();
        // Replaces a piece of text in a copy of the signed file and says whether the signature
        // still verifies. The signed bytes themselves stay unchanged, so each use starts from the
        // same document.
        const auto verifies = [&](const QByteArray &from, const QByteArray &to) {
            QByteArray copy = signedXml;
            copy.replace(from, to);
            const QString name = path(QStringLiteral("xades/verifica.xml"));
            write(name, copy);
            const QString certs = profile + QStringLiteral("/democerts/");
            QProcess xmlsec;
            xmlsec.start(QStringLiteral("xmlsec1"),
                         {"--verify", "--trusted-pem", certs + "root.pem", "--untrusted-pem",
                          certs + "ca.pem", "--id-attr:Id",
                          "http://uri.etsi.org/01903/v1.3.2#:SignedProperties", "--id-attr:Id",
                          "http://www.w3.org/2000/09/xmldsig#:KeyInfo", name});
            xmlsec.waitForFinished(60000);
            // The exit code has a meaning just for a normal exit, so a crashed tool must not count
            // as a verified signature.
            return xmlsec.exitStatus() == QProcess::NormalExit && xmlsec.exitCode() == 0;
        };
        // The unchanged copy first: if this did not verify, the failure expected after the last
        // change would prove nothing.
        QVERIFY(verifies({}, {}));
        QVERIFY(verifies("<Nome>Mario</Nome>", "<Nome>Luigi</Nome>")); // outside the node
        // The description lies inside the chosen body, so changing it must break the signature.
        // Together with the accepted change outside it, this shows that the signature covers that
        // node and not the whole document.
        QVERIFY(
            !verifies("<Descrizione>Licenza</Descrizione>", "<Descrizione>Altro</Descrizione>"));
    }

    // Last: it stops the thread and with it the interpreter.
    void quittingWaitsForTheRunningCall()
    {
        // The one-second delay keeps the engine busy, so that stop() arrives while a call is
        // running.
        reset(Scenario().step("cades_sign", {{"delay", 1.0}, {"result", QJsonArray{0, 0, ""}}}));
        Q_EMIT wizard->wizardRestarted();
        Q_EMIT wizard->setSignPar(pin, opaque, {}, path(QStringLiteral("late.p7m")));
        Q_EMIT wizard->requestSign();
        // The call is logged when it starts, so its appearance means that the engine is inside the
        // delay. Stopping earlier could catch the request still in the queue.
        QVERIFY(QTest::qWaitFor([&]() { return !calls(QStringLiteral("cades_sign")).isEmpty(); },
                                20000));
        thread->stop();
        // stop() returns after the thread has ended, so the state can be checked straight away,
        // without waiting.
        QVERIFY(thread->isFinished());
        QVERIFY(!thread->receiver);
        // Shut down on the worker thread, which owned it: nothing is left running here.
        QVERIFY(!PyEmbed::isInitialized());
        // The result was queued for this thread while stop() blocked it, so the event loop has to
        // run once more to deliver it. Status 0 shows that the running call was allowed to finish.
        QVERIFY(waitFor("endSign"));
        QCOMPARE(recorded("endSign").first().value(0).toInt(), 0);
        // The bridge closed the engine's PDF before the interpreter went.
        QCOMPARE(functionsCalled(), (QStringList{"cades_sign", "close_pdf_file"}));
        // The thread was built with the wizard, so it goes first.
        delete thread;
        thread = nullptr;
        delete wizard;
        wizard = nullptr;
    }
};

// Creates the application object that the wizard and its dialogs need, then runs the test slots in
// the order in which they are declared.
QTEST_MAIN(TestReceiver)
#include "tst_receiver.moc"
