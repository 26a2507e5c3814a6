#pragma once

#include <QColor>
#include <QGraphicsItem>
#include <QRectF>

#include <array>

class PdfSignatureAppearance;

// Shared by both kinds of handles: the handle rectangles of a bounding rectangle, the
// cursor of each, and the limits applied to a dragged rectangle.
namespace Sizing {
std::array<QRectF, 8> handleRects(const QRectF &bounds, double size);
Qt::CursorShape cursor(int handle);
int handleAt(const std::array<QRectF, 8> &handles, const QPointF &pos);
QRectF dragged(int handle, const QRectF &rect, const QPointF &pos);
QRectF limited(const QRectF &dragged, const QRectF &limit);
} // namespace Sizing

// The eight handles on the corners and edge midpoints of the signature box; dragging one
// resizes the box within the current page, never below 30 units a side.
class GraphicsItemSizer : public QGraphicsItem {
public:
    explicit GraphicsItemSizer(PdfSignatureAppearance *parent);

protected:
    // For the handles of other rectangle items.
    explicit GraphicsItemSizer(QGraphicsItem *parent);

public:
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Handle rectangles as last painted, in the sizer's (the box's) coordinates.
    const std::array<QRectF, 8> &handles() const { return m_handles; }
    int draggingHandleIndex() const { return m_draggingHandleIndex; }
    void updateCursorShape(const QPointF &pos);

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

    // The dragged handle's rectangle for the pointer at pos, in the sizer's coordinates.
    QRectF draggedRect(const QRectF &rect, const QPointF &pos) const
    {
        return Sizing::dragged(m_draggingHandleIndex, rect, pos);
    }

private:
    double m_margin = 3.0;
    double m_handleSize = 15.0;
    QColor m_handleColor = QColor(89, 157, 248, 150);
    std::array<QRectF, 8> m_handles{};
    int m_draggingHandleIndex = -1;
};
