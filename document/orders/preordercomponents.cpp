// What a pre-order item's components stand for, and how they are folded into its options.
#include "document/orders/preorders.h"

#include "foundation/text/fieldtext.h"

// The tag is the key under which an item's options of that type are kept. Unknown types all get
// the empty tag and so share one entry when components are merged.
QString OptionTag(std::int32_t productType)
{
    switch (productType) {
    case kProductPortrait:
        return QStringLiteral("portrait");
    case kProductComposite:
        return QStringLiteral("composite");
    case kProductGroup:
        return QStringLiteral("group");
    default:
        return QString();
    }
}

// The index is the zero-based position of a field in the component text. Field 0 of a portrait has
// no option name because the merge uses it as a package code.
QString OptionKeyName(std::int32_t productType, int index)
{
    if (productType == kProductPortrait) {
        switch (index) {
        case 1:
            return QStringLiteral("item-key");
        case 2:
            return QStringLiteral("pose");
        case 3:
            return QStringLiteral("view");
        default:
            return QString();
        }
    }
    if (productType == kProductComposite || productType == kProductGroup) {
        switch (index) {
        case 0:
            return QStringLiteral("subtype");
        case 1:
            return QStringLiteral("version");
        default:
            return QString();
        }
    }
    return QString();
}

// Takes the text by value because ExtractField consumes it, which is also what ends the loop.
// Empty fields still count as positions: the portrait text "A%12%%3" gives item-key 12 and view 3,
// with no pose.
std::map<QString, QString> SplitComponentText(std::int32_t productType, QString text)
{
    std::map<QString, QString> fields;
    for (int index = 0; !text.isEmpty(); ++index) {
        const QString field = ExtractField(text, u'%');
        const QString name = OptionKeyName(productType, index);
        if (!field.isEmpty() && !name.isEmpty())
            fields[name] = field;
    }
    return fields;
}

// The input stays unchanged, and components are not carried over to the folded items, only what
// they say.
PreOrderItemList MergeComponentsIntoOptions(const PreOrderItemList& items)
{
    PreOrderItemList merged;
    merged.reserve(items.size());
    for (const PreOrderItem& item : items) {
        PreOrderItem folded(item.ItemKey, item.PackageCode, item.GetOptionsText(), item.Copies);
        for (const PreOrderComponent& component : item.Components) {
            // The tag is entered even when the component names no option.
            auto& options = folded.Options[OptionTag(component.Type)];
            // emplace keeps a value that is already there, so the item's own options win over its
            // components and an earlier component wins over a later one.
            for (const auto& [name, value] : SplitComponentText(component.Type, component.Text))
                options.emplace(name, value);
            // Only fills a missing code, so the first portrait with a non-empty leading field
            // decides. The extraction works on a copy because the component is const.
            if (component.Type == kProductPortrait && folded.PackageCode.isEmpty()) {
                QString text = component.Text;
                folded.PackageCode = ExtractField(text, u'%');
            }
            // The last component with a count other than 1 decides: counts 3, 1, 2 leave the item
            // at 2.
            if (component.Copies != 1)
                folded.Copies = component.Copies;
        }
        merged.append(folded);
    }
    return merged;
}

// Sums per exact component text: "5%1" with 2 copies in one item and 1 in another gives 3. A text
// seen for the first time starts from 0.
std::map<QString, std::int32_t> CountComponentCopies(const PreOrderItemList& items, std::int32_t productType)
{
    std::map<QString, std::int32_t> copies;
    for (const PreOrderItem& item : items) {
        for (const PreOrderComponent& component : item.Components) {
            if (component.Type == productType)
                copies[component.Text] += component.Copies;
        }
    }
    return copies;
}
