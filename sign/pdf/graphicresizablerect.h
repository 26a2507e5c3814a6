#pragma once

#include "qsigntypes.h"

#include <QGraphicsRectItem>

class GraphicRectSizer;

// A resizable rectangle kept in a corner of its parent rectangle item: no image, no text,
// no page and no scene to tell.
class GraphicResizableRect : public QGraphicsRectItem {
public:
    explicit GraphicResizableRect(QGraphicsItem *parent = nullptr);

    void resize(const QRectF &rect);
    void setAnchor(QSignTypes::PdfSignaturePosition corner);
    GraphicRectSizer *sizer() const { return m_sizer; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    GraphicRectSizer *m_sizer = nullptr;
};
