/*
 * Opens an engine session for a derived bridge, keeps a reference to its module for later calls
 * and takes both down again. The notifier callback captures the bridge itself, so the bridge has
 * to outlive the running interpreter.
 */
#include "enginebridge.h"

#include "enginesession.h"

QVariant EngineArg::str(const QString &text)
{
    return PyEmbed::cString(text);
}

QVariant EngineArg::integer(qint64 value)
{
    return QVariant(qlonglong(value));
}

QVariant EngineArg::boolean(bool value)
{
    return QVariant::fromValue(PyEmbed::Boolean{value});
}

QVariant EngineArg::tuple(const QVariantList &items)
{
    return QVariant::fromValue(PyEmbed::Tuple{items});
}

QVariant EngineArg::object(const PyEmbed::Object &value)
{
    return QVariant::fromValue(value);
}

EngineBridge::EngineBridge() = default;

EngineBridge::~EngineBridge()
{
    // In a destructor a virtual call reaches only this class's empty releaseEngineObjects(), so a
    // derived bridge drops its objects only if shutdownEngine() ran before.
    shutdownEngine();
}

void EngineBridge::openEngine(const QString &moduleName, Prompts prompts)
{
    session = std::make_unique<EngineSession>(moduleName, [this, prompts]() {
        EngineSession::addNotifier([this](long long dim, int opt) { callbackCalled(dim, opt); });
        if (prompts == Prompts::Answered)
            link = EngineSession::addInterface();
    });
    module = session->module();
}

void EngineBridge::shutdownEngine()
{
    // ownsInterpreter() turns false after the first shutdown, which is how repeated calls end
    // here.
    if (!session || !session->ownsInterpreter() || !PyEmbed::isOwnerThread())
        return;
    releaseEngineObjects();
    // The bridge's reference goes while the interpreter still runs; the session drops its own
    // next.
    module = PyEmbed::Object();
    session->shutdown();
    link = nullptr;
}

PyEmbed::CallResult EngineBridge::callEngine(const QString &function, const QVariantList &arguments,
                                             PyEmbed::Conversion conversion)
{
    return PyEmbed::call(module, function, arguments, conversion);
}
