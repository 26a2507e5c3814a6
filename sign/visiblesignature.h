#pragma once

// The arithmetic and text rules of the visible PDF signature that the two PAdES pages
// share: boxes from stored percentages and back, the stamp path markers, the stamp copy
// into the data folder and the filling of the signature text template.

#include <QByteArray>
#include <QPair>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

class QImage;
class QSettings;
class QWidget;

class VisibleSignature {
public:
    // The stored defaults of a box on a model page: percentages and a corner.
    struct Stored {
        int width = 0;
        int heigth = 0;
        int pos = 0;
        int borderX = 0;
        int borderY = 0;
    };

    // The box (left edge, top edge measured up from the bottom, width, height, points) as
    // stored percentages. The corner is the one nearest to the box's top-left point.
    static Stored storedBox(const QRectF &box, double pageWidth, double pageHeight);
    // The inverse, for the model page and for the box the bridge signs: a corner of 3 or
    // more is bottom right, a negative one top left.
    static QRectF boxFromStored(double width, double heigth, double borderX, double borderY,
                                int pos, double pageWidth, double pageHeight);
    // The centre of the proposed box in page-image coordinates (y downwards); a corner
    // outside 0..3 is top left.
    static QPointF proposedCentre(double w, double h, double bx, double by, int pos,
                                  double pageWidth, double pageHeight);

    // The stored stamp ("pdfoptions/stamp", else the shared default stamp), expanded.
    static QString readStampPath(const QSettings &settings, const QString &root,
                                 const QString &flash);
    // Stores the stamp, copied into the data folder first when it asks for that. A failed
    // copy keeps the chosen image rather than naming a missing file, and gives false.
    static bool writeStampPath(QSettings &settings, QString path, const QString &dataFolder,
                               const QString &root, const QString &flash);

    // Tells the user that the stamp stays where it was chosen.
    static void warnCopyFailed(QWidget *parent);

    // The "$CUSTOM_" names of a template, in order, repeats included.
    static QStringList customNames(const QString &textFormat);
    // Key and value of a stored custom row; missing entries and parts are empty.
    static QPair<QString, QString> customRow(const QStringList &rows, int index);
    // The text a row puts into the template, escaped for the engine.
    static QString customText(const QString &key, const QString &value);
    // Every custom name replaced by its row's text; names past the rows get nothing.
    static QString fillCustomFields(QString textFormat, const QStringList &rows);

    // The stamp's pixels as the engine takes them: 32-bit ARGB, each big-endian, row after
    // row, no header.
    static QByteArray stampPixels(const QImage &picture);

    static bool hasRdnPlaceholder(const QString &textFormat);
    static const QString rdnPlaceholder;
};
