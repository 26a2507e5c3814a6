/*
 * Runs one shared VerifyThread against a scripted Python engine and checks both ends: the calls
 * the engine logs and the signals the worker emits. A test writes a scenario that sets the
 * engine's answers, calls a worker method, waits for its Done signal, then inspects the result
 * and, where the calls matter, the log. Scenario and log keep fixed paths for the whole run, so
 * each test goes through steer() before its first request. The environment naming those paths has
 * to be set before the interpreter starts. One longer test signs a document and carries the
 * engine's results into the InputFile, Signature and Certificate records up to the final status.
 */
#include "certificate.h"
#include "inputfile.h"
#include "parsecertificate.h"
#include "signature.h"
#include "testsupport.h"
#include "verifythread.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using TestSupport::Scenario;

namespace {

struct EngineMethod {
    const char *function;
    // SIGNAL() puts a digit in front of the signature. QSignalSpy expects it there, while a lookup
    // in the meta-object has to skip it.
    const char *signal; // normalized signature
    std::function<void(VerifyThread *)> invoke;
    // Written out by hand instead of being taken from invoke, so two arguments swapped inside the
    // worker show up as a difference.
    QVariantList arguments; // as the engine receives them
};

// The order of the rows is the order of the calls: the test compares log entry i with row i.
// Function names and signals must stay distinct, because answers are set by function name and the
// silent signals are picked by comparing signatures.
QList<EngineMethod> engineMethods()
{
    // The generate_report lambda captures this by value, as it runs after this function has
    // returned. The same map is also the expected argument.
    const QVariantList report{QVariantMap{{"firmatario", "Rossi Mario"}}};
    return {
        {"initialize_module",
         SIGNAL(initializeModuleDone(QList<QVariant>)),
         [](VerifyThread *t) { t->initializeModule("/res"); },
         {"/res"}},
        {"verify",
         SIGNAL(verifyDone(QList<QVariant>)),
         [](VerifyThread *t) {
             // The bool is expected at the engine as the integer 1. A bool in the log would be
             // rendered as ?bool and fail the comparison.
             t->verify("/a.p7m", "", "EXPLICIT:20260101120000", 5, 2, 7, true, 2);
         },
         {"/a.p7m", "", "EXPLICIT:20260101120000", 5, 2, 7, 1, 2}},
        {"get_signer_details",
         SIGNAL(getSignerDetailsDone(QList<QVariant>)),
         [](VerifyThread *t) { t->getSignerDetails(3, "0|1"); },
         {3, "0|1"}},
        {"verify_signer",
         SIGNAL(verifySignerDone(QList<QVariant>)),
         [](VerifyThread *t) { t->verifySigner(3, "0|1.1"); },
         {3, "0|1.1"}},
        {"verify_certificate_validity",
         SIGNAL(verifyCertificateValidityDone(QList<QVariant>)),
         [](VerifyThread *t) { t->verifyCertificateValidity(4, "1|2"); },
         {4, "1|2"}},
        {"verify_revocation",
         SIGNAL(verifyCertificateRevocationDone(QList<QVariant>)),
         [](VerifyThread *t) { t->verifyCertificateRevocation(4, "1|3"); },
         {4, "1|3"}},
        {"save_content",
         SIGNAL(saveContentDone(QList<QVariant>)),
         [](VerifyThread *t) { t->saveContent(5, "0|1", "/tmp/c.pdf", 2); },
         {5, "0|1", "/tmp/c.pdf", 2}},
        {"add_certificate_to_other_people",
         SIGNAL(addCertificateToContactsDone(QList<QVariant>)),
         [](VerifyThread *t) { t->addCertificateToContacts(6, "MIIB"); },
         {6, "MIIB"}},
        {"save_pdf_revision",
         SIGNAL(savePdfRevisionDone(QList<QVariant>)),
         [](VerifyThread *t) { t->savePdfRevision(7, "2|1.1", "/tmp/~c-REV-2_1.1.pdf"); },
         {7, "2|1.1", "/tmp/~c-REV-2_1.1.pdf"}},
        {"add_ltv_info",
         SIGNAL(addLTVInfoDone(QList<QVariant>)),
         [](VerifyThread *t) { t->addLTVInfo(8, "0|1", "/tmp/c-ltv.pdf"); },
         {8, "0|1", "/tmp/c-ltv.pdf"}},
        {"divide_timestamp",
         SIGNAL(divideTimestampDone(QList<QVariant>)),
         [](VerifyThread *t) { t->divideTimestamp(9, "/d/doc.pdf", "/d/doc.pdf.tsr"); },
         {9, "/d/doc.pdf", "/d/doc.pdf.tsr"}},
        {"generate_report",
         SIGNAL(generateReportDone(QList<QVariant>)),
         [report](VerifyThread *t) { t->generateReport(10, report, "/tmp/r.pdf", "it_IT"); },
         {10, report, "/tmp/r.pdf", "it_IT"}},
        {"close_handles",
         SIGNAL(handlesClosed(QList<QVariant>)),
         [](VerifyThread *t) { t->closeHandles("3:0:-1"); },
         {"3:0:-1"}},
    };
}

// Typed text of a value, so that 1 and "1" never pass for each other.
QString render(const QVariant &value)
{
    // The numeric types share one form, so an int literal in the table matches the same number
    // read from the log under another numeric type. No fraction survives, so this suits whole
    // numbers only.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return QString::number(value.toLongLong());
    case QMetaType::QString:
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    // Nested values go through render() again: the list {3, "0|1"} becomes [3, "0|1"], with the
    // quotes marking the string.
    case QMetaType::QVariantList: {
        QStringList items;
        for (const QVariant &item : value.toList())
            items.append(render(item));
        return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case QMetaType::QVariantMap: {
        QStringList items;
        // QVariantMap iterates in key order, so the text doesn't depend on the order in which the
        // entries were inserted.
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            items.append(it.key() + QLatin1Char(':') + render(it.value()));
        return QLatin1Char('{') + items.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    // Shows the type but not the value. A further argument type needs its own case above before
    // its values can be told apart.
    default:
        return QStringLiteral("?") + QString::fromLatin1(value.typeName());
    }
}

} // namespace

// The verification worker on its thread, through the real interpreter and the stand-in
// engine: every method reaches its engine function with its arguments in order and is
// answered by its own signal; the notifier reports progress.
class TestVerifyThread : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Obtained from getInstance() and given back through release(), so it is not deleted here. The
    // same thread and interpreter serve all the tests.
    VerifyThread *worker = nullptr;

    QString scenarioPath() const { return dir.filePath("scenario.json"); }
    QString logPath() const { return dir.filePath("calls.log"); }

    // Overwrites the scenario of the test before and drops its log, so that counts and indexes
    // start from zero. Call it while no request is running or waiting. On the first call there is
    // no log yet, which is why the result of remove() is ignored.
    void steer(const Scenario &scenario)
    {
        QVERIFY(scenario.write(scenarioPath()));
        QFile::remove(logPath());
    }

public:
    // QTest calls this before it creates the application object, earlier than initTestCase.
    static void initMain() { TestSupport::pinEnvironment(); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // Read by the interpreter when it starts, with the first engine call.
        qputenv("ENGINE_SCENARIO", QFile::encodeName(scenarioPath()));
        qputenv("ENGINE_CALL_LOG", QFile::encodeName(logPath()));
        worker = VerifyThread::getInstance();
        QCOMPARE(VerifyThread::getInstance(), worker);
        // getInstance() alone must not start the thread; otherwise the interpreter could come up
        // before the variables above are set.
        QVERIFY(!worker->isRunning());
    }

    // Runs once after the last test. The temporary directory goes later, with the test object, so
    // its files are still there while the worker shuts down.
    void cleanupTestCase() { VerifyThread::release(); }

    // Sends the requests one at a time, each after the previous answer has arrived, since a newer
    // request would displace one that is still waiting.
    void everyMethodAndSignal()
    {
        const QList<EngineMethod> methods = engineMethods();
        Scenario scenario;
        // Each answer carries the name of its own function, so a reply from verify arriving for
        // save_content fails the comparison below.
        for (const EngineMethod &method : methods)
            scenario.result(method.function,
                            {0, QString::fromLatin1(method.function), QJsonArray{1, 2}});
        steer(scenario);
        const QMetaObject *meta = worker->metaObject();
        for (const EngineMethod &method : methods) {
            // Every result signal but this one stays silent.
            QList<QSharedPointer<QSignalSpy>> others;
            // QSignalSpy is a QObject and can't be copied into a list, hence the shared pointers.
            // New spies in each round start counting at zero.
            for (const EngineMethod &other : methods) {
                if (other.signal != method.signal)
                    others.append(QSharedPointer<QSignalSpy>::create(worker, other.signal));
            }
            QSignalSpy spy(worker, method.signal);
            method.invoke(worker);
            // Returns as soon as the signal arrives. In the first round the limit also has to
            // cover the start of the interpreter.
            QVERIFY2(spy.wait(10000), method.function);
            QCOMPARE(spy.size(), 1);
            const QVariantList result = spy.at(0).at(0).toList();
            QCOMPARE(result,
                     QVariantList({0, QString::fromLatin1(method.function), QVariantList{1, 2}}));
            for (const auto &other : others)
                QCOMPARE(other->size(), 0);
            // The + 1 steps over the digit from SIGNAL(). indexOfSignal() takes the bare
            // normalized signature and gives -1 when the class has no such signal.
            QVERIFY(meta->indexOfSignal(method.signal + 1) >= 0);
        }
        const QList<TestSupport::EngineCall> calls = TestSupport::readCallLog(logPath());
        // Equal sizes rule out an additional engine call and make the comparison by index below
        // valid.
        QCOMPARE(calls.size(), methods.size());
        for (int i = 0; i < methods.size(); ++i) {
            QCOMPARE(calls.at(i).module, QStringLiteral("verify_module"));
            QCOMPARE(calls.at(i).function, QString::fromLatin1(methods.at(i).function));
            QCOMPARE(render(calls.at(i).args), render(methods.at(i).arguments));
        }
    }

    void failuresGiveEmptyResults_data()
    {
        QTest::addColumn<QJsonObject>("step");
        QTest::newRow("raised") << QJsonObject{{"raise", "engine failure"}};
        QTest::newRow("not a tuple") << QJsonObject{{"raw", QJsonArray{0, 1}}};
    }
    // A failing call must still emit its signal, with an empty list, so that whoever waits for the
    // answer is not left waiting.
    void failuresGiveEmptyResults()
    {
        QFETCH(QJsonObject, step);
        steer(Scenario().step("verify_signer", step));
        QSignalSpy spy(worker, &VerifyThread::verifySignerDone);
        worker->verifySigner(1, "0|1");
        QVERIFY(spy.wait(10000));
        QCOMPARE(spy.at(0).at(0).toList(), QVariantList());
    }

    // With exactly two arguments the second one selects the signal: 0 gives progress, 1 gives the
    // total, 2 gives neither. With any other count tried here the value goes to progress, and it
    // is 0 when there are no arguments.
    void progress_data()
    {
        QTest::addColumn<QJsonArray>("arguments");
        QTest::addColumn<QList<qlonglong>>("progress");
        QTest::addColumn<QList<qlonglong>>("total");
        using Values = QList<qlonglong>;
        QTest::newRow("no arguments") << QJsonArray{} << Values{0} << Values{};
        QTest::newRow("value") << QJsonArray{7} << Values{7} << Values{};
        QTest::newRow("kind 0") << QJsonArray{7, 0} << Values{7} << Values{};
        QTest::newRow("total") << QJsonArray{5, 1} << Values{} << Values{5};
        QTest::newRow("kind 2") << QJsonArray{5, 2} << Values{} << Values{};
        // The 1 in second place selects nothing here because there are three arguments: 5 arrives
        // as progress, not as total.
        QTest::newRow("three arguments") << QJsonArray{5, 1, 9} << Values{5} << Values{};
        // 1 << 33 is 8589934592; cut to 32 bits it would become 0. The cast has to come before the
        // shift, as an int can't be shifted that far.
        QTest::newRow("beyond 32 bits")
            << QJsonArray{qint64(1) << 33, 1} << Values{} << Values{qlonglong(1) << 33};
    }
    void progress()
    {
        QFETCH(QJsonArray, arguments);
        // While close_handles runs, the engine calls the notifier with the arguments of the row,
        // then returns the reply to callback number 0, the only one.
        steer(Scenario().step(
            "close_handles",
            {{"callbacks", QJsonArray{Scenario::callback("notifier", "callback", arguments)}},
             {"result", QJsonArray{Scenario::answer(0)}}}));
        QSignalSpy progress(worker, &VerifyThread::notifyProgress);
        QSignalSpy total(worker, &VerifyThread::notifyTotalProgress);
        QSignalSpy done(worker, &VerifyThread::handlesClosed);
        worker->closeHandles("1");
        QVERIFY(done.wait(10000));
        QCoreApplication::processEvents(); // the progress signals come queued from the engine
                                           // thread
        QList<qlonglong> progressValues, totalValues;
        for (const QList<QVariant> &signal : std::as_const(progress))
            progressValues.append(signal.at(0).toLongLong());
        for (const QList<QVariant> &signal : std::as_const(total))
            totalValues.append(signal.at(0).toLongLong());
        // An empty expected list is a check too: in the row "total", progressValues must be empty
        // while totalValues is {5}.
        QTEST(progressValues, "progress");
        QTEST(totalValues, "total");
        // The callback answers the engine with 0, which the step hands back as its result.
        QCOMPARE(done.at(0).at(0).toList(), QVariantList{0});
    }

    // One request at most waits behind the running one. A newer request takes its place, and the
    // displaced one gets neither an engine call nor a signal.
    void onlyTheNewestWaitingRequestRuns()
    {
        steer(Scenario()
                  .step("close_handles", {{"delay", 0.5}, {"result", QJsonArray{0}}})
                  .result("verify_signer", {0, "signer"})
                  .result("get_signer_details", {0, "details"}));
        QSignalSpy signer(worker, &VerifyThread::verifySignerDone);
        QSignalSpy details(worker, &VerifyThread::getSignerDetailsDone);
        QSignalSpy closed(worker, &VerifyThread::handlesClosed);
        worker->closeHandles("1");
        // The call is logged as it starts: the engine is inside close_handles then.
        QTRY_VERIFY_WITH_TIMEOUT(
            !TestSupport::callsOf(TestSupport::readCallLog(logPath()), "close_handles").isEmpty(),
            30000);
        // Both requests are posted while close_handles is held up by its delay, so the second
        // finds the first still waiting and replaces it.
        worker->verifySigner(1, "0|1");
        worker->getSignerDetails(1, "0|1");
        QVERIFY(details.wait(10000));
        // The requests run in order: a verify_signer that ran would have answered first.
        QCOMPARE(signer.size(), 0);
        QCOMPARE(details.size(), 1);
        QStringList functions;
        for (const TestSupport::EngineCall &call : TestSupport::readCallLog(logPath()))
            functions.append(call.function);
        // The log shows that verify_signer was never entered, which is more than its answer having
        // been dropped.
        QCOMPARE(functions, QStringList({"close_handles", "get_signer_details"}));
        Q_UNUSED(closed);
    }

    // A signature of the signing stand-in, through the whole chain of calls into the
    // records, as the window makes them.
    void demoSignatureIntoRecords()
    {
        // An empty scenario clears the steps left by an earlier test, such as the delayed
        // close_handles.
        steer(Scenario());
        const QString resources = dir.filePath("Commons");
        const QString profile = resources + "/profile";
        QVERIFY(QDir().mkpath(profile));
        const QString document = dir.filePath("lettera.txt");
        const QString signedFile = document + ".p7m";
        QFile text(document);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("Contenuto della lettera\n");
        text.close();
        QProcess sign;
        // With -c, sys.argv[0] is "-c" itself, so argv[1] to argv[4] are profile, document,
        // signedFile and resources. If r[0] is 0, sys.exit gets 0. Otherwise it gets the text of
        // r, which Python prints to stderr while exiting with code 1; the check below then shows
        // that text.
        sign.start(
            QStringLiteral("/usr/bin/python3"),
            {"-c",
             "import sys, _signModule_ as s; r = s.cades_sign(s.DemoKey(sys.argv[1], 'signer'), "
             "s.softhsm.USER_PIN, "
             "sys.argv[2], sys.argv[3], 0, 1, 0, sys.argv[4], sys.argv[1], 0, 0, '', '', 0, ''); "
             "sys.exit(r[0] and repr(r))",
             profile, document, signedFile, resources});
        QVERIFY(sign.waitForFinished(60000));
        QVERIFY2(sign.exitCode() == 0, sign.readAllStandardError().constData());

        // The spy is in place before the request goes out. A timeout gives an empty list, and
        // callers read it with value(i), which yields an invalid QVariant past the end instead of
        // asserting; the checks of code 0 then fail.
        auto answer = [this](const char *signal, const std::function<void()> &ask) {
            QSignalSpy spy(worker, signal);
            ask();
            return spy.wait(20000) ? spy.at(0).at(0).toList() : QVariantList();
        };
        // Uses the directory that was handed to the signing script, so signing and verification
        // share the same profile folder.
        QCOMPARE(answer(SIGNAL(initializeModuleDone(QList<QVariant>)),
                        [&] { worker->initializeModule(resources); })
                     .value(0),
                 QVariant(qlonglong(0)));
        InputFile file(0, FileTypeCades);
        const QVariantList verified = answer(SIGNAL(verifyDone(QList<QVariant>)), [&] {
            worker->verify(signedFile, "", file.verificationTime.toString("yyyyMMddhhmmss"), 0, 0,
                           0, false, 0);
        });
        // Positions used here: 0 is the result code, 1 a list expected to be empty, 2 the handle
        // that later requests pass on, 3 the signer ids, here just "0|1".
        QCOMPARE(verified.value(0), QVariant(qlonglong(0)));
        QCOMPARE(verified.value(1).toList(), QVariantList());
        QCOMPARE(verified.value(3).toList(), QVariantList{"0|1"});
        file.handle = verified.value(2).toInt();
        // Stored under the id the engine returned. The steps below fill this record from one
        // answer after another.
        auto *item = new ItemData{new Signature, new Certificate};
        file.items.insert("0|1", item);
        item->signature->setProfile(file.type);

        const QVariantList details = answer(SIGNAL(getSignerDetailsDone(QList<QVariant>)),
                                            [&] { worker->getSignerDetails(file.handle, "0|1"); });
        // Position 1 of the details holds the certificate as a map, position 3 the kind of
        // signature.
        const QCertificateData data = parseCertificate(details.value(1).toMap(), true);
        QCOMPARE(data.name, QStringLiteral("Mario"));
        QCOMPARE(data.surname, QStringLiteral("Rossi"));
        QVERIFY(data.isLegalValid && data.isCertQualified && data.nonRepudiation);
        QCOMPARE(data.qcType, QStringLiteral("id-etsi-qct-esign"));
        QVERIFY(!data.der.isEmpty());
        QCOMPARE(data.chain.size(), 2);
        QCOMPARE(data.chain.at(1).subject, QStringLiteral("Firma Demo Root CA"));
        item->certificate->data = data;
        item->signature->kind = details.value(3).toInt();

        const QVariantList check = answer(SIGNAL(verifySignerDone(QList<QVariant>)),
                                          [&] { worker->verifySigner(file.handle, "0|1"); });
        // The codes arrive as variants and setIntegrityErrors() takes ints. They are not checked
        // themselves: what counts is the status that follows from them under LegalLawNone.
        QList<int> codes;
        for (const QVariant &code : check.value(1).toList())
            codes.append(code.toInt());
        item->signature->setIntegrityErrors(codes);
        item->signature->enableLegalVerification(LegalLawNone);
        QCOMPARE(item->signature->integrityStatus, StatusValid);

        const QVariantList validity =
            answer(SIGNAL(verifyCertificateValidityDone(QList<QVariant>)),
                   [&] { worker->verifyCertificateValidity(file.handle, "0|1"); });
        QCOMPARE(validity.value(1).toList(), QVariantList());
        item->certificate->setValidityErrors({});

        const QVariantList revocation =
            answer(SIGNAL(verifyCertificateRevocationDone(QList<QVariant>)),
                   [&] { worker->verifyCertificateRevocation(file.handle, "0|1"); });
        QCOMPARE(revocation.size(), 2); // a CRL map only: no OCSP without a network
        const QVariantMap crl = revocation.value(1).toMap();
        QCOMPARE(crl.value("type").toString(), QStringLiteral("crl"));
        QCOMPARE(crl.value("errors").toList(), QVariantList());
        // Matches the answer above, which has no OCSP part. Both error lists are then set to
        // empty, and the status is expected to be 0.
        item->certificate->ocspEnabled = false;
        item->certificate->setCrlRevocationErrors({});
        item->certificate->setOcspRevocationErrors({});
        QCOMPARE(item->certificate->data.revocationStatus, 0);

        // Comes last, once integrity, validity and revocation have been entered in the record.
        file.setVerificationStatus();
        QCOMPARE(file.status, StatusValid);
    }

    // Creates its own resources directory, so it also passes when run alone. The profile path in
    // the answer must derive from the directory passed in: <dir>/Commons gives
    // <dir>/Commons/profile.
    void demoConfiguration()
    {
        steer(Scenario());
        QSignalSpy spy(worker, &VerifyThread::initializeModuleDone);
        const QString resources = dir.filePath("Commons");
        QVERIFY(QDir().mkpath(resources));
        worker->initializeModule(resources);
        QVERIFY(spy.wait(10000));
        const QVariantList result = spy.at(0).at(0).toList();
        QCOMPARE(result.value(0), QVariant(qlonglong(0)));
        QCOMPARE(result.value(1).toMap().value("profile_path").toString(), resources + "/profile");
        // Looked at only after the answer has arrived, when the module has been initialized.
        QVERIFY(worker->interfaceLink() != nullptr);
    }
};

// Creates a QCoreApplication, which supplies the event loop for signals from the worker thread
// without needing a display. The moc include below is required because a Q_OBJECT class is defined
// in this .cpp.
QTEST_GUILESS_MAIN(TestVerifyThread)
#include "tst_verifythread.moc"
