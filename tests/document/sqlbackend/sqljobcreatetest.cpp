// Making a new SQL job: its Jobs row, the defaults it copies from its scope, its auxiliary
// store, and what a failure on the way leaves behind (nothing).

#include "document/sqlbackend/sqljobcreate.h"
#include "document/sqlbackend/sqllifecycletest.h"
#include "foundation/errors/myexception.h"

#include "support/filebytes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

using sqllifecycletest::SqlLifecycleTest;

// Turns short literal lists into the parameters of NewJob(). Keys are passed on in the case they
// are written in, which the test of mixed-case keys relies on.
NewJobParameters Parameters(std::initializer_list<std::pair<const char*, oleauto::Variant>> values)
{
    NewJobParameters parameters;
    for (const auto& [key, value] : values)
        parameters.emplace(QString::fromLatin1(key), value);
    return parameters;
}

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

TEST_F(SqlLifecycleTest, NewJobGetsAKeyAGlobalIdAndTheFlagsOfANewJob)
{
    // The path is taken apart into the prefix "SQL:", the name and, after the last colon, a key.
    // The name keeps its own colon, and the given key is replaced by a new one.
    ASSERT_TRUE(BackEnd().NewJob(QStringLiteral("SQL:Spring: Day 1:IGNORED1"), 0, {}, false));

    EXPECT_TRUE(BackEnd().IsOpen());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Jobs"), 1);
    const std::string row = "FROM Jobs WHERE JobID=" + std::to_string(BackEnd().JobId());
    const QString key = QString::fromStdString(Scalar("SELECT JobKey " + row));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[23456789ABCDEFGHJKLMNPQRSTUVWXYZ]{8}$")).match(key).hasMatch())
        << key.toStdString();
    const QString globalId = QString::fromStdString(Scalar("SELECT JobGID " + row));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9_-]{22}$")).match(globalId).hasMatch())
        << globalId.toStdString();
    EXPECT_EQ(Scalar("SELECT Name " + row), "Spring: Day 1") << "the key in the path is not the new job's";
    // Prepaid on, primary image first off, active on.
    EXPECT_EQ(Scalar("SELECT CONCAT(IsPrePaid,IsPrimaryImageFirst,IsActive) " + row), "101");
    // CONCAT_WS leaves out NULLs, so an ID set in any of these columns would show up in the text.
    EXPECT_EQ(Scalar("SELECT CONCAT_WS(',',SeasonID,WorkspaceID,AccountID,OfferID,Auxiliary) " + row), "");
    EXPECT_EQ(BackEnd().GetPathName(), QStringLiteral("SQL:Spring: Day 1:") + key);
    EXPECT_TRUE(BackEnd().PrePaid());
    EXPECT_FALSE(BackEnd().PrimaryImageFirst());
    // Compares the whole log, so an additional event or the other order fails as well.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"new", "queues"}));
}

TEST_F(SqlLifecycleTest, NewJobTakesItsParametersInAnyCase)
{
    std::vector<std::int32_t> ids;
    for (const char* table : {"Seasons", "Workspaces", "Accounts", "Offers"})
        ids.push_back(Insert(std::string("INSERT INTO ") + table + " (Code) VALUES ('c')"));
    // Besides the case of the keys, the types of the values differ: the IDs come as a 32-bit
    // number, as digits in a string and as a 16-bit number. All must end up as the same kind of
    // ID.
    const NewJobParameters parameters = Parameters({
        {"filekey", oleauto::Variant(QStringLiteral("ABCDEFGH"))},
        {"GLOBALID", oleauto::Variant(QStringLiteral("the-global-id"))},
        {"Season", oleauto::Variant(ids[0])},
        {"workspace", oleauto::Variant(QString::number(ids[1]))},
        {"Account", oleauto::Variant(static_cast<std::int16_t>(ids[2]))},
        {"Offer", oleauto::Variant(ids[3])},
        {"Active", oleauto::Variant(false)},
    });
    ASSERT_TRUE(BackEnd().NewJob(QStringLiteral("Autumn"), 0, parameters, false));
    EXPECT_EQ(Scalar("SELECT CONCAT_WS(',',JobKey,JobGID,Name,SeasonID,WorkspaceID,AccountID,OfferID,IsActive) "
                     "FROM Jobs"),
        "ABCDEFGH,the-global-id,Autumn," + std::to_string(ids[0]) + "," + std::to_string(ids[1]) + ","
            + std::to_string(ids[2]) + "," + std::to_string(ids[3]) + ",0");
    // A key passed in is used as it is, in the row and in the path.
    EXPECT_EQ(BackEnd().GetPathName(), QStringLiteral("SQL:Autumn:ABCDEFGH"));
}

TEST_F(SqlLifecycleTest, NewJobWithoutANameDoesNothing)
{
    // An empty name counts as success, so the caller must ask IsOpen() to know whether there is a
    // job.
    EXPECT_TRUE(BackEnd().NewJob(QString(), 0, {}, false));
    EXPECT_FALSE(BackEnd().IsOpen());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Jobs"), 0);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(SqlLifecycleTest, NewJobRefusesParametersItCannotRead)
{
    struct Case {
        const char* key;
        oleauto::Variant value;
    };
    // A word where an ID is needed, and two auxiliary names that would lead out of the auxiliary
    // folder.
    const Case cases[] = {
        {"Season", oleauto::Variant(QStringLiteral("spring"))},
        {"AuxiliaryName", oleauto::Variant(QStringLiteral("../other"))},
        {"AuxiliaryName", oleauto::Variant(QStringLiteral(".."))},
    };
    for (const Case& bad : cases) {
        EXPECT_THROW(BackEnd().NewJob(QStringLiteral("Spring"), 0, Parameters({{bad.key, bad.value}}), false),
            CMyException)
            << bad.key;
    }
    // Counted after all the cases, so a row left by any one of them is found.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Jobs"), 0);
}

// One default row of ImageTrims and HeadGuides for the individual images per level that a
// case holds; the group images always have one global default only.
struct DefaultsCase {
    const char* name;
    bool global;
    bool season;
    bool workspace;
    bool pair;
    bool otherSeason;
    const char* expected; // the copied row's X and Top, "none" for no row
};

class NewJobDefaults
    : public SqlLifecycleTest
    , public ::testing::WithParamInterface<DefaultsCase> {
protected:
    // A scope's id, NULL for none.
    static std::string IdOf(std::int32_t id) { return id ? std::to_string(id) : "NULL"; }

    // Puts the same value into X of the trim and Top of the guide, so the copied number tells
    // which default was chosen. A scope of 0 becomes NULL, and two NULLs make the global default.
    void AddDefault(int imageSet, int value, std::int32_t season, std::int32_t workspace)
    {
        const std::string scope = "," + IdOf(season) + "," + IdOf(workspace) + ")";
        Run("INSERT INTO ImageTrims (ImageType,IsOn,X,Y,SeasonID,WorkspaceID) VALUES (" + std::to_string(imageSet)
            + ",1," + std::to_string(value) + ",1" + scope);
        Run("INSERT INTO HeadGuides (ImageType,IsOn,X,Y,Top,Bottom,Center,SeasonID,WorkspaceID) VALUES ("
            + std::to_string(imageSet) + ",1,2,3," + std::to_string(value) + ",80,50" + scope);
    }
};

TEST_P(NewJobDefaults, CopiesTheMostSpecificDefaultOfEachImageSet)
{
    const DefaultsCase& c = GetParam();
    const std::int32_t season = Insert("INSERT INTO Seasons (Code) VALUES ('s1')");
    const std::int32_t otherSeason = Insert("INSERT INTO Seasons (Code) VALUES ('s2')");
    const std::int32_t workspace = Insert("INSERT INTO Workspaces (Code) VALUES ('w1')");
    // The values 1 to 5 identify the levels; the rows depend on the flags of the case.
    if (c.global)
        AddDefault(-2, 1, 0, 0);
    if (c.season)
        AddDefault(-2, 2, season, 0);
    if (c.workspace)
        AddDefault(-2, 3, 0, workspace);
    if (c.pair)
        AddDefault(-2, 4, season, workspace);
    if (c.otherSeason)
        AddDefault(-2, 5, otherSeason, 0);
    // The other image set has a global default of its own, which must be copied whatever is chosen
    // for the individual images.
    AddDefault(-1, 9, 0, 0);

    const NewJobParameters parameters = Parameters({
        {"Season", oleauto::Variant(season)},
        {"Workspace", oleauto::Variant(workspace)},
    });
    ASSERT_TRUE(BackEnd().NewJob(QStringLiteral("Spring"), 0, parameters, false));
    const std::string job = std::to_string(BackEnd().JobId());
    for (const char* table : {"ImageTrims", "HeadGuides"}) {
        const std::string column = std::string(table) == "ImageTrims" ? "X" : "Top";
        const std::string rows = std::string(" FROM ") + table + " WHERE JobID=" + job;
        // Exactly one row: the less specific defaults must not be copied beside the chosen one.
        EXPECT_EQ(Count("SELECT COUNT(*)" + rows + " AND ImageType=-2"), std::string(c.expected) == "none" ? 0 : 1)
            << table;
        if (std::string(c.expected) != "none") {
            EXPECT_EQ(Scalar("SELECT " + column + rows + " AND ImageType=-2"), c.expected) << table;
        }
        EXPECT_EQ(Scalar("SELECT " + column + rows + " AND ImageType=-1"), "9") << table;
        EXPECT_EQ(Scalar("SELECT CONCAT_WS(',',SeasonID,WorkspaceID,AccountID)" + rows + " AND ImageType=-1"), "")
            << "the copy belongs to the job, not to its scope";
    }
}

// SeasonOverWorkspace has rows 1 (global), 2 (season) and 3 (workspace) but none for the pair, so
// 2 is copied. In OtherSeasonIsNotTaken the only row belongs to season s2 while the job is in s1,
// so nothing is copied.
INSTANTIATE_TEST_SUITE_P(Scopes, NewJobDefaults,
    ::testing::Values(DefaultsCase{"PairOverSeason", true, true, true, true, false, "4"},
        DefaultsCase{"SeasonOverWorkspace", true, true, true, false, false, "2"},
        DefaultsCase{"WorkspaceOverGlobal", true, false, true, false, false, "3"},
        DefaultsCase{"GlobalAlone", true, false, false, false, false, "1"},
        DefaultsCase{"OtherSeasonIsNotTaken", false, false, false, false, true, "none"},
        DefaultsCase{"NoDefault", false, false, false, false, false, "none"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlLifecycleTest, NewJobKeepsTheMoreSpecificOfTwoCollidingTagDefaults)
{
    const std::int32_t season = Insert("INSERT INTO Seasons (Code) VALUES ('s1')");
    // Type 1 has a global and a season default, which collide in the job; type 2 has a global one
    // only.
    Run("INSERT INTO AsTags (Type,Code,SeasonID) VALUES (1,'global',NULL),(1,'season'," + std::to_string(season)
        + "),(2,'only',NULL)");
    ASSERT_TRUE(
        BackEnd().NewJob(QStringLiteral("Spring"), 0, Parameters({{"Season", oleauto::Variant(season)}}), false));
    // Sorted by type: the season's tag wins for type 1, and type 2 still gets its global tag. A
    // second copy for type 1 would add "global" to the text.
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(Code ORDER BY Type) FROM AsTags WHERE JobID="
                  + std::to_string(BackEnd().JobId())),
        "season,only");
}

TEST_F(SqlLifecycleTest, AFailureInTheMiddleOfNewJobLeavesNoRowBehind)
{
    // An earlier job shows that undoing the new one does not touch other rows.
    AddJob("Earlier", "EARLIER2");
    Run("INSERT INTO ImageTrims (ImageType,IsOn,X,Y) VALUES (-2,1,4,5),(-1,1,4,5)");
    // Inserted before the trigger exists, since the trigger would reject this row too. It gives
    // NewJob() a guide to copy, and that copy is what fails.
    Run("INSERT INTO HeadGuides (ImageType,IsOn) VALUES (-2,1)");
    Run("CREATE TRIGGER FailingGuides BEFORE INSERT ON HeadGuides FOR EACH ROW "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='injected failure'");

    EXPECT_ANY_THROW(BackEnd().NewJob(QStringLiteral("Spring"), 0, {}, false));

    EXPECT_FALSE(BackEnd().IsOpen());
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(Name) FROM Jobs"), "Earlier");
    // The defaults themselves have no JobID, so only copies made for a job are counted.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ImageTrims WHERE JobID IS NOT NULL"), 0);
    // Listeners must not hear of a job that was not made.
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(SqlLifecycleTest, AnAuxiliaryFileThatCannotBeMadeLeavesNoJob)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A file where the folder should be.
    const QString blocked = folder.filePath(QStringLiteral("blocked"));
    // A plain file stands where a folder is needed, so no file can be created below it.
    WriteFileBytes(blocked, "x");
    const NewJobParameters parameters = Parameters({
        {"AuxiliaryName", oleauto::Variant(QStringLiteral("Spring"))},
        {"AuxiliaryPath", oleauto::Variant(blocked)},
    });
    // Caught by hand, as both the error code and the text are checked, which EXPECT_THROW does not
    // do.
    try {
        BackEnd().NewJob(QStringLiteral("Spring"), 0, parameters, false);
        ADD_FAILURE() << "no exception";
    } catch (const CMyException& e) {
        // The literal is too large for the signed HRESULT, hence the cast.
        EXPECT_EQ(e.GetHResult(), static_cast<HRESULT>(0x8004020E));
        EXPECT_EQ(QString::fromLatin1(e.what()), QStringLiteral("Cannot create auxiliary file: ") + blocked
                + QStringLiteral("/Spring.auxiliary"));
    }
    EXPECT_FALSE(BackEnd().IsOpen());
    // The auxiliary file is part of making the job: when it fails, the Jobs row must be gone too.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Jobs"), 0);
}

TEST_F(SqlLifecycleTest, NewJobMakesItsAuxiliaryFileInTheFolderItsTokensName)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The token @+ stands for the job name made fit for a folder, so "Spring: Day 1" becomes
    // "Spring_ Day 1".
    const NewJobParameters parameters = Parameters({
        {"AuxiliaryName", oleauto::Variant(QStringLiteral("Day"))},
        {"AuxiliaryPath", oleauto::Variant(folder.path() + QStringLiteral("/@+"))},
    });
    // An earlier file that no job names is replaced.
    const QString expected = folder.filePath(QStringLiteral("Spring_ Day 1/Day.auxiliary"));
    // The folder is there already; this must not be taken for an error.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Spring_ Day 1")));
    WriteFileBytes(expected, "left over");

    ASSERT_TRUE(BackEnd().NewJob(QStringLiteral("Spring: Day 1"), 0, parameters, false));
    EXPECT_TRUE(BackEnd().UsesAuxiliary());
    EXPECT_NE(ReadFileBytes(expected), QByteArray("left over"));
    // The row keeps the bare name, without folder or extension.
    EXPECT_EQ(Scalar("SELECT Auxiliary FROM Jobs"), "Day");
    // Works out the path without a job, and must agree with the file that NewJob() has just made.
    EXPECT_EQ(MakeNewJobAuxiliaryFilePath(folder.path() + QStringLiteral("/@+"), QStringLiteral("Day"),
                  QStringLiteral("Spring: Day 1")),
        expected)
        << "the job dialog names the same file";
}

TEST_F(SqlLifecycleTest, NewJobNeverReplacesTheAuxiliaryFileOfAnotherJob)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::int32_t other = AddJob("Other", "OTHERJOB");
    // This row is what marks the file as taken. In the test before, no job named the existing
    // file, so it was replaced.
    Run("UPDATE Jobs SET Auxiliary='Shared' WHERE JobID=" + std::to_string(other));
    const QString file = folder.filePath(QStringLiteral("Shared.auxiliary"));
    WriteFileBytes(file, "the other job's bitmaps");
    const NewJobParameters parameters = Parameters({
        {"AuxiliaryName", oleauto::Variant(QStringLiteral("Shared"))},
        {"AuxiliaryPath", oleauto::Variant(folder.path())},
    });

    // The new job wants the same name in the same folder and must be refused before the file is
    // opened for writing.
    EXPECT_THROW(BackEnd().NewJob(QStringLiteral("Spring"), 0, parameters, false), CMyException);
    EXPECT_EQ(ReadFileBytes(file), QByteArray("the other job's bitmaps"));
    // Only the other job's row is left.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Jobs"), 1);
    EXPECT_FALSE(BackEnd().IsOpen());
}

struct AuxiliaryPathCase {
    const char* name;
    const char* folder;
    const char* auxiliaryName;
    const char* jobName;
    const char* expected;
};

// Tests a plain function of three strings, so it needs neither the database nor the SQL fixture.
class NewJobAuxiliaryPath : public ::testing::TestWithParam<AuxiliaryPathCase> {};

TEST_P(NewJobAuxiliaryPath, ReplacesTheJobTokensOfTheFolder)
{
    const AuxiliaryPathCase& c = GetParam();
    EXPECT_EQ(MakeNewJobAuxiliaryFilePath(QString::fromUtf8(c.folder), QString::fromUtf8(c.auxiliaryName),
                  QString::fromUtf8(c.jobName)),
        QString::fromUtf8(c.expected));
}

// Characters that do not fit a file name become underscores: "a/b" gives "a_b", and ".." gives
// "__", so a job name cannot lead to the parent folder. A slash is put before the file name unless
// the folder already ends in a separator, as in JobNameToken, or is empty, as in NoFolder, where
// the bare file name remains.
INSTANTIATE_TEST_SUITE_P(Paths, NewJobAuxiliaryPath,
    ::testing::Values(AuxiliaryPathCase{"SafeJobName", "D:\\Aux\\@+", "Day", "Spring: Day 1",
                          "D:\\Aux\\Spring_ Day 1/Day.auxiliary"},
        AuxiliaryPathCase{"JobNameToken", "D:\\Aux\\@<jobname>\\", "Day", "a/b", "D:\\Aux\\a_b\\Day.auxiliary"},
        AuxiliaryPathCase{"DotsCannotLeaveTheFolder", "/aux/@+", "Day", "..", "/aux/__/Day.auxiliary"},
        AuxiliaryPathCase{"NoFolder", "", "Day", "Spring", "Day.auxiliary"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
