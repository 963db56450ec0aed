// The matches of an SQL job on the test server: how the rows read, what each change stores,
// the images of a target, the job's setting of mismatched images, and the removal of empty
// matches. Every change is checked against the row and against a back end that reads it
// afresh.

#include "document/sqlbackend/sqlmatchjob.h"
#include "foundation/errors/myexception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

using sqlbackendtest::SqlMatchJob;
using Ids = CTheDocumentImpl::ObjectIds;

// An id is the row's number as decimal text, so Id(5) is the target of a match row whose SubjectID
// is 5.
CObjectID Id(int id)
{
    return CObjectID(QString::number(id));
}

// --- How a row reads -----------------------------------------------------------------------

struct RowCase {
    const char* name;
    // Both texts are appended to a list of columns or values that has already begun, hence the
    // leading comma.
    const char* columns;
    const char* values;
    const char* sequence; // as the shift cases write a match, the image named A
};

class SqlMatchRow : public SqlMatchJob, public testing::WithParamInterface<RowCase> {};

// The row is inserted before the back end is asked anything, so the match comes from reading the
// row and not from a change the back end made itself.
TEST_P(SqlMatchRow, ReadsAsTheFirstTargetColumnSetWithItsFlags)
{
    const RowCase& row = GetParam();
    const CObjectID image = AddImage("A", 1);
    AddMatchRow(image, row.columns, row.values);

    EXPECT_EQ(WrittenSequence(BackEnd()), std::string(row.sequence));
    EXPECT_TRUE(BackEnd().HasMatchImage(image));
    EXPECT_EQ(BackEnd().GetMatchImage(image), image);
    EXPECT_EQ(BackEnd().GetMatchImageNumber(image), 1);
}

// In the written form, A:5(LP) is image A matched with target 5, locked and primary, and a dash
// stands for no target. Together the cases fix the order subject, family, folder, text: a row with
// SubjectID 5 and FolderID 6 reads as 5. The flags -1 and 2 count as set, like 1.
INSTANTIATE_TEST_SUITE_P(Rows, SqlMatchRow,
    testing::Values(RowCase{"SubjectBeforeFolder", ",SubjectID,FolderID", ",5,6", "A:5"},
        RowCase{"FamilyBeforeFolder", ",FamilyID,FolderID", ",8,6", "A:8"},
        RowCase{"SubjectBeforeFamily", ",SubjectID,FamilyID", ",5,8", "A:5"},
        RowCase{"FolderBeforeText", ",FolderID,Miscellaneous", ",6,'x'", "A:6"},
        RowCase{"EmptyTextIsAText", ",Miscellaneous", ",''", "A:''"},
        RowCase{"NoTargetKeepsItsFlags", ",IsLocked,IsPrimary", ",1,1", "A:-(LP)"},
        RowCase{"AnyNonZeroFlagValue", ",IsLocked,IsPrimary,SubjectID", ",-1,2,5", "A:5(LP)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlMatchJob, JobWithoutMatchRowsHasNothingMatched)
{
    const CObjectID first = AddImage("A", 1);
    AddImage("B", 2);

    EXPECT_EQ(WrittenSequence(BackEnd()), "A:- B:-");
    EXPECT_FALSE(BackEnd().HasImagesMatchedWithSubject(Id(5)));
    EXPECT_EQ(BackEnd().GetImagesMatchedWithSubject(Id(5)), Ids());
    EXPECT_EQ(BackEnd().GetImagesMatchedWithFamily(Id(5)), Ids());
    EXPECT_EQ(BackEnd().GetImagesMatchedWithFolder(Id(5)), Ids());
    // Caught by hand and not with EXPECT_THROW, because the error's code is checked as well.
    try {
        BackEnd().GetMatchedSubject(first);
        ADD_FAILURE() << "an unmatched image has no subject";
    } catch (const CMyException& error) {
        EXPECT_EQ(error.GetHResult(), E_FAIL);
    }
    // Asking about an unknown id is no error, unlike asking an unmatched image for its subject.
    EXPECT_FALSE(BackEnd().IsMatched(Id(999)));
    EXPECT_EQ(BackEnd().GetMatchImageNumber(Id(999)), -1) << "an id the job does not hold has no image";
}

TEST_F(SqlMatchJob, MatchedImagesOfATargetComeInNumberOrder)
{
    // Added as C, A, B, so neither the order of insertion nor the order of the ids could give the
    // expected A, B, C by chance.
    for (const auto& [name, number] : {std::pair{"C", 3}, std::pair{"A", 1}, std::pair{"B", 2}})
        AddMatchRow(AddImage(name, number), ",FolderID", ",6");

    EXPECT_TRUE(BackEnd().HasImagesMatchedWithFolder(Id(6)));
    EXPECT_EQ(BackEnd().GetImagesMatchedWithFolder(Id(6)), (Ids{ImageOf("A"), ImageOf("B"), ImageOf("C")}));
}

// --- Changing matches ----------------------------------------------------------------------

TEST_F(SqlMatchJob, MatchingWithAFamilyAfterASubjectMovesTheImageBetweenTheLists)
{
    const CObjectID image = AddImage("A", 1);
    const CObjectID other = AddImage("B", 2);
    AddMatchRow(other, ",SubjectID", ",5");
    BackEnd().MatchImageWithSubject(image, Id(5));
    // The image was matched later than the other one but comes first, as its number is lower.
    ASSERT_EQ(BackEnd().GetImagesMatchedWithSubject(Id(5)), (Ids{image, other}));

    BackEnd().MatchImageWithFamily(image, Id(8));
    EXPECT_EQ(BackEnd().GetImagesMatchedWithSubject(Id(5)), Ids{other});
    EXPECT_EQ(BackEnd().GetImagesMatchedWithFamily(Id(8)), Ids{image});
    // The stored row is written as lock, primary, subject, family, folder and text, with a dash
    // for NULL. The old subject has to be cleared, or it would win over the family at the next
    // reading.
    EXPECT_EQ(StoredRow(image), "0 0 - 8 - -");
    EXPECT_EQ(Reloaded()->GetImagesMatchedWithSubject(Id(5)), Ids{other});
    // Each match gives one pair of events; leaving the subject is not announced as an unmatching.
    EXPECT_EQ(Events(), "Changed:A MatchedWith:A Changed:A MatchedWith:A");
}

// The lock and the primary flag go with the row, while the image itself stays in the job.
// Unmatching is fired ahead of the change, Changed after it.
TEST_F(SqlMatchJob, UnmatchImageDeletesTheRow)
{
    const CObjectID image = AddImage("A", 1);
    AddMatchRow(image, ",IsLocked,IsPrimary,SubjectID", ",1,1,5");

    BackEnd().UnmatchImage(image);
    EXPECT_EQ(StoredRow(image), "none");
    EXPECT_EQ(Events(), "Unmatching:A Changed:A");
    EXPECT_FALSE(BackEnd().HasImagesMatchedWithSubject(Id(5)));
    EXPECT_EQ(WrittenSequence(*Reloaded()), "A:-");
    EXPECT_TRUE(Reloaded()->HasMatchImage(image));
}

// The text lives in the open back end alone: it can be read back there, but a back end that loads
// the job afresh finds none.
TEST_F(SqlMatchJob, TextOfASubjectMatchIsNotStored)
{
    const CObjectID image = AddImage("A", 1);
    AddMatchRow(image, ",SubjectID", ",5");

    BackEnd().SetMatchText(image, "note");
    EXPECT_EQ(BackEnd().GetMatchText(image), "note");
    EXPECT_EQ(StoredRow(image), "0 0 5 - - -");
    EXPECT_EQ(Reloaded()->GetMatchText(image), QString());
}

// An empty text is still a target. It is stored as '' and not as NULL, which keeps it distinct
// from an image with no match at all.
TEST_F(SqlMatchJob, FreeTextIsStoredAlsoWhenEmpty)
{
    const CObjectID image = AddImage("A", 1);
    AddMatchRow(image, ",SubjectID", ",5");

    BackEnd().MatchImageWithText(image, QString());
    EXPECT_EQ(StoredRow(image), "0 0 - - - ''");
    EXPECT_EQ(WrittenSequence(*Reloaded()), "A:''");
}

TEST_F(SqlMatchJob, MatchingTheEmptyIdAppendsABlankIndividualImage)
{
    AddImage("A", 1);

    BackEnd().MatchImageWithSubject(CObjectID(), Id(5));
    const Ids matches = BackEnd().GetMatchIds();
    ASSERT_EQ(matches.size(), 2U);
    // The new image is last in the list, behind A, which stays unmatched.
    const CObjectID added = matches.back();
    EXPECT_TRUE(BackEnd().IsBlankImage(added));
    EXPECT_EQ(BackEnd().GetImagesMatchedWithSubject(Id(5)), Ids{added});
    EXPECT_EQ(StoredRow(added), "0 0 5 - - -");
    EXPECT_EQ(Events(), "Changed:X MatchedWith:X");
}

TEST_F(SqlMatchJob, MatchingByNumberClearsTheLockAndKeepsThePrimaryFlag)
{
    const CObjectID image = AddImage("A", 1);
    AddMatchRow(image, ",IsLocked,IsPrimary,SubjectID", ",1,1,5");

    BackEnd().MatchNumberWithSubject(1, Id(6));
    // Lock 1 becomes 0, primary stays 1, and subject 5 is replaced by 6.
    EXPECT_EQ(StoredRow(image), "0 1 6 - - -");
    EXPECT_EQ(Events(), "Changed:A") << "no MatchedWith for a number";
    BackEnd().UnmatchNumber(1);
    EXPECT_EQ(StoredRow(image), "none");
}

TEST_F(SqlMatchJob, MatchingANumberOutsideTheIndividualImagesChangesNothing)
{
    AddMatchRow(AddImage("A", 1), ",SubjectID", ",5");
    AddImage("G", 2, -1);

    // 0 and -1 are no image numbers, and 2 belongs to a group image, which matching by number does
    // not reach. The call must throw before it touches a match or fires an event.
    for (const int number : {0, 2, -1})
        EXPECT_THROW(BackEnd().MatchNumberWithFolder(number, Id(6)), std::out_of_range) << number;
    EXPECT_EQ(WrittenSequence(BackEnd()), "A:5");
    EXPECT_EQ(Events(), "");
}

// All three images share the subject S1, so making C primary takes the flag from B. B is changed
// first, as the events show, and the fresh back end confirms that both rows were written.
TEST_F(SqlMatchJob, MakingAnImagePrimaryClearsTheStoredFlagOfTheOtherOne)
{
    LoadSequence("A:S1 B:S1(P) C:S1");

    BackEnd().SetPrimaryImage(ImageOf("C"), true);
    EXPECT_EQ(Events(), "Changed:B Changed:C");
    EXPECT_EQ(WrittenSequence(*Reloaded()), "A:S1 B:S1 C:S1(P)");
}

TEST_F(SqlMatchJob, UnmatchAllUnmatchesEveryIndividualImage)
{
    LoadSequence("A:S1(L) B:- C:'x'");

    BackEnd().UnmatchAll();
    // B had no match to begin with, yet it gets the same two events as the others.
    EXPECT_EQ(Events(), "Unmatching:A Changed:A Unmatching:B Changed:B Unmatching:C Changed:C");
    EXPECT_EQ(WrittenSequence(*Reloaded()), "A:- B:- C:-");
}

TEST_F(SqlMatchJob, RemovedImageLeavesTheListOfItsTarget)
{
    LoadSequence("A:S1 B:S1");
    ASSERT_EQ(BackEnd().GetImagesMatchedWithSubject(BackEnd().GetMatchedSubject(ImageOf("A"))).size(), 2U);
    // Taken before the removal, because afterwards A can no longer be asked for its subject.
    const CObjectID subject = BackEnd().GetMatchedSubject(ImageOf("A"));

    BackEnd().RemoveImages({ImageOf("A")});
    EXPECT_EQ(BackEnd().GetImagesMatchedWithSubject(subject), Ids{ImageOf("B")});
}

// A change whose write fails passes on and leaves the match as the database holds it, with no
// event of a change.
struct FailedChange {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything. The change by
    // number ignores the image and relies on A having number 1.
    void (*change)(CTheDocumentSQL& backEnd, const CObjectID& image);
    const char* events;
};

class SqlMatchFailedWrite : public SqlMatchJob, public testing::WithParamInterface<FailedChange> {};

TEST_P(SqlMatchFailedWrite, LeavesTheCacheAsTheDatabaseHoldsIt)
{
    LoadSequence("A:S1(P)");
    const CObjectID subject = BackEnd().GetMatchedSubject(ImageOf("A"));
    // Set after the sequence is loaded, since the matches of the sequence have to be stored first.
    FailWritesOf("ImageMatches");

    EXPECT_ANY_THROW(GetParam().change(BackEnd(), ImageOf("A")));
    // Asks the same back end and not a reloaded one: what is tested is the state it keeps in
    // memory after the failure.
    EXPECT_EQ(WrittenSequence(BackEnd()), "A:S1(P)");
    EXPECT_EQ(BackEnd().GetImagesMatchedWithSubject(subject), Ids{ImageOf("A")});
    EXPECT_EQ(Events(), std::string(GetParam().events));
}

// Unmatching is fired before the write and so appears even though the write fails; the Changed
// that would follow does not.
INSTANTIATE_TEST_SUITE_P(Changes, SqlMatchFailedWrite,
    testing::Values(FailedChange{"MatchWithFamily",
                        [](CTheDocumentSQL& b, const CObjectID& i) { b.MatchImageWithFamily(i, Id(8)); }, ""},
        FailedChange{"Lock", [](CTheDocumentSQL& b, const CObjectID& i) { b.SetMatchLocked(i, true); }, ""},
        FailedChange{"Unmatch", [](CTheDocumentSQL& b, const CObjectID& i) { b.UnmatchImage(i); }, "Unmatching:A"},
        FailedChange{"MatchByNumber",
            [](CTheDocumentSQL& b, const CObjectID&) { b.MatchNumberWithFolder(1, Id(6)); }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The whole job -------------------------------------------------------------------------

TEST_F(SqlMatchJob, SettingMonitorMismatchedWritesAndAnnouncesEveryTime)
{
    Run("CREATE TABLE WriteLog (Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, What VARCHAR(128) NOT NULL)");
    // A BEFORE INSERT trigger also fires when the insert ends up replacing or updating a row that
    // exists, so setting the same value again is still counted.
    Run("CREATE TRIGGER LogSetting BEFORE INSERT ON JobSettings FOR EACH ROW INSERT INTO WriteLog (What) "
        "VALUES (CONCAT(NEW.KeyName,' ',NEW.IntegerValue))");
    // Counts over the whole log, which is not emptied between the steps, so the expected numbers
    // run on from 2 to 3.
    const auto announced = [this] {
        return std::count_if(log.entries.begin(), log.entries.end(),
            [](const std::string& entry) { return entry.find("MonitorMismatchedChanged") != std::string::npos; });
    };

    BackEnd().SetMonitorMismatched(true);
    BackEnd().SetMonitorMismatched(true);
    EXPECT_TRUE(BackEnd().GetMonitorMismatched());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM WriteLog WHERE What='MonitorMismatched 1'"), 2);
    EXPECT_EQ(announced(), 2);

    BackEnd().SetMonitorMismatched(false);
    EXPECT_FALSE(BackEnd().GetMonitorMismatched());
    // Turning the setting off stores a 0; the row is not deleted.
    EXPECT_EQ(Scalar("SELECT IntegerValue FROM JobSettings WHERE JobID=" + std::to_string(job)
                  + " AND KeyName='MonitorMismatched'"),
        "0");
    EXPECT_EQ(announced(), 3);
}

// Setting the lock is accepted without an error but has no effect on what is read back.
TEST_F(SqlMatchJob, JobDatabaseHasNoMatchTableLock)
{
    BackEnd().SetMatchTableLocked(true);
    EXPECT_FALSE(BackEnd().IsMatchTableLocked());
}

// Which image RemoveEmptyMatch takes: a blank individual image without a match only.
struct EmptyCase {
    const char* name;
    const char* imageColumns;
    const char* imageValues;
    bool matched;
    bool removed;
};

class SqlEmptyMatch : public SqlMatchJob, public testing::WithParamInterface<EmptyCase> {
protected:
    // The image row comes first because the thumbnail and the match refer to its id. With no extra
    // columns the row has just a type and a number, which makes it blank.
    CObjectID MakeImage(const EmptyCase& c)
    {
        const CObjectID image = AddImageRow(std::string(",Type,Number") + c.imageColumns,
                                            std::string(",-2,1") + c.imageValues);
        // A thumbnail sits in a table of its own and cannot be given through the image's columns,
        // so this case is picked by its name; renaming it in the table below would turn it into a
        // blank image.
        if (std::string(c.name) == "Thumbnail")
            Run("INSERT INTO ImageBitmaps (ImageID,Thumbnail) VALUES (" + image.toStdString() + ",'x')");
        if (c.matched)
            AddMatchRow(image, ",SubjectID", ",5");
        return image;
    }
};

TEST_P(SqlEmptyMatch, RemovesOnlyABlankImageWithoutAMatch)
{
    const CObjectID image = MakeImage(GetParam());
    // The return value tells whether the image was taken, and the count that follows checks this
    // against the database.
    EXPECT_EQ(BackEnd().RemoveEmptyMatch(image), GetParam().removed);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Images WHERE ImageID=" + image.toStdString()), GetParam().removed ? 0 : 1);
}

TEST_P(SqlEmptyMatch, RemoveEmptyMatchesTakesTheSame)
{
    const CObjectID image = MakeImage(GetParam());
    // Blank and unmatched like the image that is removed, and different from it in type, so its
    // survival shows that the type is looked at.
    const CObjectID group = AddImage("G", 1, -1);
    BackEnd().RemoveEmptyMatches();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Images WHERE ImageID=" + image.toStdString()), GetParam().removed ? 0 : 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Images WHERE ImageID=" + group.toStdString()), 1) << "group images stay";
}

// One case meets all the conditions and each of the others breaks one: a match, a thumbnail, or a
// file name, which is enough even without a thumbnail.
INSTANTIATE_TEST_SUITE_P(Images, SqlEmptyMatch,
    testing::Values(EmptyCase{"BlankUnmatched", "", "", false, true},
        EmptyCase{"BlankMatched", "", "", true, false},
        EmptyCase{"Thumbnail", "", "", false, false},
        EmptyCase{"FileWithoutThumbnail", ",Filename", ",'a.jpg'", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
