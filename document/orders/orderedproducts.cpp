// The steps both back ends take to tell what an object's orders ask for.

#include "document/orders/orderedproducts.h"

#include "foundation/text/keyvaluelist.h"

namespace {

// The one walk both counts share, through every group, list and item down to the components.
template <class Add>
void ForEachComponentOfType(const PreOrderGroupMap& preOrders, std::int32_t productType, const Add& add)
{
    for (const auto& group : preOrders)
        for (const PreOrderItemList& items : group.second)
            for (const PreOrderItem& item : items)
                for (const PreOrderComponent& component : item.Components)
                    if (component.Type == productType)
                        add(component);
}

} // namespace

TemplateCopies CountPreOrderedTemplates(const PreOrderGroupMap& preOrders, std::int32_t productType)
{
    TemplateCopies copies;
    // Components with the same text add up: 2 and 3 copies end as one entry of 5.
    ForEachComponentOfType(preOrders, productType,
                           [&](const PreOrderComponent& component) { copies[component.Text] += component.Copies; });
    return copies;
}

OptionCopies CountPreOrderedOptions(const PreOrderGroupMap& preOrders, std::int32_t productType)
{
    OptionCopies copies;
    ForEachComponentOfType(preOrders, productType, [&](const PreOrderComponent& component) {
        // No version is taken from the component, so its copies go under a default one;
        // AddOrderedOptionCopies fills the same two levels with a version of its own.
        copies[component.Text][QString()] += component.Copies;
    });
    return copies;
}

std::optional<PreOrderComponent> PackageLineComponent(const PreOrderItem& item, std::optional<std::int32_t> productType,
                                                      const QString& templateKey, std::int32_t lineCopies)
{
    // The missing type is tested first, since the comparisons read the value. With portrait as 1
    // and group as 3, a type of 0 or 4 gives no component.
    if (!productType || *productType < kProductPortrait || *productType > kProductGroup)
        return std::nullopt;
    PreOrderComponent component;
    component.Type = *productType;
    component.Text = item.GetOptionText(*productType);
    // Puts the template key ahead of the option text for portraits only; the other types are told
    // apart by their options alone.
    if (*productType == kProductPortrait)
        component.Text.prepend(templateKey);
    // An item ordered 2 times whose package line holds 3 copies gives 6.
    component.Copies = item.Copies * lineCopies;
    return component;
}

void AddOrderedOptionCopies(OptionCopies& copies, const QString& orderOptions, const QString& productSubType,
                            const QString& productVersion, std::int32_t count)
{
    const QMap<QString, QString> options = ParseKeyValueList(orderOptions);
    // The order's own option wins over the product's value, which steps in only when the name is
    // absent; an entry with an empty value still wins.
    const QString subType = options.value(QStringLiteral("subtype"), productSubType);
    const QString version = options.value(QStringLiteral("version"), productVersion);
    // Adds to what the map already holds, so one map can gather the copies of many calls.
    copies[subType][version] += count;
}
