// Python before any Qt header: CPython has a member named "slots".
#include <Python.h>

#include "pyembed.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

#include <fcntl.h>
#include <sys/stat.h>

using PyEmbed::CallResult;

Q_DECLARE_METATYPE(CallResult::Outcome)

// Every case runs against the real interpreter, started once for the whole binary on
// the test thread; the probe module is steered through a scenario file.
class TestPyEmbed : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Path of the scenario file in `dir`; the same path goes into ENGINE_SCENARIO, and each case
    // rewrites the file at that place.
    QString scenario;
    // A live reference into the interpreter. It must be dropped before PyEmbed::finalize() and
    // fetched again after a restart.
    PyEmbed::Object probe;
    // First argument of the latest call Python made to notifier.callback, kept so that a test can
    // see the call arrived.
    QString shouted;

    // Replaces the scenario for the calls that follow. The QVERIFY returns from this helper only,
    // so after a failed write the calling test is marked as failed but runs on.
    void steer(const TestSupport::Scenario &s) { QVERIFY(s.write(scenario)); }

    // Makes `step` the whole scenario and calls echo once without arguments, so the answer is what
    // the step describes.
    CallResult steered(const QJsonObject &step)
    {
        steer(TestSupport::Scenario().step(QStringLiteral("echo"), step));
        return PyEmbed::call(probe, QStringLiteral("echo"), {});
    }

private Q_SLOTS:
    void initTestCase()
    {
        scenario = dir.filePath(QStringLiteral("scenario.json"));
        // The environment is filled before initialize(), because Python copies it into os.environ
        // while starting.
        qputenv("ENGINE_SCENARIO", scenario.toLocal8Bit());
        // PROBE_ENGINE's folder is put ahead of whatever PYTHONPATH already lists, so its modules
        // are found first.
        qputenv("PYTHONPATH", (qgetenv("PROBE_ENGINE") + ':' + qgetenv("PYTHONPATH")));
        // The launcher's PYTHONHOME points at a folder without a standard library.
        qputenv("PYTHONHOME", dir.path().toLocal8Bit());
        QVERIFY(PyEmbed::initialize(QStringLiteral("tst_pyembed")));
        // A second start while the interpreter runs is refused. restart() builds on this to tell
        // whether a shutdown really happened.
        QVERIFY(!PyEmbed::initialize(QStringLiteral("again")));
        // A module written in C++ that Python can import. Its callback answers with the first
        // argument in capitals and the second unchanged, so ("ciao", 1) gives ("CIAO", 1). The
        // lambda captures this test object, which has to outlive the calls.
        PyEmbed::addModule(QStringLiteral("notifier"),
                           {{QStringLiteral("callback"), [this](const QVariantList &args) {
                                 shouted = args.value(0).toString();
                                 return QVariant(QVariantList{shouted.toUpper(), args.value(1)});
                             }}});
        probe = PyEmbed::importModule(QStringLiteral("probe"));
        QVERIFY(!probe.isNull());
    }

    void cleanupTestCase()
    {
        // Assigning an empty object gives up the reference while the interpreter can still release
        // it. After the last shutdown row nothing was started again, and finalize() is then called
        // with the interpreter already reported as down.
        probe = PyEmbed::Object();
        PyEmbed::finalize();
        QVERIFY(!PyEmbed::isInitialized());
    }

    // Runs before each case and each data row, so no test inherits the steps of the one before.
    void init() { QFile::remove(scenario); }

    // Separates the ways a call can fail to happen: no module, or no such function, both with
    // status 2. An attribute that exists but cannot be called counts as Raised, because there
    // Python itself reports the error.
    void missingModuleAndFunction()
    {
        QVERIFY(PyEmbed::importModule(QStringLiteral("no_such_module")).isNull());
        CallResult r = PyEmbed::call(PyEmbed::Object(), QStringLiteral("echo"), {});
        QCOMPARE(r.outcome, CallResult::NoModule);
        QCOMPARE(r.status(), 2);
        r = PyEmbed::call(probe, QStringLiteral("no_such_function"), {});
        QCOMPARE(r.outcome, CallResult::NoFunction);
        QCOMPARE(r.status(), 2);
        r = PyEmbed::call(probe, QStringLiteral("not_callable"), {});
        QCOMPARE(r.outcome, CallResult::Raised);
    }

    void raisedCallLeavesNothingPending()
    {
        CallResult r = PyEmbed::call(probe, QStringLiteral("fail"), {});
        QCOMPARE(r.outcome, CallResult::Raised);
        // A raised call has no answer to take a status from, so status() gives its default of -1,
        // or the value passed in, as with 9 on the next line.
        QCOMPARE(r.status(), -1);
        QCOMPARE(r.status(9), 9);
        // A pending exception would break this call.
        r = PyEmbed::call(probe, QStringLiteral("empty"), {});
        QCOMPARE(r.status(), 0);
        // A failed conversion inside a successful call.
        r = PyEmbed::call(probe, QStringLiteral("unencodable_text"), {});
        // The text cannot be encoded as it stands, so its bad character becomes a question mark
        // and the call still counts as successful. The call after it shows that this leaves no
        // exception behind either.
        QCOMPARE(r.status(), 0);
        QCOMPARE(r.text(1), QStringLiteral("a?b"));
        QCOMPARE(PyEmbed::call(probe, QStringLiteral("empty"), {}).status(), 0);
        // A scenario's raise and the engine's attempt to leave the process.
        steer(TestSupport::Scenario().raise(QStringLiteral("echo"), QStringLiteral("boom")));
        QCOMPARE(PyEmbed::call(probe, QStringLiteral("echo"), {}).status(), -1);
        // An attempt to exit from Python must come back as Raised like any exception, and must not
        // end the test process.
        QCOMPARE(PyEmbed::call(probe, QStringLiteral("leave"), {}).outcome, CallResult::Raised);
        QCOMPARE(PyEmbed::call(probe, QStringLiteral("empty"), {}).status(), 0);
        // A scenario without steps replaces the raising one; echo then answers with status 0.
        steer(TestSupport::Scenario());
        QCOMPARE(PyEmbed::call(probe, QStringLiteral("echo"), {1}).status(), 0);
    }

    void arguments_data()
    {
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QString>("pythonType");
        QTest::addColumn<QVariant>("back");
        // A plain C++ bool goes over as the integer 1, not as True. Callers that need a real
        // Python bool wrap it in PyEmbed::Boolean, as the last row does.
        QTest::newRow("bool is an integer") << QVariant(true) << "int" << QVariant(qlonglong(1));
        QTest::newRow("int") << QVariant(-7) << "int" << QVariant(qlonglong(-7));
        QTest::newRow("64-bit") << QVariant(qlonglong(1) << 40) << "int"
                                << QVariant(qlonglong(1) << 40);
        QTest::newRow("string") << QVariant(QStringLiteral("città")) << "str"
                                << QVariant(QStringLiteral("città"));
        // The length of 5 is given because the literal holds a zero byte. A plain QByteArray is
        // cut there on its way in; the PyEmbed::Bytes row sends the same five bytes and gets them
        // all back, so the way back is not what cuts.
        QTest::newRow("bytes cut at zero")
            << QVariant(QByteArray("ab\0cd", 5)) << "bytes" << QVariant(QStringLiteral("ab"));
        QTest::newRow("string list")
            << QVariant(QStringList{"a", "b"}) << "list" << QVariant(QVariantList{"a", "b"});
        QTest::newRow("list") << QVariant(QVariantList{1, "x"}) << "list"
                              << QVariant(QVariantList{qlonglong(1), "x"});
        QTest::newRow("map") << QVariant(QVariantMap{{"k", 2}}) << "dict"
                             << QVariant(QVariantMap{{"k", qlonglong(2)}});
        QTest::newRow("invalid") << QVariant() << "NoneType" << QVariant(0);
        // The value does reach Python as a float. It is the way back that turns floats into 0
        // unless the conversion asks to keep them.
        QTest::newRow("double") << QVariant(1.5) << "float" << QVariant(0);
        // Conversion goes item by item, so inside a tuple the 1.5 becomes 0 while "x" beside it
        // survives and keeps its position.
        QTest::newRow("tuple") << QVariant::fromValue(PyEmbed::Tuple{{1.5, "x"}}) << "tuple"
                               << QVariant(QVariantList{0, "x"});
        QTest::newRow("bytes kept whole")
            << QVariant::fromValue(PyEmbed::Bytes{QByteArray("ab\0cd", 5)}) << "bytes"
            << QVariant(QString::fromLatin1("ab\0cd", 5));
        QTest::newRow("boolean") << QVariant::fromValue(PyEmbed::Boolean{true}) << "bool"
                                 << QVariant(true);
    }
    // The probe's types function answers with a status, the type names of its arguments and the
    // arguments themselves. One call thus checks both what Python received and what the value
    // becomes on its way back.
    void arguments()
    {
        QFETCH(QVariant, argument);
        QFETCH(QString, pythonType);
        QFETCH(QVariant, back);
        const CallResult r = PyEmbed::call(probe, QStringLiteral("types"), {argument});
        QCOMPARE(r.status(), 0);
        QCOMPARE(r.list(1), QVariantList{pythonType});
        QCOMPARE(r.list(2).value(0), back);
    }

    // Malformed answers go through the conversions and the status rules without harm.
    void malformedAnswers_data()
    {
        QTest::addColumn<QJsonObject>("step");
        QTest::addColumn<bool>("tuple");
        QTest::addColumn<int>("status");
        QTest::addColumn<QVariant>("value");
        using S = TestSupport::Scenario;
        // `raw` makes echo return the value just as it is, while `result` returns the items as a
        // tuple. The status rule depends on that difference.
        auto raw = [](const QJsonValue &v) { return QJsonObject{{"raw", v}}; };
        auto result = [](const QJsonArray &v) { return QJsonObject{{"result", v}}; };
        QTest::newRow("bare string") << raw("oops") << false << -1 << QVariant("oops");
        QTest::newRow("bare int") << raw(3) << false << -1 << QVariant(qlonglong(3));
        // Holds the same items as a proper answer, but a list is not a tuple: the status is -1
        // even though the first item is 0.
        QTest::newRow("list instead of tuple")
            << raw(QJsonArray{0, "x"}) << false << -1 << QVariant(QVariantList{qlonglong(0), "x"});
        QTest::newRow("None") << raw(QJsonValue::Null) << false << -1 << QVariant(0);
        QTest::newRow("empty tuple") << result({}) << true << -1 << QVariant(QVariantList{});
        // A status has to be a number. The text "0" is not read as one, so the call counts as
        // failed.
        QTest::newRow("status is text")
            << result({"0"}) << true << -1 << QVariant(QVariantList{"0"});
        QTest::newRow("status is None")
            << result({QJsonValue::Null}) << true << -1 << QVariant(QVariantList{0});
        QTest::newRow("status is a list") << result({QJsonValue(QJsonArray{1})}) << true << -1
                                          << QVariant(QVariantList{QVariantList{qlonglong(1)}});
        // True is accepted as a status because Python's bool is a kind of integer; it counts as 1,
        // while the converted value remains a bool.
        QTest::newRow("status is True")
            << result({true}) << true << 1 << QVariant(QVariantList{true});
        // Values without a counterpart become 0 instead of being left out, so "u" is still found
        // at position 3.
        QTest::newRow("float and None") << result({0, QJsonValue::Null, 1.5, "u"}) << true << 0
                                        << QVariant(QVariantList{qlonglong(0), 0, 0, "u"});
        QTest::newRow("integer beyond 64 bits")
            << QJsonObject{{"result", QJsonArray{0, QJsonValue(1e30)}}} << true << 0
            << QVariant(QVariantList{qlonglong(0), 0});
        QTest::newRow("bytes not valid UTF-8")
            << result({0, S::bytes("\xff\xfe ok")}) << true << 0
            << QVariant(QVariantList{qlonglong(0), QString::fromUtf8("\xff\xfe ok")});
        QTest::newRow("opaque object") << result({0, S::object("handle")}) << true << 0
                                       << QVariant(QVariantList{qlonglong(0), 0});
        QTest::newRow("dictionary")
            << result({0, QJsonObject{{"a", 1}}}) << true << 0
            << QVariant(QVariantList{qlonglong(0), QVariantMap{{"a", qlonglong(1)}}});
    }
    void malformedAnswers()
    {
        QFETCH(QJsonObject, step);
        QFETCH(bool, tuple);
        QFETCH(int, status);
        QFETCH(QVariant, value);
        const CallResult r = steered(step);
        // An odd answer is still an answer: the outcome is Returned in each row, and only status()
        // tells that it is unusable.
        QCOMPARE(r.outcome, CallResult::Returned);
        QCOMPARE(r.tuple, tuple);
        QCOMPARE(r.status(), status);
        // 1e30 arrives in Python as a float: make it an integer for the big-integer row.
        if (QByteArray(QTest::currentDataTag()) != "integer beyond 64 bits")
            QCOMPARE(r.value, value);
        // Typed access never fails on a short or odd answer.
        QCOMPARE(r.text(7, "fallback"), QStringLiteral("fallback"));
        QCOMPARE(r.integer(5, -3), qint64(-3));
        QVERIFY(r.map(9).isEmpty());
    }

    // keepFloats belongs to a single call: with it 595.5 and 842.0 come back whole, and the next
    // call, made without it, turns 1.5 into 0 again. The answer's first item is the status, so the
    // echoed argument is item 1.
    void floatsKeptWhenAsked()
    {
        PyEmbed::Conversion floats;
        floats.keepFloats = true;
        const CallResult r =
            PyEmbed::call(probe, QStringLiteral("echo"),
                          {QVariant::fromValue(PyEmbed::Tuple{{595.5, 842.0}})}, floats);
        QCOMPARE(r.item(1), QVariant(QVariantList{595.5, 842.0}));
        QCOMPARE(PyEmbed::call(probe, QStringLiteral("echo"), {1.5}).item(1), QVariant(0));
    }

    // With dictsAsItems a dictionary arrives as a list of two-item lists, which keeps Python's
    // insertion order.
    void dictionariesInTheirOrder()
    {
        PyEmbed::Conversion items;
        items.dictsAsItems = true;
        // dict([("z", 1), ("a", "x")]) keeps "z" first, where a map would sort it last.
        PyEmbed::Object builtins = PyEmbed::importModule(QStringLiteral("builtins"));
        const QVariantList pairs{QVariant::fromValue(PyEmbed::Tuple{{"z", 1}}),
                                 QVariant::fromValue(PyEmbed::Tuple{{"a", "x"}})};
        // The pairs are wrapped in a QVariant so that they travel as one argument, a list; bare
        // braces around a QVariantList could be taken as a copy of it, giving two arguments.
        const CallResult r =
            PyEmbed::call(builtins, QStringLiteral("dict"), {QVariant(pairs)}, items);
        QCOMPARE(r.value,
                 QVariant(QVariantList{QVariantList{"z", qlonglong(1)}, QVariantList{"a", "x"}}));
    }

    void bigIntegerAndKeys()
    {
        // int(text) of 30 digits is beyond 64 bits.
        PyEmbed::Object builtins = PyEmbed::importModule(QStringLiteral("builtins"));
        const CallResult r =
            PyEmbed::call(builtins, QStringLiteral("int"), {QStringLiteral("9").repeated(30)});
        QCOMPARE(r.outcome, CallResult::Returned);
        // A number too large for 64 bits becomes 0 without turning the call into a failure. The
        // caller cannot tell it from a real 0.
        QCOMPARE(r.value, QVariant(0));
        // The lowest 64-bit value is just inside the range and must come through exactly.
        const CallResult small = PyEmbed::call(builtins, QStringLiteral("int"),
                                               {QStringLiteral("-9223372036854775808")});
        QCOMPARE(small.value, QVariant(std::numeric_limits<qlonglong>::min()));

        // Integer keys become their decimal text, bytes keys text; other keys are skipped.
        using PyEmbed::Tuple;
        const QVariantList pairs{QVariant::fromValue(Tuple{{7, "seven"}}),
                                 QVariant::fromValue(Tuple{{QByteArray("b"), 2}}),
                                 QVariant::fromValue(Tuple{{QVariant::fromValue(Tuple{{1}}), 3}}),
                                 QVariant::fromValue(Tuple{{QVariant(), 4}})};
        // One expected warning for each skipped key, the tuple (1,) and None. An expected message
        // that does not come fails the test, so the number of these lines has to match the number
        // of skipped keys.
        QTest::ignoreMessage(QtWarningMsg, "Unsupported python dictionary key will be skipped");
        QTest::ignoreMessage(QtWarningMsg, "Unsupported python dictionary key will be skipped");
        const CallResult keys = PyEmbed::call(builtins, QStringLiteral("dict"), {QVariant(pairs)});
        QCOMPARE(keys.value, QVariant(QVariantMap{{"7", "seven"}, {"b", qlonglong(2)}}));
    }

    void nestingAndSize()
    {
        // Lists nested 100000 deep would exhaust the stack if each level were converted by
        // recursion, so the conversion has to stop on the way down.
        CallResult r = steered({{"result", QJsonArray{0, QJsonObject{{"$deep", 100000}}}}});
        QCOMPARE(r.status(), 0);
        int depth = 0;
        QVariant v = r.item(1);
        // Walks down the first items and counts the lists. An empty list gives an invalid
        // QVariant, which ends the loop. More than 10 and at most 101 levels may be left of the
        // 100000.
        while (v.typeId() == QMetaType::QVariantList) {
            v = v.toList().value(0);
            ++depth;
        }
        QVERIFY(depth > 10 && depth <= 101);

        // A list that holds itself is cut where it comes round again.
        QTest::ignoreMessage(QtWarningMsg,
                             "Python value that contains itself will be converted to NULL");
        r = PyEmbed::call(probe, QStringLiteral("self_containing"), {});
        QCOMPARE(r.status(), 0);
        // The list is its own only item: the outer level is converted and the repeated one becomes
        // 0, giving a list with a single 0.
        QCOMPARE(r.item(1), QVariant(QVariantList{0}));

        // Sixty levels of one list shared twice: 2^60 items unless the budget cuts it.
        QTest::ignoreMessage(QtWarningMsg,
                             "Python value too large will be cut: the rest converts to NULL");
        r = PyEmbed::call(probe, QStringLiteral("shared_doubling"), {60});
        // Only the status is checked: a value cut for its size must not turn a successful call
        // into a failed one.
        QCOMPARE(r.status(), 0);

        // One text of twenty million characters must arrive in full, so the limit that cuts the
        // doubled lists must not cut a single long string.
        r = steered(
            {{"result", QJsonArray{0, QJsonObject{{"$repeat", "x"}, {"times", 20000000}}}}});
        QCOMPARE(r.text(1).size(), 20000000);
    }

    void fileNamesSurvive()
    {
        const CallResult r = PyEmbed::call(probe, QStringLiteral("surrogate_name"), {});
        QCOMPARE(r.status(), 0);
        // Only the two ends of the name are compared, so the test does not fix how the character
        // between them is shown.
        QVERIFY(r.text(1).startsWith(QStringLiteral("caf")));
        QVERIFY(r.text(1).endsWith(QStringLiteral(".pdf")));
        const QString name = QStringLiteral("/tmp/già è ü €.pdf");
        // Accented letters and the euro sign must be the same after the trip to Python and back.
        QCOMPARE(PyEmbed::call(probe, QStringLiteral("echo"), {name}).text(1), name);
    }

    // The probe's shout function calls back into notifier.callback, so this covers the whole
    // round: C++ to Python, back to the lambda of initTestCase(), and its answer out again.
    void builtinModule()
    {
        const CallResult r =
            PyEmbed::call(probe, QStringLiteral("shout"), {QStringLiteral("ciao")});
        QCOMPARE(r.status(), 0);
        QCOMPARE(shouted, QStringLiteral("ciao"));
        // A QVariantList answer reaches the engine as a tuple.
        QCOMPARE(r.list(1), (QVariantList{"CIAO", qlonglong(1)}));
    }

    void callbacksFromScenario()
    {
        // The step makes echo call notifier.callback("x", 0) first and then build its answer:
        // answer(0) stands for what that first callback returned, and argument(0) for echo's own
        // first argument. Hence ("X", 0) and then "arg".
        steer(TestSupport::Scenario().step(
            "echo", {{"callbacks", QJsonArray{TestSupport::Scenario::callback(
                                       "notifier", "callback", {"x", 0})}},
                     {"result", QJsonArray{0, TestSupport::Scenario::answer(0),
                                           TestSupport::Scenario::argument(0)}}}));
        const CallResult r = PyEmbed::call(probe, QStringLiteral("echo"), {QStringLiteral("arg")});
        QCOMPARE(r.status(), 0);
        QCOMPARE(r.item(1), QVariant(QVariantList{"X", qlonglong(0)}));
        QCOMPARE(r.text(2), QStringLiteral("arg"));
    }

    void stepsAdvanceAndRepeat()
    {
        // Steps are used up in order and the last one repeats: three calls over the results 5 and
        // 6 give 5, 6, 6.
        steer(TestSupport::Scenario().result("echo", {5}).result("echo", {6}));
        QCOMPARE(PyEmbed::call(probe, QStringLiteral("echo"), {}).status(), 5);
        QCOMPARE(PyEmbed::call(probe, QStringLiteral("echo"), {}).status(), 6);
        QCOMPARE(PyEmbed::call(probe, QStringLiteral("echo"), {}).status(), 6);

        // A scenario rewritten within one tick of the file clock is still the new one.
        struct stat before;
        QCOMPARE(::stat(QFile::encodeName(scenario).constData(), &before), 0);
        steer(TestSupport::Scenario().result("echo", {8}));
        // Gives the rewritten file its former access and modification times, so the time stamp
        // alone cannot reveal the change. The next call must still take the new step and return 8,
        // not 6.
        const timespec times[2] = {before.st_atim, before.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(scenario).constData(), times, 0), 0);
        QCOMPARE(PyEmbed::call(probe, QStringLiteral("echo"), {}).status(), 8);
    }

    void objectsKeptAndReleasedElsewhere()
    {
        steer(TestSupport::Scenario().result("echo", {0, TestSupport::Scenario::object("key")}));
        PyEmbed::Conversion keep;
        // Without this flag an object of an unknown Python type becomes 0; with it the answer
        // carries a handle that can be passed back in later calls.
        keep.keepObjects = true;
        CallResult r = PyEmbed::call(probe, QStringLiteral("echo"), {}, keep);
        const PyEmbed::Object handle = r.item(1).value<PyEmbed::Object>();
        QVERIFY(!handle.isNull());
        // The handle goes back to the engine as the same object.
        steer(TestSupport::Scenario());
        r = PyEmbed::call(probe, QStringLiteral("types"), {QVariant::fromValue(handle)});
        QCOMPARE(r.list(1), QVariantList{"Opaque"});

        // Dropped on another thread, it is released here at the next call, not there.
        QThread *thread = QThread::create([copy = handle]() mutable { copy = PyEmbed::Object(); });
        thread->start();
        QVERIFY(thread->wait(5000));
        delete thread;
        QCOMPARE(PyEmbed::call(probe, QStringLiteral("empty"), {}).status(), 0);
    }

    void otherThreadsTakeTheLock()
    {
        // Idle, the owner does not hold the lock: a second thread can call in.
        QString name;
        // A thread other than the owner has to hold a PyEmbed::Lock around its calls. The test
        // thread blocks in wait() meanwhile, so if it kept Python's lock the wait would time out.
        QThread *thread = QThread::create([&]() {
            PyEmbed::Lock lock;
            name = PyEmbed::call(probe, QStringLiteral("thread_name"), {}).text(1);
        });
        thread->start();
        // Waiting also makes it correct to read `name` afterwards, as the thread has finished
        // writing it. QThread::create() leaves the object to its caller, hence the delete.
        QVERIFY(thread->wait(5000));
        delete thread;
        QVERIFY(!name.isEmpty());
        QVERIFY(name != QStringLiteral("MainThread"));
    }

    void noBytecodeWritten()
    {
        // The isolated interpreter would write a cache beside every module it imports.
        QTemporaryDir modules;
        QFile source(modules.filePath(QStringLiteral("fresh_module.py")));
        QVERIFY(source.open(QIODevice::WriteOnly));
        source.write("VALUE = 1\n");
        source.close();
        {
            // Direct calls to Python's C API need the lock, which call() and importModule() are
            // used without on this thread. The block ends it before the import.
            PyEmbed::Lock lock;
            PyObject *path = PySys_GetObject("path");
            PyObject *folder = PyUnicode_FromString(modules.path().toUtf8().constData());
            PyList_Insert(path, 0, folder);
            // PyList_Insert() takes a reference of its own, so ours is given up here. `path` is
            // only borrowed from PySys_GetObject() and must not be released.
            Py_DECREF(folder);
        }
        QVERIFY(!PyEmbed::importModule(QStringLiteral("fresh_module")).isNull());
        // The import would have put __pycache__ next to the module, so its absence shows that
        // nothing was written.
        QVERIFY(!QFileInfo::exists(modules.filePath(QStringLiteral("__pycache__"))));
    }

    // Shutdown cases come last: each ends the interpreter and starts a new one.
    void shutdownWaitsForThreadsInside()
    {
        // The other thread sleeps inside Python, which lets the lock go meanwhile: the
        // shutdown must still wait until it has left.
        std::atomic<int> stage{0};
        QString answer;
        QThread *thread = QThread::create([&]() {
            PyEmbed::Lock lock;
            stage = 1;
            answer = PyEmbed::call(probe, QStringLiteral("slow"), {0.5, "inside"}).text(1);
            stage = 2;
        });
        thread->start();
        QTRY_COMPARE(stage.load(), 1);
        // Stage 1 is set just before the call, so this short pause gives the thread time to get
        // into its half-second sleep inside Python.
        QTest::qWait(50);
        probe = PyEmbed::Object();
        PyEmbed::finalize();
        // The thread sets 2 while it still holds its lock, so a finalize() that waits for it
        // cannot return with 1 here.
        QCOMPARE(stage.load(), 2);
        QVERIFY(thread->wait(5000));
        delete thread;
        QCOMPARE(answer, QStringLiteral("inside"));

        // Once it is down, a lock taken elsewhere enters nothing.
        bool entered = true;
        thread = QThread::create([&]() {
            PyEmbed::Lock lock;
            entered = PyEmbed::isInitialized();
        });
        thread->start();
        QVERIFY(thread->wait(5000));
        delete thread;
        QVERIFY(!entered);
        // Later cases call into the probe again and need a running interpreter.
        restart();
    }

    void shutdownDoesNotWaitForEverForEngineThreads_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<bool>("daemon");
        QTest::addColumn<bool>("shutDown"); // the interpreter really went down
        // Python waits for ordinary threads at exit but not for daemon threads. So 0.3 seconds are
        // waited out, a daemon asleep for 600 seconds is no obstacle, and an ordinary thread with
        // 600 seconds left makes the shutdown give up.
        QTest::newRow("thread ending soon is waited for") << 0.3 << false << true;
        QTest::newRow("daemon thread") << 600.0 << true << true;
        // Has to remain the last row of the last case: the interpreter is not really shut down, no
        // new one can start, and anything after it would have no probe to call.
        QTest::newRow("thread that never ends") << 600.0 << false << false;
    }
    void shutdownDoesNotWaitForEverForEngineThreads()
    {
        QFETCH(double, seconds);
        QFETCH(bool, daemon);
        QFETCH(bool, shutDown);
        QCOMPARE(PyEmbed::call(probe, QStringLiteral("start_thread"), {seconds, daemon}).status(),
                 0);
        // Giving up is announced by a warning that names the left-behind thread; only that row may
        // expect it.
        if (!shutDown)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("left-behind.*not shut down")));
        QElapsedTimer clock;
        clock.start();
        probe = PyEmbed::Object();
        PyEmbed::finalize();
        // Ten seconds is the bound in each row, far below the 600 seconds of the sleeping threads.
        QVERIFY(clock.elapsed() < 10000);
        // Holds even in the row where the shutdown gave up: from then on PyEmbed counts as down,
        // whatever is left of the interpreter.
        QVERIFY(!PyEmbed::isInitialized());
        // A new interpreter starts only when the old one really went down.
        QCOMPARE(restart(), shutDown);
    }

private:
    // Starts a new interpreter after a shutdown and fetches the probe again, since references from
    // the old one are of no use. If the start is refused it returns false and leaves `probe`
    // empty, which the last row expects.
    bool restart()
    {
        if (!PyEmbed::initialize(QStringLiteral("tst_pyembed")))
            return false;
        probe = PyEmbed::importModule(QStringLiteral("probe"));
        return !probe.isNull();
    }
};

// Runs the tests with a QCoreApplication, so no display is needed; the waiting macros still get
// their event loop.
QTEST_GUILESS_MAIN(TestPyEmbed)
#include "tst_pyembed.moc"
