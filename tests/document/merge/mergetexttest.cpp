/*
 * Checks how a single text and a set of ids are merged under each values mode, without any
 * document or back end. Both halves work alike: a row gives the mode, the target before, the
 * incoming value and the target after. The function under test changes the target in place and
 * returns whether it changed. That result is checked apart from the content, so reporting a change
 * where nothing differs is a failure too.
 */
#include "document/merge/mergeidsets.h"
#include "document/merge/mergetext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TextCase {
    const char* name;
    std::int32_t mode;
    const char* target;
    const char* incoming;
    const char* after;
    bool changed;
};

// Found by GoogleTest through the argument's type. Without it a failing case would be printed as
// raw bytes.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class MergeTextModes : public ::testing::TestWithParam<TextCase> {};

TEST_P(MergeTextModes, TakeTheIncomingTextAsTheModeSays)
{
    const TextCase& c = GetParam();
    // A copy of the row's text, because MergeText writes its result into this argument.
    QString target = QString::fromLatin1(c.target);
    EXPECT_EQ(MergeText(c.mode, target, QString::fromLatin1(c.incoming)), c.changed);
    EXPECT_EQ(target, QString::fromLatin1(c.after));
}

// Modes 0 and 2 fill only an empty target. Mode 1 takes whatever comes, even an empty text, while
// mode 3 overwrites "old" with "new" but ignores an empty one. Mode 9 stands for any unknown
// number and does nothing.
INSTANTIATE_TEST_SUITE_P(
    Modes, MergeTextModes,
    ::testing::Values(TextCase{"LeaveFillsAnEmptyTarget", 0, "", "new", "new", true},
                      TextCase{"LeaveKeepsAText", 0, "old", "new", "old", false},
                      TextCase{"ReplaceTakesAText", 1, "old", "new", "new", true},
                      TextCase{"ReplaceTakesAnEmptyText", 1, "old", "", "", true},
                      TextCase{"ReplaceWithTheSameTextChangesNothing", 1, "same", "same", "same", false},
                      TextCase{"FillBlankFillsAnEmptyTarget", 2, "", "new", "new", true},
                      TextCase{"FillBlankKeepsAText", 2, "old", "new", "old", false},
                      TextCase{"FillBlankIgnoresAnEmptyText", 2, "old", "", "old", false},
                      TextCase{"UpdateOverwrites", 3, "old", "new", "new", true},
                      TextCase{"UpdateIgnoresAnEmptyText", 3, "old", "", "old", false},
                      TextCase{"UnknownModeLeaves", 9, "", "new", "", false}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

CObjectIDSet Ids(std::initializer_list<const char*> ids)
{
    CObjectIDSet set;
    for (const char* id : ids)
        set.Insert(CObjectID(QString::fromLatin1(id)));
    return set;
}

// Turns a set into a vector in the set's own order, so that GoogleTest can compare and print it.
std::vector<CObjectID> Listed(const CObjectIDSet& set)
{
    return {set.begin(), set.end()};
}

struct IdSetCase {
    const char* name;
    std::int32_t mode;
    CObjectIDSet target;
    CObjectIDSet incoming;
    CObjectIDSet after;
    bool changed;
};

void PrintTo(const IdSetCase& c, std::ostream* os)
{
    *os << c.name;
}

class MergeIdSetModes : public ::testing::TestWithParam<IdSetCase> {};

TEST_P(MergeIdSetModes, MergeTheIncomingIdsAsTheModeSays)
{
    const IdSetCase& c = GetParam();
    // Built id by id and not copied from the row, so that the copy taken below is the one made
    // from this very set.
    CObjectIDSet target = Ids({});
    for (const CObjectID& id : c.target)
        target.Insert(id);
    const CObjectIDSet shared = target;

    // Must run after the copy is taken, or the last check would compare nothing of interest.
    EXPECT_EQ(MergeIdSets(c.mode, target, c.incoming), c.changed);

    EXPECT_EQ(Listed(target), Listed(c.after));
    // A copy taken before is never changed through the target.
    EXPECT_EQ(Listed(shared), Listed(c.target));
}

// Replacing {a, b} by {a, c} guards against comparing sizes only: both hold two ids, yet it is a
// change. Mode 3 joins the sets, so {b} with {a, b} gives {a, b}, and adding a known "b" reports
// no change.
INSTANTIATE_TEST_SUITE_P(
    Modes, MergeIdSetModes,
    ::testing::Values(IdSetCase{"LeaveFillsAnEmptyTarget", 0, Ids({}), Ids({"a"}), Ids({"a"}), true},
                      IdSetCase{"LeaveKeepsIds", 0, Ids({"b"}), Ids({"a"}), Ids({"b"}), false},
                      IdSetCase{"ReplaceTakesTheIncoming", 1, Ids({"b"}), Ids({"a", "c"}), Ids({"a", "c"}), true},
                      IdSetCase{"ReplaceWithAnEmptySetEmpties", 1, Ids({"b"}), Ids({}), Ids({}), true},
                      IdSetCase{"ReplaceWithEqualIdsChangesNothing", 1, Ids({"a", "b"}), Ids({"a", "b"}),
                                Ids({"a", "b"}), false},
                      IdSetCase{"ReplaceWithOtherIdsOfTheSameCountChanges", 1, Ids({"a", "b"}), Ids({"a", "c"}),
                                Ids({"a", "c"}), true},
                      IdSetCase{"FillBlankFillsAnEmptyTarget", 2, Ids({}), Ids({"a"}), Ids({"a"}), true},
                      IdSetCase{"FillBlankKeepsIds", 2, Ids({"b"}), Ids({"a"}), Ids({"b"}), false},
                      IdSetCase{"UpdateAddsTheIncoming", 3, Ids({"b"}), Ids({"a", "b"}), Ids({"a", "b"}), true},
                      IdSetCase{"UpdateWithKnownIdsChangesNothing", 3, Ids({"a", "b"}), Ids({"b"}),
                                Ids({"a", "b"}), false},
                      IdSetCase{"UnknownModeLeaves", 9, Ids({}), Ids({"a"}), Ids({}), false}),
    [](const ::testing::TestParamInfo<IdSetCase>& info) { return std::string(info.param.name); });

} // namespace
