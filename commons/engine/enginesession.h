#pragma once

// One engine interpreter on the thread that runs it: created there, it starts the
// interpreter, lets the host register its built-in modules, imports the engine module;
// destroyed there, it releases the module and shuts the interpreter down. Every engine
// thread of the suite (PythonWorker, the signing bridge) holds one for its life.

#include "pyobject.h"

#include <QString>

#include <functional>

class PythonInterfaceLink;

class EngineSession {
public:
    // `registerModules` runs after the interpreter starts and before the engine module
    // is imported. A second interpreter in the process does not start: the module stays
    // null and every call answers that it is missing.
    EngineSession(const QString &moduleName, const std::function<void()> &registerModules = {});
    ~EngineSession();
    EngineSession(const EngineSession &) = delete;
    EngineSession &operator=(const EngineSession &) = delete;

    const PyEmbed::Object &module() const { return engineModule; }
    bool ownsInterpreter() const { return owner; }
    // Releases the module and shuts the interpreter down now; the destructor does it
    // otherwise. Only on the thread that created the session.
    void shutdown();

    // The built-in module "notifier" of the running interpreter: callback(dim[, opt])
    // reports `dim` read as a 64-bit integer, and `opt` only when exactly two arguments
    // are given (else 0); it returns 0, or "stop" while EngineStop is asked. `report`
    // runs on the engine thread.
    static void addNotifier(const std::function<void(long long dim, int opt)> &report);
    // The engine end of the callback bridge for the running interpreter, which
    // registers the module "interface".
    static PythonInterfaceLink *addInterface();

private:
    PyEmbed::Object engineModule;
    bool owner = false;
};
