#pragma once

// A test driver of the window probe: "request {json}" on the input page sets what the
// input page would decide (format, options, output folder, PIN) and sends the first
// file's request, then moves on, so that a test can run the real program end to end.

#include <QJsonObject>

class QSignWizard;

// Keys: format, mode, target, hash, base64, detached, asics, tsType (asks for a time
// stamp), p7mAddSignature, secureSave, encryptOnClose, eraseInput, outputDir, pin,
// certificate (index) or certificateName (part of its name or label), xadesMode, pdfPlacementMode,
// reason, location. Answers
// {"requested": true, "output": first output} or {"requested": false} off the input page.
QJsonObject applyRunRequest(QSignWizard &wizard, const QJsonObject &request);
