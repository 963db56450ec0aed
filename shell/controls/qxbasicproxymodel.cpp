#include "shell/controls/qxbasicproxymodel.h"

#include "shell/controls/qxabstracttreeitem.h"

QxBasicProxyModel::QxBasicProxyModel(QObject* parent)
    : QAbstractProxyModel(parent)
{
}

QxBasicProxyModel::~QxBasicProxyModel() = default;

void QxBasicProxyModel::setSourceModel(QAbstractItemModel* model)
{
    if (model == sourceModel())
        return;
    beginResetModel();
    if (QAbstractItemModel* old = sourceModel())
        disconnect(old, nullptr, this, nullptr);
    if (model) {
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
                &QxBasicProxyModel::sourceModelAboutToBeReset);
        connect(model, &QAbstractItemModel::modelReset, this, &QxBasicProxyModel::sourceModelReset);
        connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this,
                &QxBasicProxyModel::sourceLayoutAboutToBeChanged);
        connect(model, &QAbstractItemModel::layoutChanged, this,
                &QxBasicProxyModel::sourceLayoutChanged);
        connect(model, &QAbstractItemModel::dataChanged, this, &QxBasicProxyModel::sourceDataChanged);
        connect(model, &QAbstractItemModel::headerDataChanged, this,
                &QAbstractItemModel::headerDataChanged);
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
                &QxBasicProxyModel::sourceRowsAboutToBeInserted);
        connect(model, &QAbstractItemModel::rowsInserted, this, &QxBasicProxyModel::sourceRowsInserted);
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                &QxBasicProxyModel::sourceRowsAboutToBeRemoved);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &QxBasicProxyModel::sourceRowsRemoved);
        connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this,
                &QxBasicProxyModel::sourceRowsAboutToBeMoved);
        connect(model, &QAbstractItemModel::rowsMoved, this, &QxBasicProxyModel::sourceRowsMoved);
        connect(model, &QAbstractItemModel::columnsAboutToBeInserted, this,
                &QxBasicProxyModel::sourceColumnsAboutToBeInserted);
        connect(model, &QAbstractItemModel::columnsInserted, this,
                &QxBasicProxyModel::sourceColumnsInserted);
        connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, this,
                &QxBasicProxyModel::sourceColumnsAboutToBeRemoved);
        connect(model, &QAbstractItemModel::columnsRemoved, this,
                &QxBasicProxyModel::sourceColumnsRemoved);
        connect(model, &QAbstractItemModel::columnsAboutToBeMoved, this,
                &QxBasicProxyModel::sourceColumnsAboutToBeMoved);
        connect(model, &QAbstractItemModel::columnsMoved, this, &QxBasicProxyModel::sourceColumnsMoved);
    }
    QAbstractProxyModel::setSourceModel(model);
    resetTree();
    endResetModel();
}

QModelIndex QxBasicProxyModel::index(int row, int column, const QModelIndex& parent) const
{
    // Qt's models answer a position they do not have with the invalid index.
    if (!sourceModel() || !hasIndex(row, column, parent))
        return {};
    return createIndex(row, column, parentItemOf(parent)->child(row));
}

QModelIndex QxBasicProxyModel::parent(const QModelIndex& index) const
{
    const QxAbstractTreeItem* item = itemOf(index);
    QxAbstractTreeItem* parentItem = item ? item->parent() : nullptr;
    if (!parentItem || parentItem == m_root.data())
        return {};
    return createIndex(parentItem->row(), 0, parentItem);
}

int QxBasicProxyModel::rowCount(const QModelIndex& parent) const
{
    if (!sourceModel())
        return 0;
    const QxAbstractTreeItem* item = parentItemOf(parent);
    return item ? item->childCount() : 0;
}

int QxBasicProxyModel::columnCount(const QModelIndex& parent) const
{
    return sourceModel() ? sourceModel()->columnCount(mapToSource(parent)) : 0;
}

QModelIndex QxBasicProxyModel::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || !sourceModel() || proxyIndex.model() != this)
        return {};
    if (const QxAbstractTreeItem* item = itemOf(proxyIndex))
        return item->modelIndex(sourceModel(), proxyIndex.column());
    return sourceModel()->index(proxyIndex.row(), proxyIndex.column());
}

QModelIndex QxBasicProxyModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid() || !sourceModel() || sourceIndex.model() != sourceModel())
        return {};
    const QxAbstractTreeItem* parentItem = itemForSource(sourceIndex.parent());
    QxAbstractTreeItem* item = parentItem ? parentItem->child(sourceIndex.row()) : nullptr;
    return createIndex(sourceIndex.row(), sourceIndex.column(), item);
}

QxAbstractTreeItem* QxBasicProxyModel::itemForSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid())
        return m_root.data();
    const QxAbstractTreeItem* parentItem = itemForSource(sourceIndex.parent());
    return parentItem ? parentItem->child(sourceIndex.row()) : nullptr;
}

QSharedPointer<QxAbstractTreeItem> QxBasicProxyModel::buildTree(const QModelIndex& sourceIndex) const
{
    auto item = QSharedPointer<QxAbstractTreeItem>::create();
    const QAbstractItemModel* source = sourceModel();
    if (!source || !source->hasChildren(sourceIndex) || source->rowCount(sourceIndex) <= 0)
        return item;
    for (int i = 0; i < source->rowCount(sourceIndex); ++i) {
        const QModelIndex child = source->index(i, 0, sourceIndex);
        // A model that answers with the parent itself, or with nothing, gets a leaf there:
        // the rows stay aligned and the builder does not recurse without end.
        if (child == sourceIndex || !child.isValid())
            item->appendChild(QSharedPointer<QxAbstractTreeItem>::create());
        else
            item->appendChild(buildTree(child));
    }
    return item;
}

void QxBasicProxyModel::resetTree()
{
    m_root = buildTree(QModelIndex());
}

void QxBasicProxyModel::sourceModelAboutToBeReset()
{
    beginResetModel();
}

void QxBasicProxyModel::sourceModelReset()
{
    resetTree();
    endResetModel();
}

void QxBasicProxyModel::sourceLayoutAboutToBeChanged()
{
    emit layoutAboutToBeChanged();
    const QModelIndexList indexes = persistentIndexList();
    for (const QModelIndex& proxyIndex : indexes)
        m_savedMapping.insert(proxyIndex, QPersistentModelIndex(mapToSource(proxyIndex)));
}

void QxBasicProxyModel::sourceLayoutChanged()
{
    // The whole tree is new, so every saved index changes at least its item.
    resetTree();
    QModelIndexList from;
    QModelIndexList to;
    for (auto it = m_savedMapping.cbegin(); it != m_savedMapping.cend(); ++it) {
        const QModelIndex mapped = mapFromSource(it.value());
        if (mapped != it.key()) {
            from.append(it.key());
            to.append(mapped);
        }
    }
    changePersistentIndexList(from, to);
    m_savedMapping.clear();
    emit layoutChanged();
}

void QxBasicProxyModel::sourceRowsAboutToBeInserted(const QModelIndex& parent, int first, int last)
{
    beginInsertRows(mapFromSource(parent), first, last);
}

void QxBasicProxyModel::sourceRowsInserted(const QModelIndex& parent, int first, int last)
{
    if (QxAbstractTreeItem* parentItem = itemForSource(parent))
        for (int row = first; row <= last; ++row)
            parentItem->insertChild(row, buildTree(sourceModel()->index(row, 0, parent)));
    endInsertRows();
}

void QxBasicProxyModel::sourceRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last)
{
    beginRemoveRows(mapFromSource(parent), first, last);
}

void QxBasicProxyModel::sourceRowsRemoved(const QModelIndex& parent, int first, int last)
{
    if (QxAbstractTreeItem* parentItem = itemForSource(parent))
        parentItem->removeChildren(first, last - first + 1);
    endRemoveRows();
}

void QxBasicProxyModel::sourceRowsAboutToBeMoved(const QModelIndex& sourceParent, int start, int end,
                                                 const QModelIndex& destinationParent,
                                                 int destinationRow)
{
    // Once the source has moved its rows, its parents may stand at other rows than the
    // tree's, so both are looked up now.
    m_moveFrom = itemForSource(sourceParent);
    m_moveTo = itemForSource(destinationParent);
    beginMoveRows(mapFromSource(sourceParent), start, end, mapFromSource(destinationParent),
                  destinationRow);
}

void QxBasicProxyModel::sourceRowsMoved(const QModelIndex&, int start, int end, const QModelIndex&,
                                        int destinationRow)
{
    if (m_moveFrom && m_moveTo) {
        const int count = end - start + 1;
        QList<QSharedPointer<QxAbstractTreeItem>> moved;
        for (int i = 0; i < count; ++i)
            moved.append(m_moveFrom->takeChild(start));
        // Within one parent, the destination row counts the moved rows still in place.
        const int position =
            (m_moveFrom == m_moveTo && destinationRow > end) ? destinationRow - count : destinationRow;
        for (int i = 0; i < moved.size(); ++i)
            m_moveTo->insertChild(position + i, moved.at(i));
    }
    m_moveFrom = nullptr;
    m_moveTo = nullptr;
    endMoveRows();
}

void QxBasicProxyModel::sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                          const QVector<int>& roles)
{
    emit dataChanged(mapFromSource(topLeft), mapFromSource(bottomRight), roles);
}

void QxBasicProxyModel::sourceColumnsAboutToBeInserted(const QModelIndex& parent, int first, int last)
{
    beginInsertColumns(mapFromSource(parent), first, last);
}

void QxBasicProxyModel::sourceColumnsInserted()
{
    endInsertColumns();
}

void QxBasicProxyModel::sourceColumnsAboutToBeRemoved(const QModelIndex& parent, int first, int last)
{
    beginRemoveColumns(mapFromSource(parent), first, last);
}

void QxBasicProxyModel::sourceColumnsRemoved()
{
    endRemoveColumns();
}

void QxBasicProxyModel::sourceColumnsAboutToBeMoved(const QModelIndex& sourceParent, int start,
                                                    int end, const QModelIndex& destinationParent,
                                                    int destinationColumn)
{
    beginMoveColumns(mapFromSource(sourceParent), start, end, mapFromSource(destinationParent),
                     destinationColumn);
}

void QxBasicProxyModel::sourceColumnsMoved()
{
    endMoveColumns();
}

QxAbstractTreeItem* QxBasicProxyModel::itemOf(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.model() != this)
        return nullptr;
    return static_cast<QxAbstractTreeItem*>(proxyIndex.internalPointer());
}

QxAbstractTreeItem* QxBasicProxyModel::parentItemOf(const QModelIndex& proxyParent) const
{
    if (!proxyParent.isValid())
        return m_root.data();
    // Children hang off a row's first column only, as parent() reports them.
    return proxyParent.column() == 0 ? itemOf(proxyParent) : nullptr;
}
