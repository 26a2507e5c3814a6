/*
 * Calls the engine's load_application and, when the status is 0, turns the returned pairs into a
 * table looked up by lower-cased key.
 */
#include "engineconfiguration.h"
#include "pyembed.h"

int loadEngineConfiguration(const PyEmbed::Object &module, const QString &configurationFilename,
                            const QString &resourcesFilename,
                            QHash<QString, QString> &configuration)
{
    // Cleared before the call, so that a failed load leaves no entries of an earlier one.
    configuration.clear();
    // Pairs in the engine's order, so that of two keys equal but for case the later wins.
    PyEmbed::Conversion inOrder;
    inOrder.dictsAsItems = true;
    const PyEmbed::CallResult result = PyEmbed::call(
        module, QStringLiteral("load_application"),
        {PyEmbed::cString(configurationFilename), PyEmbed::cString(resourcesFilename)}, inOrder);
    const int status = result.status(2);
    if (status != 0)
        return status;
    for (const QVariant &item : result.list(1)) {
        const QVariantList pair = item.toList();
        if (pair.size() != 2)
            continue;
        // A value that is not text still keeps its key: the pair ("Mode", 5) is stored as "mode"
        // with a null string.
        const QVariant value = pair.at(1);
        configuration.insert(pair.at(0).toString().toLower(),
                             value.typeId() == QMetaType::QString ? value.toString() : QString());
    }
    return status;
}
