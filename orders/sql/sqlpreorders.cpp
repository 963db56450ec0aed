// The SQL back end's order sets and pre-orders: the caches forgotten with the job, and the
// operations, which are still being built and refuse to run until then.

#include "document/sqlbackend/thedocumentsql.h"

#include "foundation/errors/myexception.h"

namespace {

// Being [[noreturn]], this lets the functions below that declare a result end without a return
// statement. The operation's name goes into the message, so the caller can tell which call was
// refused.
[[noreturn]] void NotBuilt(const char* operation)
{
    throw CMyException(E_NOTIMPL, QStringLiteral("%1 is not built").arg(QLatin1String(operation)));
}

} // namespace

// Each cache is emptied and marked stale together. Without the flag an empty map would look like a
// job that has no order sets or pre-orders; with it, the emptiness means not loaded.
void CTheDocumentSQL::ResetPreOrderCaches()
{
    m_orderSetCache.clear();
    m_orderSetCacheStale = true;
    m_preOrderCache.clear();
    m_preOrderCacheStale = true;
    m_objectPreOrderCache.clear();
    m_objectPreOrderCacheStale = true;
}

CTheDocumentImpl::OrderSetIds CTheDocumentSQL::GetOrderSetIds()
{
    NotBuilt("GetOrderSetIds");
}

CObjectID CTheDocumentSQL::AddOrderSet(const QString&)
{
    NotBuilt("AddOrderSet");
}

void CTheDocumentSQL::MoveOrderSet(const CObjectID&, const CObjectID&)
{
    NotBuilt("MoveOrderSet");
}

void CTheDocumentSQL::RemoveOrderSet(const CObjectID&)
{
    NotBuilt("RemoveOrderSet");
}

void CTheDocumentSQL::RenameOrderSet(const CObjectID&, const QString&)
{
    NotBuilt("RenameOrderSet");
}

QString CTheDocumentSQL::GetOrderSetName(const CObjectID&)
{
    NotBuilt("GetOrderSetName");
}

CObjectID CTheDocumentSQL::ReplacePreOrders(const CObjectRef&, const PreOrderItemList&, const CObjectID&,
                                            const CObjectID&)
{
    NotBuilt("ReplacePreOrders");
}

CObjectID CTheDocumentSQL::AddPreOrder(const CObjectRef&, const PreOrderItemList&, const CObjectID&, const CObjectID&)
{
    NotBuilt("AddPreOrder");
}

PreOrderGroupMap CTheDocumentSQL::GetObjectPreOrders(const CObjectRef&)
{
    NotBuilt("GetObjectPreOrders");
}

PreOrderMap CTheDocumentSQL::GetPreOrders(const CObjectRef&, const CObjectID&, const CObjectID&)
{
    NotBuilt("GetPreOrders");
}

CTheDocumentImpl::ObjectRefs CTheDocumentSQL::GetPreOrderedObjects(const CObjectID&)
{
    NotBuilt("GetPreOrderedObjects");
}

void CTheDocumentSQL::DeletePreOrders(const CObjectRef&, const CObjectID&)
{
    NotBuilt("DeletePreOrders");
}

// The caller gets an exception here and not false, so a refusal cannot be mistaken for an object
// without pre-orders.
bool CTheDocumentSQL::HasPreOrders(const CObjectRef&, const CObjectID&)
{
    NotBuilt("HasPreOrders");
}

void CTheDocumentSQL::UpdatePreOrder(const CObjectID&, const PreOrderItemList&)
{
    NotBuilt("UpdatePreOrder");
}

bool CTheDocumentSQL::HasOpenPreOrders(const CObjectID&)
{
    NotBuilt("HasOpenPreOrders");
}

// The one id taken by non-const reference is left as the caller passed it, because the exception
// comes before any assignment.
CObjectID CTheDocumentSQL::InsertPreOrder(const CObjectRef&, const PreOrderItemList&, CObjectID&, const CObjectID&)
{
    NotBuilt("InsertPreOrder");
}

CTheDocumentSQL::PreOrderOwner CTheDocumentSQL::WritePreOrderItems(const CObjectID&, const PreOrderItemList&)
{
    NotBuilt("WritePreOrderItems");
}

// The exception leaves before a reference is returned, so no caller sees the emptied map. This and
// the two getters below change neither the caches nor their stale flags.
const OrderSetTable& CTheDocumentSQL::GetOrderSetCache()
{
    NotBuilt("GetOrderSetCache");
}

const PreOrderTable& CTheDocumentSQL::GetPreOrderCache()
{
    NotBuilt("GetPreOrderCache");
}

const std::map<CObjectRef, PreOrderGroupMap>& CTheDocumentSQL::GetObjectPreOrderCache()
{
    NotBuilt("GetObjectPreOrderCache");
}
