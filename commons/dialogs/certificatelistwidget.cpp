/*
 * Sets up a single-selection list with wrapped entries and turns a right press into a signal.
 */
#include "certificatelistwidget.h"

#include "wrappingitemdelegate.h"

#include <QMouseEvent>

CertificateListWidget::CertificateListWidget(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    wrapItemsToWidth(this);
}

void CertificateListWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        // Mouse positions in a scrolling view are relative to its viewport, which is what itemAt
        // expects and why the viewport does the mapping. Below the last entry the item is null.
        const QPoint at = event->position().toPoint();
        Q_EMIT itemRightClicked(itemAt(at), viewport()->mapToGlobal(at));
    }
    QListWidget::mousePressEvent(event);
}

#include "moc_certificatelistwidget.cpp"
