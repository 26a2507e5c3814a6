#pragma once

// A program's style sheet from its compiled resources.

#include <QString>

class QWidget;

// ":/NAME_linux.css", else ":/NAME.css", else the fallback text.
void setCustomStyleSheet(QWidget *widget, const QString &name, const QString &fallback);
