// timestamp's window and bridge on the real interpreter and the stand-in engine (one per
// process): each form requested through the window and checked by its outside tool, the
// saved query, the fourteen arguments, progress, prompts and failures.

#include "folders.h"
#include "qtimestamp.h"
#include "qtimestampthread.h"
#include "receiver.h"

#include "loadcertiticatethread.h"
#include "pythoninterfacelink.h"
#include "qsigntypes.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <sys/stat.h>

using TestSupport::Scenario;

namespace {

// A one-page PDF.
QByteArray onePagePdf()
{
    // Object n of the file is entry n-1 of this list, and the references inside the objects (2 0
    // R, 3 0 R, 1 0 R) count on that order.
    const QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>",
                                    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>"};
    QByteArray out = "%PDF-1.4\n";
    QList<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << out.size();
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    // startxref has to name the byte where the table begins, so the length is taken before the
    // table is appended.
    const int xref = out.size();
    out += "xref\n0 4\n0000000000 65535 f \n";
    // A table entry is exactly 20 bytes, with the offset padded to ten digits. The header line is
    // 9 bytes long, so the first object gives "0000000009 00000 n " and a line feed.
    for (int offset : offsets)
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    // Size 4 counts the three objects and the free entry 0 that opens the table.
    out +=
        "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

// Outcome of an outside tool. The code stays -1 when the tool did not start or did not finish
// within the 60 seconds that run allows.
struct Tool {
    int code = -1;
    QString output;
};

Tool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    // Both channels go into one output, so a check for a phrase finds it on whichever of them the
    // tool prints.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Tool tool;
    if (process.waitForFinished(60000))
        tool.code = process.exitCode();
    tool.output = QString::fromUtf8(process.readAll());
    return tool;
}

// Waits for a message box, keeps its text and presses its button. A timer does it, so
// that it also runs inside the box's own event loop.
QString answerBox(const QString &button = QStringLiteral("OK"))
{
    // The timer's lambda captures by copy, so the result is shared through pointers that the
    // lambda and this function both hold.
    auto text = std::make_shared<QString>();
    auto done = std::make_shared<bool>(false);
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [=]() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // The modal widget may still be absent, or be a dialog of another kind; the next tick
        // looks again.
        if (!box || *done)
            return;
        for (QAbstractButton *candidate : box->buttons())
            if (candidate->text().remove(QLatin1Char('&')) == button) {
                *text = box->text();
                *done = true;
                // done is already set, so a later tick cannot press a second box. The click may
                // close the box, hence the return without looking at the other buttons.
                candidate->click();
                return;
            }
    });
    timer.start();
    // The wait also runs the event loop in which a click posted by the test is carried out. qFail
    // marks the test as failed but does not leave it: the caller gets an empty text.
    if (!QTest::qWaitFor([&]() { return *done; }, 30000))
        QTest::qFail("no message box", __FILE__, __LINE__);
    return *text;
}

// Runs `act` from a timer, so that it also runs inside a dialog's own event loop.
bool whenReady(const std::function<bool()> &act, int ms = 60000)
{
    // act is tried every 20 ms until it returns true, and not again after that. It may do part of
    // its work on one tick, return false and go on at the next.
    auto done = std::make_shared<bool>(false);
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [=]() {
        if (!*done && act())
            *done = true;
    });
    timer.start();
    return QTest::qWaitFor([&]() { return *done; }, ms);
}

} // namespace

// One window and one worker thread serve all the tests, made in initTestCase and taken down in
// cleanupTestCase. A test that changes the service, the typed credentials, the chosen output or
// the scenario therefore has to leave them as the next one expects, beyond what init() resets.
class TestTimestamp : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString input;
    QString profile;
    QTimestamp *window = nullptr;
    QTimestampThread *thread = nullptr;
    // One entry for each endRequest of the bridge: status, message, message code. Tests compare
    // its size before and after a request, as it is not emptied between them.
    QList<QVariantList> ends;
    // Progress signals in the order of arrival, named "progress" or "total".
    QList<QPair<QString, qint64>> progress;
    qint64 clock = 0;

    template<typename T> T *child(const char *name)
    {
        return TestSupport::findByName<T>(window, QLatin1String(name));
    }

    // Replaces the engine's scenario file as a whole; a default Scenario takes the steering away.
    // A failed QVERIFY leaves this helper only, and the calling test goes on.
    void steer(const Scenario &scenario)
    {
        QFile file(dir.filePath(QStringLiteral("scenario.json")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(scenario.json()).toJson());
        // The counter asks for a time one second later at each call, 1600000001 and then
        // 1600000002, however quickly the calls follow each other.
        file.setFileTime(QDateTime::fromSecsSinceEpoch(1600000000 + ++clock),
                         QFileDevice::FileModificationTime);
    }

    QList<TestSupport::EngineCall> calls() const
    {
        return TestSupport::readCallLog(dir.filePath(QStringLiteral("calls.jsonl")));
    }

    // Chooses by the mode stored with the row, since the rows offered depend on the configuration.
    // A mode that is not in the list gives index -1 and fails the comparison.
    void selectForm(int mode)
    {
        QComboBox *formats = child<QComboBox>("formatComboBox");
        formats->setCurrentIndex(formats->findData(mode));
        QCOMPARE(formats->currentData().toInt(), mode);
    }

    // Presses "Richiedi" and returns the outcome box's text once the bridge answered.
    QString request(int expectedEnds)
    {
        // Posted and not called: the click may open a box with its own event loop, and answerBox
        // has to be waiting by then. expectedEnds is the total size of ends, not an increase.
        QTimer::singleShot(0, child<QPushButton>("requestButton"), &QPushButton::click);
        const QString text = answerBox();
        // The window's slot and the test's own both hear endRequest, so the box can be answered
        // before the entry is in ends.
        if (!QTest::qWaitFor([&]() { return ends.size() >= expectedEnds; }, 30000))
            QTest::qFail("the bridge never ended the request", __FILE__, __LINE__);
        return text;
    }

    QString rootCertificate() const { return profile + QStringLiteral("/democerts/root.pem"); }

private Q_SLOTS:
    // Every test starts on the plain service with the engine unsteered.
    void init()
    {
        if (!window)
            return;
        // Has an effect only when another service was current: setting the same index again emits
        // nothing, so credentials typed over row 0 would stay.
        child<QComboBox>("tsaComboBox")->setCurrentIndex(0);
        window->chosenOutput.clear();
        window->updateOutputFilename();
        steer(Scenario());
    }

    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // Set before the window and the engine thread are made, so that both start with the test's
        // own folder, scenario and log.
        qputenv("RESOURCEDIR", dir.path().toLocal8Bit());
        qputenv("ENGINE_SCENARIO", dir.filePath(QStringLiteral("scenario.json")).toLocal8Bit());
        qputenv("ENGINE_CALL_LOG", dir.filePath(QStringLiteral("calls.jsonl")).toLocal8Bit());
        steer(Scenario());
        profile = dir.filePath(QStringLiteral("profile"));
        QVERIFY(QDir().mkpath(profile));
        QFile list(profile + QStringLiteral("/tsaConf.ini"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        // Row 0 is the plain service most tests use; row 1, with its https+p7m address, is the one
        // that asks for an identity.
        list.write("[tsservice000]\ntssname=Demo\ntssaddress=https://tsa.firmademo.invalid\n"
                   "tssusername=utente\ntsspassword=segreta\ntsspwdtype=0\ntssoid=1.2.3.4\n\n"
                   "[tsservice001]\ntssname=Firmata\ntssaddress=https+p7m://tsa.firmademo.invalid\n"
                   "tssusername=\ntsspassword=\ntsspwdtype=0\ntssoid=\n");
        list.close();
        input = dir.filePath(QStringLiteral("atto.pdf"));
        QFile pdf(input);
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        // A real PDF, because the PDF form is offered only after a look at the input, and pdfsig
        // has to read the result.
        pdf.write(onePagePdf());
        pdf.close();

        // The same two settings that the program's main() makes before it builds its window.
        g_certInfo.moduleName = QStringLiteral("_signModule_");
        setOtpPromptForm(OtpPromptForm::InputBox);
        window = new QTimestamp();
        window->inputFilename = input;
        thread = new QTimestampThread(window, input);
        // The direct connection runs the lambda inside the emission of ready(), so the listeners
        // are attached before the emitting code goes on.
        connect(
            thread, &QTimestampThread::ready, this,
            [this]() {
                ReceiverObject *bridge = thread->receiver;
                // With the test object as context and no connection type given, what the worker
                // emits is queued to the test's thread, so ends and progress are changed there
                // only.
                connect(bridge, &ReceiverObject::endRequest, this,
                        [this](int code, QString message, int messageCode) {
                            ends.append({code, message, messageCode});
                        });
                connect(bridge, &ReceiverObject::setProgress, this, [this](qint64 v) {
                    progress.append({QStringLiteral("progress"), v});
                });
                connect(bridge, &ReceiverObject::setTotalProgress, this, [this](qint64 v) {
                    progress.append({QStringLiteral("total"), v});
                });
            },
            Qt::DirectConnection);
        thread->start();
        // In this test the window is shown by onApplicationLoaded alone, so being visible means
        // that the engine loaded and the input was accepted.
        QVERIFY(QTest::qWaitFor([&]() { return window->isVisible(); }, 30000));
        QCOMPARE(child<QComboBox>("tsaComboBox")->count(), 2);
        const auto load = calls().first();
        QCOMPARE(load.function, QStringLiteral("load_application"));
    }

    void cleanupTestCase()
    {
        // The thread goes first, because its bridge is connected to the window and the window's
        // dialogs.
        thread->stop();
        delete thread;
        delete window;
    }

    void eachFormIsAcceptedByItsTool_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("function");
        QTest::newRow("tsr") << int(QSignTypes::TimestampTsr) << "atto.pdf.tsr"
                             << "create_timestamp_tsr";
        QTest::newRow("tst") << int(QSignTypes::TimestampTst) << "atto.pdf.tst"
                             << "create_timestamp_tst";
        QTest::newRow("tsd") << int(QSignTypes::TimestampTsd) << "atto.pdf.tsd"
                             << "create_timestamp_rfc5544";
        QTest::newRow("pdf") << int(QSignTypes::TimestampPdf) << "atto-timestamped.pdf"
                             << "create_timestamp_pdf";
    }

    // Makes each offered form through the window, then has a tool that knows nothing of this
    // program judge the file, and last compares what the engine was called with.
    void eachFormIsAcceptedByItsTool()
    {
        QFETCH(int, mode);
        QFETCH(QString, output);
        QFETCH(QString, function);
        selectForm(mode);
        const QString path = dir.filePath(output);
        QCOMPARE(child<QLineEdit>("browseLineEdit")->text(), path);
        const int before = ends.size();
        QCOMPARE(request(before + 1), QStringLiteral("Richiesta completata con successo"));
        // Status 0, no message and message code 0: the shape of a plain success.
        QCOMPARE(ends.last(), (QVariantList{0, QString(), 0}));
        QVERIFY(QFile::exists(path));

        if (mode == QSignTypes::TimestampPdf) {
            const Tool pdfsig = run(QStringLiteral("pdfsig"), {path});
            QVERIFY2(pdfsig.output.contains("Firma Demo Time Stamping Authority"),
                     qPrintable(pdfsig.output));
            QVERIFY2(pdfsig.output.contains("Total document signed"), qPrintable(pdfsig.output));
        } else {
            // openssl reads a response or a bare token. The tsr file is a response and the tst
            // file a token, both used as they are; only the tsd file needs its token taken out.
            QString stamp = path;
            if (mode == QSignTypes::TimestampTsd) {
                // The token inside the RFC 5544 envelope: the last SignedData of the file.
                const Tool parse =
                    run(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-c"),
                         QStringLiteral("import sys; from asn1crypto import cms, tsp; "
                                        "d=cms.ContentInfo.load(open(sys.argv[1],'rb')"
                                        ".read())['content']; open(sys.argv[2],'wb')"
                                        ".write(d['temporal_evidence'].chosen[0]"
                                        "['time_stamp'].dump())"),
                         path, path + QStringLiteral(".token")});
                QVERIFY2(parse.code == 0, qPrintable(parse.output));
                stamp = path + QStringLiteral(".token");
            }
            QStringList arguments{QStringLiteral("ts"),      QStringLiteral("-verify"),
                                  QStringLiteral("-data"),   input,
                                  QStringLiteral("-in"),     stamp,
                                  QStringLiteral("-CAfile"), rootCertificate()};
            // Index 2 puts the option right behind "-verify". It tells openssl that the input is a
            // bare token and not a whole response.
            if (mode != QSignTypes::TimestampTsr)
                arguments.insert(2, QStringLiteral("-token_in"));
            const Tool verify = run(QStringLiteral("openssl"), arguments);
            QVERIFY2(verify.code == 0 && verify.output.contains("Verification: OK"),
                     qPrintable(verify.output));
        }

        // The fourteen arguments, in order and of their types.
        const auto sent = TestSupport::callsOf(calls(), function).last();
        // The 0 after the oid is the query option with both boxes off. The three empty strings are
        // the proxy's address and credentials, and the two zeros at the end stand where a signed
        // request has its identity and PIN.
        const QVariantList expected{input,
                                    path,
                                    QStringLiteral("https://tsa.firmademo.invalid"),
                                    QStringLiteral("utente"),
                                    QStringLiteral("<hidden>"), // the password, never logged
                                    QStringLiteral("1.2.3.4"),
                                    qlonglong(0),
                                    qlonglong(window->hashAlgorithm),
                                    resourcesDirPath(true).absolutePath(),
                                    QString(),
                                    QString(),
                                    QString(),
                                    qlonglong(0),
                                    qlonglong(0)};
        QCOMPARE(sent.args, expected);
    }

    // Typed credentials replace the stored ones for one request, and with both query boxes ticked
    // only the query file is written.
    void typedCredentialsAndSavedQuery()
    {
        selectForm(QSignTypes::TimestampTsr);
        child<QLineEdit>("usernameLineEdit")->setText(QStringLiteral("altro"));
        child<QLineEdit>("passwordLineEdit")->setText(QStringLiteral("nuova"));
        child<QCheckBox>("checkBox_save_tsq")->setChecked(true);
        child<QCheckBox>("checkBox_tsq_only")->setChecked(true);
        const QString output = dir.filePath(QStringLiteral("solo/richiesta.tsr"));
        // Lies in a folder that does not exist yet, so doRequest has to ask before it sends
        // anything.
        window->chosenOutput = output;
        window->updateOutputFilename();
        // The missing folder is made on request.
        QTimer::singleShot(0, child<QPushButton>("requestButton"), &QPushButton::click);
        // Two boxes come in turn: the question about the folder, then the outcome.
        answerBox(QStringLiteral("Yes"));
        QCOMPARE(answerBox(), QStringLiteral("Richiesta completata con successo"));
        const QString query = dir.filePath(QStringLiteral("solo/richiesta.tsq"));
        const Tool text =
            run(QStringLiteral("openssl"), {QStringLiteral("ts"), QStringLiteral("-query"),
                                            QStringLiteral("-in"), query, QStringLiteral("-text")});
        // The service's oid shows up in the query text, so it reached the file and not just the
        // call.
        QVERIFY2(text.code == 0 && text.output.contains("1.2.3.4"), qPrintable(text.output));
        // With the second box ticked as well, no response is left at the output path itself.
        QVERIFY(!QFile::exists(output));
        const auto sent = TestSupport::callsOf(calls(), "create_timestamp_tsr").last();
        // mid(3, 4) takes the user name, password, oid and query option; 2 is the option for both
        // boxes ticked.
        QCOMPARE(sent.args.mid(3, 4),
                 (QVariantList{QStringLiteral("altro"), QStringLiteral("<hidden>"),
                               QStringLiteral("1.2.3.4"), qlonglong(2)}));
        // The stored service keeps its own credentials.
        QCOMPARE(window->services.at(0).password, QStringLiteral("segreta"));
        child<QCheckBox>("checkBox_save_tsq")->setChecked(false);
        child<QCheckBox>("checkBox_tsq_only")->setChecked(false);
        window->chosenOutput.clear();
        // Going to row 1 and back emits two index changes, and updateField then puts the stored
        // credentials over the typed ones. Setting row 0 alone would emit nothing.
        child<QComboBox>("tsaComboBox")->setCurrentIndex(1);
        child<QComboBox>("tsaComboBox")->setCurrentIndex(0);
    }

    // Walks a signed request through a refused identity and then a valid one, and proves that the
    // engine was asked for no stamp before the valid choice.
    void signedRequestAsksForTheIdentity()
    {
        child<QComboBox>("tsaComboBox")->setCurrentIndex(1);
        selectForm(QSignTypes::TimestampTsr);
        const QString output = input + QStringLiteral(".tsr");
        // Removed first, so that the file verified at the end is one this request made.
        QFile::remove(output);
        const int before = ends.size();
        const auto stamps = TestSupport::callsOf(calls(), "create_timestamp_tsr").size();
        QTimer::singleShot(0, child<QPushButton>("requestButton"), &QPushButton::click);
        // The identity choice lists the token on its own thread while the engine's is idle.
        // Its boxes run inside its own loop: one responder answers each step in turn.
        QPointer<QDialog> choice;
        QString preselected, refusal;
        // 0 picks the revoked identity, 1 answers its refusal, 2 picks the valid one, and 3 ends
        // the wait.
        int step = 0;
        qsizetype stampsAtRefusal = -1;
        QVERIFY(whenReady([&]() {
            auto *modal = QApplication::activeModalWidget();
            if (step == 1) {
                auto *box = qobject_cast<QMessageBox *>(modal);
                if (!box)
                    return false;
                refusal = box->text();
                // Counted while the refusal is on screen, for the comparison with the count before
                // the click.
                stampsAtRefusal = TestSupport::callsOf(calls(), "create_timestamp_tsr").size();
                box->button(QMessageBox::Ok)->click();
                step = 2;
                return false;
            }
            auto *identities = qobject_cast<QDialog *>(modal);
            if (!identities || identities->windowTitle() != QLatin1String("Selezione certificato"))
                return false;
            auto *list = TestSupport::findByName<QComboBox>(identities, "qcbIdentities");
            // The dialog can be up before its identities are listed; an empty list means another
            // try at the next tick.
            if (!list || list->count() == 0)
                return false;
            if (step == 0) {
                choice = identities;
                preselected = list->currentText();
                // The revoked identity, listed first, chosen by hand.
                list->setCurrentIndex(list->findText(QStringLiteral("Villa Anna")));
                // Typed in the first pass only; the second pass changes just the identity.
                TestSupport::findByName<QLineEdit>(identities, "qlePin")->setText("12345678");
                step = 1;
            } else {
                list->setCurrentIndex(list->findText(QStringLiteral("Rossi Mario")));
                step = 3;
            }
            // Queued, so that this tick is over before accept() runs. accept() can open the
            // refusal box in an event loop of its own, and the timer has to be free to answer it
            // there.
            QMetaObject::invokeMethod(identities, "accept", Qt::QueuedConnection);
            return step == 3;
        }));
        // As sign chooses: the first valid identity (no last one in this profile).
        QCOMPARE(preselected, QStringLiteral("Rossi Mario"));
        // Checked as sign's configuration checks it: refused before anything is signed.
        QCOMPARE(refusal, QStringLiteral("Il certificato selezionato risulta revocato.\n"
                                         "Sceglierne un altro per firmare la richiesta."));
        QCOMPARE(stampsAtRefusal, stamps);
        QCOMPARE(answerBox(), QStringLiteral("Richiesta completata con successo"));
        QVERIFY(QTest::qWaitFor([&]() { return ends.size() > before; }, 30000));
        const auto sent = TestSupport::callsOf(calls(), "create_timestamp_tsr").last();
        // Places 12 and 13 are the identity and the PIN, which are zeros in an unsigned request.
        QCOMPARE(sent.args.at(13), QVariant(QStringLiteral("<hidden>")));
        QVERIFY(sent.args.at(12).typeId() == QMetaType::QString); // the handle, as the log shows it
        const Tool verify =
            run(QStringLiteral("openssl"),
                {QStringLiteral("ts"), QStringLiteral("-verify"), QStringLiteral("-data"), input,
                 QStringLiteral("-in"), output, QStringLiteral("-CAfile"), rootCertificate()});
        QVERIFY2(verify.code == 0, qPrintable(verify.output));
        child<QComboBox>("tsaComboBox")->setCurrentIndex(0);
    }

    // Four engine callbacks show how callbackCalled sorts them: one number is progress, a second
    // number of 1 makes it the total, a second number of 7 is dropped, and no number at all
    // arrives as progress 0.
    void progressReachesTheWaitDialog()
    {
        Scenario scenario;
        scenario.step(
            QStringLiteral("create_timestamp_tsr"),
            {{"callbacks", QJsonArray{Scenario::callback("notifier", "callback", {50}),
                                      Scenario::callback("notifier", "callback", {200, 1}),
                                      Scenario::callback("notifier", "callback", {5, 7}),
                                      Scenario::callback("notifier", "callback", {})}},
             {"result", QJsonArray{0, 0, ""}}});
        steer(scenario);
        selectForm(QSignTypes::TimestampTsr);
        // Requests of earlier tests may have left entries here.
        progress.clear();
        request(ends.size() + 1);
        const QList<QPair<QString, qint64>> expected{{QStringLiteral("progress"), 50},
                                                     {QStringLiteral("total"), 200},
                                                     {QStringLiteral("progress"), 0}};
        // No further wait is needed: the progress signals and endRequest come from the same bridge
        // and are delivered in the order they were emitted.
        QCOMPARE(progress, expected);
        steer(Scenario());
    }

    void engineOutcomeAndFailureCleanUp_data()
    {
        QTest::addColumn<bool>("existed");
        QTest::addColumn<bool>("kept");
        QTest::newRow("a file that was there stays") << true << true;
        QTest::newRow("what the call left goes") << false << false;
    }

    // Runs a request that the engine ends with status 25. An output present before the call has to
    // survive, while one that appears during the call has to be removed by doTimestamp.
    void engineOutcomeAndFailureCleanUp()
    {
        QFETCH(bool, existed);
        QFETCH(bool, kept);
        selectForm(QSignTypes::TimestampTsr);
        const QString output = input + QStringLiteral(".tsr");
        QFile::remove(output);
        const auto writeOutput = [&]() {
            QFile file(output);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("earlier");
        };
        if (existed)
            writeOutput();
        Scenario scenario;
        // The half second of delay leaves time to write the file while the call is running.
        scenario.step(QStringLiteral("create_timestamp_tsr"),
                      {{"delay", 0.5}, {"result", QJsonArray{25, 60, "<b>servizio</b>"}}});
        steer(scenario);
        const int before = ends.size();
        // Counted before the click, so that a larger count later means this request has reached
        // the engine.
        const qsizetype asked = TestSupport::callsOf(calls(), "create_timestamp_tsr").size();
        QTimer::singleShot(0, child<QPushButton>("requestButton"), &QPushButton::click);
        if (!existed) {
            // Written while the engine works, as a half output would be.
            QTRY_VERIFY_WITH_TIMEOUT(
                TestSupport::callsOf(calls(), "create_timestamp_tsr").size() > asked, 30000);
            // By now the call is in the log, so doTimestamp has already noted that no output
            // existed and will take this file for the request's own.
            writeOutput();
        }
        const QString text = answerBox();
        QVERIFY(QTest::qWaitFor([&]() { return ends.size() > before; }, 30000));
        // The bridge hands on the engine's text unchanged, markup included.
        QCOMPARE(ends.last(), (QVariantList{25, QStringLiteral("<b>servizio</b>"), 60}));
        // Message code 60 brings a sentence of its own; the engine's text does not appear in the
        // box.
        QCOMPARE(text, QStringLiteral("Non è stato possibile completare la richiesta\nIl servizio "
                                      "non appartiene alle identità affidabili."));
        QCOMPARE(QFile::exists(output), kept);
        steer(Scenario());
    }

    // An output that cannot be written is said as such, with the file and the cause.
    void unwritableOutputNamesItsCause()
    {
        selectForm(QSignTypes::TimestampTsr);
        const QString output = dir.filePath(QStringLiteral("cartella.tsr"));
        // A folder at the output path keeps a file from being written there.
        QVERIFY(QDir().mkpath(output));
        window->chosenOutput = output;
        window->updateOutputFilename();
        const int before = ends.size();
        const QString text = request(before + 1);
        QCOMPARE(ends.last().value(0).toInt(), 23);
        QCOMPARE(text, QStringLiteral("Non è stato possibile completare la richiesta\nNon è stato "
                                      "possibile salvare il file di output.\nCausa: il percorso è "
                                      "una cartella"));
        // The folder was there before the request, so the clean-up after the failure must leave it
        // alone.
        QVERIFY(QFileInfo(output).isDir());
        window->chosenOutput.clear();
    }

    // Outputs are made as every other new file of the user: by the umask.
    void outputModeFollowsTheUmask_data()
    {
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("mode");
        QTest::newRow("022") << 022 << 0644;
        QTest::newRow("027") << 027 << 0640;
        QTest::newRow("077") << 077 << 0600;
    }

    // A new file asks for 0666 and the mask takes bits away: 0666 without 022 is 0644, without 027
    // it is 0640, and without 077 it is 0600.
    void outputModeFollowsTheUmask()
    {
        QFETCH(int, umask);
        QFETCH(int, mode);
        selectForm(QSignTypes::TimestampTsr);
        // The mask is written in octal, so the rows make modo-22.tsr, modo-27.tsr and modo-77.tsr:
        // a new file each time, since an existing one could keep its old mode.
        const QString output = dir.filePath(QStringLiteral("modo-%1.tsr").arg(umask, 0, 8));
        window->chosenOutput = output;
        window->updateOutputFilename();
        // The mask belongs to the whole process, so it holds for the worker thread as well. It is
        // put back before the first check, because a failed check leaves the test. The scope marks
        // are needed as the local variable hides the function.
        const mode_t previous = ::umask(mode_t(umask));
        const QString text = request(ends.size() + 1);
        ::umask(previous);
        QCOMPARE(text, QStringLiteral("Richiesta completata con successo"));
        struct stat status;
        QCOMPARE(::stat(QFile::encodeName(output).constData(), &status), 0);
        // Only the nine permission bits are compared; st_mode holds the file type too.
        QCOMPARE(int(status.st_mode & 0777), mode);
        window->chosenOutput.clear();
    }

    // functionOf has no name for this form, so request() returns before any engine call. The file
    // made beforehand shows that the failure does not remove it.
    void embeddedFormHasNoFunction()
    {
        const QString output = dir.filePath(QStringLiteral("embedded.out"));
        QFile file(output);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const int before = ends.size();
        const int logged = calls().size();
        // Emitted by hand, which passes by the form list and doRequest and takes the mode straight
        // to the bridge.
        QTimer::singleShot(0, window, [&]() {
            Q_EMIT window->requestTimestamp(window->services.at(0), QSignTypes::TimestampEmbedded,
                                            0, QSignTypes::SHA256, output, PyEmbed::Object(),
                                            QString());
        });
        answerBox();
        QVERIFY(QTest::qWaitFor([&]() { return ends.size() > before; }, 30000));
        // Status 2 comes from request() itself, with no message and message code 0.
        QCOMPARE(ends.last(), (QVariantList{2, QString(), 0}));
        QCOMPARE(calls().size(), logged);
        QVERIFY(QFile::exists(output));
    }

    // Has the engine ask for a one-time password in the middle of a request, and checks that the
    // box masks it and that it stays out of the log.
    void oneTimePasswordIsAsked()
    {
        Scenario scenario;
        scenario.step(QStringLiteral("create_timestamp_tsr"),
                      {{"callbacks", QJsonArray{Scenario::callback("interface", "ask_otp")}},
                       {"result", QJsonArray{0, 0, ""}}});
        steer(scenario);
        selectForm(QSignTypes::TimestampTsr);
        QTimer::singleShot(0, child<QPushButton>("requestButton"), &QPushButton::click);
        QVERIFY(whenReady([&]() {
            QWidget *modal = QApplication::activeModalWidget();
            // No modal widget, or one without a text field, means the prompt is not up yet.
            auto *field = modal ? modal->findChild<QLineEdit *>() : nullptr;
            if (!field || modal->windowTitle() != QStringLiteral("Inserisci l' OTP"))
                return false;
            // A field that shows what is typed is never answered, so the wait runs out and the
            // test fails.
            if (field->echoMode() != QLineEdit::Password)
                return false;
            field->setText(QStringLiteral("424242"));
            // Queued, so that the box closes after this tick has returned.
            QMetaObject::invokeMethod(modal, "accept", Qt::QueuedConnection);
            return true;
        }));
        // The prompt is answered by now, so this box is the outcome of the request.
        answerBox();
        const auto log = calls();
        // Callbacks are logged beside the calls; only those of the password prompt are kept, and
        // the last one belongs to this request.
        QList<TestSupport::EngineCall> asked;
        for (const auto &entry : log)
            if (entry.callback == QLatin1String("interface.ask_otp"))
                asked << entry;
        QVERIFY(!asked.isEmpty());
        // Answered, and kept out of the call log.
        QCOMPARE(asked.last().answer, QVariant(QStringLiteral("<hidden>")));
        // The raw file is searched as well, since the password could stand in a field that the
        // parsed entries do not show.
        QFile logFile(dir.filePath(QStringLiteral("calls.jsonl")));
        QVERIFY(logFile.open(QIODevice::ReadOnly));
        QVERIFY(!logFile.readAll().contains("424242"));
        steer(Scenario());
    }
};

int main(int argc, char **argv)
{
    // Comes before the QApplication, which reads settings such as QT_QPA_PLATFORM from the
    // environment while it is built.
    TestSupport::pinEnvironment();
    QApplication app(argc, argv);
    // Made after the application object, because its tests create widgets and run the event loop.
    TestTimestamp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_timestamp.moc"
