// The document's order operations: the retouch mark and the orders text forwarded to the
// back end, and the summary of an object's pre-orders built from the back end's pre-orders.

#include "document/thedocument.h"

#include "document/orders/orderslog.h"
#include "document/orders/ordersummary.h"
#include "foundation/errors/capturedexception.h"

namespace {

// The summary of the object's pre-orders under the order set exactly ("" those of no set).
QString SummaryOfSet(const PreOrderGroupMap& preOrders, const QString& orderSet, bool databaseJob)
{
    QString summary;
    for (const auto& [key, ofCustomer] : preOrders) {
        // The set id as it is: a set whose id differs only in case is another set.
        if (QString::compare(key.first, orderSet, Qt::CaseSensitive) != 0)
            continue;
        for (const PreOrderItemList& items : ofCustomer)
            AppendPreOrderSummary(summary, items, databaseJob);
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
    PreOrderGroupMap preOrders;
    try {
        preOrders = m_impl->GetObjectPreOrders(object);
    } catch (...) {
        // A text to print: what cannot be read is left out rather than stop the page.
        qCWarning(lcOrders).noquote() << "The pre-orders of object" << object.Kind << object.Id
                                      << "cannot be summarised:" << DescribeCurrentException();
        return QString();
    }
    const bool databaseJob = IsDatabaseJob();
    if (orderSetFilter != QLatin1String("*"))
        return SummaryOfSet(preOrders, orderSetFilter, databaseJob);
    QString summary = SummaryOfSet(preOrders, QString(), databaseJob);
    for (const CObjectID& orderSet : m_impl->GetOrderSetIds()) {
        const QString ofSet = SummaryOfSet(preOrders, orderSet, databaseJob);
        if (ofSet.isEmpty())
            continue;
        if (!summary.isEmpty())
            summary += QLatin1Char(' ');
        summary += m_impl->GetOrderSetName(orderSet) + QStringLiteral(": ") + ofSet;
    }
    return summary;
}
