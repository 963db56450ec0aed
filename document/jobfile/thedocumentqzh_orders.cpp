// The job-file back end's orders: their reset when a job is let go, and the identify iterator.

#include "document/jobfile/thedocumentqzh_orders.h"

#include "foundation/errors/myexception.h"
#include "orders/preordercounters.h"

#include <utility>

CTheDocumentQZH::CMyOrderItemIdentifyIterator::CMyOrderItemIdentifyIterator(std::int32_t kind, LabelledIds pairs)
    : m_kind(kind)
    , m_pairs(std::move(pairs))
{
}

// Once past the last pair the position stays there, so that every later call answers false.
bool CTheDocumentQZH::CMyOrderItemIdentifyIterator::Next()
{
    if (m_position < m_pairs.size())
        ++m_position;
    return m_position < m_pairs.size();
}

CObjectRef CTheDocumentQZH::CMyOrderItemIdentifyIterator::GetObject() const
{
    return CObjectRef(m_kind, CObjectID(Current().second));
}

QString CTheDocumentQZH::CMyOrderItemIdentifyIterator::GetLabel() const
{
    return Current().first;
}

const QPair<QString, QString>& CTheDocumentQZH::CMyOrderItemIdentifyIterator::Current() const
{
    if (m_position < 0 || m_position >= m_pairs.size())
        throw CMyException(E_HANDLE, "The identify iterator is not at an object.");
    return m_pairs.at(m_position);
}

std::unique_ptr<COrderItemIdentifyIterator> CTheDocumentQZH::GetOrderItemIdentifyIterator(const CObjectRef& object)
{
    switch (object.Kind) {
    case CObjectRef::kSubject:
        // The subjects join the list when this back end keeps them.
        return std::make_unique<CMyOrderItemIdentifyIterator>(CObjectRef::kSubject,
                                                              CMyOrderItemIdentifyIterator::LabelledIds());
    case CObjectRef::kFolder:
    case CObjectRef::kFamily:
        return nullptr;
    default:
        return std::make_unique<CMyOrderItemIdentifyIterator>(CObjectRef::kNone,
                                                              CMyOrderItemIdentifyIterator::LabelledIds());
    }
}

// Nothing reaches the file and no event is raised: this program never writes the job's orders,
// so the next open reads them as they are stored.
void CTheDocumentQZH::ResetOrders()
{
    m_orders.RemoveAll();
    m_orderItemIndex.clear();
    m_orderItemIndexStale = true;
    m_preOrderIndex.clear();
    m_preOrderIndexStale = true;
    m_preOrders.clear();
    m_preOrderSets.clear();
    m_packageIndex.clear();
    m_packageIndexStale = true;
    SetPreOrderCounters(0, 0);
}
