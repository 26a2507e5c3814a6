// Python before any Qt header: CPython has a member named "slots".
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "pyview.h"

#include "pyembed.h"

namespace PyEmbed {

bool View::isNone() const
{
    // A null view is not None: after find(), a missing key answers false here, while a key that
    // holds None answers true.
    return object == Py_None;
}

bool View::isDict() const
{
    return object && PyDict_Check(object);
}

bool View::isTuple() const
{
    return object && PyTuple_Check(object);
}

View View::find(const char *key) const
{
    if (!isDict())
        return View();
    // The dictionary lends this reference and none is taken here, so the item must stay in the
    // dictionary while the view is in use.
    PyObject *item = PyDict_GetItemString(object, key);
    PyErr_Clear();
    return View(item);
}

bool View::list(QList<View> &items) const
{
    if (!object || !PyList_Check(object))
        return false;
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(object); ++i)
        items.append(View(PyList_GET_ITEM(object, i)));
    return true;
}

bool View::tuple(QList<View> &items) const
{
    if (!isTuple())
        return false;
    for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(object); ++i)
        items.append(View(PyTuple_GET_ITEM(object, i)));
    return true;
}

bool View::dict(QList<QPair<View, View>> &pairs) const
{
    if (!isDict())
        return false;
    PyObject *key = nullptr, *item = nullptr;
    // PyDict_Next keeps its place in this cursor, which must start at 0. The dictionary must not
    // change size during the walk, so the loop only wraps the lent pairs.
    Py_ssize_t position = 0;
    while (PyDict_Next(object, &position, &key, &item))
        pairs.append(qMakePair(View(key), View(item)));
    return true;
}

View View::element(qsizetype index) const
{
    // PyTuple_GET_ITEM checks no bounds: of three items, index 2 is the last, and 3 or -1 stops
    // here.
    if (!isTuple() || index < 0 || index >= PyTuple_GET_SIZE(object))
        return View();
    return View(PyTuple_GET_ITEM(object, index));
}

QString View::text(Codec codec) const
{
    if (!object)
        return QString();
    if (PyBytes_Check(object)) {
        const char *data = PyBytes_AS_STRING(object);
        const qsizetype size = PyBytes_GET_SIZE(object);
        return codec == Codec::Utf8 ? QString::fromUtf8(data, size)
                                    : QString::fromLocal8Bit(data, size);
    }
    if (!PyUnicode_Check(object))
        return QString();
    // The C-string road goes through the interpreter's file-system encoding, as
    // every other engine text does; escaped bytes come back as they were.
    PyObject *bytes = codec == Codec::Utf8
                          ? PyUnicode_AsEncodedString(object, "utf-8", "surrogateescape")
                          : PyUnicode_EncodeFSDefault(object);
    // A lone surrogate such as U+D800 still cannot be encoded. The exception is cleared so that it
    // does not surface in a later Python call.
    if (!bytes) {
        PyErr_Clear();
        return QString();
    }
    const QString result =
        codec == Codec::Utf8
            ? QString::fromUtf8(PyBytes_AS_STRING(bytes), PyBytes_GET_SIZE(bytes))
            : QString::fromLocal8Bit(PyBytes_AS_STRING(bytes), PyBytes_GET_SIZE(bytes));
    Py_DECREF(bytes);
    return result;
}

QString View::text() const
{
    return PyEmbed::text(object);
}

std::optional<qint64> View::integer() const
{
    if (!object || !PyLong_Check(object))
        return std::nullopt;
    int overflow = 0;
    const long long number = PyLong_AsLongLongAndOverflow(object, &overflow);
    // -1 is both a valid number and the error mark, so a pending exception tells them apart. 2**63
    // sets overflow to 1 and gives no value.
    if (overflow != 0 || (number == -1 && PyErr_Occurred())) {
        PyErr_Clear();
        return std::nullopt;
    }
    return number;
}

bool View::isPositive() const
{
    if (!object || !PyLong_Check(object))
        return false;
    int overflow = 0;
    const long long number = PyLong_AsLongLongAndOverflow(object, &overflow);
    PyErr_Clear();
    // An int beyond 64 bits still has a sign: 2**70 sets overflow to 1 and counts as positive,
    // while -2**70 gives -1 for both and does not.
    return overflow > 0 || number > 0;
}

} // namespace PyEmbed
