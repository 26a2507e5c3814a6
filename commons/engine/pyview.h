#pragma once

// Reading an engine value where it lies, for a model that walks an engine dictionary or
// tuple without converting all of it first (the certificate listing). The interpreter
// lock must be held while a view is used; a view holds no reference.

#include "pyobject.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace PyEmbed {

class View {
public:
    // How the engine's byte strings become text: UTF-8, or the codec for C strings.
    enum class Codec { Utf8, CString };

    View() = default;
    explicit View(PyObject *object) : object(object) { }

    PyObject *get() const { return object; }
    bool isNull() const { return object == nullptr; }
    bool isNone() const;
    bool isDict() const;
    bool isTuple() const;

    // The value under the key of a dictionary; a null view when missing or not one.
    View find(const char *key) const;
    // The elements of a list, of a tuple, the pairs of a dictionary; false (and nothing
    // added) for a value of another kind.
    bool list(QList<View> &items) const;
    bool tuple(QList<View> &items) const;
    bool dict(QList<QPair<View, View>> &pairs) const;
    // Element `index` of a tuple; null past its end or for anything else.
    View element(qsizetype index) const;

    // bytes or str as text through the codec; empty for anything else.
    QString text(Codec codec) const;
    // The engine's C-string text, as PyEmbed::text gives it.
    QString text() const;
    // An int that fits in 64 bits; nothing for anything else.
    std::optional<qint64> integer() const;
    // An int above zero, however large.
    bool isPositive() const;

private:
    PyObject *object = nullptr;
};

} // namespace PyEmbed
