#pragma once

#include "document/orders/orderrecord.h"

#include <QString>

#include <cstdint>
#include <map>
#include <utility>

// Every order of the open SQL job, by order key, as one load read them, and where each order
// item key lives (order key, position in that order's item list). The item index costs
// nothing until the first item lookup; from then on each insert and erase keeps it current,
// and a reload refills it through the inserts. Keys compare as text, case-sensitively.
// User-interface thread only.
class SqlOrderCache {
public:
    using ItemPlace = std::pair<QString, std::int32_t>;

    // The cached order; valid until the cache next changes, so callers copy it at once. A key
    // that is not cached throws std::invalid_argument.
    const OrderRecord& operator[](const QString& orderKey) const;
    bool has_order(const QString& orderKey) const;
    // A key that is cached already keeps its record; an item key already indexed keeps its
    // place.
    void insert_order(const OrderRecord& order);
    // A key that is not cached throws as operator[] does and changes nothing.
    void erase_order(const QString& orderKey);
    // Builds the item index on first use; an item key that no cached order holds throws
    // std::invalid_argument. Never loads.
    ItemPlace find_order_item(const QString& orderItemKey);
    // Empties both maps; the flags stay.
    void clear();

    // Set until a load finishes, so a load cut short by an error is never taken for the job's
    // orders.
    bool stale = true;

private:
    void IndexItems(const OrderRecord& order);

    std::map<QString, OrderRecord> m_orders;
    std::map<QString, ItemPlace> m_itemIndex;
    bool m_itemIndexBuilt = false;
};
