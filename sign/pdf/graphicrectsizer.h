#pragma once

#include "graphicsitemsizer.h"
#include "qsigntypes.h"

class QGraphicsRectItem;

// The handles of a rectangle anchored in a corner of its parent rectangle: a handle acts
// only when it moves no edge that touches the anchored corner.
class GraphicRectSizer : public GraphicsItemSizer {
public:
    explicit GraphicRectSizer(QGraphicsRectItem *parent);

    QSignTypes::PdfSignaturePosition m_anchor = QSignTypes::TopLeft;

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

private:
    bool handleActs(int handle) const;
};
