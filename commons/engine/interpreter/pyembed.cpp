// pybind11 before any Qt header: CPython has a member named "slots".
#include <pybind11/embed.h>

#include "interpreter.h"
#include "pyembed.h"

#include <QDebug>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace py = pybind11;

namespace PyEmbed {

namespace {

// Results nested deeper than this are cut, so a self-containing list or a crafted
// answer cannot exhaust the stack.
constexpr int maxNesting = 100;
// Items one answer may hold: containers shared many times over could otherwise make a
// small answer take exponential time to convert.
constexpr qint64 maxItems = 2000000;

const char unsupportedWarning[] = "Unsupported python type will be converted to NULL";

// What the threads share about the one interpreter, guarded by `mutex`. Code here never waits for
// the interpreter lock while holding the mutex: steal() and drainDeferred() take the mutex with
// that lock held, so the opposite order could deadlock.
struct State {
    std::mutex mutex;
    bool running = false;
    std::thread::id owner;
    // Goes up at each successful start, so that an Object left from an earlier interpreter is
    // recognised and its pointer is not touched.
    quint64 generation = 0;
    PyThreadState *idleState = nullptr; // the owner's state while it does not hold the lock
    std::vector<PyObject *> deferred; // references dropped on other threads
    // Entries into the interpreter now under way, on every thread; shutdown refuses new
    // ones and waits until no other thread is inside.
    int entries = 0;
    // Set while finalize() winds down. `running` stays true meanwhile, so enter() refuses while
    // the owner can still release objects.
    bool closing = false;
    std::condition_variable entriesLeft;
    // Pairs of cancel and release, run in the reverse order of registration.
    std::vector<std::pair<std::function<void()>, std::function<void()>>> shutdownHooks;
};

// This thread's share of State::entries.
thread_local int ownEntries = 0;

// How long shutdown waits for threads the engine started and left running.
constexpr double engineThreadsLimitSeconds = 1.5;

State &state()
{
    static State instance;
    return instance;
}

bool onOwnerThread()
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Ownership ends with `running`: after finalize() this is false even on the thread that
    // started the interpreter.
    return s.running && s.owner == std::this_thread::get_id();
}

// Releases what other threads dropped; the lock must be held, on the owner thread.
void drainDeferred()
{
    State &s = state();
    std::vector<PyObject *> objects;
    {
        // The list is swapped out first because Py_DECREF can run a finaliser that destroys
        // another Object, whose destructor locks the same mutex.
        std::lock_guard<std::mutex> lock(s.mutex);
        objects.swap(s.deferred);
    }
    for (PyObject *object : objects)
        Py_DECREF(object);
}

// Counts the calling thread in as inside the interpreter; false when there is none or
// it is shutting down. The check and the count are one step, so the interpreter cannot
// go between them.
bool enter()
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.running || s.closing)
        return false;
    ++s.entries;
    ++ownEntries;
    return true;
}

void leave()
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    --s.entries;
    --ownEntries;
    // Wakes finalize(), which waits for the count to fall to its own thread's share.
    s.entriesLeft.notify_all();
}

// Holds the interpreter lock for a scope, when there is an interpreter to enter; on the
// owner thread it also releases what other threads dropped meanwhile.
class Gil {
public:
    // The thread is counted in before it asks for the interpreter lock, so finalize() also waits
    // for one that is still queuing for the lock.
    Gil() : entered(enter())
    {
        if (!entered)
            return;
        gil = PyGILState_Ensure();
        if (onOwnerThread())
            drainDeferred();
    }
    ~Gil()
    {
        if (!entered)
            return;
        // The lock goes back before the thread is counted out; in the other order finalize() could
        // take the interpreter down between the two steps.
        PyGILState_Release(gil);
        leave();
    }
    explicit operator bool() const { return entered; }

private:
    bool entered;
    PyGILState_STATE gil = PyGILState_UNLOCKED;
};

// Waits, at most `limit` seconds in all, for the threads the engine started without
// the daemon flag; the names of those still running. The lock must be held.
QStringList joinEngineThreads(double limit)
{
    QStringList left;
    PyObject *modules = PySys_GetObject("modules");
    // Both lookups lend their references, so there is nothing to release. If `threading` was never
    // imported, no Thread object exists to wait for.
    if (!modules || !PyDict_GetItemString(modules, "threading"))
        return left;
    // One deadline covers all the threads: with a limit of 1.5 s, a first thread that takes 1.0 s
    // leaves 0.5 s for the rest, and once the time is up join(0.0) only polls. Joining gives up
    // the interpreter lock while it waits, so the threads can run to their end.
    static const char source[] = "def join(limit):\n"
                                 "    import threading, time\n"
                                 "    end = time.monotonic() + limit\n"
                                 "    me = threading.current_thread()\n"
                                 "    left = []\n"
                                 "    for t in threading.enumerate():\n"
                                 "        if t is me or t.daemon or t is threading.main_thread():\n"
                                 "            continue\n"
                                 "        t.join(max(0.0, end - time.monotonic()))\n"
                                 "        if t.is_alive():\n"
                                 "            left.append(t.name)\n"
                                 "    return left\n";
    try {
        py::dict scope;
        // The new scope is given the builtins explicitly, because `max` and the import statement
        // are resolved through them.
        scope["__builtins__"] = py::module_::import("builtins");
        py::exec(source, scope);
        for (py::handle name : scope["join"](limit))
            left.append(QString::fromStdString(py::str(name)));
    } catch (const std::exception &error) {
        qDebug("engine: could not wait for the engine's threads: %s", error.what());
        PyErr_Clear();
    }
    return left;
}

// Sends the pending Python error, with its traceback, to the debug log and clears it:
// a pending error would break the next call.
QString logPendingError(const QString &context)
{
    // With no error pending the answer is a null string, so addModule() and call() can end with
    // this as a sweep.
    if (!PyErr_Occurred())
        return QString();
    PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;
    // Fetching clears the error and hands over three references, each possibly null, which are
    // released at the end.
    PyErr_Fetch(&type, &value, &traceback);
    // An exception may be stored as a type and bare arguments; this makes the instance that
    // format_exception expects.
    PyErr_NormalizeException(&type, &value, &traceback);
    QString text;
    if (PyObject *module = PyImport_ImportModule("traceback")) {
        PyObject *lines =
            PyObject_CallMethod(module, "format_exception", "OOO", type ? type : Py_None,
                                value ? value : Py_None, traceback ? traceback : Py_None);
        if (lines) {
            PyObject *empty = PyUnicode_FromString("");
            // The lines of format_exception carry their own line ends, so they are joined with
            // nothing between.
            PyObject *joined = empty ? PyUnicode_Join(empty, lines) : nullptr;
            if (joined)
                text = QString::fromUtf8(PyUnicode_AsUTF8(joined));
            Py_XDECREF(joined);
            Py_XDECREF(empty);
            Py_DECREF(lines);
        }
        Py_DECREF(module);
    }
    // Formatting the traceback can itself raise, and that error must not stay pending either.
    PyErr_Clear();
    qDebug().noquote() << "engine:" << context << "raised" << text.trimmed();
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(traceback);
    return text.trimmed();
}

PyObject *noneValue()
{
    Py_INCREF(Py_None);
    return Py_None;
}

// A fresh object, or None when the constructor failed.
PyObject *orNone(PyObject *object)
{
    if (object)
        return object;
    PyErr_Clear();
    return noneValue();
}

// Returns a new reference and never null, None standing in for a failure, so callers can store or
// release it unchecked.
PyObject *textToPython(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return orNone(PyUnicode_DecodeUTF8(bytes.constData(), bytes.size(), "surrogateescape"));
}

// Through the file-system encoding, so escaped bytes of a file name come back as they were.
QString textFromPython(PyObject *object)
{
    // A file name byte E9 that Python holds as the surrogate U+DCE9 becomes the byte E9 again
    // here, where strict UTF-8 would fail.
    PyObject *bytes = PyUnicode_EncodeFSDefault(object);
    if (!bytes) {
        PyErr_Clear();
        // Reached, for instance, by a lone surrogate such as U+D800, which stands for no escaped
        // byte; "replace" turns it into a question mark.
        bytes = PyUnicode_AsEncodedString(object, "utf-8", "replace");
    }
    if (!bytes) {
        PyErr_Clear();
        return QString();
    }
    const QString text = QString::fromLocal8Bit(PyBytes_AS_STRING(bytes), PyBytes_GET_SIZE(bytes));
    Py_DECREF(bytes);
    return text;
}

// One conversion of an answer: its options, the containers being converted (a value
// that contains itself is cut there) and what is left of its item budget.
struct Walk {
    Conversion conversion;
    std::vector<PyObject *> path;
    qint64 budget = maxItems;
};

// Declared ahead because containers and their items convert each other recursively.
QVariant toVariant(PyObject *object, Walk &walk);

QVariantList sequenceToList(PyObject *object, Walk &walk)
{
    QVariantList list;
    const bool isTuple = PyTuple_Check(object);
    const Py_ssize_t size = isTuple ? PyTuple_GET_SIZE(object) : PyList_GET_SIZE(object);
    // The reservation stops at 1 << 20, that is 1048576 entries, so a huge size does not claim its
    // memory up front; a longer list grows as it is filled.
    list.reserve(int(qMin<Py_ssize_t>(size, 1 << 20)));
    for (Py_ssize_t i = 0; i < size; ++i) {
        // The item is borrowed and read without a bounds check, so nothing called in this loop may
        // shorten the list.
        PyObject *item = isTuple ? PyTuple_GET_ITEM(object, i) : PyList_GET_ITEM(object, i);
        list.append(toVariant(item, walk));
    }
    return list;
}

QVariantList dictToItems(PyObject *object, Walk &walk)
{
    QVariantList items;
    PyObject *key = nullptr, *value = nullptr;
    Py_ssize_t position = 0;
    while (PyDict_Next(object, &position, &key, &value)) {
        const QVariant first = toVariant(key, walk);
        // The dictionary {"A": 1, "a": 2} gives [["A", 1], ["a", 2]]. The explicit QVariant keeps
        // each pair one item: given a bare list, append() would splice its two values in flat.
        items.append(QVariant(QVariantList{first, toVariant(value, walk)}));
    }
    return items;
}

QVariantMap dictToMap(PyObject *object, Walk &walk)
{
    QVariantMap map;
    PyObject *key = nullptr, *value = nullptr;
    Py_ssize_t position = 0;
    while (PyDict_Next(object, &position, &key, &value)) {
        QString name;
        if (PyUnicode_Check(key)) {
            name = textFromPython(key);
        } else if (PyBytes_Check(key)) {
            name = QString::fromLocal8Bit(PyBytes_AS_STRING(key), PyBytes_GET_SIZE(key));
        } else if (PyLong_Check(key) && key != Py_True && key != Py_False) {
            // The key 7 becomes "7", and one beyond 64 bits becomes "0". True and False are
            // excluded in the condition because PyLong_Check accepts them too.
            name = toVariant(key, walk).toString();
        } else {
            qWarning("Unsupported python dictionary key will be skipped");
            continue;
        }
        // The map sorts by name and insert() replaces, so Python's order is lost, and of the keys
        // 1 and "1" the later entry wins.
        map.insert(name, toVariant(value, walk));
    }
    return map;
}

// Converts a container's items with the container on the walk's path.
QVariant containerToVariant(PyObject *object, Walk &walk)
{
    // The path holds the containers open at this moment, so its size is the depth: with a limit of
    // 100, a container at level 101 is cut.
    if (int(walk.path.size()) >= maxNesting) {
        qWarning("Python value nested too deeply will be converted to NULL");
        return QVariant(0);
    }
    // Only open containers are compared. A list that appears twice side by side is converted
    // twice; one that appears inside itself is cut.
    if (std::find(walk.path.cbegin(), walk.path.cend(), object) != walk.path.cend()) {
        qWarning("Python value that contains itself will be converted to NULL");
        return QVariant(0);
    }
    walk.path.push_back(object);
    QVariant result;
    // What is neither tuple nor list is taken for a dictionary, so the caller must have checked
    // the type.
    if (PyTuple_Check(object) || PyList_Check(object))
        result = sequenceToList(object, walk);
    else if (walk.conversion.dictsAsItems)
        result = dictToItems(object, walk);
    else
        result = dictToMap(object, walk);
    walk.path.pop_back();
    return result;
}

QVariant toVariant(PyObject *object, Walk &walk)
{
    // What the warnings call NULL is QVariant(0), of type int. A real Python integer arrives as
    // LongLong, so the type tells a true 0 from a value that was cut.
    if (!object)
        return QVariant(0);
    // Each value that comes through here costs one, containers included: [1, 2] costs three. Value
    // number 2000001 takes the budget to -1 and is logged; those after it become 0 silently.
    if (--walk.budget < 0) {
        if (walk.budget == -1)
            qWarning("Python value too large will be cut: the rest converts to NULL");
        return QVariant(0);
    }
    // The two booleans come before the integers because bool is a subclass of int, and True would
    // otherwise arrive as 1.
    if (object == Py_True)
        return QVariant(true);
    if (object == Py_False)
        return QVariant(false);
    if (PyLong_Check(object)) {
        int overflow = 0;
        const long long value = PyLong_AsLongLongAndOverflow(object, &overflow);
        // -1 is a legal value as well as the error mark, so it counts as a failure only with an
        // error pending.
        if (overflow != 0 || (value == -1 && PyErr_Occurred())) {
            PyErr_Clear();
            qWarning("Python integer beyond 64 bits will be converted to NULL");
            return QVariant(0);
        }
        return QVariant(qlonglong(value));
    }
    // Without keepFloats a float goes on to the last cases: an Object under keepObjects, otherwise
    // 0 with the warning.
    if (walk.conversion.keepFloats && PyFloat_Check(object))
        return QVariant(PyFloat_AS_DOUBLE(object));
    if (PyUnicode_Check(object) || PyBytes_Check(object))
        return text(object);
    if (PyTuple_Check(object) || PyList_Check(object) || PyDict_Check(object))
        return containerToVariant(object, walk);
    // None is kept out, so even under keepObjects it becomes 0 with the warning.
    if (walk.conversion.keepObjects && object != Py_None)
        return QVariant::fromValue(Object::borrow(object));
    qWarning("%s", unsupportedWarning);
    return QVariant(0);
}

} // namespace

// Object ------------------------------------------------------------------

struct Object::Holder {
    PyObject *object = nullptr;
    quint64 generation = 0;

    // Runs when the last copy of an Object goes, on whichever thread that is. The owner releases
    // the reference at once; another thread only queues the pointer for drainDeferred() and so
    // does not wait for the interpreter lock.
    ~Holder()
    {
        State &s = state();
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            // After the interpreter is gone its objects are gone with it.
            if (!s.running || s.generation != generation)
                return;
            if (s.owner != std::this_thread::get_id()) {
                s.deferred.push_back(object);
                return;
            }
        }
        // The mutex is already free here, since Py_DECREF may destroy further Objects that lock
        // it. The lock is taken directly because Gil enters nothing while `closing` is set, and
        // the release hooks of finalize() may still drop objects then.
        PyGILState_STATE gil = PyGILState_Ensure();
        Py_DECREF(object);
        PyGILState_Release(gil);
    }
};

// Takes over a reference the caller owns; a null pointer gives a null Object. The generation is
// stamped so that the Holder can later tell whether its interpreter is still the running one.
Object Object::steal(PyObject *object)
{
    Object result;
    if (object) {
        result.holder = std::make_shared<Holder>();
        result.holder->object = object;
        State &s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        result.holder->generation = s.generation;
    }
    return result;
}

// Adds a reference of its own and leaves the caller's alone, so the interpreter lock must be held.
Object Object::borrow(PyObject *object)
{
    Py_XINCREF(object);
    return steal(object);
}

// The pointer is lent: it stays good only while a copy of this Object and its interpreter live.
PyObject *Object::get() const
{
    return holder ? holder->object : nullptr;
}

// Interpreter -------------------------------------------------------------

bool initialize(const QString &programName)
{
    State &s = state();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.running)
            return false;
    }
    // Also true after a finalize() that left the interpreter to the process: `running` is false
    // then, but Python is still up and a second start must not be tried.
    if (Py_IsInitialized())
        return false;

    // Isolated: PYTHONHOME and the like are the launcher's business, not the interpreter's.
    // UTF-8 mode makes Python's file-system encoding the one Qt uses.
    PyPreConfig preconfig;
    PyPreConfig_InitIsolatedConfig(&preconfig);
    preconfig.utf8_mode = 1;
    // This has to precede the PyConfig strings, because decoding the program name already uses the
    // encoding chosen here.
    if (PyStatus_Exception(Py_PreInitialize(&preconfig)))
        return false;

    PyConfig config;
    PyConfig_InitIsolatedConfig(&config);
    config.site_import = 1;
    // The isolated configuration ignores PYTHONDONTWRITEBYTECODE: no .pyc files beside
    // the engine's sources.
    config.write_bytecode = 0;
    const QByteArray name = programName.toLocal8Bit();
    if (PyStatus_Exception(
            PyConfig_SetBytesString(&config, &config.program_name, name.constData()))) {
        // On this path the configuration's strings are freed here; after it,
        // initialize_interpreter() clears them.
        PyConfig_Clear(&config);
        return false;
    }
    try {
        // Python gets no command line, and the last argument keeps the program's folder out of
        // sys.path.
        py::initialize_interpreter(&config, 0, nullptr, false);
    } catch (const std::exception &error) {
        qWarning("engine: the interpreter did not start: %s", error.what());
        return false;
    }

    // The engine's folders come first, as PYTHONPATH would put them.
    const QStringList folders =
        qEnvironmentVariable("PYTHONPATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (PyObject *path = PySys_GetObject("path")) {
        // Walked backwards because each folder goes to index 0: for "/a:/b" first /b and then /a
        // is inserted, and the path begins with /a, /b.
        for (int i = folders.size() - 1; i >= 0; --i) {
            PyObject *folder = textToPython(folders.at(i));
            PyList_Insert(path, 0, folder);
            Py_DECREF(folder);
        }
    }
    PyErr_Clear();

    std::lock_guard<std::mutex> lock(s.mutex);
    // The mutex is held until PyEval_SaveThread() has returned, so a thread that gets through
    // enter() finds the owner and its idle state stored and the interpreter lock given back.
    s.running = true;
    s.owner = std::this_thread::get_id();
    ++s.generation;
    // Idle, the owner does not hold the lock, so other threads can take it.
    s.idleState = PyEval_SaveThread();
    return true;
}

bool isInitialized()
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Turns false as soon as finalize() begins, while isOwnerThread() stays true until `running`
    // is cleared.
    return s.running && !s.closing;
}

bool isOwnerThread()
{
    return onOwnerThread();
}

// finalize() calls `cancel` while other threads may still be inside the interpreter, and `release`
// once they have left. With no interpreter running the pair is dropped uncalled.
void atShutdown(std::function<void()> cancel, std::function<void()> release)
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.running)
        s.shutdownHooks.emplace_back(std::move(cancel), std::move(release));
}

// Winds down in a fixed order: refuse new entries, cancel what waits, wait for the threads inside,
// run the release hooks, take the lock back, drop queued references, wait for the engine's own
// threads, and only then end the interpreter. A call made from within a hook returns at the
// `closing` test.
void finalize()
{
    State &s = state();
    std::vector<std::pair<std::function<void()>, std::function<void()>>> hooks;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.running || s.owner != std::this_thread::get_id() || s.closing)
            return;
        s.closing = true;
        // Moved out so that the hooks run without the mutex, which isInitialized() and the release
        // of an Object need.
        hooks.swap(s.shutdownHooks);
    }
    // The hooks cancel what waits on the user, so that no thread stays inside waiting.
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
        if (it->first)
            it->first();
    }
    PyThreadState *idle = nullptr;
    {
        std::unique_lock<std::mutex> lock(s.mutex);
        // This thread's own entries cannot end while it waits, so they are allowed for: 3 entries
        // with 1 of its own means two are still held elsewhere. The wait has no time limit, so a
        // thread blocked inside must be freed by a cancel hook.
        s.entriesLeft.wait(lock, [&s]() { return s.entries == ownEntries; });
        idle = s.idleState;
        s.idleState = nullptr;
    }
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
        if (it->second)
            it->second();
    }
    // Takes the lock back with the state initialize() saved; draining and joining both need it.
    PyEval_RestoreThread(idle);
    drainDeferred();
    const QStringList left = joinEngineThreads(engineThreadsLimitSeconds);
    if (!left.isEmpty()) {
        // Shutting down would wait for them without end: the interpreter is left to
        // the end of the process instead.
        qWarning("engine: %d thread(s) of the engine still running after %.0f s (%s); the "
                 "interpreter is not shut down",
                 int(left.size()), engineThreadsLimitSeconds,
                 qPrintable(left.join(QStringLiteral(", "))));
        // The lock is given back so that the remaining threads can go on running Python until the
        // process ends.
        PyEval_SaveThread();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.running = false;
        s.closing = false;
        // The queued pointers are forgotten without a Py_DECREF, since the lock is no longer held.
        s.deferred.clear();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        // Cleared before the teardown, so an Object destroyed during it leaves its pointer alone
        // and enter() lets nobody in.
        s.running = false;
        s.closing = false;
        s.deferred.clear();
    }
    try {
        py::finalize_interpreter();
    } catch (...) {
        qWarning("engine: the interpreter did not shut down cleanly");
    }
}

void addModule(const QString &name, const FunctionTable &functions)
{
    Gil gil;
    if (!gil)
        return;
    try {
        auto module = py::reinterpret_steal<py::module_>(PyModule_New(name.toUtf8().constData()));
        if (!module)
            throw py::error_already_set();
        for (const auto &entry : functions) {
            // Copied into the lambda, because the Python function outlives the table passed in.
            const Function function = entry.second;
            module.def(entry.first.toUtf8().constData(), [function](py::args args) -> py::object {
                QVariantList arguments;
                for (py::handle argument : args)
                    arguments.append(pythonToVariant(argument.ptr()));
                const QVariant result = function(arguments);
                // A list answer reaches Python as a tuple, so the values 1 and 2 arrive as (1, 2).
                // The temporary object owns the intermediate list until the tuple is made.
                PyObject *converted =
                    result.typeId() == QMetaType::QVariantList ? PyList_AsTuple(
                        py::reinterpret_steal<py::object>(variantListToPyList(result.toList()))
                            .ptr())
                                                               : variantToPython(result);
                return py::reinterpret_steal<py::object>(orNone(converted));
            });
        }
        // An import statement looks in sys.modules first, so this entry is what makes the module
        // importable; it also keeps the module alive.
        py::module_::import("sys").attr("modules")[name.toUtf8().constData()] = module;
    } catch (const py::error_already_set &error) {
        qDebug() << "engine: module" << name << "not registered:" << error.what();
    } catch (const std::exception &error) {
        qDebug() << "engine: module" << name << "not registered:" << error.what();
    }
    logPendingError(name);
}

void raiseTypeError(const char *message)
{
    // Call it only from a function registered through addModule(): pybind11 catches the exception
    // there and raises it in Python as a TypeError.
    throw py::type_error(message);
}

Object importModule(const QString &name)
{
    Gil gil;
    if (!gil)
        return Object();
    PyObject *module = PyImport_ImportModule(name.toUtf8().constData());
    if (!module)
        logPendingError(QStringLiteral("import ") + name);
    // After a failed import this is a null Object, for which call() returns at once.
    return Object::steal(module);
}

// The outcome keeps its default when the module is null or the interpreter refuses entry;
// otherwise it tells how far the call came.
CallResult call(const Object &module, const QString &function, const QVariantList &arguments,
                Conversion conversion)
{
    CallResult result;
    if (module.isNull())
        return result;
    Gil gil;
    if (!gil)
        return result;
    PyObject *callable = PyObject_GetAttrString(module.get(), function.toUtf8().constData());
    if (!callable) {
        PyErr_Clear();
        result.outcome = CallResult::NoFunction;
        return result;
    }
    // PyObject_CallObject takes its arguments only as a tuple, so the list is converted first. If
    // that fails, `answer` stays null and the call counts as raised.
    PyObject *tuple =
        PyList_AsTuple(py::reinterpret_steal<py::object>(variantListToPyList(arguments)).ptr());
    PyObject *answer = tuple ? PyObject_CallObject(callable, tuple) : nullptr;
    Py_XDECREF(tuple);
    Py_DECREF(callable);
    if (!answer) {
        result.outcome = CallResult::Raised;
        result.error = logPendingError(function);
        return result;
    }
    result.outcome = CallResult::Returned;
    result.tuple = PyTuple_Check(answer);
    Walk walk{conversion, {}, maxItems};
    result.value = toVariant(answer, walk);
    Py_DECREF(answer);
    // Clears an error the conversion may have left pending.
    logPendingError(function);
    return result;
}

// Lock --------------------------------------------------------------------

int lockInterpreter()
{
    // A real lock state is 0 or 1, so -1 cannot be mistaken for one. A caller that gets -1 has not
    // been counted in and must not call unlockInterpreter().
    return enter() ? int(PyGILState_Ensure()) : -1;
}

void unlockInterpreter(int state)
{
    PyGILState_Release(PyGILState_STATE(state));
    leave();
}

void *releaseInterpreter()
{
    // PyEval_SaveThread() ends the process on a thread without the lock, hence the check. A thread
    // that came in through enter() stays counted, so finalize() still waits for it.
    return isInitialized() && PyGILState_Check() ? PyEval_SaveThread() : nullptr;
}

void reacquireInterpreter(void *saved)
{
    // `saved` must be a non-null state from releaseInterpreter() on this thread; Python ends the
    // process on null.
    PyEval_RestoreThread(static_cast<PyThreadState *>(saved));
}

// Conversions -------------------------------------------------------------

QString text(PyObject *object)
{
    if (object && PyUnicode_Check(object))
        return textFromPython(object);
    if (object && PyBytes_Check(object))
        return QString::fromLocal8Bit(PyBytes_AS_STRING(object), PyBytes_GET_SIZE(object));
    return QString();
}

// Returns a new reference and never null: failures and unsupported types become None.
PyObject *variantToPython(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return noneValue();
    case QMetaType::Bool:
        // A plain bool goes out as the integer 1 or 0; Python's own True and False need the
        // Boolean wrapper handled below.
        return orNone(PyLong_FromLong(value.toBool() ? 1 : 0));
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::LongLong:
        return orNone(PyLong_FromLongLong(value.toLongLong()));
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULongLong:
        return orNone(PyLong_FromUnsignedLongLong(value.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return orNone(PyFloat_FromDouble(value.toDouble()));
    case QMetaType::QVariantMap:
        return mapToPyDict(value.toMap());
    case QMetaType::QVariantHash: {
        QVariantMap map;
        const QVariantHash hash = value.toHash();
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            map.insert(it.key(), it.value());
        return mapToPyDict(map);
    }
    case QMetaType::QVariantList:
        return variantListToPyList(value.toList());
    case QMetaType::QString:
        return textToPython(value.toString());
    case QMetaType::QStringList:
        return stringListToPyList(value.toStringList());
    case QMetaType::QByteArray: {
        // A byte string ends at its first zero byte.
        const QByteArray bytes = value.toByteArray();
        // The bytes a, b, 0, c go out as b"ab"; the Bytes wrapper below sends all four.
        const qsizetype end = bytes.indexOf('\0');
        return orNone(PyBytes_FromStringAndSize(bytes.constData(), end < 0 ? bytes.size() : end));
    }
    default:
        break;
    }
    if (value.metaType() == QMetaType::fromType<Tuple>()) {
        PyObject *list = variantListToPyList(value.value<Tuple>().items);
        // A list that could not be made comes back as None, which PyList_AsTuple would reject.
        PyObject *tuple = PyList_Check(list) ? PyList_AsTuple(list) : nullptr;
        Py_DECREF(list);
        return orNone(tuple);
    }
    if (value.metaType() == QMetaType::fromType<Bytes>()) {
        const QByteArray bytes = value.value<Bytes>().data;
        return orNone(PyBytes_FromStringAndSize(bytes.constData(), bytes.size()));
    }
    if (value.metaType() == QMetaType::fromType<Boolean>())
        return PyBool_FromLong(value.value<Boolean>().value ? 1 : 0);
    if (value.canConvert<Object>()) {
        const Object object = value.value<Object>();
        // The caller gets an extra reference and the Object keeps its own. A null Object goes on
        // to the warning and becomes None.
        if (!object.isNull()) {
            Py_INCREF(object.get());
            return object.get();
        }
    }
    qWarning("Unsupported argument type %s will be passed as None", value.typeName());
    return noneValue();
}

PyObject *variantListToPyList(const QVariantList &list)
{
    PyObject *result = PyList_New(list.size());
    if (!result)
        return orNone(result);
    // PyList_SET_ITEM takes over the new reference, so no release follows. The slots start out
    // null, and each must be filled before Python sees the list.
    for (int i = 0; i < list.size(); ++i)
        PyList_SET_ITEM(result, i, variantToPython(list.at(i)));
    return result;
}

PyObject *stringListToPyList(const QStringList &list)
{
    PyObject *result = PyList_New(list.size());
    if (!result)
        return orNone(result);
    for (int i = 0; i < list.size(); ++i)
        PyList_SET_ITEM(result, i, textToPython(list.at(i)));
    return result;
}

PyObject *mapToPyDict(const QVariantMap &map)
{
    PyObject *result = PyDict_New();
    if (!result)
        return orNone(result);
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        PyObject *key = textToPython(it.key());
        PyObject *item = variantToPython(it.value());
        // Unlike PyList_SET_ITEM this adds references of its own, so both of ours are released
        // after it.
        PyDict_SetItem(result, key, item);
        Py_DECREF(key);
        Py_DECREF(item);
    }
    // A failed insertion leaves its entry out, and its error must not surface in a later call.
    PyErr_Clear();
    return result;
}

QVariant pythonToVariant(PyObject *object, Conversion conversion)
{
    // Each conversion starts with a full budget and an empty path.
    Walk walk{conversion, {}, maxItems};
    return toVariant(object, walk);
}

QVariantList pyListToVariantList(PyObject *object, Conversion conversion)
{
    if (!object || !(PyList_Check(object) || PyTuple_Check(object)))
        return QVariantList();
    Walk walk{conversion, {}, maxItems};
    // Called directly, so the outer list is not charged to the budget; its items are.
    return containerToVariant(object, walk).toList();
}

QVariantMap pyDictToVariantMap(PyObject *object, Conversion conversion)
{
    if (!object || !PyDict_Check(object))
        return QVariantMap();
    Walk walk{conversion, {}, maxItems};
    // Forced off because toMap() would make an empty map of a list of pairs. Nested dictionaries
    // become maps too.
    walk.conversion.dictsAsItems = false;
    return containerToVariant(object, walk).toMap();
}

} // namespace PyEmbed
