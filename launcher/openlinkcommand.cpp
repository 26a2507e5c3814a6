#include "openlinkcommand.h"

#include "desktopopener.h"

#include <QFileInfo>
#include <QUrl>

ICommand *OpenLinkCommand::Create()
{
    return new OpenLinkCommand;
}

ICommand *OpenLinkCommand::execute()
{
    const QString target = text(PROPERTY_CMDLINE);
    // Only web addresses go out as written; anything else ("httpdocs/x.pdf" too) is a file.
    const bool web = target.startsWith(QLatin1String("http:"), Qt::CaseInsensitive)
                     || target.startsWith(QLatin1String("https:"), Qt::CaseInsensitive);
    if (web)
        openWithDesktop(QUrl(target, QUrl::TolerantMode));
    else
        openWithDesktop(QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath()));
    return nullptr;
}
