/*
 * Wraps an XML node and, on demand, its children. Each wrapper owns the children it has cached, so
 * deleting the root one frees the whole tree.
 */
#include "domitem.h"

DomItem::DomItem(QDomNode &node, int row, DomItem *parent)
    : m_node(node), m_parentItem(parent), m_row(row), m_childNodes(node.childNodes())
{
}

DomItem::~DomItem()
{
    qDeleteAll(m_childItems);
}

DomItem *DomItem::child(int i)
{
    // value() gives null for a row not cached yet; the kinds refused below are not inserted, so
    // they are tested again on each call.
    if (DomItem *cached = m_childItems.value(i))
        return cached;
    if (i < 0 || i >= m_childNodes.count())
        return nullptr;
    QDomNode childNode = m_childNodes.item(i);
    if (childNode.isDocumentType() || childNode.isNotation() || childNode.isProcessingInstruction())
        return nullptr;
    auto *item = new DomItem(childNode, i, this);
    m_childItems.insert(i, item);
    return item;
}

DomItem *DomItem::parent() const
{
    return m_parentItem;
}

QDomNode DomItem::node() const
{
    return m_node;
}

int DomItem::row() const
{
    return m_row;
}

int DomItem::childCount() const
{
    return m_childNodes.count();
}
