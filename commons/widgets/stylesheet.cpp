/*
 * Finds a style sheet's text in the compiled resources and sets it on a widget, at once or through
 * afterFirstFrame. In the late case an event filter fills the window with a brush until then; the
 * callback deletes the filter and sets the sheet. The two late variants differ only in the brush
 * they make.
 */
#include "stylesheet.h"

#include "firstframe.h"
#include "folders.h"
#include "resourcepixmap.h"

#include <QBrush>
#include <QEvent>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

namespace {

// Paints the backdrop under the window's own painting until the window has a sheet.
class Backdrop : public QObject {
public:
    Backdrop(QWidget &window, const QBrush &brush) : QObject(&window), brush(brush) { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(watched);
        // The fill comes first and the event is then passed on, so the window's own painting lands
        // on top of it.
        if (event->type() == QEvent::Paint && window->styleSheet().isEmpty())
            QPainter(window).fillRect(window->rect(), brush);
        return false;
    }

private:
    QBrush brush;
};

void setAfterFirstFrame(QWidget &window, const QString &name, const QString &fallback,
                        const QBrush &backdrop)
{
    auto *painter = new Backdrop(window, backdrop);
    window.installEventFilter(painter);
    // The texts are captured by value because the callback outlives this call; the window is held
    // by reference and must still exist when it runs.
    afterFirstFrame(window, [&window, painter, name, fallback]() {
        delete painter;
        setCustomStyleSheet(&window, name, fallback);
    });
}

} // namespace

QString customStyleSheet(const QString &name, const QString &fallback)
{
    QString text = fallback;
    // The first path that opens ends the search, even with an empty file: the fallback is used
    // only when neither opens.
    for (const QString &path : {QStringLiteral(":/%1_%2.css").arg(name, getSystemName()),
                                QStringLiteral(":/%1.css").arg(name)}) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            QByteArray content = file.readAll();
            const int zero = content.indexOf('\0');
            if (zero >= 0)
                content.truncate(zero);
            text = QString::fromUtf8(content);
            break;
        }
    }
    return text;
}

void setCustomStyleSheet(QWidget *widget, const QString &name, const QString &fallback)
{
    widget->setStyleSheet(customStyleSheet(name, fallback));
}

void setCustomStyleSheetAfterFirstFrame(QWidget &window, const QString &name,
                                        const QString &fallback, const QGradientStops &backdrop)
{
    QLinearGradient gradient(0, 0, 0, 1);
    // Coordinates are now fractions of the filled rectangle, so 0 to 1 spans the window's height
    // at any size.
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setStops(backdrop);
    setAfterFirstFrame(window, name, fallback, gradient);
}

void setCustomStyleSheetAfterFirstFrame(QWidget &window, const QString &name,
                                        const QString &fallback, const QString &backdropPicture)
{
    // Repeated from the window's corner, as a sheet's background-image is.
    setAfterFirstFrame(window, name, fallback, QBrush(resourcePixmap(backdropPicture)));
}
