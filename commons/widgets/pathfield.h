#pragma once

// Fields that show a file or folder path. A path wider than its field shows its start and
// its file name with "…" between them, instead of only the tail that a line edit scrolls
// to; a path that fits shows whole. The whole path is always the field's tooltip.

class QLabel;
class QLineEdit;
class QString;

// The edit's text stays as set or typed: only the look out of focus changes; with the
// focus it edits as any line edit. A second call does nothing.
void showAsPath(QLineEdit *edit);

// What the edit shows out of focus at its present width.
QString shownPath(const QLineEdit *edit);

// Shows a path on a label, alone or in a sentence whose "%1" it takes, elided again at
// each resize so that the sentence stays whole on one line; the label takes the room its
// layout can spare, and never widens the window to the whole path.
void setPathText(QLabel *label, const QString &path, const QString &sentence);
void setPathText(QLabel *label, const QString &path);

// The text as set, with the whole path, whatever the label shows.
QString pathText(const QLabel *label);
