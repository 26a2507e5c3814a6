#pragma once

// Files: safe removal, and telling XML and PDF documents by their first bytes.

#include <QString>

// Overwrites the file's bytes in place with random data, then deletes it. True when
// the file is gone at the end; false, with the file kept, when it cannot be opened or
// overwritten.
bool removeFileSafely(const QString &path);
// Whether the first 256 bytes, white space removed, start with "<" or "%PDF-".
bool isXadesType(const QString &path);
bool isPadesType(const QString &path);
