#pragma once

// A parsed XML document as a read-only tree: column 0 the node's name, 1 its
// attributes, 2 its value, 3 its path. Only m_columns of them exist as indexes.

#include <QAbstractItemModel>
#include <QDomDocument>
#include <QHash>

class DomItem;

class DomModel : public QAbstractItemModel {
    Q_OBJECT

public:
    DomModel(QDomDocument document, QObject *parent = nullptr);
    ~DomModel() override;

    QModelIndex index(int row, int column,
                      const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    bool isComment(const QModelIndex &index) const;
    bool isText(const QModelIndex &index) const;
    QString name(const QModelIndex &index) const;
    QString value(const QModelIndex &index) const;
    QHash<QString, QString> attributes(const QModelIndex &index) const;
    // One step "/name[n]" per level below the document, n counting the earlier
    // siblings of the same name and the node itself.
    QString xpath(const QModelIndex &index) const;

private:
    QDomNode nodeOf(const QModelIndex &index) const;

    QDomDocument m_document;
    DomItem *m_rootItem;

public:
    int m_columns;
};
