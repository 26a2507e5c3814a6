/*
 * Reads a link file into a button's configuration. read() loads the file once and takes the
 * button, click and drop groups from it; the kinds of both actions go through readCommandType().
 * Image, working folder and check file names are expanded and made absolute here, while action
 * paths and the profile stay as written, to be expanded by LaunchButton::startProcess() at each
 * launch.
 */
#include "launchbuttonconfiguration.h"

#include "expandstring.h"
#include "linkfile.h"

#include <QDir>
#include <QFileInfo>

QHash<QString, CommandType> createCommandMap()
{
    return {
        {QStringLiteral("RUN"), RUN},
        {QStringLiteral("OPENFILE"), OPENFILE},
        {QStringLiteral("RUNINTEMP"), RUNINTEMP},
        {QStringLiteral("RUNANDEXIT"), RUNANDEXIT},
        {QStringLiteral("OPENFOLDER"), OPENFOLDER},
        {QStringLiteral("OPENLINK"), OPENLINK},
        {QStringLiteral("WIN32RUNHIDDEN"), WIN32RUNHIDDEN},
        {QStringLiteral("CHECKBUTTON"), CHECKBUTTON},
        {QStringLiteral("WINOPENFILEBASE64"), WINOPENFILEBASE64},
        {QStringLiteral("WINRUNBASE64"), WINRUNBASE64},
        {QStringLiteral("OPENMULTIPLEFILES"), OPENMULTIPLEFILES},
        {QStringLiteral("RELOAD"), RELOAD},
        {QStringLiteral("RUNFOLDER"), RUNFOLDER},
        {QStringLiteral("PROCESSCOMUNICATE"), PROCESSCOMUNICATE},
    };
}

QHash<QString, CommandType> LaunchButtonConfiguration::commandMap = createCommandMap();

CommandType LaunchButtonConfiguration::getCommandType(const QString &word)
{
    // The map's keys are upper case, hence toUpper(): "openfile" finds OPENFILE. An unknown or
    // empty word falls back to RUN.
    return commandMap.value(word.toUpper(), RUN);
}

CommandType LaunchButtonConfiguration::readCommandType(const QString &value)
{
    bool number = false;
    const int type = value.toInt(&number, 10);
    // A number is taken as it stands: "14" gives RUNFOLDER, and "5" gives a kind without a
    // creator, which startProcess() reports as unknown. The enum's underlying type is int, so the
    // cast can hold whatever toInt() delivers.
    return number ? CommandType(type) : getCommandType(value);
}

namespace {

// Relative names are the links folder's; empty stays empty.
QString absoluteIn(const QString &folder, const QString &name)
{
    // ":/" marks a Qt resource, which must not be joined to a folder on disk.
    if (name.isEmpty() || name.startsWith(QLatin1String(":/")))
        return name;
    // An absolute name keeps its own path; "a.png" in "/links" becomes "/links/a.png".
    return QFileInfo(QDir(folder), name).absoluteFilePath();
}

LaunchAction readAction(const LinkFile &link, const QString &group)
{
    LaunchAction action;
    action.type = LaunchButtonConfiguration::readCommandType(
        link.value(group + QStringLiteral("/type")).toString());
    action.path = link.value(group + QStringLiteral("/path")).toString();
    // "arguments=" is no argument at all, not one empty argument.
    const QVariant arguments = link.value(group + QStringLiteral("/arguments"));
    // A value that is already a list passes by its type; a single text such as "-v" becomes a list
    // of one.
    if (arguments.typeId() != QMetaType::QString || !arguments.toString().isEmpty())
        action.arguments = arguments.toStringList();
    return action;
}

} // namespace

LaunchButtonConfiguration LaunchButtonConfiguration::read(const QString &linkFile)
{
    LaunchButtonConfiguration configuration;
    // One read of the file, which also tells a missing or unreadable one.
    LinkFile link;
    if (!link.load(linkFile)) {
        configuration.error = link.error();
        return configuration;
    }
    const QFileInfo file(linkFile);
    const QString folder = file.absolutePath();
    // Drops only the last suffix, so "a.b.link" gives "a.b"; this name is also the fallback title.
    configuration.name = file.completeBaseName();
    configuration.title = link.value(QStringLiteral("button/title"), configuration.name).toString();
    configuration.tooltip = link.value(QStringLiteral("button/tooltip")).toString();
    configuration.icon =
        absoluteIn(folder, expandString(link.value(QStringLiteral("button/icon")).toString()));
    configuration.checkIcon =
        absoluteIn(folder, expandString(link.value(QStringLiteral("button/checkicon")).toString()));
    const QString wpath = expandString(link.value(QStringLiteral("button/wpath")).toString());
    configuration.workingDir = wpath.isEmpty() ? QString() : absoluteIn(folder, wpath);
    configuration.profile = link.value(QStringLiteral("button/profile")).toString();
    configuration.profileKey = link.value(QStringLiteral("button/profile-key")).toString();
    configuration.checkFile =
        absoluteIn(folder, expandString(link.value(QStringLiteral("button/checkfile")).toString()));
    configuration.checkKey = link.value(QStringLiteral("button/checkkey")).toString();
    configuration.click = readAction(link, QStringLiteral("click"));
    // The group's presence alone makes the button accept drops; without it, drop is not filled.
    configuration.hasDrop = link.hasGroup(QStringLiteral("drop"));
    if (configuration.hasDrop)
        configuration.drop = readAction(link, QStringLiteral("drop"));
    configuration.valid = true;
    return configuration;
}
