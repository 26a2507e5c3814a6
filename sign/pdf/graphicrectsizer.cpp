/*
 * Resizes a rectangle item by its handles while its anchored corner stays put. The base class
 * finds the pressed handle; the move handler here asks handleActs() whether it may act, then turns
 * the dragged rectangle into a position and a size. Without an outer rectangle item nothing is
 * resized.
 */
#include "graphicrectsizer.h"

#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>

GraphicRectSizer::GraphicRectSizer(QGraphicsRectItem *parent)
    : GraphicsItemSizer(static_cast<QGraphicsItem *>(parent))
{
}

// Handles count clockwise from the top left corner. With BottomRight anchored only 0, 1 and 7 act,
// as they move just the top or left edge.
bool GraphicRectSizer::handleActs(int handle) const
{
    using namespace QSignTypes;
    switch (handle) {
    case 0:
        return m_anchor == BottomRight;
    case 1:
        return m_anchor == BottomLeft || m_anchor == BottomRight;
    case 2:
        return m_anchor == BottomLeft;
    case 3:
        return m_anchor == TopLeft || m_anchor == BottomLeft;
    case 4:
        return m_anchor == TopLeft;
    case 5:
        return m_anchor == TopLeft || m_anchor == TopRight;
    case 6:
        return m_anchor == TopRight;
    case 7:
        return m_anchor == TopRight || m_anchor == BottomRight;
    default:
        return false;
    }
}

void GraphicRectSizer::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    auto *rectItem = dynamic_cast<QGraphicsRectItem *>(parentItem());
    auto *outer = rectItem ? dynamic_cast<QGraphicsRectItem *>(rectItem->parentItem()) : nullptr;
    if (draggingHandleIndex() == -1 || !outer) {
        // Not the GraphicsItemSizer handler, which casts the parent to PdfSignatureAppearance.
        QGraphicsItem::mouseMoveEvent(event);
        return;
    }
    const QRectF limit = outer->mapRectToItem(this, outer->rect());
    QRectF r = rectItem->rect();
    if (handleActs(draggingHandleIndex()))
        r = draggedRect(r, event->pos());
    const QRectF result = Sizing::limited(r, limit);
    // The offset goes into the position: handle 0 dragged to (-10, -5) on a 100 by 50 box moves it
    // by that much and makes it 110 by 55.
    rectItem->moveBy(result.x(), result.y());
    rectItem->setRect(0, 0, result.width(), result.height());
    QGraphicsItem::mouseMoveEvent(event);
}
