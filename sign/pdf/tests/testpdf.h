#pragma once

#include <QByteArray>
#include <QColor>
#include <QFile>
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

// A PDF written object by object, with its cross-reference table.
inline QByteArray fromObjects(const QList<QByteArray> &objects, const QByteArray &trailer = {})
{
    QByteArray out = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets.append(out.size());
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R " + trailer
           + ">>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

// One A4 page drawn by `content`, deflated as a writer would store it: a few kilobytes
// of file for megabytes of drawing.
inline bool writeContent(const QString &path, const QByteArray &content)
{
    const QByteArray stream = qCompress(content, 9).mid(4); // the zlib stream, no length
    const QByteArray bytes = fromObjects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R >>",
         "<< /Length " + QByteArray::number(stream.size()) + " /Filter /FlateDecode >>\nstream\n"
             + stream + "\nendstream"});
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Pages no renderer should be let loose on: graphics states saved `depth` times over
// without a restore (each a copy of the state the renderer keeps: gigabytes for a
// million), and `count` fills of the whole page (minutes for a few hundred thousand).
inline QByteArray nestedStates(int depth)
{
    return QByteArray("q ").repeated(depth) + "0 0 1 rg 0 0 100 100 re f";
}

inline QByteArray pageFills(int count)
{
    return QByteArray("0 0 595 842 re f\n").repeated(count);
}

} // namespace TestPdf
