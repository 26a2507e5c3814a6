/*
 * Draws a gradient-filled rectangle that sits in a corner of its parent rectangle and shows resize
 * handles while the pointer is over it. The handles are a child item that changes this rectangle
 * directly during a drag. Both that path and resize() keep the local rectangle starting at (0, 0)
 * and put offsets into the position, which setAnchor() relies on.
 */
#include "graphicresizablerect.h"

#include "graphicrectsizer.h"
#include "pdfgraphicscene.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPen>

GraphicResizableRect::GraphicResizableRect(QGraphicsItem *parent) : QGraphicsRectItem(parent)
{
    // A pen of width 0 stays one pixel wide at any zoom and adds nothing to boundingRect().
    setPen(QPen(Qt::black, 0));
    // As a child item the sizer is deleted with this rectangle.
    m_sizer = new GraphicRectSizer(this);
    m_sizer->hide();
    m_sizer->setZValue(10);
    // ItemIsMovable is left out, so dragging the rectangle itself does not pull it out of its
    // corner.
    setFlags(ItemIsSelectable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
}

// Takes a rectangle in the item's own coordinates and does not look at the anchor: (-10, 0, 110,
// 50) moves the item 10 to the left and makes it 110 wide.
void GraphicResizableRect::resize(const QRectF &rect)
{
    moveBy(rect.x(), rect.y());
    setRect(0, 0, rect.width(), rect.height());
}

void GraphicResizableRect::setAnchor(QSignTypes::PdfSignaturePosition corner)
{
    // Stored before the parent check, so the handles follow the new corner even when there is no
    // rectangle to be placed in.
    m_sizer->m_anchor = corner;
    auto *outer = dynamic_cast<QGraphicsRectItem *>(parentItem());
    if (!outer)
        return;
    const QRectF p = outer->rect();
    const QRectF r = rect();
    switch (corner) {
    case QSignTypes::TopLeft:
        setPos(0, 0);
        break;
    case QSignTypes::TopRight:
        setPos(p.width() - r.width(), 0);
        break;
    case QSignTypes::BottomLeft:
        setPos(0, p.height() - r.height());
        break;
    case QSignTypes::BottomRight:
        // A 50 by 30 rectangle in a 200 by 100 parent lands at (150, 70).
        setPos(p.width() - r.width(), p.height() - r.height());
        break;
    }
}

void GraphicResizableRect::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                 QWidget *widget)
{
    painter->save();
    const QRectF b = boundingRect();
    QLinearGradient gradient(b.topLeft(), b.bottomRight());
    gradient.setColorAt(0.0, SignatureColor01);
    gradient.setColorAt(1.0, SignatureColor02);
    painter->setBrush(gradient);
    painter->drawRect(b);
    painter->restore();
    // The base class draws the outline and any selection mark over the gradient.
    QGraphicsRectItem::paint(painter, option, widget);
}

void GraphicResizableRect::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    m_sizer->show();
    QGraphicsRectItem::hoverEnterEvent(event);
}

void GraphicResizableRect::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsRectItem::hoverMoveEvent(event);
}

void GraphicResizableRect::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    m_sizer->hide();
    QGraphicsRectItem::hoverLeaveEvent(event);
}

void GraphicResizableRect::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Reached for presses outside the handles, which the sizer passes on; the handles stay hidden
    // until the release.
    m_sizer->hide();
    QGraphicsRectItem::mousePressEvent(event);
}

void GraphicResizableRect::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    m_sizer->show();
    QGraphicsRectItem::mouseReleaseEvent(event);
}
