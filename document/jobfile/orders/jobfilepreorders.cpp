// The job file's order sets and pre-orders in memory: the order-set table, the pre-order
// table by order set, customer and object, and the index from object ids to the (order set,
// customer) pairs they have pre-orders under.

#include "document/jobfile/thedocumentqzh.h"

#include "document/orders/orderevents.h"
#include "document/orders/preordercounters.h"

#include <vector>

namespace {

// The object's pre-orders under the set and customer; a shared empty map when the table
// has none there. Looks without entering anything.
const PreOrderMap& FindPreOrders(const PreOrderTable& table, const CObjectRef& object, const CObjectID& customer,
                                 const CObjectID& orderSet)
{
    static const PreOrderMap none;
    const auto set = table.find(orderSet);
    if (set == table.end())
        return none;
    const auto objects = set->second.find(customer);
    return objects == set->second.end() ? none : FindObjectPreOrders(objects->second, object);
}

bool HasObjectWithId(const PreOrderObjects& objects, const CObjectID& id)
{
    for (const auto& entry : objects) {
        if (entry.first.Id == id)
            return true;
    }
    return false;
}

} // namespace

void CTheDocumentQZH::MarkPreOrdersChanged()
{
    m_preOrdersChanged = true;
    m_modified = true;
}

void CTheDocumentQZH::AnnouncePreOrderChange(const CObjectRef& object, const CObjectID& orderSet)
{
    MarkPreOrdersChanged();
    ObjectOrderChangeEvent event(object.Kind, object.Id, orderSet);
    FireOnDocument(event);
}

std::set<PreOrderGroupKey> CTheDocumentQZH::LookupPreOrderIndex(const CObjectID& object)
{
    if (m_preOrderIndexStale) {
        m_preOrderIndex.clear();
        for (const auto& [orderSet, customers] : m_preOrders)
            for (const auto& [customer, objects] : customers)
                for (const auto& entry : objects)
                    m_preOrderIndex[entry.first.Id].insert({orderSet, customer});
        m_preOrderIndexStale = false;
    }
    const auto found = m_preOrderIndex.find(object);
    return found == m_preOrderIndex.end() ? std::set<PreOrderGroupKey>() : found->second;
}

CTheDocumentImpl::OrderSetIds CTheDocumentQZH::GetOrderSetIds()
{
    OrderSetIds ids;
    for (const auto& entry : m_preOrderSets) {
        if (!entry.first.isEmpty())
            ids.push_back(entry.first);
    }
    return ids;
}

CObjectID CTheDocumentQZH::AddOrderSet(const QString& name)
{
    const CObjectID id(NewOrderSetId());
    m_preOrderSets.insert_or_assign(id, name);
    MarkPreOrdersChanged();
    AddOrderSetEvent event(id);
    FireOnDocument(event);
    return id;
}

void CTheDocumentQZH::RenameOrderSet(const CObjectID& orderSet, const QString& name)
{
    m_preOrderSets.insert_or_assign(orderSet, name);
    MarkPreOrdersChanged();
    RenameOrderSetEvent event(orderSet);
    FireOnDocument(event);
}

void CTheDocumentQZH::RemoveOrderSet(const CObjectID& orderSet)
{
    m_preOrderSets.erase(orderSet);
    MarkPreOrdersChanged();
    RemoveOrderSetEvent event(orderSet);
    FireOnDocument(event);
}

// Asking for a set the table lacks enters nothing: it would be listed afterwards as a set
// the job never had.
QString CTheDocumentQZH::GetOrderSetName(const CObjectID& orderSet)
{
    const auto found = m_preOrderSets.find(orderSet);
    return found == m_preOrderSets.end() ? QString() : found->second;
}

void CTheDocumentQZH::MoveOrderSet(const CObjectID& target, const CObjectID& source)
{
    // Ids the table takes as one key (a set onto itself) leave the set as it is: taking the
    // source out afterwards would lose every pre-order moved.
    const bool sameSet = !(target < source) && !(source < target);
    if (!sameSet) {
        if (const auto moved = m_preOrders.find(source); moved != m_preOrders.end()) {
            auto& targetCustomers = m_preOrders[target];
            for (const auto& [customer, objects] : moved->second) {
                PreOrderObjects& targetObjects = targetCustomers[customer];
                for (const auto& [object, preOrders] : objects) {
                    PreOrderMap& targetPreOrders = targetObjects[object];
                    for (auto preOrder = preOrders.cbegin(); preOrder != preOrders.cend(); ++preOrder)
                        targetPreOrders.insert(preOrder.key(), preOrder.value());
                }
            }
            m_preOrders.erase(source);
        }
        m_preOrderIndex.clear();
        m_preOrderIndexStale = true;
        m_preOrderSets.erase(source);
    }
    MarkPreOrdersChanged();
    MoveOrderSetEvent event(target, source);
    FireOnDocument(event);
}

CObjectID CTheDocumentQZH::AddPreOrder(const CObjectRef& object, const PreOrderItemList& items,
                                       const CObjectID& customer, const CObjectID& orderSet)
{
    const CObjectID id(NewPreOrderId());
    m_preOrders[orderSet][customer][object].insert(id, items);
    if (!m_preOrderIndexStale)
        m_preOrderIndex[object.Id].insert({orderSet, customer});
    AnnouncePreOrderChange(object, orderSet);
    return id;
}

CObjectID CTheDocumentQZH::ReplacePreOrders(const CObjectRef& object, const PreOrderItemList& items,
                                            const CObjectID& customer, const CObjectID& orderSet)
{
    // The object keeps its entry, emptied; AddPreOrder enters the index pair when needed.
    m_preOrders[orderSet][customer][object] = PreOrderMap();
    return AddPreOrder(object, items, customer, orderSet);
}

PreOrderMap CTheDocumentQZH::GetPreOrders(const CObjectRef& object, const CObjectID& customer,
                                          const CObjectID& orderSet)
{
    return FindPreOrders(m_preOrders, object, customer, orderSet);
}

PreOrderGroupMap CTheDocumentQZH::GetObjectPreOrders(const CObjectRef& object)
{
    PreOrderGroupMap preOrders;
    for (const PreOrderGroupKey& key : LookupPreOrderIndex(object.Id))
        preOrders[key] = FindPreOrders(m_preOrders, object, key.second, key.first);
    return preOrders;
}

bool CTheDocumentQZH::HasPreOrders(const CObjectRef& object, const CObjectID& orderSet)
{
    for (const auto& [set, customer] : LookupPreOrderIndex(object.Id)) {
        if (set == orderSet && !FindPreOrders(m_preOrders, object, customer, set).isEmpty())
            return true;
    }
    return false;
}

CTheDocumentImpl::ObjectRefs CTheDocumentQZH::GetPreOrderedObjects(const CObjectID& orderSet)
{
    ObjectRefs objects;
    if (const auto set = m_preOrders.find(orderSet); set != m_preOrders.end()) {
        for (const auto& customer : set->second)
            for (const auto& entry : customer.second)
                objects.push_back(entry.first);
    }
    return objects;
}

void CTheDocumentQZH::DeletePreOrders(const CObjectRef& object, const CObjectID& orderSet)
{
    if (const auto set = m_preOrders.find(orderSet); set != m_preOrders.end()) {
        for (auto& [customer, objects] : set->second) {
            objects.erase(object);
            // The index knows ids alone: the pair stays while an object of another kind with
            // the same id still has an entry there.
            if (!m_preOrderIndexStale && !HasObjectWithId(objects, object.Id)) {
                if (const auto entry = m_preOrderIndex.find(object.Id); entry != m_preOrderIndex.end())
                    entry->second.erase({set->first, customer});
            }
            RemoveOrdersOfPreOrders(object, orderSet);
        }
    }
    AnnouncePreOrderChange(object, orderSet);
}

// Orders here carry nothing pointing back at the pre-orders they came from, so owning the
// order and naming the set is the only tie there is to go by.
void CTheDocumentQZH::RemoveOrdersOfPreOrders(const CObjectRef& object, const CObjectID& orderSet)
{
    if (m_orders.Count() == 0)
        return;
    ProcessOrdersBeginEvent begin;
    FireOnDocument(begin);
    std::vector<OrderRecord> kept;
    for (int i = 0; i < m_orders.Count(); ++i) {
        const OrderRecord& record = m_orders.At(i);
        if (record.PreOrderSetID != orderSet || record.Owner.Kind != object.Kind || record.Owner.Id != object.Id)
            kept.push_back(record);
    }
    if (static_cast<int>(kept.size()) != m_orders.Count()) {
        m_orders.RemoveAll();
        for (const OrderRecord& record : kept)
            m_orders.Add(record);
        m_orderItemIndex.clear();
        m_orderItemIndexStale = true;
        m_ordersChanged = true;
    }
    ProcessOrdersEndEvent end;
    FireOnDocument(end);
}

// Every order set and customer is searched, as the job database finds a pre-order by its id
// alone; the event names the set the pre-order was found under.
void CTheDocumentQZH::UpdatePreOrder(const CObjectID& preOrder, const PreOrderItemList& items)
{
    for (auto& [orderSet, customers] : m_preOrders) {
        for (auto& [customer, objects] : customers) {
            for (auto& [object, preOrders] : objects) {
                const auto found = preOrders.find(preOrder);
                if (found == preOrders.end())
                    continue;
                found.value() = items;
                AnnouncePreOrderChange(object, orderSet);
                return;
            }
        }
    }
}
