#pragma once

#include <QGraphicsRectItem>

class QGraphicsTextItem;

// The mark of a signature field the PDF already holds: dotted when signed, red with a
// double-click hint when empty, cyan while highlighted or hovered.
class PdfStaticSignature : public QGraphicsRectItem {
public:
    PdfStaticSignature(const QRectF &rect, QGraphicsItem *parent);
    ~PdfStaticSignature() override;

    void setValid(bool valid);
    bool isValid() const { return m_valid; }
    void showText(bool show);
    bool textShown() const { return m_textShown; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }
    QGraphicsTextItem *hintText() const { return m_hintText; }

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    void init();
    void setAppearance();

    bool m_highlighted = false;
    bool m_valid = true;
    bool m_textShown = false;
    QGraphicsTextItem *m_hintText = nullptr;
};
