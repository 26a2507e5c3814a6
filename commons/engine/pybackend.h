#pragma once

// The embedding's road to the interpreter library. The interpreter (libpython and the
// code that speaks to it) is a library of its own, loaded when the first engine thread
// starts the interpreter: a window that paints before its engine starts does not map and
// relocate libpython first. The functions of pyembed.h and pyview.h reach it through
// this table; those that only ask about a running interpreter answer without loading it.

#include "pyembed.h"
#include "pyview.h"

namespace PyEmbed {

struct Backend {
    // Bumped whenever the table changes, so a stale library is refused.
    static constexpr int currentVersion = 1;
    int version;

    bool (*initialize)(const QString &programName);
    bool (*isInitialized)();
    bool (*isOwnerThread)();
    void (*finalize)();
    void (*atShutdown)(std::function<void()> cancel, std::function<void()> release);
    void (*addModule)(const QString &name, const FunctionTable &functions);
    void (*raiseTypeError)(const char *message);
    Object (*importModule)(const QString &name);
    CallResult (*call)(const Object &module, const QString &function, const QVariantList &arguments,
                       Conversion conversion);

    Object (*steal)(PyObject *object);
    Object (*borrow)(PyObject *object);
    PyObject *(*get)(const Object &object);

    int (*lock)();
    void (*unlock)(int state);
    void *(*release)();
    void (*reacquire)(void *saved);

    void (*setCStringCodec)(CStringCodec codec);

    PyObject *(*variantToPython)(const QVariant &value);
    PyObject *(*variantListToPyList)(const QVariantList &list);
    PyObject *(*stringListToPyList)(const QStringList &list);
    PyObject *(*mapToPyDict)(const QVariantMap &map);
    QVariant (*pythonToVariant)(PyObject *object, Conversion conversion);
    QString (*text)(PyObject *object);
    QVariantList (*pyListToVariantList)(PyObject *object, Conversion conversion);
    QVariantMap (*pyDictToVariantMap)(PyObject *object, Conversion conversion);
    PyObject *(*fromString)(const QString &text);

    bool (*viewIsNone)(const View &view);
    bool (*viewIsDict)(const View &view);
    bool (*viewIsTuple)(const View &view);
    View (*viewFind)(const View &view, const char *key);
    bool (*viewList)(const View &view, QList<View> &items);
    bool (*viewTuple)(const View &view, QList<View> &items);
    bool (*viewDict)(const View &view, QList<QPair<View, View>> &pairs);
    View (*viewElement)(const View &view, qsizetype index);
    QString (*viewText)(const View &view, View::Codec codec);
    std::optional<qint64> (*viewInteger)(const View &view);
    bool (*viewIsPositive)(const View &view);
};

// The codec for C strings as this side of the road keeps it (each side keeps its own
// copy; the embedding hands its choice over when it loads the library).
void storeCStringCodec(CStringCodec codec);

// On the programs' side: the table once some thread has loaded the library, else null.
// Until then no interpreter has run, and every question about one has its answer
// without loading it.
const Backend *loadedBackend();

} // namespace PyEmbed

// The table of a loaded interpreter library.
extern "C" const PyEmbed::Backend *suite_python_backend();
