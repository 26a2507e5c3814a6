#include "pagefit.h"

#include "pdfgraphicscene.h"

#include <QEvent>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>

namespace {

const char *const fitName = "wholePageFit";

class PageFit : public QObject {
public:
    explicit PageFit(QGraphicsView *view) : QObject(view), m_view(view)
    {
        setObjectName(fitName);
        view->installEventFilter(this);
    }

    void fit()
    {
        const auto *scene = qobject_cast<PdfGraphicScene *>(m_view->scene());
        const QGraphicsPixmapItem *page = scene ? scene->currentPageItem() : nullptr;
        if (!page)
            return;
        const QRectF rect = page->sceneBoundingRect();
        if (rect.width() <= 0 || rect.height() <= 0)
            return;
        m_fitted = rect;
        // The room without scroll bars, a pixel to spare on each side so that rounding
        // never brings one back.
        const QSize room = m_view->maximumViewportSize();
        const qreal scale = qMax<qreal>(
            qMin((room.width() - 2) / rect.width(), (room.height() - 2) / rect.height()), 0.01);
        m_view->setTransform(QTransform::fromScale(scale, scale));
        m_view->centerOn(rect.center());
    }

    // Follows the scene the view shows now, which may be a new one.
    void track()
    {
        QGraphicsScene *scene = m_view->scene();
        if (scene == m_scene)
            return;
        disconnect(m_pageChanged);
        m_scene = scene;
        m_fitted = QRectF();
        if (scene)
            m_pageChanged =
                connect(scene, &QGraphicsScene::sceneRectChanged, this, &PageFit::pageChanged);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            fit();
        return false;
    }

private:
    // Only another page refits: a scene that grows under a dragged box keeps the view as
    // it is, or the box would run away from the pointer.
    void pageChanged()
    {
        const auto *scene = qobject_cast<PdfGraphicScene *>(m_scene);
        const QGraphicsPixmapItem *page = scene ? scene->currentPageItem() : nullptr;
        if (page && page->sceneBoundingRect() != m_fitted)
            fit();
    }

    QGraphicsView *m_view;
    QGraphicsScene *m_scene = nullptr;
    QRectF m_fitted;
    QMetaObject::Connection m_pageChanged;
};

} // namespace

void fitWholePage(QGraphicsView *view)
{
    auto *pageFit = view->findChild<PageFit *>(fitName, Qt::FindDirectChildrenOnly);
    if (!pageFit)
        pageFit = new PageFit(view);
    pageFit->track();
    pageFit->fit();
}
