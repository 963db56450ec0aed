// What an object's orders ask for: the components of its pre-orders counted by type, the
// component a package line makes of an item, and the sub-type and version an order's
// options name.
#include "document/orders/orderedproducts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Leaves all other fields of the item at their defaults, since counting is tested on the
// components alone.
PreOrderItem ItemWith(QList<PreOrderComponent> components)
{
    PreOrderItem item;
    item.Components = std::move(components);
    return item;
}

// The same component texts recur in two items and in two groups, so a count comes out right only
// when it adds up over all of them. The two spellings of the group product differ in letter case
// alone.
PreOrderGroupMap TwoGroups()
{
    PreOrderMap first;
    first.insert(CObjectID("1"), {ItemWith({{kProductGroup, QStringLiteral("Class%Large"), 2},
                                           {kProductPortrait, QStringLiteral("T1%%2"), 1}}),
                                  ItemWith({{kProductGroup, QStringLiteral("class%large"), 3}})});
    PreOrderMap second;
    second.insert(CObjectID("2"), {ItemWith({{kProductGroup, QStringLiteral("Class%Large"), 4},
                                            {kProductPortrait, QStringLiteral("T1%%2"), 5}})});
    return {{{CObjectID(), CObjectID()}, first}, {{CObjectID("5"), CObjectID("C1")}, second}};
}

TEST(PreOrderedProducts, TemplatesAreCountedByTheExactComponentText)
{
    // The exact spelling keeps two entries: 2 from the first group and 4 from the second make 6,
    // and the lowercase text keeps its own 3.
    EXPECT_EQ(CountPreOrderedTemplates(TwoGroups(), kProductGroup),
              (TemplateCopies{{QStringLiteral("Class%Large"), 6}, {QStringLiteral("class%large"), 3}}));
    EXPECT_EQ(CountPreOrderedTemplates(TwoGroups(), kProductPortrait), (TemplateCopies{{QStringLiteral("T1%%2"), 6}}));
    // A type that no component has gives an empty map, not an entry with a count of zero.
    EXPECT_TRUE(CountPreOrderedTemplates(TwoGroups(), kProductComposite).empty());
}

// The whole text is the sub-type, not split at its '%'; letter case makes no new key.
TEST(PreOrderedProducts, OptionsAreKeyedByTheWholeComponentTextWithAnEmptyVersion)
{
    // All three group components fall under one key here: 2 + 3 + 4 = 9 copies, under the spelling
    // that comes first in its item list.
    const OptionCopies copies = CountPreOrderedOptions(TwoGroups(), kProductGroup);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies.begin()->first, QStringLiteral("Class%Large"));
    EXPECT_EQ(copies.begin()->second, (OrderedVersionCopies{{QString(), 9}}));
}

struct LineCase {
    const char* name;
    const char* options;
    // Without a value the package line has no product, which must make no component.
    std::optional<std::int32_t> type;
    const char* expectedText; // nullptr: no component
};

class PackageLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(PackageLines, MakeTheComponentOfTheirProductType)
{
    // The item asks for 3 copies of its package and the line for 2 of its product, so a component
    // must come to 3 * 2 = 6.
    const PreOrderItem item(QStringLiteral("key"), QStringLiteral("PK"), QString::fromLatin1(GetParam().options), 3);
    const auto component = PackageLineComponent(item, GetParam().type, QStringLiteral("TK"), 2);
    // Returns before the checks below, which read both the component and the type; the cases that
    // expect no component may have neither.
    if (!GetParam().expectedText) {
        EXPECT_FALSE(component.has_value());
        return;
    }
    ASSERT_TRUE(component.has_value());
    EXPECT_EQ(component->Type, *GetParam().type);
    EXPECT_EQ(component->Text, QString::fromLatin1(GetParam().expectedText));
    EXPECT_EQ(component->Copies, 6);
}

// Each product type reads only the element of its own: a group element leaves a portrait with its
// template key alone and a composite with an empty text. A portrait's options follow the key, with
// one place left empty between them, so pose 2 and view front give "TK%%2%front".
INSTANTIATE_TEST_SUITE_P(
    Cases, PackageLines,
    ::testing::Values(
        LineCase{"PortraitTakesTheTemplateKeyAndItsOptions", "<portrait>pose=2,view=front</portrait>", kProductPortrait,
                 "TK%%2%front"},
        LineCase{"PortraitWithoutOptionsIsTheTemplateKeyAlone", "<group>subtype=Class</group>", kProductPortrait, "TK"},
        LineCase{"GroupTakesItsOwnOptions", "<group>subtype=Class,version=L</group>", kProductGroup, "Class%L"},
        LineCase{"CompositeWithoutOptionsIsEmpty", "<group>subtype=Class</group>", kProductComposite, ""},
        LineCase{"OtherTypeMakesNone", "", 4, nullptr},
        LineCase{"NoProductMakesNone", "", std::nullopt, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OrderedOptionCopies, TheOrdersSubTypeAndVersionOverrideTheProductsAndCaseAddsUp)
{
    // The three calls add into one map. The first takes Team and B from the order's options, the
    // second takes TEAM from the product and b from the options, and the third, without options,
    // takes both from the product.
    OptionCopies copies;
    AddOrderedOptionCopies(copies, QStringLiteral("subtype=Team,version=B"), QStringLiteral("Class"),
                           QStringLiteral("A"), 1);
    AddOrderedOptionCopies(copies, QStringLiteral("version=b"), QStringLiteral("TEAM"), QStringLiteral("A"), 2);
    AddOrderedOptionCopies(copies, QString(), QStringLiteral("Class"), QStringLiteral("A"), 4);
    ASSERT_EQ(copies.size(), 2u);
    // The lookup finds Team through "team" because keys ignore case. Comparing the versions does
    // not, so the version must have kept its first spelling, B, with 1 + 2 = 3 copies.
    EXPECT_EQ(copies.at(QStringLiteral("team")), (OrderedVersionCopies{{QStringLiteral("B"), 3}}));
    EXPECT_EQ(copies.at(QStringLiteral("Class")), (OrderedVersionCopies{{QStringLiteral("A"), 4}}));
}

} // namespace
