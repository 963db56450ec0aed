#include "orders/orderlist.h"

void OrderList::Add(const OrderRecord& record)
{
    m_records.append(record);
}

int OrderList::Count() const
{
    return m_records.size();
}

void OrderList::RemoveAll()
{
    m_records.clear();
}
