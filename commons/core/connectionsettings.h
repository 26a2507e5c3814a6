#pragma once

// The readers and writer of the proxy and remote signing account settings.

#include "qsigntypes.h"

#include <QList>

class QSettings;

// Fills the proxy from "proxy/..." and, when given, the directory proxy from
// "ldap_proxy/..."; "noproxy" true empties a record. Always true.
bool readProxyConf(QSettings *settings, QSignTypes::Proxy *proxy,
                   QSignTypes::Proxy *ldapProxy = nullptr);
// Appends one account per group of "rmConf.ini"; the list is not cleared.
void readRMAccountConfigurations(QSettings *settings,
                                 QList<QSignTypes::RemoteSignatureConf> &accounts);
// Writes every named account into its group; the PIN only when savePin is set. Other
// groups of the file stay.
void writeRMAccountConfigurations(QList<QSignTypes::RemoteSignatureConf> &accounts,
                                  QSettings *settings, bool savePin);
