// The SQL back end's job identity and navigation on the test server: SQL paths, the look-ups
// between keys, ids and paths, the switch to another job, the jumps, and the scanned keys that
// lead to them.

#include "document/sql/casename.h"
#include "document/sqlbackend/sqlfinddialogs.h"
#include "document/sqlbackend/sqljobpath.h"
#include "document/sqlbackend/sqlnavigationtest.h"
#include "foundation/errors/myexception.h"
#include "shell/barcodeevents.h"
#include "shell/controls/picklist.h"
#include "shell/modalrunner.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMainWindow>

#include <string>
#include <vector>

namespace {

using sqlnavigationtest::SqlNavigationTest;
using Entries = std::vector<std::string>;

// --- SQL paths ----------------------------------------------------------------------------

struct SplitCase {
    const char* name;
    const char* path;
    const char* jobName;
    const char* key;
};

class SplitSqlJobPathTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitSqlJobPathTest, GivesTheNameAndTheKey)
{
    const SplitCase& c = GetParam();
    const auto [name, key] = SplitSqlJobPath(QString::fromUtf8(c.path));
    EXPECT_EQ(name.toStdString(), c.jobName);
    EXPECT_EQ(key.toStdString(), c.key);
}

// A leading "SQL:" is dropped, then a last colon followed by eight characters separates the key.
// "SQL:Day:1234567" has only seven after it, so all of "Day:1234567" is the name. "SQL:ABCDEFGH"
// has no colon left once the prefix is gone, so its eight letters are a name as well.
INSTANTIATE_TEST_SUITE_P(Paths, SplitSqlJobPathTest,
    testing::Values(SplitCase{"NameAndKey", "SQL:Spring:ABCDEFGH", "Spring", "ABCDEFGH"},
        SplitCase{"NameWithoutKey", "SQL:Spring", "Spring", ""},
        SplitCase{"ColonBeforeAShortTail", "SQL:Day:1234567", "Day:1234567", ""},
        SplitCase{"ColonsInTheName", "SQL:Spring: Day 1:ABCDEFGH", "Spring: Day 1", "ABCDEFGH"},
        SplitCase{"EmptyNameBeforeTheKey", "SQL::ABCDEFGH", "", "ABCDEFGH"},
        SplitCase{"KeyOnlyIsAName", "SQL:ABCDEFGH", "ABCDEFGH", ""},
        SplitCase{"WithoutThePrefix", "Spring:ABCDEFGH", "Spring", "ABCDEFGH"},
        SplitCase{"PrefixIsCaseSensitive", "sql:Spring", "sql:Spring", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlJobPath, MakeAndSplitGoRoundTrip)
{
    // The first name contains a colon itself, so splitting at the first colon after the prefix
    // would fail; the second pair covers a job without a key.
    for (const auto& [name, key] : {std::pair{"Spring: Day 1", "ABCDEFGH"}, std::pair{"Spring", ""}}) {
        const QString path = MakeSqlJobPath(QString::fromUtf8(name), QString::fromUtf8(key));
        EXPECT_EQ(SplitSqlJobPath(path), std::pair(QString::fromUtf8(name), QString::fromUtf8(key)))
            << path.toStdString();
    }
}

// --- Look-ups -----------------------------------------------------------------------------

TEST_F(SqlNavigationTest, FindsJobsByKeyAndId)
{
    const std::int32_t spring = AddJob("Spring: Day 1", "ABCDEFGH");
    EXPECT_EQ(BackEnd().FindJobByKey(QStringLiteral("ABCDEFGH")),
        std::pair(QStringLiteral("SQL:Spring: Day 1:ABCDEFGH"), spring));
    // A key that is not found gives an empty path and id 0, not an exception.
    EXPECT_EQ(BackEnd().FindJobByKey(QStringLiteral("ZZZZZZZZ")), std::pair(QString(), 0));
    // Spliced into a quoted condition, this text would make it true for every row and return the
    // Spring job.
    EXPECT_EQ(BackEnd().FindJobByKey(QStringLiteral("' OR ''='")), std::pair(QString(), 0)) << "bound, not spliced";
    EXPECT_EQ(BackEnd().GetJobPathById(spring), QStringLiteral("SQL:Spring: Day 1:ABCDEFGH"));
    // Spring is the only job this test adds, so the id after it belongs to none.
    EXPECT_EQ(BackEnd().GetJobPathById(spring + 1), QString());
}

TEST_F(SqlNavigationTest, LooksObjectsUpInEveryJob)
{
    const std::int32_t spring = AddJob("Spring", "AAAAAAAA");
    const std::int32_t autumn = AddJob("Autumn", "BBBBBBBB");
    const std::int32_t subject = AddSubject(autumn, "SUBJ0001");
    // The last argument decides the kind of image: -2 makes an individual image and -1 a group
    // image, as the IsIndividualImage checks below show.
    const std::int32_t matched = AddImage(autumn, "a.jpg", "IMAG0001", -2);
    const std::int32_t group = AddImage(spring, "g.jpg", "IMAG0002", -1);
    const std::int32_t unmatched = AddImage(spring, "u.jpg", "IMAG0003", -2);
    MatchImage(matched, subject);
    AddOrder(autumn, "ORDR0001");
    auto& backEnd = BackEnd();

    // These look-ups are made before the test opens either job, and their answers come from both.
    // Ids are returned as text; an unknown key gives an empty string and an unknown object has job
    // 0.
    EXPECT_EQ(backEnd.FindSubjectByKeyInAnyJob(QStringLiteral("SUBJ0001")), QString::number(subject));
    EXPECT_EQ(backEnd.FindSubjectByKeyInAnyJob(QStringLiteral("IMAG0001")), QString());
    EXPECT_EQ(backEnd.GetSubjectJob(QString::number(subject)), autumn);
    EXPECT_EQ(backEnd.GetSubjectJob(QStringLiteral("999")), 0);
    EXPECT_EQ(backEnd.FindImageByKeyInAnyJob(QStringLiteral("IMAG0002")), QString::number(group));
    EXPECT_EQ(backEnd.GetImageJob(QString::number(group)), spring);
    EXPECT_EQ(backEnd.GetImageJob(QStringLiteral("999")), 0);
    EXPECT_TRUE(backEnd.OrderExists(QStringLiteral("ORDR0001")));
    EXPECT_FALSE(backEnd.OrderExists(QStringLiteral("ORDR0002")));
    EXPECT_EQ(backEnd.GetOrderJobId(QStringLiteral("ORDR0001")), autumn);
    EXPECT_EQ(backEnd.GetOrderJobId(QStringLiteral("ORDR0002")), 0);

    // Matches are answered for the images of the open job.
    backEnd.OpenAs(autumn, QStringLiteral("Autumn"));
    EXPECT_TRUE(backEnd.IsIndividualImage(QString::number(matched)));
    EXPECT_EQ(backEnd.GetImageMatchEntry(QString::number(matched)), QString::number(matched));
    EXPECT_TRUE(backEnd.IsMatchedWithSubject(QString::number(matched)));
    EXPECT_EQ(backEnd.GetMatchedSubject(QString::number(matched)), QString::number(subject));
    // The image is an individual one, so only its job can make the answer false. The same question
    // is answered with true once Spring is open.
    EXPECT_FALSE(backEnd.IsIndividualImage(QString::number(unmatched))) << "an image of another job";

    backEnd.OpenAs(spring, QStringLiteral("Spring"));
    EXPECT_TRUE(backEnd.IsIndividualImage(QString::number(unmatched)));
    EXPECT_FALSE(backEnd.IsIndividualImage(QString::number(group)));
    EXPECT_FALSE(backEnd.IsMatchedWithSubject(QString::number(unmatched)));
    // An unmatched image has no subject to return and the call throws, so a caller has to ask
    // IsMatchedWithSubject first.
    EXPECT_THROW(backEnd.GetMatchedSubject(QString::number(unmatched)), CMyException);
}

TEST_F(SqlNavigationTest, ClearsTheStoredPathsOfTheOpenJobsImagesOnly)
{
    const std::int32_t spring = AddJob("Spring", "AAAAAAAA");
    const std::int32_t autumn = AddJob("Autumn", "BBBBBBBB");
    AddImage(spring, "a.jpg");
    AddImage(autumn, "b.jpg");
    // The C++ literal leaves two backslashes for SQL, which stores one: D:\Jobs. Both images get
    // the path, so a NULL found later is the work of ClearImagePaths.
    Run("UPDATE Images SET Path='D:\\\\Jobs'");
    BackEnd().OpenAs(spring, QStringLiteral("Spring"));
    BackEnd().ClearImagePaths();
    // The count comes first, so that the next query's single value is known to stand for the only
    // cleared row.
    EXPECT_EQ(Run("SELECT COUNT(*) FROM Images WHERE Path IS NULL")->ScalarValue(true).ToInt(), 1);
    EXPECT_EQ(Run("SELECT JobID FROM Images WHERE Path IS NULL")->ScalarValue(true).ToInt(), spring);
}

// --- Switching ----------------------------------------------------------------------------

TEST_F(SqlNavigationTest, SwitchesToAnotherJobAndNamesItInTheCaption)
{
    const std::int32_t spring = AddJob("Spring", "AAAAAAAA");
    const std::int32_t autumn = AddJob("Autumn", "BBBBBBBB");
    // The host is set before the first switch, because its window is the one whose title the
    // switch changes.
    Document().SetFileCommandHost(&host);
    QMainWindow& mainWindow = host.window;
    ASSERT_TRUE(BackEnd().SwitchToJob(spring));
    EXPECT_EQ(Document().GetJobTitle(), QStringLiteral("Spring"));
    EXPECT_EQ(mainWindow.windowTitle(), QStringLiteral("Brevanto - Spring"));
    // Forgets the events of the first switch, so the entries below belong to the calls under test.
    selections.entries.clear();

    EXPECT_TRUE(BackEnd().SwitchToJob(spring)) << "the open job itself";
    EXPECT_EQ(selections.entries, Entries{});
    // Id 0 is refused before anything is closed, unlike an unknown id other than 0, which costs
    // the open job.
    EXPECT_FALSE(BackEnd().SwitchToJob(0));
    EXPECT_EQ(Document().GetJobTitle(), QStringLiteral("Spring")) << "id 0 keeps the open job";

    ASSERT_TRUE(BackEnd().SwitchToJob(autumn));
    // The old job is closed before the new one is opened, and listeners hear of both in that
    // order.
    EXPECT_EQ(selections.entries, (Entries{"close", "open"}));
    EXPECT_EQ(Document().GetPathName(), QStringLiteral("SQL:Autumn:BBBBBBBB"));
    EXPECT_EQ(mainWindow.windowTitle(), QStringLiteral("Brevanto - Autumn"));
}

TEST_F(SqlNavigationTest, SwitchingToAnUnknownJobLeavesNoJobOpen)
{
    const std::int32_t spring = AddJob("Spring", "AAAAAAAA");
    ASSERT_TRUE(BackEnd().SwitchToJob(spring));
    // The open job is already closed when the new one turns out not to exist, and it is not opened
    // again. Callers that must keep the job have to check the id first.
    EXPECT_FALSE(BackEnd().SwitchToJob(spring + 1));
    EXPECT_FALSE(Document().IsOpen());
}

// --- Jumps and scanned keys ---------------------------------------------------------------

// Two jobs, Spring open: in Autumn a subject, an individual image matched to it, a group
// image, an order, and a subject and an image that share one key.
class SqlJumpTest : public SqlNavigationTest {
protected:
    void AddRows() override
    {
        spring = AddJob("Spring", "AAAAAAAA");
        autumn = AddJob("Autumn", "BBBBBBBB");
        subject = AddSubject(autumn, "SUBJ0001");
        matched = AddImage(autumn, "a.jpg", "IMAG0001", -2);
        MatchImage(matched, subject);
        group = AddImage(autumn, "g.jpg", "IMAG0002", -1);
        springImage = AddImage(spring, "s.jpg", "IMAG0003", -2);
        AddOrder(autumn, "ORDR0001");
        shared = AddSubject(autumn, "BOTH0001");
        // The image with the shared key lies in Spring, the open job, while the subject lies in
        // Autumn. Choosing the image would therefore show no close and open, so the two outcomes
        // cannot be confused.
        AddImage(spring, "both.jpg", "BOTH0001", -2);
        // Done after all rows are added, and its events are cleared, so each test starts with
        // Spring open and an empty list.
        ASSERT_TRUE(BackEnd().SwitchToJob(spring));
        selections.entries.clear();
    }

    std::string Id(std::int32_t id) const { return std::to_string(id); }

    std::int32_t spring = 0, autumn = 0, subject = 0, matched = 0, group = 0, springImage = 0, shared = 0;
};

TEST_F(SqlJumpTest, JumpsToAnImageAndTheSubjectItIsMatchedTo)
{
    ASSERT_TRUE(BackEnd().JumpToImage(QString::number(matched)));
    // The job is switched first, then the image is selected and last its subject. The subject
    // comes with value 3 here, but with value 2 when it is looked for directly.
    EXPECT_EQ(selections.entries,
        (Entries{"close", "open", "image " + Id(matched) + " mode 0 value 1", "item " + Id(subject) + " value 3"}));
    EXPECT_EQ(Document().GetJobTitle(), QStringLiteral("Autumn"));
}

TEST_F(SqlJumpTest, AGroupImageSelectsNoSubject)
{
    ASSERT_TRUE(BackEnd().JumpToImage(QString::number(group)));
    EXPECT_EQ(selections.entries, (Entries{"close", "open", "image " + Id(group) + " mode 0 value 1"}));
}

TEST_F(SqlJumpTest, AnImageOfTheOpenJobIsSelectedWithoutReopening)
{
    // The image's job is the open one, so there is no close or open, and as the image is unmatched
    // no subject follows.
    ASSERT_TRUE(BackEnd().JumpToImage(QString::number(springImage)));
    EXPECT_EQ(selections.entries, (Entries{"image " + Id(springImage) + " mode 0 value 1"}));
}

TEST_F(SqlJumpTest, AnUnknownObjectGivesNoEventAndKeepsTheJob)
{
    // The object is looked up before any switch, so a failed jump leaves Spring open, whereas
    // SwitchToJob with an unknown id does not.
    EXPECT_FALSE(BackEnd().JumpToImage(QStringLiteral("999")));
    EXPECT_FALSE(BackEnd().JumpToSubject(QStringLiteral("999")));
    EXPECT_FALSE(BackEnd().JumpToOrder(QStringLiteral("NONE")));
    EXPECT_EQ(selections.entries, Entries{});
    EXPECT_EQ(Document().GetJobTitle(), QStringLiteral("Spring"));
}

struct ScanCase {
    const char* name;
    const char* key;
    // With "%s" standing for the subject id and "%i" for the image id.
    std::vector<std::string> expected;
};

class SqlScanTest : public SqlJumpTest, public testing::WithParamInterface<ScanCase> {
protected:
    std::string Expand(std::string entry) const
    {
        // "%b" stands for the subject with the shared key. Each token is two characters long,
        // which is the length replaced, and only its first occurrence is expanded; "item %s value
        // 2" with subject 1 becomes "item 1 value 2".
        for (const auto& [token, id] : {std::pair{"%s", subject}, std::pair{"%i", matched}, std::pair{"%b", shared}})
            if (const auto at = entry.find(token); at != std::string::npos)
                entry.replace(at, 2, Id(id));
        return entry;
    }
};

TEST_P(SqlScanTest, AScannedKeyShowsWhatHoldsIt)
{
    BCKeyEvent scanned(QString::fromUtf8(GetParam().key));
    // The scan reaches the back end only as an application event; the test makes no call on the
    // back end itself.
    applicationEvents.Fire(scanned);
    Entries expected;
    for (const std::string& entry : GetParam().expected)
        expected.push_back(Expand(entry));
    EXPECT_EQ(selections.entries, expected);
    // A key that nothing holds is no error either: the UnknownKey case expects neither a selection
    // nor a message.
    EXPECT_EQ(errors, std::vector<QString>{});
}

// A subject is preferred to an image with the same key, and a scanned image also selects the
// subject matched to it. An order is reported by its key, where images and subjects are reported
// by id.
INSTANTIATE_TEST_SUITE_P(Keys, SqlScanTest,
    testing::Values(ScanCase{"Subject", "SUBJ0001", {"close", "open", "item %s value 2"}},
        ScanCase{"Image", "IMAG0001", {"close", "open", "image %i mode 0 value 1", "item %s value 3"}},
        ScanCase{"Order", "ORDR0001", {"close", "open", "order ORDR0001 value 2"}},
        ScanCase{"SubjectBeforeImage", "BOTH0001", {"close", "open", "item %b value 2"}},
        ScanCase{"UnknownKey", "NONE0001", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlJumpTest, OnlyAKeyEventIsAScannedKey)
{
    // Carries the key of an existing subject, so the empty list is due to the type of the event
    // and not to a failed look-up.
    BCSubjectEvent subjectCode(QStringLiteral("SUBJ0001"));
    applicationEvents.Fire(subjectCode);
    EXPECT_EQ(selections.entries, Entries{});
}

TEST_F(SqlJumpTest, AScanWhoseLookupFailsIsReported)
{
    // Makes queries on Subjects fail. The failure must end as one reported error, without escaping
    // from Fire and without closing the open job.
    Run("RENAME TABLE Subjects TO SubjectsGone");
    BCKeyEvent scanned(QStringLiteral("SUBJ0001"));
    applicationEvents.Fire(scanned);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(selections.entries, Entries{});
    EXPECT_EQ(Document().GetJobTitle(), QStringLiteral("Spring"));
}

TEST_F(SqlJumpTest, WithoutAConnectionAScannedKeyDoesNothing)
{
    // This connect function succeeds only when it is given a parent widget.
    CTheDocumentSQL::SetConnectFunction([](QWidget* parent) { return parent != nullptr; });
    BCKeyEvent scanned(QStringLiteral("SUBJ0001"));
    applicationEvents.Fire(scanned);
    // The connect function is static and would outlast this test, so it is taken back before the
    // expectations are checked.
    CTheDocumentSQL::SetConnectFunction({});
    EXPECT_EQ(selections.entries, Entries{});
    EXPECT_EQ(Document().GetJobTitle(), QStringLiteral("Spring"));
}

TEST_F(SqlJumpTest, FindingAnImageJumpsToTheOneChosen)
{
    // Runs in place of the modal dialog, filling it in as a user would. The cast to a reference
    // throws if a different dialog is shown.
    const ScopedModalRunner runner([](QDialog& dialog) {
        auto& find = dynamic_cast<CSqlFindImageDlg&>(dialog);
        // Part of a name is enough: among the images of both jobs only a.jpg contains "a.j".
        Type(find, find.NameBox(), QStringLiteral("a.j"));
        find.accept();
        return find.result();
    });
    ASSERT_TRUE(BackEnd().FindImage());
    EXPECT_EQ(selections.entries,
        (Entries{"close", "open", "image " + Id(matched) + " mode 0 value 1", "item " + Id(subject) + " value 3"}));
}

TEST_F(SqlJumpTest, FindingASubjectJumpsToTheOneChosenAndCancelDoesNothing)
{
    {
        // The inner block ends this runner before the next one is installed. A cancelled dialog
        // gives false and no event at all.
        const ScopedModalRunner cancel([](QDialog&) { return int(QDialog::Rejected); });
        EXPECT_FALSE(BackEnd().FindSubject());
        EXPECT_EQ(selections.entries, Entries{});
    }
    const ScopedModalRunner runner([](QDialog& dialog) {
        auto& find = dynamic_cast<CSqlFindItemDlg&>(dialog);
        // Only SUBJ0001 begins with this text; the other subject's key is BOTH0001.
        Type(find, find.KeyBox(), QStringLiteral("SUBJ"));
        find.accept();
        return find.result();
    });
    ASSERT_TRUE(BackEnd().FindSubject());
    EXPECT_EQ(selections.entries, (Entries{"close", "open", "item " + Id(subject) + " value 2"}));
}

} // namespace
