/*
 * Forwards each question about an engine value to the interpreter backend, with one shared guard
 * in front. When the view is null or no backend is loaded, the answer is the empty one of its
 * type: false, a null view, an empty string or no integer. Callers can therefore walk nested
 * values and test only the end result.
 */
#include "pyview.h"

#include "pybackend.h"

namespace PyEmbed {

namespace {
// A view of an object is read with the interpreter lock held, so with the interpreter
// library loaded; a null view reads as nothing without it.
const Backend *reader(const View &view)
{
    // The null test comes first, so a null view never asks for the backend.
    return view.isNull() ? nullptr : loadedBackend();
}
} // namespace

bool View::isNone() const
{
    // A null view is not None: it answers false here, so a missing value and an engine None stay
    // distinct.
    const Backend *backend = reader(*this);
    return backend && backend->viewIsNone(*this);
}

bool View::isDict() const
{
    const Backend *backend = reader(*this);
    return backend && backend->viewIsDict(*this);
}

bool View::isTuple() const
{
    const Backend *backend = reader(*this);
    return backend && backend->viewIsTuple(*this);
}

View View::find(const char *key) const
{
    const Backend *backend = reader(*this);
    // The null view returned here can be searched again, so find("a").find("b") is null when "a"
    // is missing.
    return backend ? backend->viewFind(*this, key) : View();
}

bool View::list(QList<View> &items) const
{
    const Backend *backend = reader(*this);
    return backend && backend->viewList(*this, items);
}

bool View::tuple(QList<View> &items) const
{
    const Backend *backend = reader(*this);
    return backend && backend->viewTuple(*this, items);
}

bool View::dict(QList<QPair<View, View>> &pairs) const
{
    const Backend *backend = reader(*this);
    return backend && backend->viewDict(*this, pairs);
}

View View::element(qsizetype index) const
{
    const Backend *backend = reader(*this);
    return backend ? backend->viewElement(*this, index) : View();
}

QString View::text(Codec codec) const
{
    const Backend *backend = reader(*this);
    return backend ? backend->viewText(*this, codec) : QString();
}

QString View::text() const
{
    const Backend *backend = reader(*this);
    return backend ? backend->text(object) : QString();
}

std::optional<qint64> View::integer() const
{
    const Backend *backend = reader(*this);
    // An empty optional keeps "not an integer" apart from a real 0.
    return backend ? backend->viewInteger(*this) : std::nullopt;
}

bool View::isPositive() const
{
    const Backend *backend = reader(*this);
    // Asked of the backend rather than derived from integer(), which has no value for an int such
    // as 2 to the power 70, although that is positive.
    return backend && backend->viewIsPositive(*this);
}

} // namespace PyEmbed
