/*
 * Works out which links.conf applies and which links folder it names. The personal file replaces
 * the installation's as a whole, without merging; of the two folder keys, the system's value wins
 * unless it is empty.
 */
#include "linksconf.h"

#include "folders.h"

#include <QDir>
#include <QFileInfo>

QString personalLinksConfPath()
{
    return QDir::home().absoluteFilePath(QStringLiteral("Trellin/links.conf"));
}

QString installationLinksConfPath()
{
    return resourcesDirPath(false).absoluteFilePath(QStringLiteral("links.conf"));
}

QString dockLinksConfPath()
{
    // Looked up on each call, so a personal file created later is picked up.
    const QString personal = personalLinksConfPath();
    return QFileInfo::exists(personal) ? personal : installationLinksConfPath();
}

QString linksFolderKey()
{
    return QStringLiteral("load/confpath");
}

QString systemLinksFolderKey()
{
    return QStringLiteral("load_%1/confpath").arg(getSystemName());
}

QString linksFolderName(const QString &general, const QString &system)
{
    if (!system.isEmpty())
        return system;
    return general.isEmpty() ? QStringLiteral("links") : general;
}
