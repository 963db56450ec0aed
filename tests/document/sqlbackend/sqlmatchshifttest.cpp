// Shifting matches along the individual images of an SQL job: the shift cases every back end
// runs give the same sequences here, the changed matches are announced after the moving and
// their rows follow at the next idle tick, and an error stops the moving and reaches the
// caller once what moved is announced and scheduled.

#include "document/sqlbackend/sqlidlework.h"
#include "document/sqlbackend/sqlmatchjob.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using sqlbackendtest::SqlMatchJob;

// The case's events as this store raises them: a new match is a new blank image, which the
// image events announce, so no match event stands for it.
std::string EventsWithoutAdded(const char* events)
{
    QStringList kept;
    for (const QString& line : QString::fromUtf8(events).split(u' ', Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1String("Added:")))
            kept << line;
    }
    return kept.join(u' ').toStdString();
}

// The case's sequence as the rows keep it: an unmatched match has no row, so its flags are
// not kept.
std::string AsStored(const char* sequence)
{
    std::vector<WrittenMatch> matches = ParseSequence(sequence);
    for (WrittenMatch& written : matches) {
        if (written.target.Kind == MatchRecord::kUnmatched)
            written.flags = 0;
    }
    return WriteSequence(matches).toStdString();
}

class SqlMatchShiftCase : public SqlMatchJob, public testing::WithParamInterface<ShiftCase> {};

TEST_P(SqlMatchShiftCase, GivesTheSequenceOfEveryBackEndAndWritesItAtTheNextTick)
{
    const ShiftCase& shift = GetParam();
    LoadSequence(shift.before);

    EXPECT_EQ(RunShift(BackEnd(), shift.operation, ImageOf(shift.at)), shift.result);
    EXPECT_EQ(WrittenSequence(BackEnd()), shift.after);
    EXPECT_EQ(Events(), EventsWithoutAdded(shift.events));

    Tick();
    EXPECT_EQ(WrittenSequence(*Reloaded()), AsStored(shift.after)) << "the rows after the tick";
}

INSTANTIATE_TEST_SUITE_P(Shifts, SqlMatchShiftCase, testing::ValuesIn(ShiftCases()),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlMatchJob, ShiftAnnouncesItsChangesAfterMovingAndWritesNothingBeforeTheTick)
{
    LoadSequence("A:S1 B:S2 C:-");
    const std::string before[] = {StoredRow(ImageOf("A")), StoredRow(ImageOf("B")), StoredRow(ImageOf("C"))};

    ASSERT_TRUE(BackEnd().ShiftMatchesDown(ImageOf("A")));
    EXPECT_EQ(Events(), "Moving Changed:A Changed:B Changed:C Moved");
    EXPECT_EQ(StoredRow(ImageOf("A")), before[0]);
    EXPECT_EQ(StoredRow(ImageOf("B")), before[1]);
    EXPECT_EQ(StoredRow(ImageOf("C")), before[2]);
    EXPECT_EQ(SqlIdleTimerInterval(), 100);

    Tick();
    EXPECT_EQ(StoredRow(ImageOf("A")), "none");
    EXPECT_EQ(StoredRow(ImageOf("B")), before[0]);
    EXPECT_EQ(StoredRow(ImageOf("C")), before[1]);
    EXPECT_EQ(SqlIdleTimerInterval(), std::nullopt) << "nothing left to write";
}

TEST_F(SqlMatchJob, ChangeAfterAShiftIsNotUndoneByTheShiftsWriteAtTheTick)
{
    LoadSequence("A:S1 B:S2 C:-");
    ASSERT_TRUE(BackEnd().ShiftMatchesDown(ImageOf("A")));

    BackEnd().UnmatchImage(ImageOf("B"));
    Tick();
    EXPECT_EQ(StoredRow(ImageOf("B")), "none");
    EXPECT_EQ(WrittenSequence(*Reloaded()), "A:- B:- C:S2");
}

TEST_F(SqlMatchJob, ShiftErrorReachesTheCallerOnceWhatMovedIsAnnouncedAndScheduled)
{
    LoadSequence("A:S1 B:S2");
    FailWritesOf("Images");

    EXPECT_ANY_THROW(BackEnd().ShiftMatchesDown(ImageOf("A"))) << "the new image at the end is refused";
    EXPECT_EQ(Events(), "Moving Changed:A Changed:B Moved");
    EXPECT_EQ(WrittenSequence(BackEnd()), "A:- B:S1");

    Tick();
    EXPECT_EQ(WrittenSequence(*Reloaded()), "A:- B:S1");
}

TEST_F(SqlMatchJob, ShiftsFromAnIdThatIsNoIndividualImage)
{
    LoadSequence("A:S1 B:-");
    const CObjectID group = AddImage("G", 1, -1);
    for (const CObjectID& id : {group, CObjectID("999")}) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_FALSE(BackEnd().CanShiftMatchesDown(id));
        EXPECT_FALSE(BackEnd().ShiftMatchesDown(id));
        for (const ShiftOperation operation :
             {ShiftOperation::CanShiftMatchesUp, ShiftOperation::CanShiftMatchRunUp,
              ShiftOperation::CanShiftMatchRunDown, ShiftOperation::ShiftMatchesUp, ShiftOperation::ShiftMatchRunUp,
              ShiftOperation::ShiftMatchRunDown})
            EXPECT_THROW(RunShift(BackEnd(), operation, id), std::out_of_range);
    }
    EXPECT_EQ(WrittenSequence(BackEnd()), "A:S1 B:-");
    EXPECT_EQ(Events(), "");
}

} // namespace
