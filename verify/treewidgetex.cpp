/*
 * Hands a press or double click to QTreeWidget first, then emits the item under the pointer, null
 * over empty space, with the button.
 */
#include "treewidgetex.h"

#include <QMouseEvent>

TreeWidgetEx::TreeWidgetEx(QWidget *parent) : QTreeWidget(parent)
{
}

void TreeWidgetEx::mousePressEvent(QMouseEvent *event)
{
    QTreeWidget::mousePressEvent(event);
    Q_EMIT itemClicked(itemAt(event->position().toPoint()), event->button());
}

void TreeWidgetEx::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    Q_EMIT itemDoubleClicked(itemAt(event->position().toPoint()), event->button());
}
