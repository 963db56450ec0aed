#include "testbackends.h"

#include "document/documentevents.h"
#include "document/thedocument.h"

#include "document/sql/casename.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using BackEndInterfaceTest = BackEndTest;

TEST_F(BackEndInterfaceTest, NestedFreezesFireOnceAtTheOutermostLevel)
{
    CTheDocument document(kJobFileBackEnd);
    EventRecorder recorder;
    document.Connect(&recorder);
    // Constructing the document has already made its back end; the test takes hold of that same
    // object to drive it directly.
    TestBackEnd& backEnd = *LastMade();

    backEnd.Freeze(0);
    // The count goes from 1 to 2 here, so no second event is sent. The freeze event belongs to the
    // step from 0 to 1.
    backEnd.Freeze(1);
    EXPECT_EQ(recorder.Count<FileFreezeEvent>(), 1);
    // False says that a freeze is still in force: the count has dropped from 2 to 1. The call that
    // brings it to 0 returns true and sends the unfreeze event.
    EXPECT_FALSE(backEnd.Unfreeze(1));
    EXPECT_EQ(recorder.Count<FileUnfreezeEvent>(), 0);
    EXPECT_TRUE(backEnd.Unfreeze(0));
    EXPECT_EQ(recorder.Count<FileUnfreezeEvent>(), 1);

    backEnd.Freeze(0);
    EXPECT_EQ(recorder.Count<FileFreezeEvent>(), 2) << "a new outermost freeze fires again";
}

// The freeze is taken in the first job and released in the second. The release still counts as the
// outermost one, so closing and reopening neither clears the count nor raises it.
TEST_F(BackEndInterfaceTest, FreezeCountOutlivesClosingTheJob)
{
    CTheDocument document(kJobFileBackEnd);
    EventRecorder recorder;
    document.Connect(&recorder);
    TestBackEnd& backEnd = *LastMade();
    backEnd.OpenJob(QStringLiteral("job"), 0);
    backEnd.Freeze(0);
    backEnd.CloseJob();
    backEnd.OpenJob(QStringLiteral("job"), 0);
    EXPECT_TRUE(backEnd.Unfreeze(0));
    EXPECT_EQ(recorder.Count<FileUnfreezeEvent>(), 1);
}

// The count is kept without a document too: the release reports the outermost level although there
// is nobody to notify.
TEST_F(BackEndInterfaceTest, FreezeWithoutADocumentFiresNothing)
{
    TestJobFileBackEnd backEnd(nullptr);
    backEnd.Freeze(0);
    EXPECT_TRUE(backEnd.Unfreeze(0));
}

// What a back end that keeps the defaults answers.
struct DefaultCase {
    const char* name;
    // Taking the base class lets each entry name an operation as a caller of the interface would,
    // with the usual virtual dispatch unless the call is qualified.
    std::function<bool(CTheDocumentImpl&)> call;
};

class BackEndDefault : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(BackEndDefault, AnswersFalse)
{
    TestBackEnd backEnd(nullptr);
    CTheDocumentImpl& base = backEnd;
    EXPECT_FALSE(GetParam().call(base));
}

INSTANTIATE_TEST_SUITE_P(
    Operations, BackEndDefault,
    ::testing::Values(DefaultCase{"Save", [](CTheDocumentImpl& b) { return b.Save(); }},
                      DefaultCase{"SaveJobAs", [](CTheDocumentImpl& b) { return b.SaveJobAs(); }},
                      DefaultCase{"CloseJob", [](CTheDocumentImpl& b) { return b.CTheDocumentImpl::CloseJob(); }},
                      DefaultCase{"Compact", [](CTheDocumentImpl& b) { return b.Compact(); }},
                      DefaultCase{"DeleteJob", [](CTheDocumentImpl& b) { return b.DeleteJob(); }},
                      DefaultCase{"SaveCopyTo", [](CTheDocumentImpl& b) { return b.SaveCopyTo(QStringLiteral("copy.qzh")); }},
                      DefaultCase{"IsDatabaseJob", [](CTheDocumentImpl& b) { return b.IsDatabaseJob(); }},
                      DefaultCase{"IsRealBackEnd", [](CTheDocumentImpl& b) { return b.IsRealBackEnd(); }},
                      DefaultCase{"CanFindImage", [](CTheDocumentImpl& b) { return b.CanFindImage(); }},
                      DefaultCase{"FindImage", [](CTheDocumentImpl& b) { return b.FindImage(); }},
                      DefaultCase{"CanFindSubject", [](CTheDocumentImpl& b) { return b.CanFindSubject(); }},
                      DefaultCase{"FindSubject", [](CTheDocumentImpl& b) { return b.FindSubject(); }},
                      DefaultCase{"CanEditDraftSize", [](CTheDocumentImpl& b) { return b.CanEditDraftSize(); }},
                      DefaultCase{"EditDraftSize", [](CTheDocumentImpl& b) { return b.EditDraftSize(-1); }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Info-source fields ---------------------------------------------------------------------

struct JobFieldCase {
    const char* name;
    const char* path; // nullptr: no job open
    const char* key;
    const char* expected;
};

class BackEndJobField : public ::testing::TestWithParam<JobFieldCase> {};

TEST_P(BackEndJobField, AnswersFromTheJobsName)
{
    TestJobFileBackEnd backEnd(nullptr);
    // With a null path no job is opened and no title is set, which is the state the "NoJobOpen"
    // case asks about.
    if (GetParam().path) {
        backEnd.OpenJob(QString::fromUtf8(GetParam().path), 0);
        backEnd.title = QStringLiteral("Spring");
    }
    oleauto::Variant result;
    // The key is answered even when no job is open. The text is then empty, and that differs from
    // a refused key.
    ASSERT_TRUE(backEnd.GetJobFieldValue(QString::fromUtf8(GetParam().key), result, 0));
    EXPECT_EQ(Text(result), QString::fromUtf8(GetParam().expected));
}

// The file name is what follows the last separator, which may be a backslash, a slash or a colon:
// "SQL:Spring:ABCD2345" gives "ABCD2345" even in a job-file back end. The two path keys give the
// path unchanged, and keys match in any case.
INSTANTIATE_TEST_SUITE_P(
    Keys, BackEndJobField,
    ::testing::Values(JobFieldCase{"FileName", "C:\\Jobs\\Spring.qzh", "filename", "Spring.qzh"},
                      JobFieldCase{"JobFileNameAnyCase", "/jobs/Spring.qzh", "JobFileName", "Spring.qzh"},
                      JobFieldCase{"FileShapedLikeAnSqlPathTakesItsLastPart", "SQL:Spring:ABCD2345", "filename", "ABCD2345"},
                      JobFieldCase{"JobName", "C:\\Jobs\\Spring.qzh", "jobname", "Spring"},
                      JobFieldCase{"PathFileName", "C:\\Jobs\\Spring.qzh", "PathFileName", "C:\\Jobs\\Spring.qzh"},
                      JobFieldCase{"JobPathFileName", "C:\\Jobs\\Spring.qzh", "JOBPATHFILENAME", "C:\\Jobs\\Spring.qzh"},
                      JobFieldCase{"NoJobOpen", nullptr, "jobpathfilename", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackEndFields, JobFieldsAnswerOnlyTheirKeysInModeZero)
{
    TestJobFileBackEnd backEnd(nullptr);
    backEnd.OpenJob(QStringLiteral("C:\\Jobs\\Spring.qzh"), 0);
    oleauto::Variant result;
    EXPECT_FALSE(backEnd.GetJobFieldValue(QStringLiteral("filename"), result, 1));
    // A date key is not a job field, and "file" is just the beginning of one. Keys have to match
    // in full.
    EXPECT_FALSE(backEnd.GetJobFieldValue(QStringLiteral("date"), result, 0));
    EXPECT_FALSE(backEnd.GetJobFieldValue(QStringLiteral("file"), result, 0));
    // One variant serves all three refusals, so this shows that none of them wrote to it.
    EXPECT_EQ(result.vt(), VT_EMPTY);
}

// The day before 29 February in a leap year, late in the evening: one day ahead stays in February,
// two days ahead reach March, and two hours ahead pass midnight.
const QDateTime kNow(QDate(2024, 2, 28), QTime(22, 30, 15));

struct DateTimeCase {
    const char* name;
    const char* key;
    QString expected;
};

class BackEndDateTimeField : public ::testing::TestWithParam<DateTimeCase> {};

TEST_P(BackEndDateTimeField, CountsFromNow)
{
    TestJobFileBackEnd backEnd(nullptr);
    backEnd.now = kNow;
    oleauto::Variant result;
    ASSERT_TRUE(backEnd.GetDateTimeField(QString::fromUtf8(GetParam().key), result, 0));
    EXPECT_EQ(Text(result), GetParam().expected);
}

// The number in parentheses is days for "date" and seconds for "time". With 28 February as the
// start, date(+7) is 6 March, since the 29th counts as a day. time(7200) takes 22:30:15 to 0:30:15
// on the next day. "Date(2" has no closing parenthesis and still means two days, while "soon"
// gives no number and counts as zero.
INSTANTIATE_TEST_SUITE_P(
    Keys, BackEndDateTimeField,
    ::testing::Values(DateTimeCase{"Today", "date", DateText(kNow)},
                      DateTimeCase{"TomorrowAnyCase", "DATE(1)", DateText(QDateTime(QDate(2024, 2, 29), kNow.time()))},
                      DateTimeCase{"NextWeekWithSign", "date(+7)", DateText(QDateTime(QDate(2024, 3, 6), kNow.time()))},
                      DateTimeCase{"Yesterday", "date(-1)", DateText(QDateTime(QDate(2024, 2, 27), kNow.time()))},
                      DateTimeCase{"OnlyTheLeadingNumberCounts", "Date(2", DateText(QDateTime(QDate(2024, 3, 1), kNow.time()))},
                      DateTimeCase{"Now", "time", TimeText(kNow)},
                      DateTimeCase{"AnHourLater", "time(3600)", TimeText(QDateTime(QDate(2024, 2, 28), QTime(23, 30, 15)))},
                      DateTimeCase{"PastMidnight", "time(7200)", TimeText(QDateTime(QDate(2024, 2, 29), QTime(0, 30, 15)))},
                      DateTimeCase{"NoNumber", "time(soon)", TimeText(kNow)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackEndFields, DateTimeFieldsAnswerOnlyTheirKeysInModeZero)
{
    TestJobFileBackEnd backEnd(nullptr);
    backEnd.now = kNow;
    oleauto::Variant result;
    EXPECT_FALSE(backEnd.GetDateTimeField(QStringLiteral("date"), result, 1));
    // "dates" begins with a valid key but goes on with a letter instead of a parenthesis, so it is
    // refused.
    EXPECT_FALSE(backEnd.GetDateTimeField(QStringLiteral("dates"), result, 0));
    EXPECT_FALSE(backEnd.GetDateTimeField(QStringLiteral("filename"), result, 0));
    EXPECT_EQ(result.vt(), VT_EMPTY);
}

} // namespace
