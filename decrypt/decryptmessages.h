#pragma once

// The decryption wizard's texts and names that depend on no widget: algorithm names,
// the outcome of an engine status, the no-card question, the temporary content's name.

#include <QString>

namespace DecryptMessages {

// The display name of an algorithm identifier; empty for one the wizard does not know.
QString algorithmName(const QString &oid);
// The body of the error view for an engine status (plain text).
QString errorMessage(int result, const QString &errorMessage, int errorCode);
// What the box says when the content could not be written to the file: the folder and the
// cause the engine's status names, else that the content could not be read.
QString contentFailure(int result, const QString &file);
QString noCardText(bool p12Allowed);
// The name of the temporary content of an input file: "~tmp-" and its name without the
// last suffix.
QString temporaryName(const QString &inputFile);
// Whether extracting the content of an input of this size shows the wait box.
bool showsWaitBox(qint64 inputSize);

} // namespace DecryptMessages
