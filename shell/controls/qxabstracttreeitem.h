#pragma once

#include <QList>
#include <QModelIndex>
#include <QSharedPointer>

#include <map>
#include <vector>

class QAbstractItemModel;

// A node of the tree in which a proxy model mirrors its source's rows. An item shares the
// ownership of its children and knows its parent without owning it; items live on the heap
// and are held through shared pointers only.
//
// Additions and removals are reported through itemsInserted and itemsRemoved, which bubble
// up to the root, so that a derived root can keep an index over the whole tree.
class QxAbstractTreeItem {
public:
    using Pointer = QSharedPointer<QxAbstractTreeItem>;
    using ItemList = QList<QxAbstractTreeItem*>;

    QxAbstractTreeItem();
    virtual ~QxAbstractTreeItem();
    QxAbstractTreeItem(const QxAbstractTreeItem&) = delete;
    QxAbstractTreeItem& operator=(const QxAbstractTreeItem&) = delete;

    // After items were added below this item.
    virtual void itemsInserted(const ItemList& items);
    // Before items below this item are removed.
    virtual void itemsRemoved(const ItemList& items);

    // A child that still has a parent is not taken out of that parent's children.
    void appendChild(const Pointer& child);
    // A position past the end appends.
    void insertChild(int position, const Pointer& child);
    // Positions outside the children are ignored.
    void removeChildren(int first, int count);
    // A null pointer when there is no child at the position.
    Pointer takeChild(int position);

    QxAbstractTreeItem* child(int position) const;
    int childCount() const;
    QxAbstractTreeItem* parent() const;
    int rowOf(const QxAbstractTreeItem* child) const;
    int row() const;
    // This item and all its descendants, each before its children.
    ItemList subtree();
    // The index of this item's row in a model whose rows this tree mirrors.
    QModelIndex modelIndex(const QAbstractItemModel* model, int column) const;

private:
    void childrenChanged();

    QxAbstractTreeItem* m_parent = nullptr;
    std::vector<Pointer> m_children;
    // Filled on demand and dropped on every change, so that runs of row() lookups are cheap.
    mutable std::map<const QxAbstractTreeItem*, int> m_rowMap;
};
