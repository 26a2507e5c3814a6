#pragma once

#include <QColor>
#include <QGraphicsRectItem>
#include <QPixmap>

class GraphicsItemSizer;
class QGraphicsTextItem;

// Where the text of the signature box stands beside its stamp image.
enum TextPosition : int {
    TextOverImage = 0, // from the box's left edge, over the image
    TextBesideImage = 1, // from the right edge of the scaled image
    TextBesideWideImage = 2 // as 1; the box is sized to the image plus room for the text
};

// The movable, resizable signature box on a page item: the stamp image scaled to its
// height, a placeholder text, and a gradient that turns red over a signed field.
class PdfSignatureAppearance : public QGraphicsRectItem {
public:
    explicit PdfSignatureAppearance(QGraphicsItem *parent = nullptr);
    PdfSignatureAppearance(const QRectF &rect, QGraphicsItem *parent = nullptr);
    PdfSignatureAppearance(double x, double y, double w, double h, QGraphicsItem *parent = nullptr);
    PdfSignatureAppearance(const QPixmap &pixmap, const QRectF &rect,
                           QGraphicsItem *parent = nullptr);
    ~PdfSignatureAppearance() override;

    void setTextPosition(TextPosition pos) { m_textPosition = pos; }
    TextPosition textPosition() const { return m_textPosition; }
    void setPixmap(const QPixmap &pixmap);
    // rect is in the box's own coordinates: (0, 0, w, h) keeps the position.
    void resize(const QRectF &rect);
    void checkCollisions(bool snap);

    QColor color1() const { return m_color1; }
    QColor color2() const { return m_color2; }
    GraphicsItemSizer *sizer() const { return m_sizer; }
    QGraphicsPixmapItem *pixmapItem() const { return m_pixmapItem; }
    QGraphicsTextItem *textItem() const { return m_textItem; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void init();
    void scalePixmap(const QRectF &rect);
    void updateText();
    void notifyScene();

    TextPosition m_textPosition = TextBesideImage;
    QColor m_color1;
    QColor m_color2;
    QPixmap m_pixmap;
    QGraphicsPixmapItem *m_pixmapItem = nullptr;
    QGraphicsTextItem *m_textItem = nullptr;
    GraphicsItemSizer *m_sizer = nullptr;
    bool m_resizing = false;
};
