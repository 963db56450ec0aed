// The shifts of matches over a sequence kept in memory: the table of cases every back end
// runs, and what the shared algorithm does with an error while it moves.

#include "document/images/matchevents.h"
#include "document/images/matchshift.h"
#include "document/images/matchshiftcases.h"
#include "document/images/memorymatchsequence.h"
#include "foundation/errors/myexception.h"
#include "foundation/events/eventbus.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The written sequence as records; each match links an image by its place.
std::vector<MatchRecord> MakeRecords(const char* text)
{
    std::vector<MatchRecord> records;
    for (const WrittenMatch& written : ParseSequence(text)) {
        MatchRecord record = match::NewRecord(written.name, written.target);
        record.ImageNumber = static_cast<std::int32_t>(records.size()) + 1;
        record.Flags = written.flags;
        records.push_back(record);
    }
    return records;
}

// Matches the sequence did not start with (the ones a shift made) read "X".
QString Written(const std::vector<MatchRecord>& records, const std::set<CObjectID>& names)
{
    std::vector<WrittenMatch> matches;
    for (const MatchRecord& record : records)
        matches.push_back({names.count(record.MatchID) ? QString(record.MatchID) : QStringLiteral("X"),
                           match::TargetOf(record), record.Flags});
    return WriteSequence(matches);
}

class MatchShiftTest : public ::testing::Test {
protected:
    void Load(const char* text)
    {
        records = MakeRecords(text);
        for (const MatchRecord& record : records) {
            names.insert(record.MatchID);
            log.names[record.MatchID] = record.MatchID;
        }
        events.Connect(&log);
    }

    std::vector<MatchRecord> records;
    std::set<CObjectID> names;
    EventSource events;
    MatchEventLog log;
};

class MatchShiftCaseTest : public MatchShiftTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(MatchShiftCaseTest, MovesTargetsWithTheirEvents)
{
    const ShiftCase& shift = GetParam();
    Load(shift.before);
    MemoryMatchSequence sequence(records, QString::fromUtf8(shift.at), &events);

    EXPECT_EQ(RunShift(sequence, shift.operation), shift.result);
    EXPECT_EQ(Written(records, names), QString::fromUtf8(shift.after));
    EXPECT_EQ(log.Text(), QString::fromUtf8(shift.events));
}

INSTANTIATE_TEST_SUITE_P(Shifts, MatchShiftCaseTest, ::testing::ValuesIn(ShiftCases()),
                         [](const ::testing::TestParamInfo<ShiftCase>& info) { return info.param.name; });

TEST_F(MatchShiftTest, ImageLinksAndPosesStayWhileTargetsMove)
{
    Load("A:S1 B:S2 C:-");
    records[1].Poses = QStringLiteral("Front\tSide\t");
    MemoryMatchSequence sequence(records, QStringLiteral("A"), &events);

    ASSERT_TRUE(matchshift::ShiftMatchesDown(sequence));

    EXPECT_EQ(records[1].Poses, QStringLiteral("Front\tSide\t"));
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i].ImageNumber, static_cast<std::int32_t>(i) + 1);
}

// An error half-way leaves what moved so far; the views hear MatchMovedEvent in both
// policies, and only the passing one lets the caller see the error.
TEST_F(MatchShiftTest, ErrorPassedOnAfterMovedEvent)
{
    Load("A:S1 B:S2 C:-");
    MemoryMatchSequence sequence(records, QStringLiteral("A"), &events);
    sequence.failAfterStores = 1;

    EXPECT_THROW(matchshift::ShiftMatchesDown(sequence), CMyException);

    EXPECT_EQ(log.Text(), QStringLiteral("Moving Changed:A Moved"));
    EXPECT_EQ(sequence.endings, 1);
    EXPECT_EQ(Written(records, names), QStringLiteral("A:- B:S2 C:-"));
}

TEST_F(MatchShiftTest, ErrorStopsMovingWhenPolicySaysSo)
{
    Load("A:- B:S1 C:S2");
    MemoryMatchSequence sequence(records, CObjectID(), &events);
    sequence.failAfterStores = 1;
    sequence.policy = MatchSequence::ErrorPolicy::StopMoving;

    EXPECT_TRUE(matchshift::ShiftMatchesUp(sequence));

    EXPECT_EQ(log.Text(), QStringLiteral("Moving Changed:C Moved"));
    EXPECT_EQ(sequence.endings, 1);
    EXPECT_EQ(Written(records, names), QStringLiteral("A:- B:S1 C:-"));
}

TEST_F(MatchShiftTest, CheckingChangesNothing)
{
    Load("A:S1 B:S2 C:-");
    for (ShiftOperation check : {ShiftOperation::CanShiftMatchesUp, ShiftOperation::CanShiftMatchRunUp,
                                 ShiftOperation::CanShiftMatchesDown, ShiftOperation::CanShiftMatchRunDown}) {
        MemoryMatchSequence sequence(records, QStringLiteral("B"), &events);
        EXPECT_TRUE(RunShift(sequence, check));
        EXPECT_EQ(sequence.endings, 0);
    }
    EXPECT_EQ(log.Text(), QString());
    EXPECT_EQ(Written(records, names), QStringLiteral("A:S1 B:S2 C:-"));
}

} // namespace
