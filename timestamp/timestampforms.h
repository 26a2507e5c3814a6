#pragma once

// What the time-stamp window decides without widgets: the forms it offers, the output
// name of each form, the query option and the outcome texts.

#include <QDate>
#include <QList>
#include <QString>

namespace TimestampForms {

// The forms offered, in the window's order (m7m, tsd, tsr, tst, then the PDF form), as
// time-stamp modes. `enabled` is the configured comma list or "date"; the PDF form joins
// when `pdfOffered`.
QList<int> offeredModes(const QString &enabled, int forceM7m, bool pdfOffered, const QDate &today);
// Whether the configuration offers the PDF form for this input.
bool pdfOffered(const QString &enablePades, const QString &inputFile);
// The mode `timestamp_default_format` preselects.
int defaultMode(const QString &configured);
QString itemText(int mode);

// The suffix of a form's output; an unknown mode counts as the detached response.
QString suffix(int mode);
// The proposed output of the input for a form.
QString outputPath(const QString &input, int mode);
// A chosen output moved to another form: its last suffix replaced.
QString changeSuffix(const QString &chosen, int mode);
// The save dialog's filter of a form.
QString nameFilter(int mode);

// 0 send the query, 1 save it and send it, 2 save it only.
int tsqOption(bool saveTsq, bool tsqOnly);

// The line under "Non è stato possibile completare la richiesta".
QString outcomeDetail(int code, const QString &message, int messageCode);
QString failureText(int code, const QString &message, int messageCode);

} // namespace TimestampForms
