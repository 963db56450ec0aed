#pragma once

#include "orders/orderrecord.h"

#include <QList>

// The orders of a job held in memory, in the order they were added. Records are copied in;
// the list is implicitly shared.
class OrderList {
public:
    OrderList() = default;

    // Appends a copy; a record whose key is in the list already is appended all the same.
    void Add(const OrderRecord& record);
    int Count() const;
    void RemoveAll();

private:
    QList<OrderRecord> m_records;
};
