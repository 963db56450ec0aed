/*
 * Builds orders and items from their leading fields and answers questions about a filled record.
 * The constructors leave all other members at their header defaults, so the caller sets those
 * afterwards. The queries compute from Source and Items on each call and store nothing.
 */
#include "document/orders/orderrecord.h"

#include <utility>

OrderItem::OrderItem(QString orderItemKey, QString orderKey, std::int32_t targetType, QString targetKey,
                     QString offerKey, QString packageKey, QString packageCode, QString packageName,
                     QString packageQualifier, QString packageOptions, std::int32_t copies)
    : OrderItemKey(std::move(orderItemKey))
    , OrderKey(std::move(orderKey))
    , TargetType(targetType)
    , TargetKey(std::move(targetKey))
    , OfferKey(std::move(offerKey))
    , PackageKey(std::move(packageKey))
    , PackageCode(std::move(packageCode))
    , PackageName(std::move(packageName))
    , PackageQualifier(std::move(packageQualifier))
    , PackageOptions(std::move(packageOptions))
    , Copies(copies)
{
}

OrderRecord::OrderRecord() = default;

OrderRecord::OrderRecord(std::int32_t source, const QDateTime& orderCreated, const QDate& orderDate,
                         const QString& orderKey, const QString& customerKey, const CObjectRef& owner)
    : Source(source)
    , OrderCreated(orderCreated)
    , OrderDate(orderDate)
    , OrderKey(orderKey)
    , Owner(owner)
    , CustomerKey(customerKey)
{
}

// Integer division and remainder truncate toward zero, as the stored source codes have always
// been grouped, negative codes included; the arithmetic is wide so that no code overflows.
std::int32_t OrderRecord::SourceGroup() const
{
    // Source 4 gives 3 / 2 + 1 = 2. The default -1 gives -2 / 2 + 1 = 0, the same group as source
    // 0.
    return Source == 0 ? 0 : static_cast<std::int32_t>((std::int64_t{Source} - 1) / 2 + 1);
}

std::int32_t OrderRecord::SourceVariant() const
{
    // Source 3 gives 2 % 2 + 1 = 1 and source 4 gives 3 % 2 + 1 = 2.
    return Source == 0 ? 1 : static_cast<std::int32_t>((std::int64_t{Source} - 1) % 2 + 1);
}

QList<CObjectID> OrderRecord::GetPreOrderIds() const
{
    QList<CObjectID> ids;
    for (const OrderItem& item : Items) {
        // Skipped items leave no gap, so positions in the result need not match those in Items.
        if (!item.PreOrderID.isEmpty())
            ids.append(item.PreOrderID);
    }
    return ids;
}
