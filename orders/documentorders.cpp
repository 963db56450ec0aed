// The document's order operations: the retouch mark and the orders text forwarded to the
// back end, and the summary of an object's pre-orders built from the back end's pre-orders.

#include "document/thedocument.h"

#include "foundation/errors/capturedexception.h"
#include "orders/orderslog.h"
#include "orders/ordersummary.h"

namespace {

// The summary of the object's pre-orders under the order set exactly ("" those of no set).
QString SummaryOfSet(CTheDocumentImpl& backEnd, const CObjectRef& object, const QString& orderSet, bool databaseJob)
{
    QString summary;
    try {
        for (const auto& entry : backEnd.GetObjectPreOrders(object)) {
            const PreOrderGroupKey& key = entry.first;
            // The set id as it is: a set whose id differs only in case is another set.
            if (QString::compare(key.first, orderSet, Qt::CaseSensitive) != 0)
                continue;
            for (const PreOrderItemList& items : backEnd.GetPreOrders(object, key.second, key.first))
                AppendPreOrderSummary(summary, items, databaseJob);
        }
    } catch (...) {
        // A text to print: what cannot be read is left out rather than stop the page.
        qCWarning(lcOrders).noquote() << "The pre-orders of object" << object.Kind << object.Id << "in order set"
                                      << orderSet << "cannot be summarised:" << DescribeCurrentException();
        return QString();
    }
    return summary;
}

} // namespace

bool CTheDocument::GetRetouchPending(const CObjectRef& object)
{
    return m_impl && m_impl->GetRetouchPending(object);
}

void CTheDocument::SetRetouchPending(const CObjectRef& object, bool pending, std::int32_t)
{
    // Marking from the document never completes the request: its row stays waiting.
    if (m_impl)
        m_impl->SetRetouchPending(object, pending, false);
}

QString CTheDocument::GetOrdersText(const CObjectRef& object, const QString& orderSetFilter)
{
    return m_impl ? m_impl->GetOrdersText(object, orderSetFilter) : QString();
}

QString CTheDocument::GetOrderSummary(const CObjectRef& object, const QString& orderSetFilter)
{
    if (!m_impl)
        return QString();
    if (orderSetFilter != QLatin1String("*"))
        return SummaryOfSet(*m_impl, object, orderSetFilter, IsDatabaseJob());
    const bool databaseJob = IsDatabaseJob();
    QString summary = SummaryOfSet(*m_impl, object, QString(), databaseJob);
    for (const CObjectID& orderSet : m_impl->GetOrderSetIds()) {
        const QString ofSet = SummaryOfSet(*m_impl, object, orderSet, databaseJob);
        if (ofSet.isEmpty())
            continue;
        if (!summary.isEmpty())
            summary += QLatin1Char(' ');
        summary += m_impl->GetOrderSetName(orderSet) + QStringLiteral(": ") + ofSet;
    }
    return summary;
}
