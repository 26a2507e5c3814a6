#pragma once

// Renders every page of a report PDF through the page rasterizer, for printing.

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

class Inkrill;
class QPrinter;

class PdfLoader : public QObject {
    Q_OBJECT

public:
    PdfLoader();
    ~PdfLoader() override;

    // Starts rendering; fileLoaded tells the end. A load replaces the one before.
    void load(const QString &file);
    const QList<QImage> &pages() const { return images; }
    // Paints the rendered pages, one a sheet, scaled to the printable area.
    bool print(QPrinter &printer) const;
    // The last failure was a page past the rasterizer's bounds.
    bool overLimits() const;

Q_SIGNALS:
    void fileLoaded(bool success);

private:
    void onPageCount(int count);
    void onPage(const QByteArray &ppm, int page);

    Inkrill *rasterizer;
    QString path;
    int pageCount = 0;
    QList<QImage> images;
};
