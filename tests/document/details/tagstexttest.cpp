// The tags cell's text: how a typed text splits into tags, and how tags are shown so that
// the shown text splits into the same tags again.
#include "document/details/tagstext.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The tags are listed in any order, since both sides are compared as sets.
struct SplitCase {
    const char* name;
    const char* typed;
    std::vector<const char*> tags;
};

// Builds the expected set; a tag listed twice would count once, as in SplitTags.
std::set<QString> TagSet(const std::vector<const char*>& tags)
{
    std::set<QString> set;
    for (const char* tag : tags)
        set.insert(QString::fromUtf8(tag));
    return set;
}

class TagsSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(TagsSplit, GivesTheTypedTags)
{
    EXPECT_EQ(SplitTags(QString::fromUtf8(GetParam().typed)), TagSet(GetParam().tags));
}

// A semicolon separates tags unless it stands in a quoted tag, and within one a doubled quote
// means one quote character. A quote opens a quoted tag only at the tag's start, after any spaces:
// in 6" print it is an ordinary character.
INSTANTIATE_TEST_SUITE_P(
    Texts, TagsSplit,
    ::testing::Values(SplitCase{"PartsAreTrimmedAndEmptyOnesDropped", " red ; ;blue;", {"red", "blue"}},
                      SplitCase{"ATagTypedTwiceIsOne", "red;red", {"red"}},
                      SplitCase{"AQuotedTagKeepsItsSemicolon", "\"a;b\";c", {"a;b", "c"}},
                      SplitCase{"AQuotedTagAfterASpace", "c; \"a;b\"", {"a;b", "c"}},
                      SplitCase{"DoubledQuotesInAQuotedTagAreOne", "\"say \"\"hi\"\" now;x\";y", {"say \"hi\" now;x", "y"}},
                      SplitCase{"AQuoteInsideAPlainTagStays", "6\" print;x", {"6\" print", "x"}},
                      SplitCase{"NothingTyped", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

class TagsShown : public ::testing::TestWithParam<std::vector<const char*>> {};

// Compares sets and not texts, so it holds whichever way JoinTags chooses to quote. The joined
// text is added to a failure's message.
TEST_P(TagsShown, SplitIntoTheSameTags)
{
    const std::set<QString> tags = TagSet(GetParam());
    EXPECT_EQ(SplitTags(JoinTags(tags)), tags) << JoinTags(tags).toStdString();
}

// The last set needs the quoting most: one tag begins with a quote, the other holds both a
// semicolon and quotes.
INSTANTIATE_TEST_SUITE_P(Sets, TagsShown,
                         ::testing::Values(std::vector<const char*>{"blue", "red"},
                                           std::vector<const char*>{"a;b", "c"},
                                           std::vector<const char*>{"\"quoted\"", "x;\"y\""}));

TEST(TagsShown, PlainTagsAreJoinedWithSemicolonsAsTheyAre)
{
    // The set's own order decides the sequence, so blue comes first.
    EXPECT_EQ(JoinTags(TagSet({"blue", "red"})), "blue;red");
    // Only the tag that would otherwise be split gets quotes.
    EXPECT_EQ(JoinTags(TagSet({"a;b", "c"})), "\"a;b\";c");
}

} // namespace
