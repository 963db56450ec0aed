/*
 * Keeps order records in one list that is sorted and indexed by item key only when a lookup needs
 * it. Changes to the list merely clear m_indexCurrent; the next lookup calls RebuildIndex, so many
 * additions in a row cost one sort. A position is therefore good only until the list next changes.
 */
#include "orders/orderlist.h"

#include <algorithm>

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

// One shared record that Find can return by reference when the key is unknown.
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

// Returns the first record of the key in sort order, or -1.
int OrderList::IndexOf(const QString& orderKey)
{
    RebuildIndex();
    const auto found = std::lower_bound(m_records.cbegin(), m_records.cend(), orderKey,
                                        [](const OrderRecord& record, const QString& key) {
                                            // The search must compare keys just as OrderRecordLess
                                            // does, by case, or it would not fit the sorted order.
                                            return QString::compare(record.OrderKey, key, Qt::CaseSensitive) < 0;
                                        });
    if (found == m_records.cend() || found->OrderKey != orderKey)
        return -1;
    return static_cast<int>(found - m_records.cbegin());
}

// The reference points into the list or at the shared empty record; the former ends with the next
// change to the list.
const OrderRecord& OrderList::Find(const QString& orderKey)
{
    const int position = IndexOf(orderKey);
    return position < 0 ? EmptyRecord() : m_records.at(position);
}

// Sorts first, so the position counts in sorted order. Changes made through the reference do not
// mark the index as stale, so the keys should stay as they are.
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

// An unknown item key changes nothing. The index is left as current, so the new item is expected
// to carry the same key.
void OrderList::SetItem(const QString& orderItemKey, const OrderItem& item)
{
    const auto [position, itemPosition] = LocateItem(orderItemKey);
    if (position >= 0)
        m_records[position].Items[itemPosition] = item;
}

std::pair<int, int> OrderList::LocateItem(const QString& orderItemKey)
{
    RebuildIndex();
    const auto entry = m_itemIndex.find(orderItemKey);
    if (entry == m_itemIndex.end())
        return {-1, -1};
    const auto& [orderKey, itemPosition] = entry->second;
    // IndexOf finds the index current and returns without rebuilding, so the references into the
    // entry stay good.
    const int position = IndexOf(orderKey);
    // Where several records share the order key, the first may hold fewer items than the one
    // indexed, hence the check of the item position.
    if (position < 0 || itemPosition >= m_records.at(position).Items.size())
        return {-1, -1};
    return {position, itemPosition};
}

// Takes out one record per call: of several with the key, the one that sorts first.
void OrderList::Remove(const QString& orderKey)
{
    const int position = IndexOf(orderKey);
    if (position >= 0)
        m_records.removeAt(position);
    m_indexCurrent = false;
}

// The position is used without a range check and must come from the list as it stands.
void OrderList::RemoveAt(int position)
{
    m_records.removeAt(position);
    m_indexCurrent = false;
}

// An item key held by several records names the one that sorts last: later records replace
// the entries of earlier ones.
void OrderList::RebuildIndex()
{
    if (m_indexCurrent)
        return;
    // The sort comes before the indexing, because the order of the records decides which one an
    // item key held twice will name.
    std::sort(m_records.begin(), m_records.end(), OrderRecordLess);
    m_itemIndex.clear();
    for (const OrderRecord& record : std::as_const(m_records)) {
        for (int position = 0; position < record.Items.size(); ++position)
            m_itemIndex[record.Items.at(position).OrderItemKey] = ItemPlace(record.OrderKey, position);
    }
    m_indexCurrent = true;
}
