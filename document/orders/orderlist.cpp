#include "document/orders/orderlist.h"

#include <algorithm>
#include <utility>

namespace {

// Key, then source group, then customer: with several records of one key the first found is
// the one of the lowest source group.
bool OrderRecordLess(const OrderRecord& left, const OrderRecord& right)
{
    if (const int byKey = QString::compare(left.OrderKey, right.OrderKey, Qt::CaseSensitive); byKey != 0)
        return byKey < 0;
    if (left.SourceGroup() != right.SourceGroup())
        return left.SourceGroup() < right.SourceGroup();
    return QString::compare(left.CustomerKey, right.CustomerKey, Qt::CaseSensitive) < 0;
}

const OrderRecord& EmptyRecord()
{
    static const OrderRecord empty;
    return empty;
}

} // namespace

void OrderList::Add(const OrderRecord& record)
{
    m_records.append(record);
    m_indexCurrent = false;
}

int OrderList::Count() const
{
    return m_records.size();
}

void OrderList::RemoveAll()
{
    m_records.clear();
    m_indexCurrent = false;
}

int OrderList::IndexOf(const QString& orderKey)
{
    RebuildIndex();
    const auto found = m_firstPositions.constFind(orderKey);
    return found == m_firstPositions.constEnd() ? -1 : found.value();
}

const OrderRecord& OrderList::Find(const QString& orderKey)
{
    const int position = IndexOf(orderKey);
    return position < 0 ? EmptyRecord() : m_records.at(position);
}

OrderRecord& OrderList::At(int position)
{
    RebuildIndex();
    return m_records[position];
}

OrderItem OrderList::GetItem(const QString& orderItemKey)
{
    const auto [position, itemPosition] = LocateItem(orderItemKey);
    return position < 0 ? OrderItem() : m_records.at(position).Items.at(itemPosition);
}

bool OrderList::ContainsItem(const QString& orderItemKey)
{
    return LocateItem(orderItemKey).first >= 0;
}

void OrderList::SetItem(const QString& orderItemKey, const OrderItem& item)
{
    const auto [position, itemPosition] = LocateItem(orderItemKey);
    if (position >= 0)
        m_records[position].Items[itemPosition] = item;
}

std::pair<int, int> OrderList::LocateItem(const QString& orderItemKey)
{
    RebuildIndex();
    const auto entry = m_itemIndex.constFind(orderItemKey);
    if (entry == m_itemIndex.constEnd())
        return {-1, -1};
    const auto& [orderKey, itemPosition] = entry.value();
    const int position = IndexOf(orderKey);
    if (position < 0 || itemPosition >= m_records.at(position).Items.size())
        return {-1, -1};
    return {position, itemPosition};
}

void OrderList::Remove(const QString& orderKey)
{
    const int position = IndexOf(orderKey);
    if (position >= 0)
        m_records.removeAt(position);
    m_indexCurrent = false;
}

void OrderList::RemoveAt(int position)
{
    m_records.removeAt(position);
    m_indexCurrent = false;
}

// The sorted order decides which record a key finds: the first of its key, and for an item key
// held by several records the one that sorts last, as later records replace the entries of
// earlier ones. Both look-ups are hashed, so that a look-up costs the same in a job of a
// thousand orders as in one of a hundred thousand.
void OrderList::RebuildIndex()
{
    if (m_indexCurrent)
        return;
    std::sort(m_records.begin(), m_records.end(), OrderRecordLess);
    m_firstPositions.clear();
    m_itemIndex.clear();
    for (int position = 0; position < m_records.size(); ++position) {
        const OrderRecord& record = m_records.at(position);
        if (!m_firstPositions.contains(record.OrderKey))
            m_firstPositions.insert(record.OrderKey, position);
        for (int item = 0; item < record.Items.size(); ++item)
            m_itemIndex.insert(record.Items.at(item).OrderItemKey, ItemPlace(record.OrderKey, item));
    }
    m_indexCurrent = true;
}
