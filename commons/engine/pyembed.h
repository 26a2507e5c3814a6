#pragma once

// The one road into the embedded engine interpreter. Every program that hosts the
// engine starts the interpreter here, on the thread that will make all its calls,
// registers its built-in modules, imports its engine module and calls functions by
// name. Python and C++ exceptions stop here: a call always comes back as a result.

#include "pyobject.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <utility>

namespace PyEmbed {

// How results are turned into Qt values.
struct Conversion {
    // Objects without a Qt form stay as Object values (engine handles) instead of
    // becoming 0 with a warning.
    bool keepObjects = false;
    // Floats become doubles instead of 0 with a warning (page sizes, boxes).
    bool keepFloats = false;
    // Dictionaries become lists of [key, value] pairs in the engine's order, for a
    // reader whose result depends on that order.
    bool dictsAsItems = false;
};

// Argument forms the generic conversion does not make. Wrap a value in one of these
// when an engine function wants exactly that Python type.
struct Tuple {
    QVariantList items; // a tuple where a list would be made
};
struct Bytes {
    QByteArray data; // every byte, zero bytes included
};
struct Boolean {
    bool value = false; // True or False where 1 or 0 would be made
};

// What one call into the engine came back with.
struct CallResult {
    enum Outcome { Returned, NoModule, NoFunction, Raised };

    Outcome outcome = NoModule;
    QVariant value; // the converted return value
    bool tuple = false; // it was a tuple: `value` is then its QVariantList
    QString error; // the traceback of a call that raised, for a program that prints it

    bool returned() const { return outcome == Returned; }
    // The tuple's items; empty for anything that was not a tuple.
    QVariantList items() const;
    // The engine status: 2 for a missing module or function, `raisedStatus` for a
    // call that raised, and for an answer without an integer status in element 0.
    int status(int raisedStatus = -1) const;

    // Typed access to a tuple item; a missing item or one of another type gives the
    // fallback, so a short or odd answer never breaks the caller. Python integers are
    // LongLong variants; the int 0 standing for an unsupported value is no integer.
    QVariant item(int index) const;
    QString text(int index, const QString &fallback = QString()) const;
    qint64 integer(int index, qint64 fallback = 0) const;
    QVariantMap map(int index) const;
    QVariantList list(int index) const;
};

// A function of a built-in module: the positional arguments converted to Qt values,
// the result converted back (a QVariantList becomes a tuple).
using Function = std::function<QVariant(const QVariantList &arguments)>;
using FunctionTable = QList<std::pair<QString, Function>>;

// Starts the interpreter on the calling thread, which then owns it. The environment's
// PYTHONHOME is ignored (an isolated configuration); the folders of PYTHONPATH are put
// first on the module path. False when an interpreter already runs or start fails.
bool initialize(const QString &programName);
bool isInitialized();
bool isOwnerThread();
// Shuts the interpreter down; only its owner thread may, others are refused. New entries
// from other threads are refused from here on, the shutdown hooks run, and then it waits
// until no other thread is inside (a Lock, a call). Threads the engine started without
// the daemon flag get two seconds to end; if some still run, the interpreter is left
// alone (logged) so that the process can still end.
void finalize();
// When the running interpreter shuts down, on the owner thread: `cancel` runs first
// (the last registered first), before the shutdown waits for other threads, so that
// none of them stays inside waiting; `release` runs once no other thread is inside.
// Ignored when no interpreter runs.
void atShutdown(std::function<void()> cancel, std::function<void()> release = {});

// Registers a built-in module so that the engine can import it; call before the
// engine module is imported.
void addModule(const QString &name, const FunctionTable &functions);
// Called inside a built-in module's function, refuses a malformed call: the engine's
// caller sees a TypeError with the message.
[[noreturn]] void raiseTypeError(const char *message);

// Imports a module; null when the import fails (the traceback goes to the debug log).
Object importModule(const QString &name);

// Calls module.function(*arguments).
CallResult call(const Object &module, const QString &function, const QVariantList &arguments,
                Conversion conversion = {});

// Holds the interpreter lock on any thread for a scope (the certificate listing thread).
// Does nothing when no interpreter runs or it is shutting down; the shutdown waits until
// the scope ends.
class Lock {
public:
    Lock();
    ~Lock();
    Lock(const Lock &) = delete;
    Lock &operator=(const Lock &) = delete;

private:
    int state;
};

// Gives up, for a scope, the interpreter lock that the calling thread holds, so other
// threads can use the interpreter while this one waits (a callback waiting for the
// user). Does nothing on a thread that does not hold the lock.
class Unlock {
public:
    Unlock();
    ~Unlock();
    Unlock(const Unlock &) = delete;
    Unlock &operator=(const Unlock &) = delete;

private:
    void *saved;
};

// The codec for C strings: how text travels where the engine takes an 8-bit string.
// Programs that choose none get Latin-1; the others the system's, UTF-8 on Linux.
enum class CStringCodec { System, Latin1 };
void setCStringCodec(CStringCodec codec);
CStringCodec cStringCodec();
// The text as it comes through that codec: cut at its first NUL, and characters the
// codec cannot hold replaced ("?" in Latin-1).
QString cString(const QString &text);

// Conversions; the lock must be held. The Python results are new references, never null.
PyObject *variantToPython(const QVariant &value);
PyObject *variantListToPyList(const QVariantList &list);
PyObject *stringListToPyList(const QStringList &list);
PyObject *mapToPyDict(const QVariantMap &map);
QVariant pythonToVariant(PyObject *object, Conversion conversion = {});
// The text of a str (through the file-system encoding) or of bytes (the local 8-bit
// codec); empty for anything else.
QString text(PyObject *object);
QVariantList pyListToVariantList(PyObject *object, Conversion conversion = {});
QVariantMap pyDictToVariantMap(PyObject *object, Conversion conversion = {});

} // namespace PyEmbed

// A new Python string of the text through the codec for C strings, cut at its first
// NUL; the lock must be held. The two behave alike: paths and other texts.
PyObject *AdvancedPyString_FromString(const QString &text);
PyObject *AdvancedPyString_FromStringPath(const QString &path);
// A path as the variant the engine worker thread converts for the engine.
QVariant safePathString(const QString &path);

Q_DECLARE_METATYPE(PyEmbed::Tuple)
Q_DECLARE_METATYPE(PyEmbed::Bytes)
Q_DECLARE_METATYPE(PyEmbed::Boolean)
