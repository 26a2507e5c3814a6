#pragma once

#include <QStyledItemDelegate>

// Paints items without the focus frame, so a selected row of the details table shows
// only its selection.
class NoFocusDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    ~NoFocusDelegate() override = default;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};
