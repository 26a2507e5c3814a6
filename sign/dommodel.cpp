/*
 * Presents a DOM document as an item tree for Qt's views. Each valid index carries a pointer to a
 * DomItem, which index() gets from the parent's child() and other methods read back through
 * internalPointer(). The wrappers hang from m_rootItem and live until the model is destroyed, so
 * no index may be used after that. The root stands for the document itself: an invalid parent
 * index means the root.
 */
#include "dommodel.h"

#include "domitem.h"

#include <QDomNamedNodeMap>
#include <QStringList>

DomModel::DomModel(QDomDocument document, QObject *parent)
    : QAbstractItemModel(parent), m_document(document), m_columns(1)
{
    m_rootItem = new DomItem(m_document, 0);
}

DomModel::~DomModel()
{
    delete m_rootItem;
}

QModelIndex DomModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    DomItem *parentItem =
        parent.isValid() ? static_cast<DomItem *>(parent.internalPointer()) : m_rootItem;
    // Document types, notations and processing instructions count as rows but have no item, so
    // hasIndex() can accept a row that still gives an invalid index.
    DomItem *childItem = parentItem->child(row);
    return childItem ? createIndex(row, column, childItem) : QModelIndex();
}

QModelIndex DomModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return QModelIndex();
    DomItem *parentItem = static_cast<DomItem *>(index.internalPointer())->parent();
    // The root wrapper must not surface as an index: top-level items report an invalid parent,
    // which index() and rowCount() turn back into the root.
    if (!parentItem || parentItem == m_rootItem)
        return QModelIndex();
    return createIndex(parentItem->row(), 0, parentItem);
}

int DomModel::rowCount(const QModelIndex &parent) const
{
    // By Qt's convention for tree models only column 0 has children.
    if (parent.column() > 0)
        return 0;
    const DomItem *parentItem =
        parent.isValid() ? static_cast<DomItem *>(parent.internalPointer()) : m_rootItem;
    return parentItem->childCount();
}

int DomModel::columnCount(const QModelIndex &) const
{
    return m_columns;
}

Qt::ItemFlags DomModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QVariant DomModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    switch (index.column()) {
    case 0:
        return name(index);
    case 1: {
        QStringList pairs;
        // The pairs come in QHash order, which need not be the document's.
        const QHash<QString, QString> attrs = attributes(index);
        for (auto it = attrs.cbegin(); it != attrs.cend(); ++it)
            pairs.append(it.key() + QLatin1String("=\"") + it.value() + QLatin1Char('"'));
        return pairs.join(QLatin1Char(' '));
    }
    case 2:
        return value(index);
    case 3:
        return xpath(index);
    default:
        return QVariant();
    }
}

QVariant DomModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 0:
        return tr("Name");
    case 1:
        return tr("Attributes");
    case 2:
        return tr("Value");
    case 3:
        return tr("XPath");
    default:
        return QVariant();
    }
}

QDomNode DomModel::nodeOf(const QModelIndex &index) const
{
    if (!index.isValid())
        return QDomNode();
    return static_cast<DomItem *>(index.internalPointer())->node();
}

bool DomModel::isComment(const QModelIndex &index) const
{
    return index.isValid() && nodeOf(index).isComment();
}

bool DomModel::isText(const QModelIndex &index) const
{
    return index.isValid() && nodeOf(index).isText();
}

QString DomModel::name(const QModelIndex &index) const
{
    return index.isValid() ? nodeOf(index).nodeName() : QString();
}

QString DomModel::value(const QModelIndex &index) const
{
    return index.isValid() ? nodeOf(index).nodeValue() : QString();
}

QHash<QString, QString> DomModel::attributes(const QModelIndex &index) const
{
    QHash<QString, QString> result;
    if (!index.isValid())
        return result;
    // Only elements have attributes; for other nodes this map, and so the result, is empty.
    const QDomNamedNodeMap attrs = nodeOf(index).attributes();
    for (int i = 0; i < attrs.count(); ++i) {
        const QDomNode attr = attrs.item(i);
        result.insert(attr.nodeName(), attr.nodeValue());
    }
    return result;
}

// Takes the parent's path by recursion, then adds this node's name and its 1-based position among
// the siblings of that name. For a top element r with children a, b, a, the last one gives
// /r[1]/a[2]: the loop counts the first a, passes b, counts the second a and stops. Rows without
// an item have an empty name and are not counted.
QString DomModel::xpath(const QModelIndex &index) const
{
    if (!index.isValid())
        return QString();
    const QModelIndex parentIndex = parent(index);
    QString path = parentIndex.isValid() ? xpath(parentIndex) : QString();
    const QString own = name(index);
    int n = 0;
    const int rows = rowCount(parentIndex);
    for (int i = 0; i < rows; ++i) {
        // Built with the same column, and on the same cached DomItem, as the index asked about;
        // otherwise the comparison below would not match and later siblings would be counted too.
        const QModelIndex sibling = this->index(i, index.column(), parentIndex);
        if (name(sibling) == own)
            ++n;
        if (sibling == index)
            break;
    }
    return path + QLatin1Char('/') + own + QLatin1Char('[') + QString::number(n) + QLatin1Char(']');
}
