/*
 * Clears the focus flag in a copy of the style option, which arrives const, and leaves the
 * painting to the base class.
 */
#include "nofocusdelegate.h"

void NoFocusDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    QStyleOptionViewItem plain(option);
    if (plain.state & QStyle::State_HasFocus)
        plain.state ^= QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
}

#include "moc_nofocusdelegate.cpp"
