#pragma once

#include "inkrill.h"
#include "pdfsignatureappearance.h"

#include <QByteArray>
#include <QColor>
#include <QGraphicsScene>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSize>

class QGraphicsPixmapItem;

// Colours of the signature box: grey normally, red over a field that is already signed.
extern const QColor SignatureColor01;
extern const QColor SignatureColor02;
extern const QColor SignatureErrorColor01;
extern const QColor SignatureErrorColor02;

// A field mark waiting for its page to be rendered.
struct SignatureBlock {
    QRectF rect; // page coordinates
    bool valid = true; // the field is signed
    bool highlight = false;
};

// The pages of a PDF rendered by the outside rasterizer at 72 dpi, one pixmap item per
// page at the scene origin (one scene unit is one point, y downwards), the marks of the
// document's signature fields and, while placing is enabled, the signature box.
class PdfGraphicScene : public QGraphicsScene {
    Q_OBJECT
    Q_PROPERTY(int pageCount READ pageCount)
    Q_PROPERTY(int currentPage READ currentPage WRITE setCurrentPage)

public:
    explicit PdfGraphicScene(QObject *parent = nullptr);
    ~PdfGraphicScene() override;

    int pageCount() const { return m_pageCount; }
    int currentPage() const { return m_currentPage; }
    QString fileName() const { return m_fileName; }

    void reset();
    QGraphicsPixmapItem *currentPageItem() const;
    QGraphicsPixmapItem *pageItem(int page) const { return m_pageItems.value(page); }
    QRectF toPdfCoordinates(const QRectF &rect) const;

    QRectF signatureRect() const;
    QRectF signatureOriginalRect() const;
    PdfSignatureAppearance *signatureItem() const { return m_signatureItem; }
    TextPosition signatureTextPosition() const { return m_textPosition; }
    QByteArray signatureImageData() const { return m_imageData; }
    // Called by the box whenever it moves, is resized or gets a new image.
    void invalidateSignature();

    Inkrill *rasterizer() const { return m_rasterizer; }

    bool m_existingSignature = false;
    bool m_placingEnabled = false;

public Q_SLOTS:
    void loadFile(const QString &file, int startingPage = 1);
    void loadBlankDocument(const QSize &size);
    void setCurrentPage(int page);
    void setPage(int page);
    void nextPage();
    void prevPage();

    void placeSignature(const QPointF &where, int page = -1, int width = 0, int heigth = 0);
    void placeSignature();
    void setSignatureRect(const QRectF &r);
    void setSignaturePixmap(const QPixmap &pixmap);
    void hideSignatureItem(bool hide = true);
    void setSignatureTextPosition(TextPosition pos);
    void addSignatureBlock(int page, const QRectF &rect, bool valid = true, bool highlight = false);
    void highligthSignatureBlock(int page, const QRectF &rect);

Q_SIGNALS:
    void fileLoaded(bool success);
    void pageLoaded(int page);
    void signaturePlaced(int page, QRectF rect, QByteArray imageData, QSize imageSize,
                         bool existingSignature);

protected Q_SLOTS:
    QGraphicsItem *addPageItem(const QByteArray &ppmData, int page);
    void onPageDataRead(const QByteArray &ppmData, int page);
    void onPageCountReceived(int pageCount);

protected:
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    enum RenderPurpose { OpenFile = 0, ShowPage = 1, AddMarks = 2 };
    // One page-image request: its answer is handled by the purpose it was made for, and
    // dropped when the document it was made for has been replaced.
    struct Request {
        int page;
        RenderPurpose purpose;
        quint64 document;
    };

    void requestPage(int page, RenderPurpose purpose);
    Request takeRequest(int page);
    void hidePage(int page);
    void forgetFile(const char *warning);
    void addBlock(int page, const QRectF &rect, bool valid, bool highlight);
    void deleteSignatureItem();
    double pageHeight() const;
    QGraphicsPixmapItem *newPageItem(const QPixmap &pixmap) const;
    void emitSignaturePlaced(bool existingSignature);

    QMap<int, QList<SignatureBlock>> m_pendingBlocks;
    Inkrill *m_rasterizer = nullptr;
    QString m_fileName;
    int m_pageCount = 0;
    int m_currentPage = 0;
    TextPosition m_textPosition = TextBesideImage;
    int m_previousPage = 0;
    QList<Request> m_requests;
    quint64 m_document = 0; // changes with every document shown
    quint64 m_countDocument = 0; // the document the page count was asked for
    // The first page of a document is asked for with its page count; the document is
    // opened once both are in.
    bool m_firstPageEarly = false;
    bool m_firstPageArrived = false;
    bool m_countArrived = false;
    QMap<int, QGraphicsPixmapItem *> m_pageItems;
    QPixmap m_signaturePixmap;
    QByteArray m_imageData;
    PdfSignatureAppearance *m_signatureItem = nullptr;
};
