#pragma once

#include "document/orders/orderrecord.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <utility>

// The orders of a job held in memory. Records are copied in and the list is implicitly shared.
// The records are kept sorted by key, source group and customer, and looked up through two
// indexes: order key to the first record of the key, and order item key to the item. Sorting
// and indexing happen lazily, once per batch of changes: any lookup after an Add, a Remove or
// RemoveAll sorts first, so positions are good only until the next change.
class OrderList {
public:
    OrderList() = default;

    // Appends a copy; a record whose key is in the list already is appended all the same.
    void Add(const OrderRecord& record);
    int Count() const;
    void RemoveAll();

    // Index, in the sorted list, of the earliest record whose key matches exactly; -1 if absent.
    int IndexOf(const QString& orderKey);
    // The first record with the key, or a shared empty record (Source -1) when there is none.
    // Read-only, so that nobody can change the shared record: change a record through At.
    const OrderRecord& Find(const QString& orderKey);
    // The record at a position below Count, for reading or changing.
    OrderRecord& At(int position);

    // A copy of the item the key names (the item of the last-sorting order when several
    // orders hold the key); an empty item (target type none) when none does.
    OrderItem GetItem(const QString& orderItemKey);
    bool ContainsItem(const QString& orderItemKey);
    // Puts the item in place of the one the key names; nothing when no item has the key. The
    // item is expected to keep its key: the index is not looked at again.
    void SetItem(const QString& orderItemKey, const OrderItem& item);

    // Removes the first record with the key, when there is one.
    void Remove(const QString& orderKey);
    void RemoveAt(int position);

    // Sorts the records and indexes their items, when a change has made that necessary.
    void RebuildIndex();

private:
    // Where an item lies: its order's key and its position among that order's items.
    using ItemPlace = std::pair<QString, int>;

    // Record index and item index for the key; both -1 if the key is unknown or the place it
    // pointed at no longer exists.
    std::pair<int, int> LocateItem(const QString& orderItemKey);

    QList<OrderRecord> m_records;
    QHash<QString, int> m_firstPositions; // order key, case-sensitive
    QHash<QString, ItemPlace> m_itemIndex; // item key, case-sensitive
    bool m_indexCurrent = true;
};
