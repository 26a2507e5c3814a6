#pragma once

// The engine's time stamps.

#include <QDateTime>
#include <QString>

// The engine's "yyyyMMddhhmmss" as a UTC time; invalid when it does not parse. Date and
// time are read apart, so that no local daylight-saving gap can swallow a valid time.
QDateTime engineTime(const QString &text);
