/*
 * Renders a PDF one page at a time, driven by the rasterizer's signals: load asks for the page
 * count, onPageCount requests page 1, and onPage stores each image and requests the next. The run
 * ends with fileLoaded, after which print can paint the images.
 */
#include "pdfloader.h"

#include "inkrill.h"

#include <QPainter>
#include <QPrinter>

namespace {

const int printResolution = 150;

} // namespace

PdfLoader::PdfLoader() : rasterizer(new Inkrill(this, DEFAULT_TOOL))
{
    connect(rasterizer, &Inkrill::pageCountReceived, this, &PdfLoader::onPageCount);
    connect(rasterizer, &Inkrill::pageDataRead, this, &PdfLoader::onPage);
}

PdfLoader::~PdfLoader() = default;

void PdfLoader::load(const QString &file)
{
    path = file;
    pageCount = 0;
    images.clear();
    rasterizer->getPageCount(file);
}

void PdfLoader::onPageCount(int count)
{
    pageCount = count;
    if (count <= 0) {
        Q_EMIT fileLoaded(false);
        return;
    }
    rasterizer->rasterizeFile(path, 1, printResolution);
}

void PdfLoader::onPage(const QByteArray &ppm, int page)
{
    QImage image;
    // A page number below 1 or unreadable image data ends the run; clearing the images makes print
    // return false instead of printing part of the file.
    if (page < 1 || !image.loadFromData(ppm, "PPM")) {
        images.clear();
        Q_EMIT fileLoaded(false);
        return;
    }
    images.append(image);
    if (page < pageCount)
        rasterizer->rasterizeFile(path, page + 1, printResolution);
    else
        Q_EMIT fileLoaded(true);
}

bool PdfLoader::overLimits() const
{
    return rasterizer->overLimits();
}

bool PdfLoader::print(QPrinter &printer) const
{
    if (images.isEmpty())
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int i = 0; i < images.size(); ++i) {
        if (i > 0)
            printer.newPage();
        const QImage &image = images.at(i);
        const QRect area = painter.viewport();
        // A 1000 x 2000 image on an 800 x 1000 area becomes 500 x 1000.
        const QSize size = image.size().scaled(area.size(), Qt::KeepAspectRatio);
        painter.setViewport(area.x(), area.y(), size.width(), size.height());
        painter.setWindow(image.rect());
        painter.drawImage(0, 0, image);
        // The next round reads its area from the viewport, so it must be the full one again.
        painter.setViewport(area);
    }
    return painter.end();
}
