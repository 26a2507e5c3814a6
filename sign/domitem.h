#pragma once

// One node of the XML tree shown by DomModel. Children are wrapped on first use and
// cached by row, so an unexpanded subtree costs nothing.

#include <QDomNode>
#include <QHash>

class DomItem {
public:
    DomItem(QDomNode &node, int row, DomItem *parent = nullptr);
    ~DomItem();
    DomItem(const DomItem &) = delete;
    DomItem &operator=(const DomItem &) = delete;

    // Null for a row out of range and for document types, notations and processing
    // instructions: those rows are counted but carry no item.
    DomItem *child(int i);
    DomItem *parent() const;
    QDomNode node() const;
    int row() const;
    // Rows of this item: every child node, of any kind.
    int childCount() const;

private:
    QDomNode m_node;
    QHash<int, DomItem *> m_childItems;
    DomItem *m_parentItem;
    int m_row;
    // One list per item: a fresh childNodes() walks all children again on every call,
    // which makes a wide document quadratic.
    QDomNodeList m_childNodes;
};
