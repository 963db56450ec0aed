/*
 * Builds the summary by appending to the caller's string, one pre-order per call. Each item
 * contributes its package part and then its components, and the separators depend on what is
 * already in the string. A job-file item with code A1, two copies and a portrait component "3%1"
 * becomes "[A1].2 pp(3•1)".
 */
#include "document/orders/ordersummary.h"

namespace {

constexpr QChar kStoredSeparator = u'%';
constexpr QChar kShownSeparator = u'\u2022';

void AppendCopies(QString& text, std::int32_t copies)
{
    // A single copy is left unsaid: 3 appends ".3", 1 appends nothing, 0 appends ".0".
    if (copies != 1)
        text += QLatin1Char('.') + QString::number(copies);
}

// The package code, its copies and its options; nothing for an item without a package.
void AppendPackagePart(QString& summary, const PreOrderItem& item, bool databaseJob)
{
    // Without a code, the item's copies, options and trailing space are dropped too.
    if (item.PackageCode.isEmpty())
        return;
    summary += QLatin1Char('[') + item.PackageCode + QLatin1Char(']');
    AppendCopies(summary, item.Copies);
    if (!item.GetOptionsText().isEmpty()) {
        struct Tagged {
            std::int32_t type;
            const char* opening;
        };
        // This table fixes the order of the options in the text: portrait, composite, group.
        static constexpr Tagged kTypes[] = {{kProductPortrait, " pp("}, {kProductComposite, " cmp("},
                                            {kProductGroup, " grp("}};
        QString options;
        for (const Tagged& tagged : kTypes) {
            const QString text = item.GetOptionText(tagged.type);
            if (!text.isEmpty())
                options += QLatin1String(tagged.opening) + text + QLatin1Char(')');
        }
        summary += options.replace(kStoredSeparator, kShownSeparator);
    }
    // Sets the package apart from the first component; it is added even when the item has no
    // components.
    if (!databaseJob)
        summary += QLatin1Char(' ');
}

void AppendComponent(QString& summary, const PreOrderComponent& component)
{
    // A portrait gets its parentheses even around an empty text, the other two only around a
    // filled one. An unknown type writes no name, but its copies still follow.
    switch (component.Type) {
    case kProductPortrait: summary += QStringLiteral("pp(") + component.Text + QLatin1Char(')'); break;
    case kProductComposite:
    case kProductGroup:
        summary += component.Type == kProductComposite ? QStringLiteral("cmp") : QStringLiteral("grp");
        if (!component.Text.isEmpty())
            summary += QLatin1Char('(') + component.Text + QLatin1Char(')');
        break;
    default: break;
    }
    // Everything written so far, also a package code before it, shows its separators.
    summary.replace(kStoredSeparator, kShownSeparator);
    AppendCopies(summary, component.Copies);
}

} // namespace

void AppendPreOrderSummary(QString& summary, const PreOrderItemList& items, bool databaseJob)
{
    if (items.isEmpty())
        return;
    // Must come after the empty check, or a pre-order without items would leave a dangling
    // separator.
    if (!summary.isEmpty())
        summary += QStringLiteral(" | ");
    for (int i = 0; i < items.size(); ++i) {
        if (i > 0)
            summary += QStringLiteral(" / ");
        const PreOrderItem& item = items.at(i);
        AppendPackagePart(summary, item, databaseJob);
        for (int c = 0; c < item.Components.size(); ++c) {
            if (c > 0)
                summary += QLatin1Char(' ');
            AppendComponent(summary, item.Components.at(c));
        }
    }
}
