/*
 * Makes a list view wrap long entries: the delegate measures each item against the viewport's
 * width, and wrapItemsToWidth installs it with the matching view settings.
 */
#include "wrappingitemdelegate.h"

#include <QListView>
#include <QScrollBar>

WrappingItemDelegate::WrappingItemDelegate(QListView *view) : QStyledItemDelegate(view), view(view)
{
}

QSize WrappingItemDelegate::sizeHint(const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    // The list view gives no width to wrap in; the viewport's is the room there is.
    QStyleOptionViewItem bounded(option);
    const int room = view->viewport()->width() - 2 * view->spacing();
    // A very narrow viewport can leave no room: 10 pixels with a spacing of 6 give -2, so the
    // width is held at 1.
    bounded.rect.setWidth(qMax(room, 1));
    QSize size = QStyledItemDelegate::sizeHint(bounded, index);
    size.setWidth(qMin(size.width(), bounded.rect.width()));
    return size;
}

void wrapItemsToWidth(QListView *view)
{
    view->setItemDelegate(new WrappingItemDelegate(view));
    view->setWordWrap(true);
    view->setTextElideMode(Qt::ElideNone);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setResizeMode(QListView::Adjust);
}

#include "moc_wrappingitemdelegate.cpp"
