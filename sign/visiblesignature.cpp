/*
 * Converts a visible signature's box between page coordinates and stored percentages, resolves and
 * saves the stamp image path, fills custom text placeholders and flattens the stamp to raw bytes.
 * The functions keep no state between calls; what persists goes through the QSettings the caller
 * passes in. storedBox and boxFromStored are approximate inverses that share one corner numbering.
 * For text, fillCustomFields drives the chain: customNames finds the placeholders, customRow picks
 * the row at the same position, and customText escapes what is inserted.
 */
#include "visiblesignature.h"

#include "folders.h"
#include "qsigntypes.h"
#include "stamppaths.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>
#include <QtEndian>

#include <cmath>

// fillCustomFields leaves this marker in the text, since it matches only names that begin with
// $CUSTOM_.
const QString VisibleSignature::rdnPlaceholder = QStringLiteral("$RDN_USER_DEFINED$");

namespace {

// Truncates towards zero, so 12.5 becomes 12 and a stored margin or size can lose almost one
// percent of the page. The whole must not be zero.
int percentOf(double value, double whole)
{
    return int(std::trunc(100.0 * value / whole));
}

} // namespace

// The box uses PDF axes, with y growing upwards and box.y() as the top edge. On a 600 x 800 page,
// a 150 x 80 box at (400, 700) gives pos 1, size 25 and 10, borders 8 and 12; boxFromStored
// returns it at (402, 704).
VisibleSignature::Stored VisibleSignature::storedBox(const QRectF &box, double pageWidth,
                                                     double pageHeight)
{
    const int halfWidth = int(pageWidth) / 2;
    const int halfHeight = int(pageHeight) / 2;
    Stored stored;
    stored.width = percentOf(box.width(), pageWidth);
    stored.heigth = percentOf(box.height(), pageHeight);
    // Complementary tests, so that a box on a middle line still goes to the corner it is
    // nearest to instead of falling through to the top left with no margins.
    const bool left = box.x() <= halfWidth;
    const bool top = box.y() >= halfHeight;
    stored.pos = top ? (left ? 0 : 1) : (left ? 2 : 3);
    stored.borderX = left ? percentOf(box.x(), pageWidth)
                          : percentOf(pageWidth - box.x() - box.width(), pageWidth);
    stored.borderY = top ? percentOf(pageHeight - box.y(), pageHeight)
                         : percentOf(box.y() - box.height(), pageHeight);
    return stored;
}

// A pos above both bottom values counts as bottom right here, while proposedCentre treats an
// unlisted pos as top left.
QRectF VisibleSignature::boxFromStored(double width, double heigth, double borderX, double borderY,
                                       int pos, double pageWidth, double pageHeight)
{
    const double w = pageWidth * width / 100;
    const double h = pageHeight * heigth / 100;
    const double mx = pageWidth * borderX / 100;
    const double my = pageHeight * borderY / 100;
    const bool right = pos == QSignTypes::TopRight || pos >= QSignTypes::BottomRight;
    const bool bottom = pos >= QSignTypes::BottomLeft;
    return QRectF(right ? pageWidth - w - mx : mx, bottom ? my + h : pageHeight - my, w, h);
}

// Unlike boxFromStored, y grows downwards from the top, and sizes and margins are in page units,
// not percentages.
QPointF VisibleSignature::proposedCentre(double w, double h, double bx, double by, int pos,
                                         double pageWidth, double pageHeight)
{
    const bool right = pos == QSignTypes::TopRight || pos == QSignTypes::BottomRight;
    const bool bottom = pos == QSignTypes::BottomLeft || pos == QSignTypes::BottomRight;
    return QPointF(right ? pageWidth - w / 2 - bx : w / 2 + bx,
                   bottom ? pageHeight - by - h / 2 : h / 2 + by);
}

// The default applies only when the key is absent; a stored empty string is passed on as it is.
QString VisibleSignature::readStampPath(const QSettings &settings, const QString &root,
                                        const QString &flash)
{
    const QString fallback =
        resourcesDirPath(true).absoluteFilePath(QStringLiteral("stamps/default.png"));
    return expandStampPath(settings.value(QStringLiteral("pdfoptions/stamp"), fallback).toString(),
                           root, flash);
}

bool VisibleSignature::writeStampPath(QSettings &settings, QString path, const QString &dataFolder,
                                      const QString &root, const QString &flash)
{
    const bool copied = copyStampToDataFolder(path, dataFolder, root, flash);
    if (!copied)
        qWarning() << "the stamp could not be copied into the data folder" << dataFolder;
    // Saved even when the copy failed, so a false result does not mean that the setting was left
    // unchanged.
    settings.setValue(QStringLiteral("pdfoptions/stamp"), portableStampPath(path, root, flash));
    return copied;
}

void VisibleSignature::warnCopyFailed(QWidget *parent)
{
    // exec() runs a nested event loop in which the parent may be destroyed and take the box with
    // it; the QPointer then becomes null and the delete does nothing.
    QPointer<QMessageBox> box = new QMessageBox(
        QMessageBox::Warning, QCoreApplication::translate("VisibleSignature", "Attenzione"),
        QCoreApplication::translate("VisibleSignature",
                                    "Non è stato possibile copiare il timbro nella cartella dei "
                                    "dati: resta indicato il file originale"),
        QMessageBox::Ok, parent);
    box->exec();
    delete box;
}

// Names come in order of appearance, repeats included. Whitespace belongs to a name, which ends
// only at a character outside the set, such as $ or a quote.
QStringList VisibleSignature::customNames(const QString &textFormat)
{
    static const QRegularExpression name(QStringLiteral("\\$CUSTOM_([A-Za-z0-9_\\./\\-\\s]*)"));
    QStringList names;
    for (auto it = name.globalMatch(textFormat); it.hasNext();)
        names.append(QStringLiteral("$CUSTOM_") + it.next().captured(1));
    return names;
}

// A missing row gives two empty strings, and anything after a second "::" is dropped.
QPair<QString, QString> VisibleSignature::customRow(const QStringList &rows, int index)
{
    const QStringList parts = rows.value(index).split(QStringLiteral("::"));
    return {parts.value(0), parts.value(1)};
}

// "Role" and "Manager" give "Role: Manager"; an empty value gives empty text even when there is a
// key.
QString VisibleSignature::customText(const QString &key, const QString &value)
{
    QString text;
    if (!value.isEmpty())
        text = key.isEmpty() ? value : key + QStringLiteral(": ") + value;
    // Backslashes must be doubled first, or the ones added before quotes would be doubled too.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    text.replace(QLatin1Char('$'), QStringLiteral("_DOLLAR_"));
    text.replace(QLatin1Char('%'), QStringLiteral("_PERCENT_"));
    text.replace(QLatin1Char('&'), QStringLiteral("_AMPERSAND_"));
    return text;
}

QString VisibleSignature::fillCustomFields(QString textFormat, const QStringList &rows)
{
    const QStringList names = customNames(textFormat);
    for (int i = 0; i < names.size(); ++i) {
        const auto row = customRow(rows, i);
        // Replaces every occurrence at once, so a repeated name takes its first row. Inserted text
        // holds no $, so it cannot be mistaken for a later placeholder.
        textFormat.replace(names.at(i), customText(row.first, row.second));
    }
    return textFormat;
}

bool VisibleSignature::hasRdnPlaceholder(const QString &textFormat)
{
    return textFormat.contains(rdnPlaceholder, Qt::CaseInsensitive);
}

// Emits four bytes per pixel in A, R, G, B order, top row first, whatever the host's byte order:
// 0x80FF0000 becomes 80 FF 00 00. A null picture gives an empty array.
QByteArray VisibleSignature::stampPixels(const QImage &picture)
{
    // Guarantees 32-bit rows that can be read as QRgb, with colours not premultiplied by alpha.
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    QByteArray data;
    data.reserve(int(image.width()) * image.height() * 4);
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            char pixel[4];
            qToBigEndian<quint32>(row[x], pixel);
            data.append(pixel, 4);
        }
    }
    return data;
}
