#include "pagewidthfit.h"

#include "pdfgraphicscene.h"

#include <QEvent>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QScrollBar>
#include <QStyle>

namespace {

const char *const fitName = "pageWidthFit";

void fit(QGraphicsView *view)
{
    const auto *scene = qobject_cast<PdfGraphicScene *>(view->scene());
    const QGraphicsPixmapItem *page = scene ? scene->currentPageItem() : nullptr;
    if (!page)
        return;
    // The scene's extent: a signature box's handles may stand out of the page a little.
    const QRectF rect = view->sceneRect().united(page->sceneBoundingRect());
    if (rect.width() <= 0)
        return;
    // The room without scroll bars; a page taller than the view gives up the vertical
    // bar's width. A pixel to spare keeps rounding from bringing the sideways bar back.
    const QSize room = view->maximumViewportSize();
    qreal width = room.width() - 1;
    if (rect.height() * width / rect.width() > room.height())
        width -= view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                            view->verticalScrollBar());
    const qreal scale = qMax<qreal>(width, 1) / rect.width();
    view->setTransform(QTransform::fromScale(scale, scale));
    view->centerOn(rect.center().x(), rect.top());
}

class WidthFit : public QObject {
public:
    explicit WidthFit(QGraphicsView *view) : QObject(view), m_view(view)
    {
        setObjectName(fitName);
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            fit(m_view);
        return false;
    }

public:
    // Follows the page of the scene the view shows now, which may be a new one.
    void track()
    {
        QGraphicsScene *scene = m_view->scene();
        if (scene == m_scene)
            return;
        disconnect(m_pageChanged);
        m_scene = scene;
        if (scene)
            m_pageChanged = connect(scene, &QGraphicsScene::sceneRectChanged, this,
                                    [this] { fit(m_view); });
    }

private:
    QGraphicsView *m_view;
    QGraphicsScene *m_scene = nullptr;
    QMetaObject::Connection m_pageChanged;
};

} // namespace

void fitPageToWidth(QGraphicsView *view)
{
    auto *widthFit = view->findChild<WidthFit *>(fitName, Qt::FindDirectChildrenOnly);
    if (!widthFit)
        widthFit = new WidthFit(view);
    widthFit->track();
    fit(view);
}
