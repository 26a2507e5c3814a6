#pragma once

#include <QListWidget>
#include <QPoint>

class QMouseEvent;

// The list of the certificate lists: one item selected at a time, and a right press
// reports the item under the cursor (or none) before the ordinary press handling, so
// a context menu can open for the item it also selects. Long entries wrap to the width.
class CertificateListWidget : public QListWidget {
    Q_OBJECT

public:
    explicit CertificateListWidget(QWidget *parent = nullptr);

Q_SIGNALS:
    // `position` is in global screen coordinates.
    void itemRightClicked(QListWidgetItem *item, QPoint position);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
