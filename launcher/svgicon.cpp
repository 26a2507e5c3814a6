/*
 * Makes icons from image files, parsing an SVG once and drawing it on demand. imageIcon() chooses
 * by suffix; for an SVG it builds an engine around a shared SvgImage, so clones of the icon use
 * the same renderer and the same drawn pixmaps. paint() goes through pixmap(), which fits the
 * image with actualSize() and looks for an earlier drawing first. A file that does not parse
 * leaves an invalid renderer, which gives a null icon and null pixmaps.
 */
#include "svgicon.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <memory>

namespace {

struct SvgImage {
    explicit SvgImage(const QString &path) : renderer(path) { }
    QSvgRenderer renderer;
    // Drawn once per size and mode: a dock paints the same image many times.
    QHash<QString, QPixmap> drawn;
};

class SvgIconEngine : public QIconEngine {
public:
    explicit SvgIconEngine(std::shared_ptr<SvgImage> image) : image(std::move(image)) { }

    QIconEngine *clone() const override { return new SvgIconEngine(image); }
    bool isNull() override { return !image->renderer.isValid(); }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        if (!image->renderer.isValid())
            return QSize();
        // An image of 64x32 asked for at 48x48 becomes 48x24. A null size is left alone, since
        // scaling it would give the whole size asked for.
        QSize actual = image->renderer.defaultSize();
        if (!actual.isNull())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize actual = actualSize(size, mode, state);
        if (actual.isEmpty())
            return QPixmap();
        // Built from the fitted size, so requests for 48x48 and 48x24 share the entry "48x24:0" of
        // that image.
        const QString key =
            QStringLiteral("%1x%2:%3").arg(actual.width()).arg(actual.height()).arg(int(mode));
        auto found = image->drawn.constFind(key);
        if (found != image->drawn.constEnd())
            return *found;
        QImage canvas(actual, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, and the drawing need not cover them all.
        canvas.fill(0);
        QPainter painter(&canvas);
        image->renderer.render(&painter);
        painter.end();
        QPixmap result = QPixmap::fromImage(canvas);
        // Disabled and selected looks are the style's, as for any other icon.
        if (mode != QIcon::Normal && qobject_cast<QApplication *>(QCoreApplication::instance())) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            const QPixmap generated =
                QApplication::style()->generatedIconPixmap(mode, result, &option);
            if (!generated.isNull())
                result = generated;
        }
        image->drawn.insert(key, result);
        return result;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The rectangle is in logical pixels: 48 at a ratio of 2 is drawn from 96 pixels and stays
        // sharp.
        QSize size = rect.size();
        if (painter->device())
            size *= painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(size, mode, state));
    }

private:
    std::shared_ptr<SvgImage> image;
};

} // namespace

QIcon imageIcon(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("svg"), Qt::CaseInsensitive) != 0
        && suffix.compare(QLatin1String("svgz"), Qt::CaseInsensitive) != 0)
        return QIcon(path);
    return QIcon(new SvgIconEngine(std::make_shared<SvgImage>(path)));
}
