#pragma once

// The region the suite runs in.

#include <QString>

// Whether the system locale's country is a European one; "C" counts as Italy.
bool runningInEurope();
bool runningInEurope(const QString &localeName);
