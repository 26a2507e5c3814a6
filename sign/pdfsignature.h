#pragma once

#include <QList>
#include <QMetaType>
#include <QRectF>
#include <QString>

// One signature field of a PDF, as the engine lists it. Lists of it travel between the
// threads by pointer; whoever receives a list owns its records.
class PdfSignature {
public:
    int page = 0;
    QRectF rectangle = QRectF(0.0, 0.0, 0.0, 0.0); // x, y, width, height as the engine gives them
    bool isSigned = false;
    QString name;
};

Q_DECLARE_METATYPE(QList<PdfSignature *>)
