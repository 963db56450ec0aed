#pragma once

#include <QAbstractProxyModel>
#include <QHash>
#include <QPersistentModelIndex>
#include <QSharedPointer>

class QxAbstractTreeItem;

// Base of the proxy models that show their source's rows unchanged, at every level, while
// giving each proxy row an item of its own: the proxy mirrors the source's rows in a tree of
// QxAbstractTreeItem, and every proxy index carries its row's item as its internal pointer.
// Derived proxies add columns, data or flags on top. Columns pass through.
class QxBasicProxyModel : public QAbstractProxyModel {
    Q_OBJECT

public:
    explicit QxBasicProxyModel(QObject* parent = nullptr);
    ~QxBasicProxyModel() override;

    void setSourceModel(QAbstractItemModel* model) override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;

protected:
    // The item of a source row; the root for the invalid index, none for a row not mirrored.
    QxAbstractTreeItem* itemForSource(const QModelIndex& sourceIndex) const;
    QSharedPointer<QxAbstractTreeItem> buildTree(const QModelIndex& sourceIndex) const;
    void resetTree();

private slots:
    void sourceModelAboutToBeReset();
    void sourceModelReset();
    void sourceLayoutAboutToBeChanged();
    void sourceLayoutChanged();
    void sourceRowsInserted(const QModelIndex& parent, int first, int last);
    void sourceRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
    void sourceRowsMoved(const QModelIndex& sourceParent, int start, int end,
                         const QModelIndex& destinationParent, int destinationRow);
    // Announcing a change before the source makes it keeps the proxy's rows and the
    // source's data in step for anyone who looks at the proxy meanwhile.
    void sourceRowsAboutToBeInserted(const QModelIndex& parent, int first, int last);
    void sourceRowsRemoved(const QModelIndex& parent, int first, int last);
    void sourceRowsAboutToBeMoved(const QModelIndex& sourceParent, int start, int end,
                                  const QModelIndex& destinationParent, int destinationRow);
    void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                           const QVector<int>& roles);
    void sourceColumnsAboutToBeInserted(const QModelIndex& parent, int first, int last);
    void sourceColumnsInserted();
    void sourceColumnsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
    void sourceColumnsRemoved();
    void sourceColumnsAboutToBeMoved(const QModelIndex& sourceParent, int start, int end,
                                     const QModelIndex& destinationParent, int destinationColumn);
    void sourceColumnsMoved();

private:
    QxAbstractTreeItem* itemOf(const QModelIndex& proxyIndex) const;
    QxAbstractTreeItem* parentItemOf(const QModelIndex& proxyParent) const;

    QSharedPointer<QxAbstractTreeItem> m_root;
    // Proxy index to its source row, kept only while the source's layout changes.
    QHash<QModelIndex, QPersistentModelIndex> m_savedMapping;
    // The parents of a move, found before the source moves its rows.
    QxAbstractTreeItem* m_moveFrom = nullptr;
    QxAbstractTreeItem* m_moveTo = nullptr;
};
