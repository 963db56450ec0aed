// The shared steps of the per-object order queries: the source lists, the order-set filter
// and the items text.

#include "document/orders/objectorderitems.h"

#include "document/orders/optionvaluestext.h"

#include <algorithm>
#include <map>
#include <utility>

// The set is walked in its own order, so the items come out by order key and then by position.
OrderItemsWithOrders ItemsAtPlaces(const std::set<std::pair<QString, std::int32_t>>& places,
                                   const std::function<OrderRecord(const QString& orderKey)>& orderOf,
                                   const QList<std::int32_t>& sourceGroups, const QList<std::int32_t>& sourceVariants)
{
    OrderItemsWithOrders items;
    for (const auto& [orderKey, position] : places) {
        // Fetched for each place, so two items of one order call orderOf twice.
        const OrderRecord order = orderOf(orderKey);
        if (position >= order.Items.size())
            continue;
        if ((sourceGroups.isEmpty() || sourceGroups.contains(order.SourceGroup()))
            && (sourceVariants.isEmpty() || sourceVariants.contains(order.SourceVariant())))
            items.append({orderKey, order.Items.at(position)});
    }
    return items;
}

void KeepItemsOfOrderSet(OrderItemsWithOrders& items, const QString& orderSetFilter,
                         const std::function<QString(const QString& orderKey)>& orderSetOf)
{
    if (orderSetFilter == QLatin1String("*"))
        return;
    // The kept items stay in their order. The set is asked for once per item, even when several
    // share an order, and compared with regard to case.
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&](const OrderItemWithOrder& item) {
                                   return orderSetOf(item.OrderKey) != orderSetFilter;
                               }),
                items.end());
}

QString OrderItemsText(const OrderItemsWithOrders& items,
                       const std::function<QString(const QString& packageKey)>& packageCode)
{
    // Sums and sorts in one step: entries of 1 and 2 copies with the code A and no options share
    // one pair and come out as [A] x 3. Packages with different keys but the same code and options
    // text merge as well.
    std::map<std::pair<QString, QString>, std::int32_t> copies;
    for (const OrderItemWithOrder& entry : items)
        copies[{packageCode(entry.Item.PackageKey), OptionValuesText(entry.Item.PackageOptions)}] += entry.Item.Copies;
    QString text;
    for (const auto& [package, count] : copies) {
        // Works as the test for the first entry because each entry adds at least its brackets,
        // even for an empty code.
        if (!text.isEmpty())
            text += QLatin1String(" / ");
        text += u'[' + package.first + u']';
        if (!package.second.isEmpty())
            text += QLatin1String(" (") + package.second + u')';
        // A total of 0 is shown too; only 1 is left unsaid.
        if (count != 1)
            text += QStringLiteral(" x %1").arg(count);
    }
    return text;
}
