#pragma once

// The launcher dock's "links.conf", which names the links folder its buttons come from:
// where the dock reads it and how it picks the folder, for the dock and for the settings
// program that writes it.

#include <QString>

// "Trellin/links.conf" in the user's home folder.
QString personalLinksConfPath();
// "links.conf" in the program folder.
QString installationLinksConfPath();
// The file the dock reads: the user's own while it exists, else the installation's.
QString dockLinksConfPath();

// "load/confpath" and its form for this system, "load_linux/confpath".
QString linksFolderKey();
QString systemLinksFolderKey();
// The links folder the dock opens, from the two keys' values (empty when absent): the
// system's, else the general one, else "links".
QString linksFolderName(const QString &general, const QString &system);
