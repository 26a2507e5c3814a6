/*
 * Brings up one interpreter, has the host's modules registered, imports the engine module and
 * later undoes this on the same thread. `owner` records whether this session started the
 * interpreter, and shutdown() acts only while it is set. The notifier module carries progress out
 * to the host and a stop request back as the callback's return value.
 */
#include "enginesession.h"

#include "enginestop.h"
#include "shutdown.h"

#include "pyembed.h"
#include "pythoninterfacelink.h"

#include <QCoreApplication>
#include <QDebug>

EngineSession::EngineSession(const QString &moduleName,
                             const std::function<void()> &registerModules)
{
    owner = PyEmbed::initialize(QCoreApplication::applicationFilePath());
    if (!owner)
        return;
    if (registerModules)
        registerModules();
    engineModule = PyEmbed::importModule(moduleName);
}

EngineSession::~EngineSession()
{
    shutdown();
}

void EngineSession::shutdown()
{
    if (!owner || !PyEmbed::isOwnerThread())
        return;
    // Released before finalize(), because an Object destroyed after it no longer gives up its
    // reference.
    engineModule = PyEmbed::Object();
    PyEmbed::finalize();
    owner = false;
}

void EngineSession::addNotifier(const std::function<void(long long, int)> &report)
{
    PyEmbed::addModule(QStringLiteral("notifier"),
                       {{QStringLiteral("callback"), [report](const QVariantList &arguments) {
                             // A missing argument reads as an invalid value and so as 0:
                             // callback() reports (0, 0), callback(7) reports (7, 0) and
                             // callback(7, 2) reports (7, 2).
                             const QVariant first = arguments.value(0);
                             const bool isInteger = first.typeId() == QMetaType::LongLong
                                                    || first.typeId() == QMetaType::Bool;
                             const long long dim = isInteger ? first.toLongLong() : 0;
                             const int opt =
                                 arguments.size() == 2 ? int(arguments.at(1).toLongLong()) : 0;
                             if (report)
                                 report(dim, opt);
                             // Tested after the report, so a stop requested inside `report` is
                             // answered by this same callback.
                             if (!EngineStop::requested())
                                 return QVariant(0);
                             // While quitting, a call that calls back gets its bound again.
                             Shutdown::noteStopAnswered();
                             return QVariant(QString::fromLatin1(EngineStop::answer));
                         }}});
}

PythonInterfaceLink *EngineSession::addInterface()
{
    return PythonInterfaceLink::getInstance();
}
