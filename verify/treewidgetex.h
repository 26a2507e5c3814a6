#pragma once

// The result tree: its mouse press and double click also tell which button was used.

#include <QTreeWidget>

class TreeWidgetEx : public QTreeWidget {
    Q_OBJECT

public:
    explicit TreeWidgetEx(QWidget *parent = nullptr);

Q_SIGNALS:
    void itemClicked(QTreeWidgetItem *item, Qt::MouseButton button);
    void itemDoubleClicked(QTreeWidgetItem *item, Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
