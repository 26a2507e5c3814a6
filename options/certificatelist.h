#pragma once

// The list the store editor shows certificates in. It stands for the common library's
// certificate list until that one is available to this program.

#include <QListWidget>
#include <QMouseEvent>

class OptionsCertificateList : public QListWidget {
    Q_OBJECT

public:
    explicit OptionsCertificateList(QWidget *parent = nullptr) : QListWidget(parent)
    {
        setSelectionMode(QAbstractItemView::SingleSelection);
    }

Q_SIGNALS:
    void itemRightClicked(QListWidgetItem *item, QPoint globalPosition);

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::RightButton)
            Q_EMIT itemRightClicked(itemAt(event->position().toPoint()),
                                    event->globalPosition().toPoint());
        QListWidget::mousePressEvent(event);
    }
};

using CertificateList = OptionsCertificateList;
