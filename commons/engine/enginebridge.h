#pragma once

// The base of the programs' engine bridges (the ReceiverObject of sign, options,
// encrypt, decrypt and timestamp). A bridge lives on its worker thread and owns there
// the interpreter, the engine module and, in a program that answers the engine's
// prompts, the engine end of the callback bridge; they go down on that thread only.
// What leaves the bridge is converted to Qt values first: no Python object crosses to
// another thread except as a PyEmbed::Object, which releases itself on the owner's thread.

#include "pyembed.h"

#include <QObject>

#include <memory>

class EngineSession;
class PythonInterfaceLink;

// The argument forms of engine calls.
namespace EngineArg {
// Text through the codec for C strings, ending at its first NUL.
QVariant str(const QString &text);
QVariant integer(qint64 value);
QVariant boolean(bool value);
QVariant tuple(const QVariantList &items);
QVariant object(const PyEmbed::Object &value);
} // namespace EngineArg

class EngineBridge : public QObject {
public:
    ~EngineBridge() override;

    // Drops what the bridge holds of the engine, releases the module and shuts the
    // interpreter down; only on the thread that started it, which calls it before it
    // ends. Later calls do nothing.
    void shutdownEngine();

    PyEmbed::Object module;
    // The engine end of the callback bridge, when the bridge answers prompts; it goes
    // with the interpreter.
    PythonInterfaceLink *link = nullptr;

protected:
    enum class Prompts { Unanswered, Answered };

    EngineBridge();
    // Starts the interpreter with "notifier" (and "interface" when prompts are answered)
    // and imports the module. The derived constructor calls it last, so that progress
    // reported while the module is imported reaches the derived bridge.
    void openEngine(const QString &moduleName, Prompts prompts);
    // The engine's progress callback ("notifier"), on the engine thread.
    virtual void callbackCalled(long long dim, int opt) = 0;
    // The engine objects the bridge holds are dropped here, before the module.
    virtual void releaseEngineObjects() { }

    PyEmbed::CallResult callEngine(const QString &function, const QVariantList &arguments,
                                   PyEmbed::Conversion conversion = {});

private:
    std::unique_ptr<EngineSession> session;
};
