/*
 * Draws the signature box with its image and text and keeps it on the page shown. A move goes
 * through itemChange, which first limits the position and afterwards calls checkCollisions; that
 * colours the box and may fit it to an unsigned field through resize(). m_resizing keeps a resize
 * from snapping again. notifyScene() passes changes on to the scene, which reports them to its
 * listeners.
 */
#include "pdfsignatureappearance.h"

#include "graphicsitemsizer.h"
#include "pdfgraphicscene.h"
#include "pdfstaticsignature.h"

#include <QCoreApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsTextItem>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QTextDocument>
#include <QTextOption>

PdfSignatureAppearance::PdfSignatureAppearance(QGraphicsItem *parent) : QGraphicsRectItem(parent)
{
    init();
}

PdfSignatureAppearance::PdfSignatureAppearance(const QRectF &rect, QGraphicsItem *parent)
    : QGraphicsRectItem(rect, parent)
{
    init();
}

PdfSignatureAppearance::PdfSignatureAppearance(double x, double y, double w, double h,
                                               QGraphicsItem *parent)
    : QGraphicsRectItem(x, y, w, h, parent)
{
    init();
}

PdfSignatureAppearance::PdfSignatureAppearance(const QPixmap &pixmap, const QRectF &rect,
                                               QGraphicsItem *parent)
    : QGraphicsRectItem(rect, parent)
{
    init();
    setPixmap(pixmap);
}

PdfSignatureAppearance::~PdfSignatureAppearance() = default;

void PdfSignatureAppearance::init()
{
    m_textPosition = TextBesideImage;
    m_color1 = SignatureColor01;
    m_color2 = SignatureColor02;
    m_resizing = false;
    // Qt 4's default pen: a cosmetic line, so the bounding rectangle is the rectangle itself.
    setPen(QPen(Qt::black, 0));
    m_sizer = new GraphicsItemSizer(this);
    m_sizer->hide();
    m_sizer->setZValue(10);
    m_pixmapItem = new QGraphicsPixmapItem(this);
    m_textItem = new QGraphicsTextItem(this);
    m_textItem->setHtml(
        QStringLiteral("<h3>") + QCoreApplication::translate("QObject", "Dettagli certificato")
        + QStringLiteral("</h3><p>")
        + QCoreApplication::translate(
            "QObject",
            "In questo riquadro saranno riportati i dettagli del certificato selezionato")
        + QStringLiteral("</p>"));
    // Reads the image's width and lays out the text, so both items must exist by now.
    updateText();
    // Without ItemSendsGeometryChanges itemChange() would not hear of moves, and the box could
    // leave the page.
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
}

void PdfSignatureAppearance::notifyScene()
{
    if (auto *pdfScene = qobject_cast<PdfGraphicScene *>(scene()))
        pdfScene->invalidateSignature();
}

void PdfSignatureAppearance::setPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    scalePixmap(boundingRect());
    updateText();
    notifyScene();
}

void PdfSignatureAppearance::scalePixmap(const QRectF &rect)
{
    if (m_pixmap.isNull())
        return;
    // The image takes the full height of the box and a width in proportion: 100 x 50 in a box 80
    // high becomes 160 x 80. Scaling starts from m_pixmap each time, so repeated resizing does not
    // add blur.
    const int height = int(rect.height());
    const int width = int(m_pixmap.width() * (rect.height() / m_pixmap.height()));
    m_pixmapItem->setPixmap(
        m_pixmap.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_pixmapItem->setPos(rect.x(), rect.y());
}

void PdfSignatureAppearance::updateText()
{
    const QRectF b = boundingRect();
    const double imageWidth = m_pixmapItem->boundingRect().width();
    const double x = m_textPosition == TextOverImage ? b.x() : b.x() + imageWidth;
    m_textItem->setPos(int(x), int(b.y()));
    // The height follows the text by itself; adjustSize() would throw this width away.
    // A negative width means no wrapping.
    const double room = b.width() - imageWidth;
    QTextDocument *document = m_textItem->document();
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    document->setDefaultTextOption(option);
    // Undoes an earlier shrink, which would otherwise stay after the box has grown.
    m_textItem->setScale(1);
    m_textItem->setTextWidth(room);
    // Lines break between words only: a word wider than the box makes the text smaller
    // rather than being cut in two ("Certificat" / "e details").
    const double needed = document->idealWidth();
    if (room > 0 && needed > room) {
        // With 90 of room and a word 120 wide the scale is 0.75, and text laid out at 120 fills
        // the 90 again.
        m_textItem->setScale(room / needed);
        m_textItem->setTextWidth(needed);
    }
}

void PdfSignatureAppearance::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                   QWidget *widget)
{
    // The base class gets its painter back unchanged and draws the outline over the fill.
    painter->save();
    const QRectF b = boundingRect();
    QLinearGradient gradient(b.topLeft(), b.bottomRight());
    gradient.setColorAt(0.0, m_color1);
    gradient.setColorAt(1.0, m_color2);
    painter->setBrush(gradient);
    painter->drawRect(b);
    painter->restore();
    QGraphicsRectItem::paint(painter, option, widget);
}

// rect is in the box's own coordinates: for a box at (100, 200), a rect of (10, 5, 180, 60) asks
// for a move to (110, 205) and a size of 180 x 60.
void PdfSignatureAppearance::resize(const QRectF &rect)
{
    // Set before the move, which runs checkCollisions(true) and could otherwise snap and come back
    // here.
    m_resizing = true;
    moveBy(rect.x(), rect.y());
    setRect(0, 0, rect.width(), rect.height());
    scalePixmap(QRectF(0, 0, rect.width(), rect.height()));
    updateText();
    checkCollisions(false);
    notifyScene();
    m_resizing = false;
}

QVariant PdfSignatureAppearance::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionChange) {
        auto *pdfScene = qobject_cast<PdfGraphicScene *>(scene());
        QGraphicsPixmapItem *page = pdfScene ? pdfScene->currentPageItem() : nullptr;
        if (!page)
            return value;
        // The position comes in the parent's coordinates, so the page's rectangle is brought into
        // the same.
        const QRectF p = parentItem() ? page->mapRectToItem(parentItem(), page->boundingRect())
                                      : page->mapRectToScene(page->boundingRect());
        const QRectF b = boundingRect();
        const QPointF v = value.toPointF();
        // On a 595 x 842 page a 250 x 80 box dragged to (400, -20) is held at (345, 0).
        QPointF result(qMax(v.x(), p.x()), qMax(v.y(), p.y()));
        // Past the right or bottom edge wins: a box larger than the page sits flush with it.
        if (v.x() + b.width() > p.x() + p.width())
            result.setX(p.x() + p.width() - b.width());
        if (v.y() + b.height() > p.y() + p.height())
            result.setY(p.y() + p.height() - b.height());
        return result;
    }
    if (change == ItemPositionHasChanged) {
        // Checked before the scene is told, because snapping may move the box once more.
        checkCollisions(true);
        notifyScene();
    }
    return QGraphicsRectItem::itemChange(change, value);
}

void PdfSignatureAppearance::checkCollisions(bool snap)
{
    auto *pdfScene = qobject_cast<PdfGraphicScene *>(scene());
    if (!pdfScene)
        return;
    QGraphicsPixmapItem *page = pdfScene->currentPageItem();
    if (!page)
        return;
    pdfScene->m_existingSignature = false;
    PdfStaticSignature *hit = nullptr;
    PdfStaticSignature *block = nullptr;
    for (QGraphicsItem *child : page->childItems()) {
        if (auto *mark = dynamic_cast<PdfStaticSignature *>(child)) {
            // A mark whose text was hidden under the box gets it back; snapping to it again hides
            // it below.
            mark->showText(true);
            block = mark;
        }
        if (child != this && collidesWithItem(child, Qt::IntersectsItemShape)) {
            hit = block;
            break;
        }
        m_color1 = SignatureColor01;
        m_color2 = SignatureColor02;
    }
    if (!hit) {
        update();
        return;
    }
    // A signed field turns the box red and is not snapped to.
    if (hit->isValid()) {
        m_color1 = SignatureErrorColor01;
        m_color2 = SignatureErrorColor02;
        update();
        return;
    }
    m_color1 = SignatureColor01;
    m_color2 = SignatureColor02;
    update();
    if (!snap || m_resizing)
        return;
    // resize() expects the field relative to the box, so the offset between them becomes the move.
    const QRectF field = hit->mapRectToItem(this, hit->rect());
    if (boundingRect().intersects(hit->mapRectToItem(this, hit->boundingRect()))) {
        resize(field);
        // Set after resize(), whose notifyScene() clears the flag.
        pdfScene->m_existingSignature = true;
        hit->showText(false);
    }
}

void PdfSignatureAppearance::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    m_sizer->show();
    QGraphicsRectItem::hoverEnterEvent(event);
}

void PdfSignatureAppearance::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsRectItem::hoverMoveEvent(event);
}

void PdfSignatureAppearance::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    m_sizer->hide();
    QGraphicsRectItem::hoverLeaveEvent(event);
}

void PdfSignatureAppearance::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The handles are out of sight during a drag and come back on release.
    m_sizer->hide();
    QGraphicsRectItem::mousePressEvent(event);
}

void PdfSignatureAppearance::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    m_sizer->show();
    QGraphicsRectItem::mouseReleaseEvent(event);
}
