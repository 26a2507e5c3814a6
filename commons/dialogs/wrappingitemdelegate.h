#pragma once

#include <QStyledItemDelegate>

class QListView;

// Sizes a list's items to the width of its view, so a long entry breaks onto more lines
// between words instead of running under a sideways bar.
class WrappingItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit WrappingItemDelegate(QListView *view);
    ~WrappingItemDelegate() override = default;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QListView *view;
};

// Gives `view` the delegate above, word wrap and no sideways bar; it lays its items out
// again when it is resized.
void wrapItemsToWidth(QListView *view);
