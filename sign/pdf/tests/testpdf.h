#pragma once

#include <QColor>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSizeF>
#include <QString>

// Documents for the page tests: page k carries a square of pageColor(k) in its top-left
// corner and its number in large type, so a rendered page tells which page it is.
namespace TestPdf {

inline QColor pageColor(int page)
{
    return QColor::fromHsv((page * 37) % 360, 200, 220);
}

// pages[i] is the size in points of page i + 1.
inline bool write(const QString &path, const QList<QSizeF> &pages)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    QPainter painter;
    for (int i = 0; i < pages.size(); ++i) {
        const QPageSize size(pages.at(i), QPageSize::Point, QString(), QPageSize::ExactMatch);
        writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF()));
        if (i == 0 ? !painter.begin(&writer) : !writer.newPage())
            return false;
        painter.fillRect(QRectF(0, 0, 100, 100), pageColor(i + 1));
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 48));
        painter.drawText(QPointF(120, 80), QStringLiteral("Pagina %1").arg(i + 1));
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
        for (int line = 0; line < 30; ++line)
            painter.drawText(
                QPointF(60, 160 + line * 18),
                QStringLiteral("Riga %1 del documento di prova da firmare.").arg(line + 1));
    }
    return painter.end();
}

inline bool writeA4(const QString &path, int pages)
{
    return write(path, QList<QSizeF>(pages, QSizeF(595, 842)));
}

} // namespace TestPdf
