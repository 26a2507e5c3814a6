#pragma once

#include <QString>

// Replaces, in this order: "%cdrom%" and "%flash%" (any letter case) by the signing
// device's volumes, "%root%" by the root volume, "$NAME" (letters, digits, "_") by the
// variable's value (empty when unset), "%exepath%" by the program folder, "%respath%"
// by the shared resources folder, "%lang%" by the interface language and "%pid%" by
// the launcher's process id. Nothing else in the text changes.
QString expandString(const QString &text);
