/*
 * Forwards the embedding's calls to an interpreter library that is opened at run time, through a
 * table of function pointers. initialize() is the one function here that opens it; the others read
 * the table it published. Until then, questions, imports and calls get neutral answers such as
 * false, a null object or the outcome NoModule, while the conversions at the end use the table
 * untested and so must come after a successful load. The CallResult readers work on Qt values
 * already converted and need no table.
 */
#include "pyembed.h"

#include "enginestatus.h"
#include "pybackend.h"

#include <QDebug>

#include <atomic>
#include <exception>
#include <mutex>

#include <dlfcn.h>

namespace PyEmbed {

namespace {

// The interpreter library, found through the program's run path (the installation's
// Commons/lib); a process linked with it (a test that speaks to Python itself) has it
// already.
constexpr char backendLibrary[] = "libsuitepython.so";

// Set once, after the library has passed its checks, and not reset here, so a pointer read from it
// stays good. Atomic because readers do not take the mutex.
std::atomic<const Backend *> loadedTable{nullptr};
// Orders a change of the codec against the hand-over to a library being loaded.
std::mutex codecMutex;

const Backend *loadBackend()
{
    // The static runs the loader once, even when several threads arrive together. A failure is
    // kept too: after a null result, later calls return null without trying again.
    static const Backend *const backend = []() -> const Backend * {
        // Global: the interpreter's own extension modules look its symbols up there.
        void *handle = dlopen(backendLibrary, RTLD_NOW | RTLD_GLOBAL);
        if (!handle) {
            qWarning("engine: the interpreter library cannot be loaded: %s", dlerror());
            return nullptr;
        }
        const auto entry =
            reinterpret_cast<const Backend *(*)()>(dlsym(handle, "suite_python_backend"));
        const Backend *table = entry ? entry() : nullptr;
        if (!table || table->version != Backend::currentVersion) {
            qWarning("engine: %s is not this build's interpreter library", backendLibrary);
            return nullptr;
        }
        // Handing over the codec and publishing the table are one step under the mutex. A
        // setCStringCodec() on another thread either runs before, and its choice is read here, or
        // after, and finds the table and passes the choice on itself. Publishing first would let a
        // reader use the library before it has the program's codec.
        std::lock_guard<std::mutex> lock(codecMutex);
        table->setCStringCodec(cStringCodec());
        loadedTable.store(table);
        return table;
    }();
    return backend;
}

const Backend *loaded()
{
    return loadedTable.load();
}

} // namespace

const Backend *loadedBackend()
{
    return loaded();
}

Object Object::steal(PyObject *object)
{
    const Backend *backend = loaded();
    return object && backend ? backend->steal(object) : Object();
}

Object Object::borrow(PyObject *object)
{
    const Backend *backend = loaded();
    return object && backend ? backend->borrow(object) : Object();
}

PyObject *Object::get() const
{
    const Backend *backend = loaded();
    // An empty holder is answered here, so a default Object is null without asking the library.
    return holder && backend ? backend->get(*this) : nullptr;
}

QVariantList CallResult::items() const
{
    return tuple ? value.toList() : QVariantList();
}

int CallResult::status(int raisedStatus) const
{
    switch (outcome) {
    case NoModule:
    case NoFunction:
        return EngineStatus::MissingFunction;
    case Raised:
        return raisedStatus;
    case Returned:
        break;
    }
    // Python integers arrive as LongLong; the int 0 that stands for an unsupported
    // value (None, a float) is no status.
    const QVariant first = item(0);
    // Clamped because a plain cast would wrap: 3000000000 becomes 2147483647 here, not
    // -1294967296. A bare int that was not in a tuple does not get this far as a status, since
    // item(0) is then invalid and raisedStatus is returned.
    if (first.typeId() == QMetaType::LongLong)
        return int(qBound(qlonglong(INT_MIN), first.toLongLong(), qlonglong(INT_MAX)));
    if (first.typeId() == QMetaType::Bool)
        return first.toBool() ? 1 : 0;
    return raisedStatus;
}

QVariant CallResult::item(int index) const
{
    const QVariantList list = items();
    return index >= 0 && index < list.size() ? list.at(index) : QVariant();
}

QString CallResult::text(int index, const QString &fallback) const
{
    const QVariant value = item(index);
    return value.typeId() == QMetaType::QString ? value.toString() : fallback;
}

qint64 CallResult::integer(int index, qint64 fallback) const
{
    const QVariant value = item(index);
    switch (value.typeId()) {
    case QMetaType::LongLong:
    // True counts as 1 and False as 0. An invalid variant, from an index out of range or a result
    // that was no tuple, takes the default branch.
    case QMetaType::Bool:
        return value.toLongLong();
    default:
        return fallback;
    }
}

QVariantMap CallResult::map(int index) const
{
    return item(index).toMap();
}

QVariantList CallResult::list(int index) const
{
    const QVariant value = item(index);
    return value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList();
}

bool initialize(const QString &programName)
{
    const Backend *backend = loadBackend();
    return backend && backend->initialize(programName);
}

bool isInitialized()
{
    const Backend *backend = loaded();
    return backend && backend->isInitialized();
}

bool isOwnerThread()
{
    const Backend *backend = loaded();
    return backend && backend->isOwnerThread();
}

void finalize()
{
    if (const Backend *backend = loaded())
        backend->finalize();
}

void atShutdown(std::function<void()> cancel, std::function<void()> release)
{
    if (const Backend *backend = loaded())
        backend->atShutdown(std::move(cancel), std::move(release));
}

void addModule(const QString &name, const FunctionTable &functions)
{
    if (const Backend *backend = loaded())
        backend->addModule(name, functions);
}

void raiseTypeError(const char *message)
{
    // Only a built-in module's function raises, and only the library calls one.
    if (const Backend *backend = loaded())
        backend->raiseTypeError(message);
    // A function marked noreturn must not come back to its caller, so the process ends if no
    // library is loaded or if its raiseTypeError returns.
    std::terminate();
}

Object importModule(const QString &name)
{
    const Backend *backend = loaded();
    return backend ? backend->importModule(name) : Object();
}

CallResult call(const Object &module, const QString &function, const QVariantList &arguments,
                Conversion conversion)
{
    const Backend *backend = loaded();
    // The default result has the outcome NoModule, so status() reports a missing function instead
    // of a raised call.
    return backend ? backend->call(module, function, arguments, conversion) : CallResult();
}

Lock::Lock() : state(-1)
{
    if (const Backend *backend = loaded())
        state = backend->lock();
}

Lock::~Lock()
{
    // A negative state means that no lock was taken, either without a library or because it
    // refused; 0 is a state to give back. A state of 0 or more can only come from a loaded table,
    // so the table needs no second test.
    if (state >= 0)
        loaded()->unlock(state);
}

Unlock::Unlock() : saved(nullptr)
{
    if (const Backend *backend = loaded())
        saved = backend->release();
}

Unlock::~Unlock()
{
    // Null when there was nothing to give up, and then nothing is taken back.
    if (saved)
        loaded()->reacquire(saved);
}

void setCStringCodec(CStringCodec codec)
{
    // Held across both copies, so that two callers cannot leave this side with one codec and the
    // library with the other.
    std::lock_guard<std::mutex> lock(codecMutex);
    storeCStringCodec(codec);
    if (const Backend *backend = loaded())
        backend->setCStringCodec(codec);
}

// The conversions need the interpreter lock, so a loaded library.

PyObject *variantToPython(const QVariant &value)
{
    return loaded()->variantToPython(value);
}

PyObject *variantListToPyList(const QVariantList &list)
{
    return loaded()->variantListToPyList(list);
}

PyObject *stringListToPyList(const QStringList &list)
{
    return loaded()->stringListToPyList(list);
}

PyObject *mapToPyDict(const QVariantMap &map)
{
    return loaded()->mapToPyDict(map);
}

QVariant pythonToVariant(PyObject *object, Conversion conversion)
{
    return loaded()->pythonToVariant(object, conversion);
}

QString text(PyObject *object)
{
    return loaded()->text(object);
}

QVariantList pyListToVariantList(PyObject *object, Conversion conversion)
{
    return loaded()->pyListToVariantList(object, conversion);
}

QVariantMap pyDictToVariantMap(PyObject *object, Conversion conversion)
{
    return loaded()->pyDictToVariantMap(object, conversion);
}

} // namespace PyEmbed

PyObject *AdvancedPyString_FromString(const QString &text)
{
    return PyEmbed::loaded()->fromString(text);
}

PyObject *AdvancedPyString_FromStringPath(const QString &path)
{
    return AdvancedPyString_FromString(path);
}

QVariant safePathString(const QString &path)
{
    // Only wraps the text: no codec is applied and no Python object is made, so the interpreter
    // lock is not needed here.
    return QVariant(path);
}
