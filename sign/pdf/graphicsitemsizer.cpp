/*
 * Draws eight resize handles around a parent item and turns a drag on one of them into a new size.
 * Painting stores the handle rectangles, and hovering and pressing test the pointer against those
 * stored ones. A press records the handle index, each move runs the box's rectangle through
 * Sizing::dragged() and Sizing::limited(), and the release clears the index. Pointer, rectangle
 * and limit must all be in the sizer's coordinates, which match the box's because the sizer sits
 * at its origin.
 */
#include "graphicsitemsizer.h"
#include "debuglog.h"

#include "pdfgraphicscene.h"
#include "pdfsignatureappearance.h"

#include <QCursor>
#include <QDebug>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace {
constexpr double MinimumSide = 30.0;
// Indexed by handle, clockwise from the top left corner; opposite handles share a shape.
const Qt::CursorShape _cursors[8] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor,   Qt::SizeBDiagCursor,
                                     Qt::SizeHorCursor,   Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                     Qt::SizeBDiagCursor, Qt::SizeHorCursor};
} // namespace

namespace Sizing {

// The order of the result is the handle numbering used by the cursors and by dragged(). The
// handles lie inside the bounds: for (-3, -3, 106, 56) and size 15, handle 4 starts at (88, 38).
std::array<QRectF, 8> handleRects(const QRectF &b, double s)
{
    const double x = b.x(), y = b.y(), w = b.width(), h = b.height();
    return {QRectF(x, y, s, s),
            QRectF(x + w / 2 - s / 2, y, s, s),
            QRectF(x + w - s, y, s, s),
            QRectF(x + w - s, y + h / 2 - s / 2, s, s),
            QRectF(x + w - s, y + h - s, s, s),
            QRectF(x + w / 2 - s / 2, y + h - s, s, s),
            QRectF(x, y + h - s, s, s),
            QRectF(x, y + h / 2 - s / 2, s, s)};
}

Qt::CursorShape cursor(int handle)
{
    return handle >= 0 && handle < 8 ? _cursors[handle] : Qt::ArrowCursor;
}

// Where handles overlap on a small box the lowest index wins. Rectangles that are still empty, as
// before the first paint, contain no point, so the result is -1.
int handleAt(const std::array<QRectF, 8> &handles, const QPointF &pos)
{
    for (int i = 0; i < 8; ++i) {
        if (handles[i].contains(pos))
            return i;
    }
    return -1;
}

// Moving an edge keeps the opposite one in place.
QRectF dragged(int handle, const QRectF &rect, const QPointF &p)
{
    // An edge pulled past the opposite one gives a negative size, which limited() replaces: handle
    // 7 at x = 150 on a box 100 wide gives -50, then 30.
    QRectF r = rect;
    switch (handle) {
    case 0:
        r.setLeft(p.x());
        r.setTop(p.y());
        break;
    case 1:
        r.setTop(p.y());
        break;
    case 2:
        r.setRight(p.x());
        r.setTop(p.y());
        break;
    case 3:
        // The right-middle handle gives whole-unit widths.
        r.setRight(std::trunc(p.x()));
        r.setTop(std::trunc(r.top()));
        break;
    case 4:
        r.setRight(p.x());
        r.setBottom(p.y());
        break;
    case 5:
        r.setBottom(p.y());
        break;
    case 6:
        r.setLeft(p.x());
        r.setBottom(p.y());
        break;
    case 7:
        r.setLeft(p.x());
        break;
    default:
        break;
    }
    return r;
}

// Within the limit rectangle; a side that would fall below the minimum (judged before
// the limit) keeps the box's own left or top edge and gets exactly the minimum.
QRectF limited(const QRectF &r, const QRectF &l)
{
    // With r from -10 to 100 and a limit starting at -5, the left edge becomes -5 and the width
    // 105.
    double left = qMax(r.x(), l.x());
    double top = qMax(r.y(), l.y());
    double right = qMin(r.x() + r.width(), l.x() + l.width());
    double bottom = qMin(r.y() + r.height(), l.y() + l.height());
    if (r.width() < MinimumSide) {
        // Zero is the box's own left edge only while its rectangle starts at (0, 0) in its own
        // coordinates.
        left = 0;
        right = MinimumSide;
    }
    if (r.height() < MinimumSide) {
        top = 0;
        bottom = MinimumSide;
    }
    return QRectF(left, top, right - left, bottom - top);
}

} // namespace Sizing

// The cast selects the other constructor; without it this one would delegate to itself.
GraphicsItemSizer::GraphicsItemSizer(PdfSignatureAppearance *parent)
    : GraphicsItemSizer(static_cast<QGraphicsItem *>(parent))
{
}

GraphicsItemSizer::GraphicsItemSizer(QGraphicsItem *parent) : QGraphicsItem(parent)
{
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
}

QRectF GraphicsItemSizer::boundingRect() const
{
    if (!parentItem())
        return QRectF(0, 0, 0, 0);
    // The margin lets the handles stick out a little over the parent's edges, so a box 100 wide
    // gets bounds 106 wide.
    return parentItem()->boundingRect().adjusted(-m_margin, -m_margin, m_margin, m_margin);
}

void GraphicsItemSizer::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_handleColor);
    // Hit tests use these rectangles until the next paint, so what reacts is what was last drawn.
    m_handles = Sizing::handleRects(boundingRect(), m_handleSize);
    for (const QRectF &handle : m_handles)
        painter->drawRect(handle);
    painter->restore();
}

void GraphicsItemSizer::updateCursorShape(const QPointF &pos)
{
    setCursor(Sizing::cursor(Sizing::handleAt(m_handles, pos)));
}

void GraphicsItemSizer::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    updateCursorShape(event->pos());
    QGraphicsItem::hoverEnterEvent(event);
}

void GraphicsItemSizer::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    updateCursorShape(event->pos());
    QGraphicsItem::hoverMoveEvent(event);
}

void GraphicsItemSizer::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(Qt::ArrowCursor);
    QGraphicsItem::hoverLeaveEvent(event);
}

void GraphicsItemSizer::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // -1 means that no handle was hit; any other value makes the following moves resize the
        // box until the release.
        m_draggingHandleIndex = Sizing::handleAt(m_handles, event->pos());
        event->accept();
    }
    qCDebug(pdfLog) << "m_draggingHandleIndex" << m_draggingHandleIndex;
    // Outside every handle the press goes on to the box, which starts moving.
    if (m_draggingHandleIndex == -1)
        QGraphicsItem::mousePressEvent(event);
}

void GraphicsItemSizer::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_draggingHandleIndex == -1) {
        QGraphicsItem::mouseMoveEvent(event);
        return;
    }
    // Holds only for a sizer built with the public constructor. A subclass that uses the protected
    // one must override this handler and not call it.
    auto *box = static_cast<PdfSignatureAppearance *>(parentItem());
    auto *pdfScene = qobject_cast<PdfGraphicScene *>(scene());
    QGraphicsPixmapItem *page = pdfScene ? pdfScene->currentPageItem() : nullptr;
    if (box && page) {
        // Mapped afresh on every move, since the page's place in the sizer's coordinates changes
        // when the box moves.
        const QRectF limit = page->mapRectToItem(this, page->boundingRect());
        const QRectF r = Sizing::dragged(m_draggingHandleIndex, box->rect(), event->pos());
        box->resize(Sizing::limited(r, limit));
    }
    QGraphicsItem::mouseMoveEvent(event);
}

void GraphicsItemSizer::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // From here draggingHandleIndex() reports no drag again.
    m_draggingHandleIndex = -1;
    QGraphicsItem::mouseReleaseEvent(event);
}
