#pragma once

// A program's style sheet from its compiled resources.

#include <QString>

class QWidget;

// ":/NAME_linux.css", else ":/NAME.css", else the fallback text.
void setCustomStyleSheet(QWidget *widget, const QString &name, const QString &fallback);
// That text, for a widget that adds rules of its own: one sheet set once costs one
// polish of the widgets under it, not two.
QString customStyleSheet(const QString &name, const QString &fallback);
