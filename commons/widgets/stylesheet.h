#pragma once

// A program's style sheet from its compiled resources.

#include <QGradientStops>
#include <QString>

class QWidget;

// ":/NAME_linux.css", else ":/NAME.css", else the fallback text.
void setCustomStyleSheet(QWidget *widget, const QString &name, const QString &fallback);
// That text, for a widget that adds rules of its own: one sheet set once costs one
// polish of the widgets under it, not two.
QString customStyleSheet(const QString &name, const QString &fallback);
// For a window whose sheet draws its background as a vertical gradient: a sheet sends
// every widget under the window through the style-sheet style, the largest cost of a
// wizard's first frame. The sheet is set once that frame is out; until then the window
// paints `backdrop` itself, as the sheet does.
void setCustomStyleSheetAfterFirstFrame(QWidget &window, const QString &name,
                                        const QString &fallback, const QGradientStops &backdrop);
// The same for a sheet that draws it as the picture `backdropPicture` repeated across.
void setCustomStyleSheetAfterFirstFrame(QWidget &window, const QString &name,
                                        const QString &fallback, const QString &backdropPicture);
