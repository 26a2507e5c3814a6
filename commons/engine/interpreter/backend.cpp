// The interpreter library's one exported symbol: the table the programs call through.

#include "interpreter.h"
#include "pybackend.h"

// C linkage gives the symbol an unmangled name, so it can be looked up by that name at run time.
// The table is built once and later calls return the same address.
extern "C" __attribute__((visibility("default"))) const PyEmbed::Backend *suite_python_backend()
{
    using namespace PyEmbed;
    // The entries are matched to the fields of Backend by position alone, so both must change
    // together and in the same order. The compiler catches a slip only where the types differ:
    // isInitialized and isOwnerThread both take nothing and return bool, and could be swapped
    // unnoticed. Member functions are wrapped in lambdas without captures, which convert to plain
    // function pointers.
    static const Backend table{
        Backend::currentVersion,
        &initialize,
        &isInitialized,
        &isOwnerThread,
        &finalize,
        &atShutdown,
        &addModule,
        &raiseTypeError,
        &importModule,
        &call,
        &Object::steal,
        &Object::borrow,
        [](const Object &object) { return object.get(); },
        &lockInterpreter,
        &unlockInterpreter,
        &releaseInterpreter,
        &reacquireInterpreter,
        &storeCStringCodec,
        &variantToPython,
        &variantListToPyList,
        &stringListToPyList,
        &mapToPyDict,
        &pythonToVariant,
        &text,
        &pyListToVariantList,
        &pyDictToVariantMap,
        [](const QString &text) { return variantToPython(cString(text)); },
        [](const View &view) { return view.isNone(); },
        [](const View &view) { return view.isDict(); },
        [](const View &view) { return view.isTuple(); },
        [](const View &view, const char *key) { return view.find(key); },
        [](const View &view, QList<View> &items) { return view.list(items); },
        [](const View &view, QList<View> &items) { return view.tuple(items); },
        [](const View &view, QList<QPair<View, View>> &pairs) { return view.dict(pairs); },
        [](const View &view, qsizetype index) { return view.element(index); },
        [](const View &view, View::Codec codec) { return view.text(codec); },
        [](const View &view) { return view.integer(); },
        [](const View &view) { return view.isPositive(); },
    };
    return &table;
}
