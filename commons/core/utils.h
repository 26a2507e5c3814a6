#pragma once

// Process-level services shared by the programs (environment, detached tools, help,
// sleeping, safe removal, content sniffing, region, raising a window) and the readers
// and writer of the proxy and remote signing account settings.

#include "qsigntypes.h"

#include <QList>
#include <QDateTime>
#include <QString>

class QObject;
class QSettings;
class QWidget;

// Environment -------------------------------------------------------------

void setEnvVariable(const QString &name, const QString &value);
void unsetEnvVariable(const QString &name);

// Processes ---------------------------------------------------------------

// Starts a tool detached, without the embedded interpreter's environment. Removes
// PYTHONHOME and PYTHONPATH from this process for good.
void callHistoryProcess(const QString &program, const QString &first, const QString &second,
                        const QString &third);
// Starts "helpo.bat" of the program folder with the topic; the process is the parent's.
void startHelp(QObject *parent, const QString &topic);
void sleepEverywhere(int milliseconds);

// Files -------------------------------------------------------------------

// Overwrites the file's bytes in place with random data, then deletes it. True when
// the file is gone at the end; false, with the file kept, when it cannot be opened or
// overwritten.
bool removeFileSafely(const QString &path);
// Whether the first 256 bytes, white space removed, start with "<" or "%PDF-".
bool isXadesType(const QString &path);
bool isPadesType(const QString &path);

// Region and windows ------------------------------------------------------

// Whether the system locale's country is a European one; "C" counts as Italy.
bool runningInEurope();
bool runningInEurope(const QString &localeName);

// Activates and raises the window, and asks the X11 window manager to do the same.
// The engine's "yyyyMMddhhmmss" as a UTC time; invalid when it does not parse. Date and
// time are read apart, so that no local daylight-saving gap can swallow a valid time.
QDateTime engineTime(const QString &text);

void raiseWindow(QWidget &window);
// The "_NET_ACTIVE_WINDOW" request alone; does nothing off X11.
void sendNetActiveWindow(QWidget &window);

// Proxy and remote signing accounts --------------------------------------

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
