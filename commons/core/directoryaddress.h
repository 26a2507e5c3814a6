#pragma once

// The address of a directory (LDAP) search, as the encryption wizard and the settings
// program take it.

#include <QString>

// True for an "ldap://" or "ldaps://" address. Taken as written: a capital scheme or a
// leading blank is no directory address.
bool isDirectoryAddress(const QString &address);
