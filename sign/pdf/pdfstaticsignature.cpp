/*
 * Draws the mark of one signature field and switches its look between valid and empty, with a
 * highlight and a hint text. The setters store a flag, and setAppearance turns the flags into pen,
 * brush and hint visibility. Hovering uses the same highlight flag as outside callers.
 */
#include "pdfstaticsignature.h"

#include <QBrush>
#include <QCoreApplication>
#include <QGraphicsTextItem>
#include <QPen>

PdfStaticSignature::PdfStaticSignature(const QRectF &rect, QGraphicsItem *parent)
    : QGraphicsRectItem(rect, parent)
{
    init();
}

PdfStaticSignature::~PdfStaticSignature() = default;

void PdfStaticSignature::init()
{
    m_highlighted = false;
    m_valid = true;
    m_textShown = false;
    // Has to exist before setAppearance handles an empty field, which uses it without a check. As
    // a child item it moves with the mark and is deleted with it.
    m_hintText = new QGraphicsTextItem(this);
    m_hintText->setHtml(
        QStringLiteral("<h3>")
        + QCoreApplication::translate("QObject", "Doppio click per aggiungere la firma")
        + QStringLiteral("</h3>"));
    m_hintText->setPos(rect().topLeft());
    // Wrapped within the field; its height follows the text.
    m_hintText->setTextWidth(rect().width());
    m_hintText->hide();
    setAppearance();
    // Without this the scene sends no hover events and the two handlers below stay silent.
    setAcceptHoverEvents(true);
}

void PdfStaticSignature::setValid(bool valid)
{
    if (m_valid == valid)
        return;
    m_valid = valid;
    setAppearance();
    update();
}

void PdfStaticSignature::showText(bool show)
{
    if (m_textShown == show)
        return;
    m_textShown = show;
    setAppearance();
    update();
}

void PdfStaticSignature::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    setAppearance();
    update();
}

// Pens are cosmetic lines of one pixel, whatever the zoom.
void PdfStaticSignature::setAppearance()
{
    // The highlight fill takes precedence in both states; the outline still tells them apart.
    const QBrush highlight(QColor(0, 255, 255, 155));
    if (m_valid) {
        QPen pen(QColor(0, 0, 0, 155), 0, Qt::DotLine);
        setPen(pen);
        setBrush(m_highlighted ? highlight : QBrush(QColor(255, 255, 255, 55)));
        return;
    }
    setPen(QPen(QColor(255, 0, 0, 155), 0));
    setBrush(m_highlighted ? highlight : QBrush(Qt::NoBrush));
    m_hintText->setVisible(m_textShown);
}

void PdfStaticSignature::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    setHighlighted(true);
    QGraphicsRectItem::hoverEnterEvent(event);
}

void PdfStaticSignature::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    // Also ends a highlight set through setHighlighted by a caller, since there is just one flag.
    setHighlighted(false);
    QGraphicsRectItem::hoverLeaveEvent(event);
}
