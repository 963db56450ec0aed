// The detail definitions, tag codes, job values and job tags of an SQL job as the job
// database stores them, and the split of a values map into columns and extras rows.

#include "document/defaultdetailfields.h"
#include "document/details/detailevents.h"
#include "document/details/detailfieldssheet.h"
#include "document/details/detailvalue.h"
#include "document/documentevents.h"
#include "document/sqlbackend/sqlbackendtest.h"
#include "document/sqlbackend/sqlbackendregistration.h"
#include "document/sqlbackend/sqldetaillevel.h"
#include "oleauto/date.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace {

using sqlbackendtest::SqlDocumentTest;

// An empty id stands for a definition without a row yet: storing it inserts one, and the next read
// of the set brings its id.
DetailFieldDef Definition(const QString& id, const QString& name, std::int32_t scope, std::uint32_t type = 0)
{
    DetailFieldDef field;
    field.Id = id;
    field.Name = name;
    field.Scope = scope;
    field.Type = type;
    return field;
}

// typeid names differ between compilers, so events are matched by names taken at run time and not
// by literals.
template <class E>
std::string EventName()
{
    return typeid(E).name();
}

// Two jobs of one season, with the back end open on the first. The second lends its id to rows
// that the open job must leave alone.
class SqlDetailStorageTest : public SqlDocumentTest {
protected:
    void SetUp() override
    {
        SqlDocumentTest::SetUp();
        // A skip or fatal failure in the base SetUp leaves just that function; without this return
        // the inserts below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        season = Insert("INSERT INTO Seasons (Code) VALUES ('S')");
        job = AddJob("Spring", "K1", season);
        otherJob = AddJob("Autumn", "K2", season);
        // Values of common fields live in JobDetails columns named after the field, so the columns
        // must exist beforehand. A doubled backtick inside backticks is one character: the third
        // name is a`b.
        Run("ALTER TABLE JobDetails ADD COLUMN First TEXT NULL, ADD COLUMN Shot DATETIME NULL, "
            "ADD COLUMN `a``b` TEXT NULL");
        BackEnd().OpenAs(job, QStringLiteral("Spring"), season);
    }

    // A definition row of the level: owner "common", "season", "job" or "other" (another job).
    std::string AddField(int level, const std::string& name, const std::string& owner, int sequence = 0,
        int type = 0, const std::string& special = "NULL")
    {
        // At most one of the two owner columns gets an id. "common", like any word not tested
        // here, leaves both NULL.
        const std::string seasonId = owner == "season" ? std::to_string(season) : "NULL";
        const std::string jobId = owner == "job" ? std::to_string(job)
                                  : owner == "other" ? std::to_string(otherJob)
                                                     : "NULL";
        // Name and special enter the statement as they are: a name must not hold a single quote,
        // and special is SQL text such as "2" or "NULL".
        return std::to_string(Insert("INSERT INTO Fields (FieldSet,Sequence,Name,Type,Special,SeasonID,JobID) VALUES ("
            + std::to_string(level) + "," + std::to_string(sequence) + ",'" + name + "'," + std::to_string(type) + ","
            + special + "," + seasonId + "," + jobId + ")"));
    }

    std::string Scalar(const std::string& statement)
    {
        const sql::Value value = Run(statement)->ScalarValue(false);
        return value.IsNull() ? std::string("NULL") : value.ToStdString();
    }

    // Sequence and name of a Fields row; "gone" without the row.
    std::string Row(const std::string& id)
    {
        // CONCAT gives NULL as soon as one argument is NULL. The IFNULL keeps a row without a
        // sequence from passing for a missing row.
        const std::string row
            = Scalar("SELECT CONCAT(IFNULL(Sequence,'NULL'),' ',Name) FROM Fields WHERE FieldID=" + id);
        return row == "NULL" ? "gone" : row;
    }

    bool Logged(const std::string& name) const
    {
        return std::find(log.entries.begin(), log.entries.end(), name) != log.entries.end();
    }

    std::int32_t season = 0;
    std::int32_t job = 0;
    std::int32_t otherJob = 0;
};

// A stored definition takes its position in the whole list as its sequence, counted from 0 and
// including rows of other owners: B at position 1 becomes "1 B", C2 at position 2 becomes "2 C2".
// The job's own row D is not in the list and is deleted; F belongs to another level and stays.
TEST_F(SqlDetailStorageTest, StoringALevelWritesOnlyTheJobsOwnRows)
{
    // The sequences differ from the list positions on purpose: if rewritten, A, S and X would read
    // 0, 3 and 4 instead of 4, 7 and 3.
    const std::string common = AddField(kSqlLevelSubjects, "A", "common", 4);
    const std::string shared = AddField(kSqlLevelSubjects, "S", "season", 7);
    const std::string own = AddField(kSqlLevelSubjects, "C", "job", 5);
    const std::string unlisted = AddField(kSqlLevelSubjects, "D", "job", 6);
    const std::string foreign = AddField(kSqlLevelSubjects, "X", "other", 3);
    const std::string otherLevel = AddField(kSqlLevelFolders, "F", "job", 9);
    BackEnd().GetDetailFieldSet();

    DetailFields list;
    list.Add(Definition(QString::fromStdString(common), QStringLiteral("A renamed"), DetailScopeCommon));
    list.Add(Definition(QString(), QStringLiteral("B"), DetailScopeJob));
    list.Add(Definition(QString::fromStdString(own), QStringLiteral("C2"), DetailScopeJob));
    list.Add(Definition(QString::fromStdString(shared), QStringLiteral("S renamed"), DetailScopeShared));
    // A stale id of another job's row must not let this job rewrite it.
    list.Add(Definition(QString::fromStdString(foreign), QStringLiteral("X renamed"), DetailScopeJob));
    BackEnd().SetSubjectDetailFields(list);

    // Without an insert Scalar() gives "NULL", FieldID=NULL matches nothing, and Row() answers
    // "gone".
    const std::string added = Scalar("SELECT FieldID FROM Fields WHERE Name='B' AND JobID=" + std::to_string(job)
                                     + " AND FieldSet=3");
    EXPECT_EQ(Row(added), "1 B");
    EXPECT_EQ(Row(own), "2 C2");
    EXPECT_EQ(Row(common), "4 A");
    EXPECT_EQ(Row(shared), "7 S");
    EXPECT_EQ(Row(foreign), "3 X");
    EXPECT_EQ(Row(unlisted), "gone");
    EXPECT_EQ(Row(otherLevel), "9 F");

    const DetailFields& loaded = BackEnd().GetDetailFieldSet().ItemFields;
    ASSERT_TRUE(loaded.ContainsName(QStringLiteral("B")));
    EXPECT_EQ(loaded.GetByName(QStringLiteral("B")).Id, QString::fromStdString(added));
    EXPECT_EQ(loaded.GetByName(QStringLiteral("B")).Scope, DetailScopeJob);
    EXPECT_FALSE(loaded.ContainsName(QStringLiteral("D")));
    EXPECT_TRUE(Logged(EventName<DetailItemsFieldsChangedEvent>()));
}

TEST_F(SqlDetailStorageTest, OnlyAJobsOwnDefinitionsAreStored)
{
    // Turns the refusal into its message; a call that goes through shows up as "stored".
    // Exceptions of other types pass on and fail the test.
    const auto refusal = [this](std::int32_t seasonId, std::int32_t jobId) {
        try {
            BackEnd().SaveDetailFields(DetailFields(), kSqlLevelSubjects, seasonId, 0, 0, jobId);
        } catch (const std::invalid_argument& error) {
            return std::string(error.what());
        }
        return std::string("stored");
    };
    // A season is refused even with a job beside it. With every owner at 0 the call passes that
    // check and fails for lack of a job.
    EXPECT_EQ(refusal(season, job), "CTheDocumentSQL::SaveDetailFields() - season, workspace or account specified");
    EXPECT_EQ(refusal(0, 0), "CTheDocumentSQL::SaveDetailFields() - job not specified");
}

// The list renames C, omits D and adds Boom, so when the insert of Boom fails, neither the update
// nor the deletion may remain.
TEST_F(SqlDetailStorageTest, AFailedStoreRollsBackAndNeitherReloadsNorFires)
{
    const std::string own = AddField(kSqlLevelSubjects, "C", "job", 5);
    const std::string unlisted = AddField(kSqlLevelSubjects, "D", "job", 6);
    // The trigger makes the server refuse this one name. In MySQL, CREATE TRIGGER commits
    // implicitly, so it has to run before the store under test.
    Run("CREATE TRIGGER RefuseBoom BEFORE INSERT ON Fields FOR EACH ROW "
        "IF NEW.Name='Boom' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'; END IF");
    BackEnd().GetDetailFieldSet();
    log.entries.clear();

    DetailFields list;
    list.Add(Definition(QString::fromStdString(own), QStringLiteral("C2"), DetailScopeJob));
    list.Add(Definition(QString(), QStringLiteral("Boom"), DetailScopeJob));
    EXPECT_ANY_THROW(BackEnd().SetSubjectDetailFields(list));

    EXPECT_EQ(Row(own), "5 C");
    EXPECT_EQ(Row(unlisted), "6 D");
    EXPECT_TRUE(BackEnd().GetDetailFieldSet().ItemFields.ContainsName(QStringLiteral("D")));
    EXPECT_FALSE(BackEnd().GetDetailFieldSet().ItemFields.ContainsName(QStringLiteral("C2")));
    EXPECT_TRUE(log.entries.empty());
}

// Field names are compared without regard to case, so the job's FIRST replaces the common First
// and one field remains.
TEST_F(SqlDetailStorageTest, AJobsOwnFieldHidesTheCommonOneOfTheSameName)
{
    AddField(kSqlLevelJob, "First", "common", 1);
    const std::string own = AddField(kSqlLevelJob, "FIRST", "job", 1);

    const DetailFields& fields = BackEnd().GetDetailFieldSet().JobFields;
    ASSERT_EQ(fields.GetCount(), 1);
    EXPECT_EQ(fields.GetAt(0).Id, QString::fromStdString(own));
    EXPECT_EQ(fields.GetAt(0).Scope, DetailScopeJob);

    // The value follows the scope of the remaining field: a job's own field is stored in JobExtras
    // under its FieldID, although JobDetails has a column First that would fit the name.
    BackEnd().SetJobDetailValue(QString::fromStdString(own), oleauto::Variant(QStringLiteral("Ann")));
    EXPECT_EQ(Scalar("SELECT TextValue FROM JobExtras WHERE FieldID=" + own), "Ann");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM JobDetails"), "0");
}

// Type 9 loads as 0 and the field itself stays. Of two fields with Special 2 the first by
// sequence, Given, keeps the role; the second loads with 0.
TEST_F(SqlDetailStorageTest, BadRowsLoadWithTheirTypeOrRoleCleared)
{
    AddField(kSqlLevelSubjects, "Odd", "job", 1, 9);
    AddField(kSqlLevelSubjects, "Given", "job", 2, 0, "2");
    AddField(kSqlLevelSubjects, "Also given", "job", 3, 0, "2");

    const DetailFields& fields = BackEnd().GetDetailFieldSet().ItemFields;
    EXPECT_EQ(fields.GetByName(QStringLiteral("Odd")).Type, 0u);
    EXPECT_EQ(fields.GetByName(QStringLiteral("Given")).Special, 2u);
    EXPECT_EQ(fields.GetByName(QStringLiteral("Also given")).Special, 0u);
}

// One tag-code record stored for the subjects, and the AsTags row it leaves.
struct TagCodeCase {
    const char* name;
    DetailTagCodes codes;
    // Code, CodeMatching, CodeSorting and CodeFriendly joined by bars, with NULL spelled out, or
    // "none" without a row.
    const char* row;
};

// A null text sets the entry's flag and leaves its text empty; a given text clears the flag.
// Entries not listed keep their defaults.
DetailTagCodes Codes(std::initializer_list<std::pair<int, const char*>> entries)
{
    DetailTagCodes codes;
    for (const auto& [entry, text] : entries)
        codes.Entries[static_cast<std::size_t>(entry)] = text ? TagCode{false, QString::fromUtf8(text)} : TagCode{true, {}};
    return codes;
}

class SqlTagCodesTest : public SqlDetailStorageTest, public testing::WithParamInterface<TagCodeCase> {};

TEST_P(SqlTagCodesTest, StoresTheRecordAsOneRowOfTheLevel)
{
    // This earlier row has to be replaced, or removed when the new record is the default one.
    Run("INSERT INTO AsTags (JobID,Type,Code) VALUES (" + std::to_string(job) + ",3,'old')");
    BackEnd().SetSubjectTagCodes(GetParam().codes);

    // CONCAT_WS skips NULL arguments, so the inner IFNULLs keep each column in its place. MAX over
    // no rows gives NULL, which the outer IFNULL turns into "none".
    EXPECT_EQ(Scalar("SELECT IFNULL(MAX(CONCAT_WS('|',IFNULL(Code,'NULL'),IFNULL(CodeMatching,'NULL'),"
                     "IFNULL(CodeSorting,'NULL'),IFNULL(CodeFriendly,'NULL'))),'none') FROM AsTags WHERE JobID="
                     + std::to_string(job) + " AND Type=3"),
        GetParam().row);
    EXPECT_TRUE(BackEnd().GetDetailFieldSet().ItemTagCodes == GetParam().codes);
}

// The default record leaves no row. A record with just entry 0 set is not the default and gets a
// row, but with four empty texts: "|||". Entries flagged in NoneForNull are stored as NULL, apart
// from empty texts.
INSTANTIATE_TEST_SUITE_P(Records, SqlTagCodesTest,
    testing::Values(TagCodeCase{"Default", DetailTagCodes(), "none"},
        TagCodeCase{"AllEntries", Codes({{1, "n"}, {2, "m"}, {3, "s"}, {4, "f"}}), "n|m|s|f"},
        TagCodeCase{"NoneForNull", Codes({{1, "n"}, {2, nullptr}, {3, nullptr}, {4, "f"}}), "n|NULL|NULL|f"},
        TagCodeCase{"EntryZeroNotWritten", Codes({{0, "loaded"}}), "|||"}),
    [](const testing::TestParamInfo<TagCodeCase>& info) { return std::string(info.param.name); });

// The backtick must be doubled in the generated statements, or the quoted name would end after the
// a. The first store creates the JobDetails row, the second changes it through the map.
TEST_F(SqlDetailStorageTest, AQuotedColumnNameStoresItsValue)
{
    const std::string field = AddField(kSqlLevelJob, "a`b", "common", 1);
    BackEnd().SetJobDetailValue(QString::fromStdString(field), oleauto::Variant(QStringLiteral("one")));
    EXPECT_EQ(Scalar("SELECT `a``b` FROM JobDetails WHERE JobID=" + std::to_string(job)), "one");
    DetailValues values;
    values.SetValue(QString::fromStdString(field), oleauto::Variant(QStringLiteral("two")));
    BackEnd().SetJobDetails(values);
    EXPECT_EQ(Scalar("SELECT `a``b` FROM JobDetails WHERE JobID=" + std::to_string(job)), "two");
}

TEST_F(SqlDetailStorageTest, AnUnchangedValueRunsNoStatement)
{
    const std::string field = AddField(kSqlLevelJob, "First", "common", 1);
    const CObjectID id = QString::fromStdString(field);
    BackEnd().SetJobDetailValue(id, oleauto::Variant(QStringLiteral("Ann")));
    // Com_stmt_execute counts the prepared statements executed. It is read after the first store,
    // so a difference could come from the repeated value alone.
    const std::int64_t before = SessionStatus("Com_stmt_execute");
    BackEnd().SetJobDetailValue(id, oleauto::Variant(QStringLiteral("Ann")));
    EXPECT_EQ(SessionStatus("Com_stmt_execute"), before);
}

// Column values go into one JobDetails row, so no second write has to succeed or fail with it.
// Com_begin counts the transactions begun.
TEST_F(SqlDetailStorageTest, StoringColumnValuesAloneOpensNoTransaction)
{
    const std::string field = AddField(kSqlLevelJob, "First", "common", 1);
    // Loading the values first keeps that work and its events out of what is measured below.
    BackEnd().GetJobDetails();
    log.entries.clear();
    const std::int64_t before = SessionStatus("Com_begin");
    DetailValues values;
    values.SetValue(QString::fromStdString(field), oleauto::Variant(QStringLiteral("Ann")));
    BackEnd().SetJobDetails(values);

    EXPECT_EQ(SessionStatus("Com_begin"), before);
    EXPECT_EQ(Scalar("SELECT First FROM JobDetails WHERE JobID=" + std::to_string(job)), "Ann");
    EXPECT_EQ(log.entries, std::vector<std::string>{EventName<ChangeFileEvent>()});
    EXPECT_EQ(oleauto::ToQString(BackEnd().GetJobDetails().GetValue(QString::fromStdString(field)).get().bstrVal),
        QStringLiteral("Ann"));
}

TEST_F(SqlDetailStorageTest, ADateGivenAsTextIsStoredAsADate)
{
    const std::string column = AddField(kSqlLevelJob, "Shot", "common", 1, DetailFieldDate);
    const std::string extra = AddField(kSqlLevelJob, "Taken", "job", 2, DetailFieldDate);
    const oleauto::Variant text(QStringLiteral("6/5/2024"));
    // 6/5/2024 can mean 5 June or 6 May. Taking the expected day from ConvertDetailValue() leaves
    // that choice to the conversion and tests what is stored.
    const std::string expected
        = oleauto::QDateTimeFromDate(ConvertDetailValue(text, DetailFieldDate).get().date).toString("yyyy-MM-dd").toStdString();
    DetailValues values;
    values.SetValue(QString::fromStdString(column), text);
    values.SetValue(QString::fromStdString(extra), text);
    BackEnd().SetJobDetails(values);

    EXPECT_EQ(Scalar("SELECT DATE_FORMAT(Shot,'%Y-%m-%d') FROM JobDetails WHERE JobID=" + std::to_string(job)), expected);
    EXPECT_EQ(Scalar("SELECT DATE_FORMAT(DateValue,'%Y-%m-%d') FROM JobExtras WHERE FieldID=" + extra), expected);
}

// Values for both tables are stored as one unit. The trigger refuses every extras row, so Ann must
// be gone from JobDetails too, whichever table is written first.
TEST_F(SqlDetailStorageTest, AFailingExtraRowRollsBackTheColumns)
{
    const std::string column = AddField(kSqlLevelJob, "First", "common", 1);
    const std::string extra = AddField(kSqlLevelJob, "Note", "job", 2);
    Run("CREATE TRIGGER RefuseExtras BEFORE INSERT ON JobExtras FOR EACH ROW "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'");
    DetailValues values;
    values.SetValue(QString::fromStdString(column), oleauto::Variant(QStringLiteral("Ann")));
    values.SetValue(QString::fromStdString(extra), oleauto::Variant(QStringLiteral("n")));
    EXPECT_ANY_THROW(BackEnd().SetJobDetails(values));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM JobDetails"), "0");
}

TEST_F(SqlDetailStorageTest, AFailedStoreLeavesNoRolledBackValueInTheCache)
{
    const std::string kept = AddField(kSqlLevelJob, "Note", "job", 1);
    const std::string refused = AddField(kSqlLevelJob, "Other", "job", 2);
    Run("CREATE TRIGGER RefuseOther BEFORE INSERT ON JobExtras FOR EACH ROW "
        "IF NEW.FieldID=" + refused + " THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'; END IF");
    // Gives the store a loaded cache to spoil. The trigger lets Note through and refuses Other, so
    // Note is the value that could wrongly stay behind.
    BackEnd().GetJobDetails();
    DetailValues values;
    values.SetValue(QString::fromStdString(kept), oleauto::Variant(QStringLiteral("n")));
    values.SetValue(QString::fromStdString(refused), oleauto::Variant(QStringLiteral("o")));
    EXPECT_ANY_THROW(BackEnd().SetJobDetails(values));

    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM JobExtras"), "0");
    EXPECT_FALSE(BackEnd().GetJobDetails().Contains(QString::fromStdString(kept)));
}

// The first store knows First as its one column. Statements kept from it would have no place for
// a`b, and the second value would be lost.
TEST_F(SqlDetailStorageTest, StoringTheJobLevelRebuildsTheValueStatements)
{
    const std::string first = AddField(kSqlLevelJob, "First", "common", 1);
    DetailValues values;
    values.SetValue(QString::fromStdString(first), oleauto::Variant(QStringLiteral("Ann")));
    BackEnd().SetJobDetails(values);

    // A common field defined meanwhile comes in with the job level's next store.
    const std::string shot = AddField(kSqlLevelJob, "a`b", "common", 2);
    // The list passed in lacks the new field. It is not deleted for that, since a store removes
    // just the job's own rows, and the reload after the store brings it in.
    BackEnd().SetJobDetailFields(BackEnd().GetDetailFieldSet().JobFields);
    values.SetValue(QString::fromStdString(shot), oleauto::Variant(QStringLiteral("x")));
    BackEnd().SetJobDetails(values);

    EXPECT_EQ(Scalar("SELECT CONCAT_WS(',',First,`a``b`) FROM JobDetails WHERE JobID=" + std::to_string(job)), "Ann,x");
}

TEST_F(SqlDetailStorageTest, StoringALevelDropsTheRecordsReadWithItsOldColumns)
{
    Run("ALTER TABLE SubjectDetails ADD COLUMN Grade TEXT NULL");
    const std::string subject
        = std::to_string(Insert("INSERT INTO Subjects (JobID,SubjectKey) VALUES (" + std::to_string(job) + ",'s1')"));
    Run("INSERT INTO SubjectDetails (SubjectID,Grade) VALUES (" + subject + ",'3b')");
    const CObjectID id = QString::fromStdString(subject);
    // No field is defined for the column Grade yet, so the record reads as empty although 3b is
    // stored. An empty record kept from this read would hide the value later on.
    EXPECT_TRUE(BackEnd().GetSubjectDetails(id).IsEmpty());

    const std::string grade = AddField(kSqlLevelSubjects, "Grade", "common", 1);
    BackEnd().SetSubjectDetailFields(BackEnd().GetDetailFieldSet().ItemFields);

    const oleauto::Variant value = BackEnd().GetSubjectDetails(id).GetValue(QString::fromStdString(grade));
    // bstrVal is one member of a union and is valid for VT_BSTR alone, so another type has to end
    // the test here.
    ASSERT_EQ(value.vt(), VT_BSTR);
    EXPECT_EQ(oleauto::ToQString(value.get().bstrVal), QStringLiteral("3b"));
}

TEST_F(SqlDetailStorageTest, TagsAreReplacedAsGiven)
{
    // The stored tag is O'Brien\x with one backslash; quote and backslash both have a meaning
    // inside an SQL literal and must come through unchanged.
    const std::set<QString> tags{QStringLiteral("O'Brien\\x"), QStringLiteral("a")};
    BackEnd().SetJobTags(tags);
    // These differ from "a" by case or a trailing blank alone. A comparison that ignores either
    // would merge them into one tag.
    const std::set<QString> more{QStringLiteral("O'Brien\\x"), QStringLiteral("a"), QStringLiteral("A"),
        QStringLiteral("a ")};
    BackEnd().SetJobTags(more);
    // The brackets make the trailing blank visible; the expected order is that of the character
    // codes.
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(CONCAT('[',Tag,']') ORDER BY Tag SEPARATOR '') FROM JobTags WHERE JobID="
                     + std::to_string(job)),
        "[A][O'Brien\\x][a][a ]");
    EXPECT_EQ(BackEnd().GetJobTags(), more);

    BackEnd().SetJobTags(tags);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM JobTags WHERE JobID=" + std::to_string(job)), "2");
    BackEnd().SetJobTags({});
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM JobTags"), "0");
    EXPECT_TRUE(BackEnd().GetJobTags().empty());
}

TEST_F(SqlDetailStorageTest, AGetAfterASetGivesTheStoredList)
{
    AddField(kSqlLevelImages, "Pose", "common", 1);
    // A copy, so that adding Smile does not touch the loaded set before the store.
    DetailFields list = BackEnd().GetDetailFieldSet().ImageFields;
    list.Add(Definition(QString(), QStringLiteral("Smile"), DetailScopeJob, DetailFieldYesNo));
    BackEnd().SetImageDetailFields(list);

    const DetailFields& stored = BackEnd().GetDetailFieldSet().ImageFields;
    ASSERT_EQ(stored.GetCount(), 2);
    EXPECT_EQ(stored.GetAt(0).Name, QStringLiteral("Pose"));
    EXPECT_EQ(stored.GetAt(1).Name, QStringLiteral("Smile"));
    EXPECT_EQ(stored.GetAt(1).Type, DetailFieldYesNo);
    EXPECT_FALSE(stored.GetAt(1).Id.isEmpty());
    EXPECT_TRUE(Logged(EventName<DetailImagesFieldsChangedEvent>()));
}

// The only test of the program that reads the common set: it is read once per run.
TEST_F(SqlDetailStorageTest, TheCommonFieldSetIsReadOnce)
{
    // The field Own belongs to a job, and the tag row below has no job; the common set must leave
    // out both.
    AddField(kSqlLevelJob, "Venue", "common", 1);
    AddField(kSqlLevelJob, "Own", "job", 2);
    AddField(kSqlLevelSubjects, "Last", "common", 1);
    Run("INSERT INTO AsTags (JobID,Type,Code) VALUES (NULL,3,'never read')");

    const DetailFieldSet& first = BackEnd().GetCommonDetailFieldSet();
    ASSERT_EQ(first.JobFields.GetCount(), 1);
    EXPECT_EQ(first.JobFields.GetAt(0).Name, QStringLiteral("Venue"));
    EXPECT_EQ(first.ItemFields.GetCount(), 1);
    EXPECT_TRUE(first.ItemTagCodes == DetailTagCodes());

    // Added after the first read, so it must not appear: the second call returns the same object
    // with its one job field.
    AddField(kSqlLevelJob, "Later", "common", 2);
    const DetailFieldSet& again = BackEnd().GetCommonDetailFieldSet();
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.JobFields.GetCount(), 1);

    // New SQL jobs start from that same set once the back end is registered.
    const BackEndRegistration registration = RegisterSqlBackEnd();
    EXPECT_EQ(&GetDefaultDetailFieldSet(kSqlBackEnd), &first);
    EXPECT_EQ(&GetDefaultDetailFieldSet(kSqlBackEnd), &first);
}

// One run of the sheet: what the user does, whether he leaves it with OK, and the events.
struct SheetCase {
    const char* name;
    std::function<void(DetailFieldSet&)> script;
    bool ok;
    // The whole log expected afterwards, in order. An empty list also means that nothing may be
    // stored.
    std::vector<std::string> events;
};

class SqlDetailSheetTest : public SqlDetailStorageTest, public testing::WithParamInterface<SheetCase> {};

TEST_P(SqlDetailSheetTest, StoresWhatChangedAndFiresInOrder)
{
    AddField(kSqlLevelFamilies, "Surname", "job", 1);
    BackEnd().GetDetailFieldSet();
    log.entries.clear();
    const SheetCase& run = GetParam();
    // Stands in for the dialog and returns run.ok as the user's choice. It refers to a local of
    // this test, so the former sheet has to be put back before the test ends.
    const DetailFieldsSheet previous = SetDetailFieldsSheet([&run](QWidget*, DetailFieldSet& fieldSet) {
        run.script(fieldSet);
        return run.ok;
    });
    BackEnd().EditDetailFields(nullptr);
    SetDetailFieldsSheet(previous);

    EXPECT_EQ(log.entries, GetParam().events);
    const bool stored = !GetParam().events.empty();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Fields WHERE Name='Added'"), stored ? "1" : "0");
    EXPECT_EQ(BackEnd().GetDetailFieldSet().ItemFields.ContainsName(QStringLiteral("Added")), stored);
}

// Surname is looked up by name because the database assigned its id. Image codes are changed
// before folder codes, yet the events below name folders first: their order does not follow the
// edits.
void ChangeSubjectsFamiliesAndTwoTagRecords(DetailFieldSet& set)
{
    set.ItemFields.Add(Definition(QString(), QStringLiteral("Added"), DetailScopeJob));
    set.FamilyFields.RemoveById(set.FamilyFields.GetByName(QStringLiteral("Surname")).Id);
    set.ImageTagCodes = Codes({{1, "img"}});
    set.FolderTagCodes = Codes({{1, "fld"}});
}

// Events for the levels come first, fields before tag codes, then one general event for each kind,
// even with two levels changed. Cancelled makes the same edits but returns false, so they must be
// dropped.
INSTANTIATE_TEST_SUITE_P(Runs, SqlDetailSheetTest,
    testing::Values(SheetCase{"Changes", ChangeSubjectsFamiliesAndTwoTagRecords, true,
                        {EventName<DetailItemsFieldsChangedEvent>(), EventName<DetailFamiliesFieldsChangedEvent>(),
                            EventName<DetailFoldersTagsChangedEvent>(), EventName<DetailImagesTagsChangedEvent>(),
                            EventName<DetailFieldsChangedEvent>(), EventName<DetailTagsChangedEvent>()}},
        SheetCase{"Cancelled", ChangeSubjectsFamiliesAndTwoTagRecords, false, {}},
        SheetCase{"OkWithoutChange", [](DetailFieldSet&) {}, true, {}}),
    [](const testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

// Common fields go to columns, shared and own ones to extras. With false, fields without a value
// are left out: column 1 and extra 3. With true all four count: columns 1 and 4, extras 2 and 3.
TEST(DetailValuesByStorage, SplitsTheListIntoColumnsAndExtras)
{
    DetailFields fields;
    fields.Add(Definition(QStringLiteral("1"), QStringLiteral("Common"), DetailScopeCommon));
    fields.Add(Definition(QStringLiteral("2"), QStringLiteral("Shared"), DetailScopeShared));
    fields.Add(Definition(QStringLiteral("3"), QStringLiteral("Own"), DetailScopeJob));
    fields.Add(Definition(QStringLiteral("4"), QStringLiteral("Unset"), DetailScopeCommon));
    DetailValues values;
    values.SetValue(QStringLiteral("1"), oleauto::Variant(QStringLiteral("c")));
    values.SetValue(QStringLiteral("3"), oleauto::Variant(QStringLiteral("o")));

    const DetailValuesByStorage given(fields, values, false);
    ASSERT_EQ(given.GetColumnCount(), 1);
    ASSERT_EQ(given.GetExtraCount(), 1);
    EXPECT_EQ(given.GetColumnField(0).Name, QStringLiteral("Common"));
    EXPECT_EQ(oleauto::ToQString(given.GetExtraValue(0).get().bstrVal), QStringLiteral("o"));
    // With one extra, index 1 is the first outside the range. ADD_FAILURE is reached if nothing is
    // thrown, and the message is compared word for word.
    try {
        given.GetExtraField(1);
        ADD_FAILURE() << "no extra field 1";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "invalid vector<T> subscript");
    }

    const DetailValuesByStorage all(fields, values, true);
    EXPECT_EQ(all.GetColumnCount(), 2);
    EXPECT_EQ(all.GetExtraCount(), 2);
    EXPECT_EQ(all.GetColumnField(1).Name, QStringLiteral("Unset"));
    EXPECT_EQ(all.GetColumnValue(1).vt(), VT_EMPTY);
}

} // namespace
