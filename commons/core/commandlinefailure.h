#pragma once

// A command line refused before any window shows is said in one line on standard error,
// "program: cause", so a refusal is never silent; the exit code stays the caller's.

#include <QString>

// Writes the line and returns `code`, so a refusal reads `return commandLineFailure(...)`.
int commandLineFailure(const QString &cause, int code = 1);
