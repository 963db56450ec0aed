// The short text of pre-orders: packages with their copies and options, products with theirs,
// items and pre-orders joined, the stored separators of options shown as bullets.
#include "document/orders/ordersummary.h"

#include "ordertestdata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ordertest::PackageItem;

// A count of one leaves no trace in the expected texts: copies 1 gives "grp(8x10)", copies 2 gives
// "pp().2" and copies 0 gives "pp(K1).0".
PreOrderComponent Component(std::int32_t type, const char* text, std::int32_t copies = 1)
{
    return PreOrderComponent{type, QString::fromUtf8(text), copies};
}

// Two pre-orders of one customer: A1 twice with portrait options and a group product, B
// with a portrait product twice; then C three times.
std::vector<PreOrderItemList> TwoPreOrders()
{
    // A1 has no portrait component, so its "pp(•K12•2•front)" comes from the options alone. The
    // bullet in front keeps the place of a value the options lack, as in "grp(•W)" for a group
    // with only a version.
    return {{PackageItem("A1", 2, "<portrait>item-key=K12,pose=2,view=front</portrait>", {Component(kProductGroup, "8x10")}),
             PackageItem("B", 1, "", {Component(kProductPortrait, "", 2)})},
            {PackageItem("C", 3)}};
}

struct SummaryCase {
    const char* name;
    std::vector<PreOrderItemList> preOrders;
    // When true, the space that closes a package's part, options included, is left out: "[B]
    // pp().2" becomes "[B]pp().2" and "[C].3 " loses its last space. The space between "[A1].2"
    // and its options stays.
    bool databaseJob;
    const char* expected;
};

class PreOrderSummary : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(PreOrderSummary, WritesThePreOrdersInTurn)
{
    // One string runs through the calls because a call depends on what is already there: a further
    // pre-order gets " | " in front, and a product in the second one turns the % of the first
    // one's "[P%1] " into a bullet.
    QString summary;
    for (const PreOrderItemList& items : GetParam().preOrders)
        AppendPreOrderSummary(summary, items, GetParam().databaseJob);
    EXPECT_EQ(summary.toStdString(), std::string(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreOrderSummary,
    ::testing::Values(
        SummaryCase{"JobFile", TwoPreOrders(), false,
                    "[A1].2 pp(\u2022K12\u20222\u2022front) grp(8x10) / [B] pp().2 | [C].3 "},
        SummaryCase{"DatabaseJobWritesNoSpaceAfterThePackage", TwoPreOrders(), true,
                    "[A1].2 pp(\u2022K12\u20222\u2022front)grp(8x10) / [B]pp().2 | [C].3"},
        SummaryCase{"APreOrderWithoutItemsAddsNothing", {{}, {PackageItem("C", 1)}, {}}, false, "[C] "},
        SummaryCase{"CopiesZeroEndInDotZero", {{PackageItem("", 1, "", {Component(kProductPortrait, "K1", 0)})}}, false,
                    "pp(K1).0"},
        SummaryCase{"EmptyProductTexts",
                    {{PackageItem("", 1, "",
                           {Component(kProductPortrait, ""), Component(kProductComposite, ""),
                            Component(kProductGroup, "")})}},
                    false, "pp() cmp grp"},
        SummaryCase{"ProductTextsShowTheirSeparators",
                    {{PackageItem("", 1, "", {Component(kProductComposite, "a%b"), Component(kProductGroup, "c%d", 4)})}},
                    false, "cmp(a\u2022b) grp(c\u2022d).4"},
        SummaryCase{"APackageSeparatorStaysWithoutProducts", {{PackageItem("P%1", 1)}}, false, "[P%1] "},
        SummaryCase{"APackageSeparatorShowsOnceAProductFollows",
                    {{PackageItem("P%1", 1)}, {PackageItem("", 1, "", {Component(kProductGroup, "g")})}}, false,
                    "[P\u20221]  | grp(g)"},
        SummaryCase{"CompositeAndGroupOptions",
                    {{PackageItem("D", 1, "<composite>subtype=S,version=V</composite><group>version=W</group>")}}, false,
                    "[D] cmp(S\u2022V) grp(\u2022W) "}),
    [](const ::testing::TestParamInfo<SummaryCase>& info) { return std::string(info.param.name); });

} // namespace
