// Pre-order items: their options and the two text forms of them, the components folded into
// options, and the containers a job file's pre-orders are read into.
#include "document/orders/preorders.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The text goes to the third constructor argument as UTF-8, so reading Options back from the
// result tests the constructor's own parsing. The first two strings stay empty and the last
// argument is 1, the number of copies that the folding tests below start from.
PreOrderItem WithOptions(const char* text)
{
    return PreOrderItem(QString(), QString(), QString::fromUtf8(text), 1);
}

using Options = PreOrderOptions;

// The name becomes the last part of the test's name, so it must be unique within the suite and
// made of letters and digits, as GoogleTest requires.
struct ParseCase {
    const char* name;
    const char* text;
    Options options;
};

class PreOrderOptionsText : public ::testing::TestWithParam<ParseCase> {};

TEST_P(PreOrderOptionsText, IsReadIntoTheOptions)
{
    EXPECT_EQ(WithOptions(GetParam().text).Options, GetParam().options);
}

// The text is split at plain commas before entities are decoded, so "a&comma;b" stays one value,
// "a,b". Decoding runs once: "&amp;#xA;" gives the five characters "&#xA;" and not a line break.
// An element that is never closed is dropped, while those before it are kept. An empty element
// leaves no tag at all, and of two options with the same name the later one wins.
INSTANTIATE_TEST_SUITE_P(
    , PreOrderOptionsText,
    ::testing::Values(
        ParseCase{"OnePortraitElement",
                  "<portrait>item-key=K12,pose=2,view=front</portrait>",
                  {{"portrait", {{"item-key", "K12"}, {"pose", "2"}, {"view", "front"}}}}},
        ParseCase{"CommaAndEntities", "<group>subtype=a&comma;b&lt;c</group>", {{"group", {{"subtype", "a,b<c"}}}}},
        ParseCase{"LineBreakReferences", "<group>subtype=a&#xA;b&#xD;c</group>", {{"group", {{"subtype", "a\nb\rc"}}}}},
        ParseCase{"AnEscapedReferenceStaysText", "<group>subtype=a&amp;#xA;b</group>",
                  {{"group", {{"subtype", "a&#xA;b"}}}}},
        ParseCase{"AnEscapedEntityStaysText", "<group>subtype=&amp;lt;</group>", {{"group", {{"subtype", "&lt;"}}}}},
        ParseCase{"BlanksBetweenElements", " \n<group>version=1</group>\t<composite>subtype=m</composite>",
                  {{"composite", {{"subtype", "m"}}}, {"group", {{"version", "1"}}}}},
        ParseCase{"AnElementWithoutItsClosingTagEnds", "<group>subtype=x</group><composite>subtype=y",
                  {{"group", {{"subtype", "x"}}}}},
        ParseCase{"AnEmptyElementMakesNoTag", "<group></group>", {}},
        ParseCase{"ARepeatedNameKeepsTheLast", "<group>subtype=x,subtype=y</group>",
                  {{"group", {{"subtype", "y"}}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreOrderItem, WritesAValueWithACommaAsAnEntityAndReadsItBack)
{
    PreOrderItem item;
    // A plain comma separates options, so an unescaped "a,b" would end the value after "a" when it
    // is read again. The angle brackets of the second value are escaped because they would
    // otherwise look like a tag.
    item.Options[QStringLiteral("group")][QStringLiteral("subtype")] = QStringLiteral("a,b");
    item.Options[QStringLiteral("group")][QStringLiteral("version")] = QStringLiteral("<v>");
    EXPECT_EQ(item.GetOptionsText(), QStringLiteral("<group>subtype=a&comma;b,version=&lt;v&gt;</group>"));
    // Comparing the parsed options with the original map proves that writing and reading are
    // inverse, which a check of the text alone would not show.
    EXPECT_EQ(WithOptions(item.GetOptionsText().toUtf8().constData()).Options, item.Options);
}

TEST(PreOrderItem, AValueWithALineBreakSurvivesItsTextForm)
{
    PreOrderItem item;
    // Carriage return, line feed and ampersand are each escaped on their own, so "\r\n" becomes
    // "&#xD;&#xA;" in that order. Folding the pair into one line break would change the value on
    // the way back.
    item.Options[QStringLiteral("portrait")][QStringLiteral("view")] = QStringLiteral("front\r\nleft & right");
    const QString text = item.GetOptionsText();
    EXPECT_EQ(text, QStringLiteral("<portrait>view=front&#xD;&#xA;left &amp; right</portrait>"));
    EXPECT_EQ(PreOrderItem(QString(), QString(), text, 1).Options, item.Options);
}

TEST(PreOrderItem, WithoutOptionsHasAnEmptyText)
{
    // Parsing an empty element already leaves no tag, so this first check covers an empty map. The
    // index operator below then inserts a tag that has no options, and the text must still be
    // empty rather than an empty element.
    PreOrderItem item = WithOptions("<group></group>");
    EXPECT_EQ(item.GetOptionsText(), QString());
    item.Options[QString()]; // a tag without options, as a component of another type leaves
    EXPECT_EQ(item.GetOptionsText(), QString());
}

struct OptionTextCase {
    const char* name;
    const char* options;
    std::int32_t type;
    const char* text;
};

class PreOrderOptionText : public ::testing::TestWithParam<OptionTextCase> {};

// This is the reverse of splitting a component: named options go back to numbered positions with a
// percent sign between them, in the layout of the given type.
TEST_P(PreOrderOptionText, PutsEachValueAtItsFieldPosition)
{
    EXPECT_EQ(WithOptions(GetParam().options).GetOptionText(GetParam().type), QString::fromUtf8(GetParam().text));
}

// Portrait values stand at positions 1 to 3 and position 0 is left empty, hence the leading
// percent sign. A missing pose keeps its place, so the view stays third in "%K12%%front". For a
// composite, subtype is position 0 and version position 1: version alone gives "%v2", and subtype
// alone gives "m" with no trailing sign. Options the type does not name are skipped, and a type
// whose tag is absent gives empty text.
INSTANTIATE_TEST_SUITE_P(
    , PreOrderOptionText,
    ::testing::Values(
        OptionTextCase{"Portrait", "<portrait>item-key=K12,pose=2,view=front</portrait>", 1, "%K12%2%front"},
        OptionTextCase{"PortraitWithAGap", "<portrait>item-key=K12,view=front</portrait>", 1, "%K12%%front"},
        OptionTextCase{"CompositeVersionOnly", "<composite>version=v2</composite>", 2, "%v2"},
        OptionTextCase{"CompositeSubtypeOnly", "<composite>subtype=m</composite>", 2, "m"},
        OptionTextCase{"GroupUnnamedOptionsLeftOut", "<group>other=1,version=3</group>", 3, "%3"},
        OptionTextCase{"TagMissing", "<group>version=3</group>", 2, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreOrderComponent, SplitsItsTextAtEveryPercentSign)
{
    // Two signs in a row enclose an empty field, so "a%%b" has three fields: "a", "" and "b". An
    // index past the end gives an empty string, as an empty field does, so the two can't be told
    // apart. A negative index returns the whole text unsplit.
    const PreOrderComponent component{1, QStringLiteral("a%%b"), 1};
    EXPECT_EQ(component.GetField(0), QStringLiteral("a"));
    EXPECT_EQ(component.GetField(1), QString());
    EXPECT_EQ(component.GetField(2), QStringLiteral("b"));
    EXPECT_EQ(component.GetField(3), QString());
    EXPECT_EQ(component.GetField(-1), QStringLiteral("a%%b"));
}

TEST(PreOrderComponents, NameTheFieldsOfTheirType)
{
    // Field 0, "P1", has no option name in a portrait and is left out, as is the surplus field 4,
    // "extra".
    EXPECT_EQ(SplitComponentText(kProductPortrait, QStringLiteral("P1%K%2%front%extra")),
              (std::map<QString, QString>{{"item-key", "K"}, {"pose", "2"}, {"view", "front"}}));
    // The empty field 0 makes no subtype entry, so an empty field counts as absent and not as an
    // option with an empty value.
    EXPECT_EQ(SplitComponentText(kProductGroup, QStringLiteral("%v")), (std::map<QString, QString>{{"version", "v"}}));
    // Type 7 has no field names and no tag. Splitting gives an empty map and the tag is an empty
    // string, which is what leads to the nameless tag tested further down.
    EXPECT_TRUE(SplitComponentText(7, QStringLiteral("a%b")).empty());
    EXPECT_EQ(OptionTag(kProductComposite), QStringLiteral("composite"));
    EXPECT_EQ(OptionTag(7), QString());
}

// The one component carries "P1" in field 0, three named fields and three copies, while the item
// itself starts with one copy and no package code. Merging therefore has something to move in each
// of these places.
PreOrderItem PortraitItem(const char* options)
{
    PreOrderItem item = WithOptions(options);
    item.Components = {PreOrderComponent{kProductPortrait, QStringLiteral("P1%K%2%front"), 3}};
    return item;
}

TEST(PreOrderComponents, AreFoldedIntoTheOptionsForStorage)
{
    // With nothing set on the item, field 0 of the component becomes the package code, its three
    // copies replace the item's one, and the named fields become options. The component list is
    // emptied, so what it held now lives in the item's own members.
    const PreOrderItemList merged = MergeComponentsIntoOptions({PortraitItem("")});
    ASSERT_EQ(merged.size(), 1);
    EXPECT_EQ(merged.front().PackageCode, QStringLiteral("P1"));
    EXPECT_EQ(merged.front().Copies, 3);
    EXPECT_TRUE(merged.front().Components.isEmpty());
    EXPECT_EQ(merged.front().Options,
              (Options{{"portrait", {{"item-key", "K"}, {"pose", "2"}, {"view", "front"}}}}));
}

TEST(PreOrderComponents, LeaveTheOptionsAnItemHasAndItsPackageCode)
{
    // The item's own pose 5 must win over the component's 2, while the missing item-key and view
    // are filled in from the component. Merging thus works per option and not per tag.
    PreOrderItem item = PortraitItem("<portrait>pose=5</portrait>");
    item.PackageCode = QStringLiteral("OWN");
    // A group component with empty text has no fields to add but still creates its tag, which is
    // why the expected options hold an empty "group". Its single copy must not reset the 3 taken
    // from the portrait before it.
    item.Components.append(PreOrderComponent{kProductGroup, QString(), 1});
    const PreOrderItemList merged = MergeComponentsIntoOptions({item});
    EXPECT_EQ(merged.front().PackageCode, QStringLiteral("OWN"));
    EXPECT_EQ(merged.front().Copies, 3) << "a component of one copy leaves the copies";
    EXPECT_EQ(merged.front().Options,
              (Options{{"group", {}}, {"portrait", {{"item-key", "K"}, {"pose", "5"}, {"view", "front"}}}}));
}

TEST(PreOrderComponents, OfAnotherTypeAddAnEmptyTagThatOnlyEqualitySees)
{
    PreOrderItem item = WithOptions("<group>version=1</group>");
    // The tag of type 7 is an empty string, so folding this component adds an entry under the
    // empty key. Writing the text skips it, but comparing the options does not: an item stored and
    // read again would differ from the merged one although both have the same text.
    item.Components = {PreOrderComponent{7, QStringLiteral("x"), 1}};
    const PreOrderItem merged = MergeComponentsIntoOptions({item}).front();
    EXPECT_EQ(merged.GetOptionsText(), QStringLiteral("<group>version=1</group>"));
    EXPECT_FALSE(merged == WithOptions("<group>version=1</group>"));
    EXPECT_TRUE(merged.Options.count(QString()));
}

TEST(PreOrderComponents, CopiesAreCountedPerTextOfOneType)
{
    PreOrderItem first;
    // The second component has the same text but another type, so its 5 copies must stay out of
    // the sum. For type 1 the text "a" gets 2 from the first item and 3 from the second, 5 in all.
    first.Components = {PreOrderComponent{1, QStringLiteral("a"), 2}, PreOrderComponent{2, QStringLiteral("a"), 5}};
    PreOrderItem second;
    second.Components = {PreOrderComponent{1, QStringLiteral("a"), 3}, PreOrderComponent{1, QStringLiteral("b"), 1}};
    EXPECT_EQ(CountComponentCopies({first, second}, 1), (std::map<QString, std::int32_t>{{"a", 5}, {"b", 1}}));
}

TEST(PreOrderItemLists, AreEqualMemberByMember)
{
    const PreOrderItemList list = {PortraitItem("<group>version=1</group>")};
    PreOrderItemList other = list;
    EXPECT_TRUE(list == other);
    // Equality has to reach down to the copies of a single component. The list is assigned afresh
    // before the next change, so each inequality below has just one cause.
    other.front().Components.front().Copies = 4;
    EXPECT_FALSE(list == other);
    other = list;
    other.front().ItemKey = QStringLiteral("k");
    EXPECT_FALSE(list == other);
    EXPECT_FALSE(list == PreOrderItemList());
}

TEST(PreOrderTables, FlattenEachObjectsPreOrdersInIdOrder)
{
    PreOrderMap preOrders;
    // The ids are inserted as 10, then 9, and must come out as 9, then 10. That is neither the
    // order of insertion nor that of plain strings, where "10" sorts before "9".
    preOrders.insert(QStringLiteral("10"), {WithOptions("<group>version=10</group>")});
    preOrders.insert(QStringLiteral("9"), {WithOptions("<group>version=9</group>")});
    const FlatPreOrderBlock flat = FlattenPreOrderTable({{QStringLiteral("S1"), preOrders}});
    ASSERT_EQ(flat.size(), 1u);
    const PreOrderItemList& items = flat.at(QStringLiteral("S1"));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.at(0).GetOptionText(kProductGroup), QStringLiteral("%9"));
    EXPECT_EQ(items.at(1).GetOptionText(kProductGroup), QStringLiteral("%10"));
}

TEST(PreOrderTables, AMergedBlockReplacesTheObjectsOfItsKind)
{
    PreOrderMap older;
    older.insert(QStringLiteral("1"), {});
    PreOrderMap newer;
    newer.insert(QStringLiteral("2"), {});
    // Both objects start with pre-order 1. The block below is keyed by id alone, so the kind
    // passed with it decides which objects it touches.
    PreOrderObjects objects = {{CObjectRef(CObjectRef::kSubject, QStringLiteral("5")), older},
                               {CObjectRef(CObjectRef::kFolder, QStringLiteral("9")), older}};
    // Subject 5 is replaced, subject 6 is added and folder 9 is left alone, which makes three
    // objects.
    MergePreOrderTable(objects, CObjectRef::kSubject, {{QStringLiteral("5"), newer}, {QStringLiteral("6"), newer}});
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects.begin()->first, CObjectRef(CObjectRef::kFolder, QStringLiteral("9"))) << "kinds sort first";
    // The first key is "2" because the older pre-order 1 is gone. Had the two maps been joined, it
    // would be "1".
    EXPECT_EQ(FindObjectPreOrders(objects, CObjectRef(CObjectRef::kSubject, QStringLiteral("5"))).firstKey(),
              QStringLiteral("2"));
    // An object that is not in the table gives an empty map. The id 5 does exist, but under
    // another kind, so the lookup must compare both parts.
    EXPECT_TRUE(FindObjectPreOrders(objects, CObjectRef(CObjectRef::kFamily, QStringLiteral("5"))).isEmpty());
}

} // namespace
