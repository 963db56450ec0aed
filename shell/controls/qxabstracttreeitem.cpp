#include "shell/controls/qxabstracttreeitem.h"

#include <QAbstractItemModel>

#include <algorithm>

QxAbstractTreeItem::QxAbstractTreeItem() = default;

QxAbstractTreeItem::~QxAbstractTreeItem()
{
    // A child kept alive elsewhere must not point at an item that is gone.
    for (const Pointer& child : m_children)
        if (child->m_parent == this)
            child->m_parent = nullptr;
}

void QxAbstractTreeItem::itemsInserted(const ItemList& items)
{
    if (m_parent)
        m_parent->itemsInserted(items);
}

void QxAbstractTreeItem::itemsRemoved(const ItemList& items)
{
    if (m_parent)
        m_parent->itemsRemoved(items);
}

void QxAbstractTreeItem::appendChild(const Pointer& child)
{
    insertChild(childCount(), child);
}

void QxAbstractTreeItem::insertChild(int position, const Pointer& child)
{
    if (!child)
        return;
    position = std::clamp(position, 0, childCount());
    m_children.insert(m_children.begin() + position, child);
    child->m_parent = this;
    childrenChanged();
    itemsInserted(child->subtree());
}

void QxAbstractTreeItem::removeChildren(int first, int count)
{
    if (first < 0 || first >= childCount() || count <= 0)
        return;
    count = std::min(count, childCount() - first);
    const auto begin = m_children.begin() + first;
    const auto end = begin + count;
    ItemList removed;
    for (auto it = begin; it != end; ++it)
        removed += (*it)->subtree();
    itemsRemoved(removed);
    for (auto it = begin; it != end; ++it)
        (*it)->m_parent = nullptr;
    m_children.erase(begin, end);
    childrenChanged();
}

QxAbstractTreeItem::Pointer QxAbstractTreeItem::takeChild(int position)
{
    if (position < 0 || position >= childCount())
        return {};
    Pointer child = m_children[position];
    itemsRemoved(child->subtree());
    m_children.erase(m_children.begin() + position);
    child->m_parent = nullptr;
    childrenChanged();
    return child;
}

QxAbstractTreeItem* QxAbstractTreeItem::child(int position) const
{
    return position >= 0 && position < childCount() ? m_children[position].data() : nullptr;
}

int QxAbstractTreeItem::childCount() const
{
    return static_cast<int>(m_children.size());
}

QxAbstractTreeItem* QxAbstractTreeItem::parent() const
{
    return m_parent;
}

int QxAbstractTreeItem::rowOf(const QxAbstractTreeItem* child) const
{
    if (m_rowMap.empty())
        for (int position = 0; position < childCount(); ++position)
            m_rowMap.emplace(m_children[position].data(), position);
    const auto it = m_rowMap.find(child);
    return it == m_rowMap.end() ? -1 : it->second;
}

int QxAbstractTreeItem::row() const
{
    return m_parent ? m_parent->rowOf(this) : -1;
}

QxAbstractTreeItem::ItemList QxAbstractTreeItem::subtree()
{
    ItemList items{this};
    for (const Pointer& child : m_children)
        items += child->subtree();
    return items;
}

QModelIndex QxAbstractTreeItem::modelIndex(const QAbstractItemModel* model, int column) const
{
    if (!m_parent)
        return {};
    return model->index(row(), column, m_parent->modelIndex(model, 0));
}

void QxAbstractTreeItem::childrenChanged()
{
    m_rowMap.clear();
}
