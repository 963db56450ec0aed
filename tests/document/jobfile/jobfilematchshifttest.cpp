// The shifts of matches over a job file's match table: the cases every back end runs, with
// the job file's own events, and what a shift leaves of the job's modified state.
#include "jobfilematchfixture.h"

#include <string>

namespace {

class JobFileMatchShifts : public JobFileMatches, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(JobFileMatchShifts, MoveTargetsWithTheirEvents)
{
    const ShiftCase& shift = GetParam();
    Load(shift.before);

    EXPECT_EQ(RunShift(backEnd, shift.operation, QString::fromUtf8(shift.at)), shift.result);
    EXPECT_EQ(Written(), QString::fromUtf8(shift.after));
    EXPECT_EQ(log.Text(), QString::fromUtf8(shift.events));
    // Only a shift that ran changed the job.
    EXPECT_EQ(backEnd.IsModified(), !log.lines.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, JobFileMatchShifts, ::testing::ValuesIn(ShiftCases()),
                         [](const ::testing::TestParamInfo<ShiftCase>& info) { return std::string(info.param.name); });

// An id the table lacks stands for the end, as the empty id does.
TEST_F(JobFileMatches, AnUnknownIdShiftsAtTheEnd)
{
    Load("A:- B:S1 C:S2");
    EXPECT_FALSE(backEnd.CanShiftMatchesDown(QStringLiteral("gone")));
    EXPECT_TRUE(backEnd.ShiftMatchesUp(QStringLiteral("gone")));
    EXPECT_EQ(Written(), QStringLiteral("A:S1 B:S2 C:-"));
}

// The image links, the primary flags and the poses stay where they are; a new entry has none.
TEST_F(JobFileMatches, AShiftKeepsNumbersFlagsAndPosesInPlace)
{
    Load("A:S1 B:S2(P) C:S3(L)");
    MatchRecord posed = backEnd.GetMatchTable().GetEntry(QStringLiteral("B"));
    posed.Poses = QStringLiteral("Front\t");
    backEnd.GetMatchTable().Update(QStringLiteral("B"), posed);

    ASSERT_TRUE(backEnd.ShiftMatchesDown(QStringLiteral("A")));
    EXPECT_EQ(Written(), QStringLiteral("A:- B:S1(P) X:S2 C:S3(L)"));
    const std::vector<MatchRecord> entries = Entries();
    EXPECT_EQ(entries[1].Poses, QStringLiteral("Front\t"));
    EXPECT_EQ(EntryNumbers(), (std::vector<std::int32_t>{1, 2, 0, 3}));
    EXPECT_EQ(entries[2].MatchID.size(), 22);
    EXPECT_TRUE(entries[2].Poses.isEmpty());
}

} // namespace
