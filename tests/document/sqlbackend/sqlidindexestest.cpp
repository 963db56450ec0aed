#include "document/sqlbackend/sqlidindexes.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

std::vector<CObjectID> Ids(std::initializer_list<const char*> texts)
{
    std::vector<CObjectID> ids;
    for (const char* text : texts)
        ids.emplace_back(QString::fromLatin1(text));
    return ids;
}

IdSet SetOf(std::initializer_list<const char*> texts)
{
    const std::vector<CObjectID> ids = Ids(texts);
    return IdSet(ids.begin(), ids.end());
}

TEST(SortedIdList, NormalisesNumbersBeforeTextsAndDropsTwins)
{
    SortedIdList list;
    list.Assign(Ids({"A1", "10"}));
    list.Append(CObjectID(QStringLiteral("9")));
    list.Append(CObjectID(QStringLiteral("10")));
    EXPECT_EQ(list.Ids(), Ids({"9", "10", "A1"}));
}

TEST(SortedIdList, StaleListTakesNoAppendUntilRead)
{
    SortedIdList list;
    EXPECT_TRUE(list.IsStale());
    list.Append(CObjectID(QStringLiteral("4")));
    list.Assign({});
    EXPECT_FALSE(list.Contains(CObjectID(QStringLiteral("4"))));

    list.Append(CObjectID(QStringLiteral("4")));
    EXPECT_TRUE(list.Contains(CObjectID(QStringLiteral("4"))));
    list.MarkStale();
    EXPECT_TRUE(list.IsStale());
}

TEST(SortedIdList, RemoveTakesEveryEquivalentId)
{
    SortedIdList list;
    list.Assign(Ids({"3", "007", "7", "12"}));
    list.Remove(CObjectID(QStringLiteral("7")));
    EXPECT_EQ(list.Ids(), Ids({"3", "12"}));
}

TEST(IdRelationIndex, KeyReadWithoutRowsStaysLoadedAndEmpty)
{
    IdRelationIndex index;
    const CObjectID key(QStringLiteral("5"));
    EXPECT_FALSE(index.IsLoaded(key));
    index.MarkLoaded(key);
    EXPECT_TRUE(index.IsLoaded(key));
    EXPECT_TRUE(index.Get(key).empty());
}

TEST(IdRelationIndex, MarkLoadedKeepsAKnownSet)
{
    IdRelationIndex index;
    const CObjectID key(QStringLiteral("5"));
    index.Add(key, CObjectID(QStringLiteral("8")));
    index.MarkLoaded(key);
    EXPECT_EQ(index.Get(key), SetOf({"8"}));
}

TEST(IdRelationIndex, ForgetKeyUnloadsItAndLeavesOtherKeysOfItsIds)
{
    IdRelationIndex index;
    const CObjectID one(QStringLiteral("1")), two(QStringLiteral("2")), id(QStringLiteral("9"));
    index.Add(one, id);
    index.Add(two, id);
    index.ForgetKey(one);
    EXPECT_FALSE(index.IsLoaded(one));
    // The id's reverse side no longer names the forgotten key: forgetting the id now touches
    // only the second key.
    index.ForgetId(id);
    EXPECT_TRUE(index.IsLoaded(two));
    EXPECT_TRUE(index.Get(two).empty());
    EXPECT_FALSE(index.IsLoaded(one));
}

TEST(IdRelationIndex, ForgettingAnUnloadedKeyOrUnknownIdDoesNothing)
{
    IdRelationIndex index;
    const CObjectID key(QStringLiteral("1"));
    index.Add(key, CObjectID(QStringLiteral("2")));
    index.ForgetKey(CObjectID(QStringLiteral("3")));
    index.ForgetId(CObjectID(QStringLiteral("4")));
    EXPECT_EQ(index.Get(key), SetOf({"2"}));
}

TEST(IdRelationIndex, RemoveDropsOnlyThatPair)
{
    IdRelationIndex index;
    const CObjectID key(QStringLiteral("1"));
    index.Add(key, CObjectID(QStringLiteral("2")));
    index.Add(key, CObjectID(QStringLiteral("3")));
    index.Remove(key, CObjectID(QStringLiteral("2")));
    index.Remove(CObjectID(QStringLiteral("7")), CObjectID(QStringLiteral("3")));
    EXPECT_EQ(index.Get(key), SetOf({"3"}));
}

TEST(LabelIndex, LabelsAreFoundWithoutRegardToCase)
{
    LabelIndex index;
    index.Add(QStringLiteral("Blue"), CObjectID(QStringLiteral("10")));
    index.Add(QStringLiteral("BLUE"), CObjectID(QStringLiteral("9")));
    EXPECT_TRUE(index.IsLoaded(QStringLiteral("blue")));
    EXPECT_EQ(std::vector<CObjectID>(index.Get(QStringLiteral("blue")).begin(), index.Get(QStringLiteral("blue")).end()),
        Ids({"9", "10"}));

    index.ForgetIds(CObjectID(QStringLiteral("9")));
    EXPECT_EQ(index.Get(QStringLiteral("bLuE")), SetOf({"10"}));
}

TEST(IdOwnerIndex, EmptyOwnerIsALoadedAnswer)
{
    IdOwnerIndex index;
    const CObjectID id(QStringLiteral("3"));
    EXPECT_FALSE(index.IsLoaded(id));
    index.Set(id, QString());
    EXPECT_TRUE(index.IsLoaded(id));
    EXPECT_TRUE(index.Get(id).isEmpty());
}

TEST(IdOwnerIndex, ForgettingAFormerOwnerAlsoDropsAMovedId)
{
    IdOwnerIndex index;
    const CObjectID id(QStringLiteral("3")), other(QStringLiteral("4"));
    index.Set(id, QStringLiteral("1"));
    index.Set(id, QStringLiteral("2"));
    index.Set(other, QStringLiteral("2"));
    EXPECT_EQ(index.Get(id), QStringLiteral("2"));

    index.ForgetOwner(QStringLiteral("1"));
    EXPECT_FALSE(index.IsLoaded(id));
    EXPECT_TRUE(index.IsLoaded(other));

    index.Forget(other);
    EXPECT_FALSE(index.IsLoaded(other));
}

TEST(TagSetIndex, ReplacingTagsMovesTheIdBetweenSets)
{
    TagSetIndex index;
    const CObjectID id(QStringLiteral("3"));
    const TagSet first{QStringLiteral("A")}, second{QStringLiteral("A"), QStringLiteral("B")};
    EXPECT_TRUE(index.Get(id).empty());
    index.Set(id, first);
    index.Set(id, second);
    EXPECT_EQ(index.Get(id), second);
    EXPECT_TRUE(index.IdsWith(first).empty());
    EXPECT_EQ(index.IdsWith(second), SetOf({"3"}));

    index.Forget(id);
    EXPECT_FALSE(index.IsLoaded(id));
    EXPECT_TRUE(index.IdsWith(second).empty());
}

struct TagSetOrderCase {
    const char* name;
    TagSet left;
    TagSet right;
    bool less;
};

class TagSetOrder : public testing::TestWithParam<TagSetOrderCase> { };

TEST_P(TagSetOrder, Compares)
{
    EXPECT_EQ(TagSetLess()(GetParam().left, GetParam().right), GetParam().less);
}

INSTANTIATE_TEST_SUITE_P(Cases, TagSetOrder,
    testing::Values(
        TagSetOrderCase{"PrefixFirst", {"A"}, {"A", "B"}, true},
        TagSetOrderCase{"LongerAfterPrefix", {"A", "B"}, {"A"}, false},
        TagSetOrderCase{"EqualNotLess", {"A", "B"}, {"A", "B"}, false},
        TagSetOrderCase{"FirstDifferenceDecides", {"A", "C"}, {"B"}, true},
        TagSetOrderCase{"CaseSensitive", {"a"}, {"B"}, false},
        TagSetOrderCase{"EmptyFirst", {}, {"A"}, true}),
    [](const testing::TestParamInfo<TagSetOrderCase>& info) { return info.param.name; });

TEST(LessNumberFirst, OrdersNumbersByValueThenTextsWithoutCase)
{
    QStringList texts{QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("10"), QStringLiteral("2")};
    std::sort(texts.begin(), texts.end(), LessNumberFirst);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("a"), QStringLiteral("B")}));
}

struct NumberFirstCase {
    const char* name;
    const char* left;
    const char* right;
    bool less;
};

class NumberFirstPair : public testing::TestWithParam<NumberFirstCase> { };

TEST_P(NumberFirstPair, Compares)
{
    EXPECT_EQ(LessNumberFirst(QString::fromLatin1(GetParam().left), QString::fromLatin1(GetParam().right)), GetParam().less);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberFirstPair,
    testing::Values(
        NumberFirstCase{"LeadingZeroEquivalent", "5", "05", false},
        NumberFirstCase{"LeadingZeroEquivalentBack", "05", "5", false},
        NumberFirstCase{"NegativeFirst", "-3", "2", true},
        NumberFirstCase{"NumberPrefixCounts", "3b", "20", true},
        NumberFirstCase{"ZeroIsAText", "0", "1", false},
        NumberFirstCase{"ZeroAmongTexts", "0", "a", true},
        NumberFirstCase{"TextAfterNumber", "a", "7", false}),
    [](const testing::TestParamInfo<NumberFirstCase>& info) { return info.param.name; });

TEST(UniqueValueIndex, KindIsStaleUntilFilledAndAfterReset)
{
    UniqueValueIndex index;
    EXPECT_TRUE(index.IsStale(4));
    index.Fill(4).emplace(QStringLiteral("Smith"), CObjectID(QStringLiteral("7")));
    EXPECT_FALSE(index.IsStale(4));
    EXPECT_EQ(index.Get(4).count(QStringLiteral("SMITH")), 1U);

    index.Reset(4);
    EXPECT_TRUE(index.IsStale(4));
    EXPECT_TRUE(index.Get(4).empty());
}

} // namespace
