#include "stylesheet.h"

#include "firstframe.h"
#include "folders.h"

#include <QEvent>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

namespace {

// Paints the backdrop under the window's own painting until the window has a sheet.
class Backdrop : public QObject {
public:
    Backdrop(QWidget &window, const QGradientStops &stops) : QObject(&window), stops(stops) { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && window->styleSheet().isEmpty()) {
            QLinearGradient gradient(0, 0, 0, 1);
            gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
            gradient.setStops(stops);
            QPainter(window).fillRect(window->rect(), gradient);
        }
        return false;
    }

private:
    QGradientStops stops;
};

} // namespace

QString customStyleSheet(const QString &name, const QString &fallback)
{
    QString text = fallback;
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
    auto *painter = new Backdrop(window, backdrop);
    window.installEventFilter(painter);
    afterFirstFrame(window, [&window, painter, name, fallback]() {
        delete painter;
        setCustomStyleSheet(&window, name, fallback);
    });
}
