/*
 * Turns a PDF into one pixmap item per page and carries the signature box and field marks on those
 * items. Loading only sends requests to the rasterizer; the answers come in through
 * onPageCountReceived and onPageDataRead, where the purpose noted with a request decides what
 * follows. m_document numbers the document shown, so a page meant for a replaced one is dropped.
 * Changes of the box leave through signaturePlaced, with y counted from the bottom of the page.
 */
#include "pdfgraphicscene.h"
#include "debuglog.h"

#include "pdfsignatureappearance.h"
#include "pdfstaticsignature.h"

#include <QDebug>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QtEndian>

const QColor SignatureColor01 = QColor::fromRgb(103, 103, 103, 100);
const QColor SignatureColor02 = QColor::fromRgb(52, 52, 52, 100);
const QColor SignatureErrorColor01 = QColor::fromRgb(255, 0, 0, 100);
const QColor SignatureErrorColor02 = QColor::fromRgb(255, 0, 0, 100);

namespace {

// At 72 dpi a pixel is one PDF point, so an A4 page is about 595 x 842 pixels. Another value would
// need a factor in toPdfCoordinates and setSignatureRect.
constexpr int Resolution = 72;

// The rasterizer's pages are 8-bit P6 images: their pixels are taken as they lie in the
// buffer, which is several times faster than the generic reader; any other form goes to it.
QPixmap pixmapFromPpm(const QByteArray &ppm)
{
    // Only the start is split, as pixels may hold any byte. A header of P6, 595 842 and 255 has 2
    // + 7 + 3 characters and three line ends: 15 bytes.
    const QList<QByteArray> lines = ppm.left(64).split('\n');
    if (lines.size() >= 4 && lines.at(0) == "P6" && lines.at(2) == "255") {
        const QList<QByteArray> size = lines.at(1).split(' ');
        bool widthOk = false, heightOk = false;
        const int width = size.value(0).toInt(&widthOk);
        const int height = size.value(1).toInt(&heightOk);
        const qsizetype header = lines.at(0).size() + lines.at(1).size() + lines.at(2).size() + 3;
        // The length must match to the byte, since QImage reads the buffer unchecked: 595 x 842
        // needs 1502970 bytes after the header.
        if (size.size() == 2 && widthOk && heightOk && width > 0 && height > 0
            && ppm.size() - header == qsizetype(width) * height * 3) {
            // The row length is given because QImage otherwise expects rows padded to 4 bytes: 595
            // pixels take 1785 bytes here, not 1788. The image borrows the buffer of ppm.
            const QImage image(reinterpret_cast<const uchar *>(ppm.constData() + header), width,
                               height, width * 3, QImage::Format_RGB888);
            return QPixmap::fromImage(image);
        }
    }
    QPixmap pixmap;
    pixmap.loadFromData(ppm, "PPM");
    return pixmap;
}

} // namespace

PdfGraphicScene::PdfGraphicScene(QObject *parent) : QGraphicsScene(parent)
{
    m_rasterizer = new Inkrill(this, DEFAULT_TOOL);
    connect(m_rasterizer, &Inkrill::pageDataRead, this, &PdfGraphicScene::onPageDataRead,
            Qt::DirectConnection);
    connect(m_rasterizer, &Inkrill::pageCountReceived, this, &PdfGraphicScene::onPageCountReceived,
            Qt::DirectConnection);
}

PdfGraphicScene::~PdfGraphicScene()
{
    // The driver's last answers must not reach a scene that is being taken apart.
    delete m_rasterizer;
    m_rasterizer = nullptr;
}

void PdfGraphicScene::loadFile(const QString &file, int startingPage)
{
    qCDebug(pdfLog) << "loadFile(" << file << ")";
    // Comes first: it raises m_document, with which the count and the page requests below are
    // stamped.
    reset();
    m_currentPage = startingPage;
    m_fileName = file;
    m_countDocument = m_document;
    m_countArrived = false;
    m_rasterizer->getPageCount(m_fileName);
    // Every readable document has a first page: it need not wait for the count.
    m_firstPageEarly = startingPage == 1;
    m_firstPageArrived = false;
    if (m_firstPageEarly)
        requestPage(1, OpenFile);
}

// The rasterizer failed: no page can be asked for until the next file.
void PdfGraphicScene::forgetFile(const char *warning)
{
    m_fileName = QLatin1String("");
    m_pageCount = 0;
    m_currentPage = 0;
    qWarning() << warning;
}

void PdfGraphicScene::onPageCountReceived(int pageCount)
{
    if (!m_rasterizer || m_countDocument != m_document)
        return; // asked for a document that has been replaced since
    if (pageCount < 1) {
        forgetFile("Cannot read pages");
        // The first page asked for with the count is no longer wanted.
        if (m_firstPageEarly)
            ++m_document;
        Q_EMIT fileLoaded(false);
        return;
    }
    m_pageCount = pageCount;
    m_countArrived = true;
    // Page and count may arrive in either order, and the later one reports success. If the page is
    // still to come, the OpenFile case of onPageDataRead does it.
    if (m_firstPageEarly) {
        if (m_firstPageArrived)
            Q_EMIT fileLoaded(true);
        return;
    }
    if (pageCount < m_currentPage)
        m_currentPage = 1;
    requestPage(m_currentPage, OpenFile);
}

void PdfGraphicScene::requestPage(int page, RenderPurpose purpose)
{
    // Noted before the driver is called, so an answer finds its request even during the call.
    m_requests.append({page, purpose, m_document});
    m_rasterizer->rasterizeFile(m_fileName, page, Resolution);
}

// The driver answers in the order of the requests; a request whose tool never started
// has no answer, so the answer is matched to the oldest request for its page.
PdfGraphicScene::Request PdfGraphicScene::takeRequest(int page)
{
    // A failure comes with a negative page that names no request, so it is charged to the oldest
    // one.
    qsizetype index = 0;
    if (page >= 0) {
        for (qsizetype i = 0; i < m_requests.size(); ++i) {
            if (m_requests.at(i).page == page) {
                index = i;
                break;
            }
        }
    }
    if (m_requests.isEmpty())
        return {page, ShowPage, m_document + 1}; // nobody asked: dropped
    const Request request = m_requests.at(index);
    // Older requests go too, as they will get no answer: with 1, 3 and 5 waiting, an answer for 3
    // leaves only 5.
    m_requests.remove(0, index + 1);
    return request;
}

void PdfGraphicScene::onPageDataRead(const QByteArray &ppmData, int page)
{
    if (!m_rasterizer)
        return;
    // Taken off the list before the documents are compared; a stale entry left behind could be
    // matched to a later answer.
    const Request request = takeRequest(page);
    if (request.document != m_document)
        return; // a page of a document that has been replaced
    if (page < 0) {
        forgetFile("Cannot load file");
        if (request.purpose == OpenFile) {
            // A count still to come belongs to a document that could not be opened.
            m_countDocument = 0;
            Q_EMIT fileLoaded(false);
        } else if (request.purpose == ShowPage)
            Q_EMIT pageLoaded(page);
        return;
    }
    addPageItem(ppmData, page);
    switch (request.purpose) {
    case OpenFile:
        m_firstPageArrived = true;
        if (!m_countArrived)
            break; // opened when the count arrives
        qCDebug(pdfLog) << "File successfully loaded. Total pages " << m_pageCount;
        Q_EMIT fileLoaded(true);
        break;
    case ShowPage:
        // The old page stayed in sight while the new one was being rendered.
        hidePage(m_previousPage);
        placeSignature();
        Q_EMIT pageLoaded(page);
        break;
    case AddMarks: {
        // The first answer for a page takes all its waiting marks; a later one finds the list
        // empty.
        QList<SignatureBlock> &blocks = m_pendingBlocks[page];
        while (!blocks.isEmpty()) {
            const SignatureBlock block = blocks.takeLast();
            addBlock(page, block.rect, block.valid, block.highlight);
        }
        break;
    }
    }
}

QGraphicsPixmapItem *PdfGraphicScene::newPageItem(const QPixmap &pixmap) const
{
    auto *item = new QGraphicsPixmapItem(pixmap);
    item->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    // Pages are opaque: their shape is their rectangle, with no mask to compute.
    item->setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
    return item;
}

QGraphicsItem *PdfGraphicScene::addPageItem(const QByteArray &ppmData, int page)
{
    qCDebug(pdfLog) << "addPageItem([byte data]," << page << ")";
    QList<QGraphicsItem *> children;
    // Happens when a page was asked for twice, for instance by two marks. What lies on the old
    // item moves to the new one.
    if (QGraphicsPixmapItem *old = m_pageItems.value(page)) {
        qWarning() << "Page" << page << "is already rasterized";
        children = old->childItems();
    }
    QPixmap pixmap = pixmapFromPpm(ppmData);
    if (pixmap.isNull()) {
        qWarning() << "Unable to get page pixmap";
        return nullptr;
    }
    QGraphicsPixmapItem *item = newPageItem(pixmap);
    for (QGraphicsItem *child : children)
        child->setParentItem(item);
    m_pageItems.insert(page, item);
    // The map already holds the new item, because a changed scene rectangle makes a fitted view
    // look up the current page at once.
    if (QGraphicsPixmapItem *current = currentPageItem())
        setSceneRect(current->boundingRect());
    addItem(item);
    // Hidden first, then the current page is shown: page 5 rendered for its marks while page 2 is
    // in view stays hidden.
    item->hide();
    if (QGraphicsPixmapItem *current = currentPageItem())
        current->show();
    return item;
}

void PdfGraphicScene::setCurrentPage(int page)
{
    if (page == m_currentPage) {
        Q_EMIT pageLoaded(m_currentPage);
        return;
    }
    if (page < 1 || page > m_pageCount) {
        Q_EMIT pageLoaded(m_currentPage);
        qWarning() << "Requested page number is out of bounds";
        return;
    }
    // The number changes before the picture is there. Until it comes currentPageItem() returns
    // null, and the ShowPage case of onPageDataRead then finishes the change.
    m_previousPage = m_currentPage;
    m_currentPage = page;
    QGraphicsPixmapItem *item = m_pageItems.value(page);
    if (!item) {
        requestPage(page, ShowPage);
        return;
    }
    item->show();
    hidePage(m_previousPage);
    setSceneRect(item->boundingRect());
    placeSignature();
    Q_EMIT pageLoaded(page);
}

void PdfGraphicScene::setPage(int page)
{
    // Negative numbers count from the end: of 10 pages, -1 is 10 and -3 is 8. The result is kept
    // in range, so 0 gives 1 and 42 gives 10.
    if (page < 0)
        page += m_pageCount + 1;
    page = qMax(qMin(page, m_pageCount), 1);
    setCurrentPage(page);
}

void PdfGraphicScene::nextPage()
{
    if (m_pageCount != 0 && m_currentPage != m_pageCount)
        setCurrentPage(m_currentPage + 1);
}

void PdfGraphicScene::prevPage()
{
    if (m_pageCount != 0 && m_currentPage > 1)
        setCurrentPage(m_currentPage - 1);
}

void PdfGraphicScene::hidePage(int page)
{
    if (page < 1)
        return;
    if (QGraphicsPixmapItem *item = m_pageItems.value(page))
        item->hide();
}

QGraphicsPixmapItem *PdfGraphicScene::currentPageItem() const
{
    if (m_currentPage < 1)
        return nullptr;
    return m_pageItems.value(m_currentPage);
}

void PdfGraphicScene::deleteSignatureItem()
{
    // Must run before clear(), which would delete the box with its page and leave this pointer
    // dangling.
    delete m_signatureItem;
    m_signatureItem = nullptr;
}

void PdfGraphicScene::loadBlankDocument(const QSize &size)
{
    deleteSignatureItem();
    m_pageItems.clear();
    clear();
    ++m_document;
    m_previousPage = 0;
    m_currentPage = 1;
    m_pageCount = 1;
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    m_pendingBlocks.clear();
    QGraphicsPixmapItem *item = newPageItem(pixmap);
    m_pageItems.insert(1, item);
    addItem(item);
    item->hide();
    currentPageItem()->show();
}

// The page count, current page and file name are left alone. So is m_requests, whose entries are
// needed to match late answers before these are dropped.
void PdfGraphicScene::reset()
{
    deleteSignatureItem();
    m_pageItems.clear();
    clear();
    // Whatever was asked for the previous document is no longer wanted, marks included.
    ++m_document;
    m_pendingBlocks.clear();
}

// The page the box's coordinates are converted against: the page shown, else the page
// the box lies on (a page request may still be under way).
double PdfGraphicScene::pageHeight() const
{
    if (const QGraphicsPixmapItem *item = currentPageItem())
        return item->boundingRect().height();
    if (m_signatureItem && m_signatureItem->parentItem())
        return m_signatureItem->parentItem()->boundingRect().height();
    return 0.0;
}

// Only the size of rect counts; the place is the box's own. y is the height of the box's top edge
// above the bottom of the page: 742 for a box at 100 on a page 842 high.
QRectF PdfGraphicScene::toPdfCoordinates(const QRectF &rect) const
{
    if (!m_signatureItem)
        return QRectF(0, 0, 0, 0);
    const QPointF pos = m_signatureItem->pos();
    return QRectF(pos.x(), pageHeight() - pos.y(), rect.width(), rect.height());
}

// The box is centred on where. Page -1 means the current page, and a width or height of 0 takes
// the default. Both sizes count only when the box is made here.
void PdfGraphicScene::placeSignature(const QPointF &where, int page, int width, int heigth)
{
    if (!m_placingEnabled)
        return;
    if (page == -1)
        page = m_currentPage;
    if (!m_signatureItem) {
        m_signatureItem = new PdfSignatureAppearance();
        m_signatureItem->setTextPosition(m_textPosition);
        QSizeF size(250, 80);
        if (m_textPosition == TextOverImage)
            size = QSizeF(150, 150);
        else if (m_textPosition == TextBesideWideImage)
            size = QSizeF(450, 100);
        if (width != 0)
            size.setWidth(width);
        if (heigth != 0)
            size.setHeight(heigth);
        m_signatureItem->setRect(QRectF(QPointF(0, 0), size));
        m_signatureItem->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    }
    QRectF box = m_signatureItem->boundingRect();
    // A 250 x 80 box centred on (60, 30) would start at (-65, -10), so it is put at (0, 0).
    const QPointF corner(qMax(0.0, where.x() - box.width() / 2),
                         qMax(0.0, where.y() - box.height() / 2));
    QGraphicsPixmapItem *pageItem = m_pageItems.value(page);
    if (m_signatureItem->parentItem() != pageItem) {
        m_signatureItem->setParentItem(pageItem);
        if (!pageItem && m_signatureItem->scene() != this)
            addItem(m_signatureItem); // a page still on its way: keep the box in the scene
    }
    m_signatureItem->setPos(corner);
    // The wide layout leaves 220 beside the image at its full size: an image of 200 x 100 makes a
    // box of 420 x 100.
    if (m_textPosition == TextBesideWideImage)
        box = QRectF(box.x(), box.y(), m_signaturePixmap.width() + 220, m_signaturePixmap.height());
    m_signatureItem->checkCollisions(true);
    m_signatureItem->resize(box);
    emitSignaturePlaced(m_existingSignature);
}

void PdfGraphicScene::placeSignature()
{
    if (!m_placingEnabled)
        return;
    // Adds the half size that the other overload takes off again: a 250 x 80 box at (100, 200) has
    // its centre at (225, 240). A new box goes to the top left corner.
    QPointF centre(0, 0);
    if (m_signatureItem) {
        const QRectF box = m_signatureItem->boundingRect();
        centre = m_signatureItem->pos() + QPointF(box.width() / 2, box.height() / 2);
    }
    placeSignature(centre, -1, 0, 0);
}

void PdfGraphicScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_currentPage == 0 || !m_signatureItem
        || !m_signatureItem->isVisible())
        return;
    placeSignature(event->scenePos(), -1, 0, 0);
    QGraphicsScene::mouseDoubleClickEvent(event);
}

void PdfGraphicScene::setSignatureRect(const QRectF &r)
{
    if (!m_signatureItem)
        return;
    // The size goes first, because the box's size limits where setPos may put it. The place undoes
    // toPdfCoordinates: y 742 on a page 842 high gives 100.
    m_signatureItem->setRect(QRectF(0, 0, r.width(), r.height()));
    m_signatureItem->setPos(r.x(), pageHeight() - r.y());
    emitSignaturePlaced(m_existingSignature);
}

QRectF PdfGraphicScene::signatureRect() const
{
    if (!m_signatureItem)
        return QRectF(0, 0, 0, 0);
    return toPdfCoordinates(m_signatureItem->boundingRect());
}

QRectF PdfGraphicScene::signatureOriginalRect() const
{
    if (!m_signatureItem)
        return QRectF(0, 0, 0, 0);
    const QRectF box = m_signatureItem->boundingRect();
    return QRectF(m_signatureItem->pos(), box.size());
}

void PdfGraphicScene::setSignaturePixmap(const QPixmap &pixmap)
{
    m_signaturePixmap = pixmap;
    if (!m_signatureItem)
        return;
    // Each pixel as a big-endian 32-bit ARGB value, rows top to bottom.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    // Filled before the box gets its image, as that already emits signaturePlaced with these
    // bytes. Opaque red is stored as FF FF 00 00 on a machine of either byte order.
    m_imageData = QByteArray();
    m_imageData.resize(qsizetype(4) * image.width() * image.height());
    char *out = m_imageData.data();
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x, out += 4)
            qToBigEndian<quint32>(line[x], out);
    }
    const QRectF box = m_signatureItem->boundingRect();
    // The image is fitted into 32% of the box each way: for 250 x 80 that is 80 x 26, so 200 x 100
    // becomes 52 x 26.
    const QSize bound(qRound(box.width() * 0.32), qRound(box.height() * 0.32));
    m_signatureItem->setPixmap(
        pixmap.isNull() ? pixmap
                        : pixmap.scaled(bound, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    emitSignaturePlaced(m_placingEnabled);
}

// The box calls this through notifyScene() after a change, so m_existingSignature has to be set
// after that call.
void PdfGraphicScene::invalidateSignature()
{
    m_existingSignature = false;
    if (m_signatureItem)
        emitSignaturePlaced(false);
}

void PdfGraphicScene::emitSignaturePlaced(bool existingSignature)
{
    Q_EMIT signaturePlaced(m_currentPage, toPdfCoordinates(m_signatureItem->boundingRect()),
                           m_imageData, m_signaturePixmap.size(), existingSignature);
}

void PdfGraphicScene::hideSignatureItem(bool hide)
{
    if (m_signatureItem)
        m_signatureItem->setVisible(!hide);
}

void PdfGraphicScene::setSignatureTextPosition(TextPosition pos)
{
    m_textPosition = pos;
}

void PdfGraphicScene::addSignatureBlock(int page, const QRectF &rect, bool valid, bool highlight)
{
    if (page < 1 || page > m_pageCount) {
        qWarning() << "Requested page index is out of bounds";
        return;
    }
    if (m_pageItems.contains(page)) {
        addBlock(page, rect, valid, highlight);
        return;
    }
    // Queued before the request, so the answer finds it. Further marks ask for the page again
    // until it has been rendered.
    m_pendingBlocks[page].append({rect, valid, highlight});
    requestPage(page, AddMarks);
}

void PdfGraphicScene::addBlock(int page, const QRectF &rect, bool valid, bool highlight)
{
    QGraphicsPixmapItem *item = m_pageItems.value(page);
    if (!item)
        return;
    auto *mark = new PdfStaticSignature(rect, item);
    mark->setValid(valid);
    mark->setHighlighted(highlight);
}

void PdfGraphicScene::highligthSignatureBlock(int page, const QRectF &rect)
{
    if (page < 1 || page > m_pageCount) {
        qWarning() << "Requested page index is out of bounds";
        return;
    }
    QGraphicsPixmapItem *item = m_pageItems.value(page);
    if (!item)
        return;
    if (page != m_currentPage) {
        m_previousPage = m_currentPage;
        m_currentPage = page;
        item->show();
        hidePage(m_previousPage);
    }
    // The centre is compared, so small differences at the edges do not matter. Other marks lose
    // their highlight.
    const QPointF centre = rect.center();
    for (QGraphicsItem *child : item->childItems()) {
        if (auto *mark = dynamic_cast<PdfStaticSignature *>(child))
            mark->setHighlighted(mark->rect().contains(centre));
    }
}
