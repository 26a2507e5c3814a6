#pragma once

// An engine object held from Qt code (a key handle, a module), without the rest of the
// embedding: the certificate model keeps one per certificate.

#include <QMetaType>

#include <memory>

struct _object;
typedef _object PyObject;

namespace PyEmbed {

// An owned reference to a Python object, copyable. The last copy releases the
// object on the interpreter's thread: dropped elsewhere, the release waits for that
// thread's next entry into Python, and after the interpreter is gone nothing is touched.
class Object {
public:
    Object() = default;
    // Takes over a new reference (null gives a null object). The lock must be held.
    static Object steal(PyObject *object);
    // Adds a reference of its own. The lock must be held.
    static Object borrow(PyObject *object);

    PyObject *get() const;
    bool isNull() const { return get() == nullptr; }
    bool operator==(const Object &other) const { return get() == other.get(); }

private:
    struct Holder;
    std::shared_ptr<Holder> holder;
};

} // namespace PyEmbed

Q_DECLARE_METATYPE(PyEmbed::Object)
