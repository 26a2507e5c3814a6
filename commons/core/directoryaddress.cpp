#include "directoryaddress.h"

bool isDirectoryAddress(const QString &address)
{
    return address.startsWith(QLatin1String("ldap://"))
           || address.startsWith(QLatin1String("ldaps://"));
}
