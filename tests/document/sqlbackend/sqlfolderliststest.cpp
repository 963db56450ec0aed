/*
 * Loads a job's folder lists from rows of the Paths table and compares them, order included, with
 * what each case expects. The fixture sets up the season, account and job; a case then adds its
 * rows, makes its folders and only then calls the loader, which lists just folders that exist. The
 * tests depend on the process's current folder: it is switched to a temporary one, so that paths
 * such as "D:\Jobs" are found below it, and switched back afterwards.
 */
#include "document/sqlbackend/sqlfolderlists.h"

#include "document/sql/sqlvalue.h"
#include "document/sql/testdatabase.h"
#include "document/sqlbackend/jobtokens.h"
#include "document/sqlbackend/sqlconnection.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One Paths row; a season or job of 0 is NULL.
struct PathRow {
    // In the cases 1 feeds the image list and 3 the templates, 2 and 4 feed graphics and
    // backgrounds, and a row of type 5 adds to no list.
    std::int32_t type;
    const char* path;
    // Rows are listed by rising sequence, not in the order they were added.
    std::int32_t sequence = 0;
    // Rows with 0 or 1 are expected in the lists, the row with 2 is not.
    std::int32_t used = 0;
    // The job is loaded for season 1, so a row of season 2 is left out, while one with NULL counts
    // for any season.
    std::int32_t season = 1;
    // A row tied to a job is left out even when that job is 1, the fixture's own.
    std::int32_t job = 0;
};

using Texts = std::vector<std::string>;

struct FolderListsCase {
    const char* name;
    std::vector<PathRow> rows;
    // Folders made below the current folder, in "/" form; "D:" is a folder name there.
    Texts folders;
    bool loadTemplates = true;
    const char* site = ""; // the job field "Site"
    // A list that a case leaves empty is still compared, so the case also states that nothing may
    // turn up there.
    Texts images = {};
    Texts graphics = {};
    Texts backgrounds = {};
    Texts templates = {};
};

// GoogleTest finds this by argument lookup and prints the name; without it a failure would show
// the struct as raw bytes.
void PrintTo(const FolderListsCase& c, std::ostream* os) { *os << c.name; }

// Standard strings can be compared with the literals of the cases and are printed readably when a
// test fails.
Texts ToTexts(const QStringList& list)
{
    Texts texts;
    for (const QString& text : list)
        texts.push_back(text.toStdString());
    return texts;
}

// The job "Spring: Day 1" of season 1 and account 1, without a workspace, with the job
// database's rows of its scope; the current folder is a fresh one for the test.
class SqlFolderListsTest : public sqltest::JobDatabaseTest, public ::testing::WithParamInterface<FolderListsCase> {
protected:
    // A skip or fatal failure in the base SetUp returns only from that function, so it is asked
    // for here before the database is used.
    void SetUp() override
    {
        JobDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_folder.isValid());
        // Set only once the base setup has succeeded; TearDown takes an empty value to mean that
        // the current folder was never changed.
        m_previousFolder = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_folder.path()));
        // The ids are written out because PathRow, AddRow and Load refer to seasons 1 and 2 and
        // account 1 by number.
        Run("INSERT INTO Seasons (SeasonID,Code) VALUES (1,'S24'),(2,'S25')");
        Run("INSERT INTO Accounts (AccountID,Code) VALUES (1,'NORTH')");
        Run("INSERT INTO Jobs (JobID,JobKey,Name,SeasonID,AccountID) VALUES (1,'ABCD2345','Spring: Day 1',1,1)");
    }

    // Runs after an early return from SetUp too. The old folder is restored before m_folder is
    // destroyed with the fixture, so the temporary folder is not removed while it is the current
    // one.
    void TearDown() override
    {
        if (!m_previousFolder.isEmpty())
            QDir::setCurrent(m_previousFolder);
        JobDatabaseTest::TearDown();
    }

    void AddRow(const PathRow& row)
    {
        const auto insert = Connection().Prepare(
            "INSERT INTO Paths (Type,Path,Sequence,Used,SeasonID,AccountID,JobID) VALUES (?,?,?,?,?,1,?)", 6);
        insert->BindValue(0, sql::Value::FromInt32(row.type));
        insert->BindValue(1, sql::Value::FromString(QString::fromUtf8(row.path)));
        insert->BindValue(2, sql::Value::FromInt32(row.sequence));
        insert->BindValue(3, sql::Value::FromInt32(row.used));
        // The third argument tells whether there is a value, which turns a season of 0 into NULL;
        // the job below works alike.
        insert->BindValue(4, sql::Value::FromInt32(row.season), row.season != 0);
        insert->BindValue(5, sql::Value::FromInt32(row.job), row.job != 0);
        insert->Execute();
    }

    // Builds the job by hand, with only what the loader needs: season, account, the job name made
    // fit for a path, and a function that replaces the tokens.
    SqlFolderLists Load(const QString& site, bool loadTemplates)
    {
        // The connection belongs to the fixture; the statement cache only borrows it.
        SqlConnection connection(std::shared_ptr<sql::Server>(&Connection(), [](sql::Server*) {}));
        SqlFolderListsJob job;
        job.SeasonId = 1;
        job.AccountId = 1;
        // The colon cannot stand in a Windows folder name; "Spring: Day 1" becomes "Spring_ Day
        // 1", the name used in the expected paths.
        job.SafeJobName = MakeSafePathElement(QStringLiteral("Spring: Day 1"));
        // The function is stored in job and refers back to it, so it may be called only while this
        // job lives; the load finishes before Load returns. The site text is captured by value.
        // Field names other than "Site", in any case, give an empty text.
        job.SubstituteJobTokens = [&job, site](const QString& path) {
            return SubstituteJobTokens(path, job.SafeJobName, [site](const QString& name) {
                return name.compare(QLatin1String("Site"), Qt::CaseInsensitive) == 0 ? site : QString();
            });
        };
        return LoadSqlFolderLists(connection, job, loadTemplates);
    }

private:
    QTemporaryDir m_folder;
    QString m_previousFolder;
};

// All rows and folders must be there before the load, since a folder missing at that moment is not
// listed.
TEST_P(SqlFolderListsTest, FindsTheJobsFolders)
{
    for (const PathRow& row : GetParam().rows)
        AddRow(row);
    for (const std::string& folder : GetParam().folders)
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder))) << folder;
    const SqlFolderLists lists = Load(QString::fromUtf8(GetParam().site), GetParam().loadTemplates);
    EXPECT_EQ(ToTexts(lists.Images), GetParam().images);
    EXPECT_EQ(ToTexts(lists.Graphics), GetParam().graphics);
    EXPECT_EQ(ToTexts(lists.Backgrounds), GetParam().backgrounds);
    EXPECT_EQ(ToTexts(lists.Templates), GetParam().templates);
}

// The job's folder, one beside it with "#images" added to its name, and one inside it named after
// the folder with the same ending. They are listed in this order.
const Texts kJobFolders = {"D:/Jobs/Spring_ Day 1", "D:/Jobs/Spring_ Day 1#images",
                           "D:/Jobs/Spring_ Day 1/Spring_ Day 1#images"};

// "@+" becomes the safe job name, so "D:\Jobs\@+" gives "D:\Jobs\Spring_ Day 1"; a leading "@"
// switches this off and is dropped, leaving "D:\Photos\@+". An empty field skips its row, so
// "D:\Jobs\@<Site>\" does not fall back to "D:\Jobs". A missing folder brings in none of its
// neighbours, as "D:/Missing#images" shows. Graphics and backgrounds end with the "#images"
// folder. "D:/Shared#templates" exists but is not expected, unlike the one beside the job's own
// folder.
INSTANTIATE_TEST_SUITE_P(
    Rows, SqlFolderListsTest,
    ::testing::Values(
        FolderListsCase{.name = "JobFolderWithItsImageFolders",
                        .rows = {{1, R"(D:\Jobs\@+)"}},
                        .folders = kJobFolders,
                        .images = {R"(D:\Jobs\Spring_ Day 1)", R"(D:\Jobs\Spring_ Day 1#images)",
                                   R"(D:\Jobs\Spring_ Day 1/Spring_ Day 1#images)"}},
        FolderListsCase{.name = "ImageFoldersOnlyWhenTheyExist",
                        .rows = {{1, R"(D:\Jobs\@+\)"}},
                        .folders = {"D:/Jobs/Spring_ Day 1"},
                        .images = {R"(D:\Jobs\Spring_ Day 1)"}},
        FolderListsCase{.name = "LiteralPath",
                        .rows = {{1, R"(@D:\Photos\@+)"}},
                        .folders = {"D:/Photos/@+", "D:/Photos/Spring_ Day 1"},
                        .images = {R"(D:\Photos\@+)"}},
        FolderListsCase{.name = "EmptyFieldSkipsTheRow",
                        .rows = {{1, R"(D:\Jobs\@<Site>\)"}},
                        .folders = {"D:/Jobs"}},
        FolderListsCase{.name = "FieldValue",
                        .rows = {{1, R"(D:\Jobs\@<Site>\)"}},
                        .folders = {"D:/Jobs/North"},
                        .site = "North",
                        .images = {R"(D:\Jobs\North)"}},
        FolderListsCase{.name = "MissingFolderAddsNothing",
                        .rows = {{1, R"(D:\Missing)"}, {2, ""}},
                        .folders = {"D:/Missing#images"}},
        FolderListsCase{.name = "RowsOfOtherScopesAndUses",
                        .rows = {{.type = 1, .path = R"(D:\Used)", .used = 2},
                                 {.type = 1, .path = R"(D:\Job)", .job = 1},
                                 {.type = 1, .path = R"(D:\Later)", .season = 2},
                                 {.type = 1, .path = R"(D:\Any)", .used = 1, .season = 0},
                                 {.type = 5, .path = R"(D:\Any)"}},
                        .folders = {"D:/Used", "D:/Job", "D:/Later", "D:/Any"},
                        .images = {R"(D:\Any)"}},
        FolderListsCase{.name = "GraphicsAndBackgroundsLookAmongTheImages",
                        .rows = {{2, R"(D:\Art)"}, {4, R"(D:\Art)"}},
                        .folders = {"D:/Art#images", "D:/Art/Spring_ Day 1#graphics",
                                    "D:/Art/Spring_ Day 1#backgrounds", "D:/Art#backgrounds"},
                        .graphics = {R"(D:\Art)", R"(D:\Art/Spring_ Day 1#graphics)", R"(D:\Art#images)"},
                        .backgrounds = {R"(D:\Art)", R"(D:\Art#backgrounds)", R"(D:\Art/Spring_ Day 1#backgrounds)",
                                        R"(D:\Art#images)"}},
        FolderListsCase{.name = "Templates",
                        .rows = {{3, R"(D:\Designs\@+)"}, {3, R"(D:\Shared)", 1}},
                        .folders = {"D:/Designs/Spring_ Day 1", "D:/Designs/Spring_ Day 1#templates", "D:/Shared",
                                    "D:/Shared#templates"},
                        .templates = {R"(D:\Designs\Spring_ Day 1)", R"(D:\Designs\Spring_ Day 1#templates)",
                                      R"(D:\Shared)"}},
        FolderListsCase{.name = "TemplatesNotAskedFor",
                        .rows = {{3, R"(D:\Shared)"}, {1, R"(D:\Shared)"}},
                        .folders = {"D:/Shared"},
                        .loadTemplates = false,
                        .images = {R"(D:\Shared)"}},
        FolderListsCase{.name = "SequenceOrderWithSubFoldersAfterTheirRow",
                        .rows = {{1, R"(D:\Second)", 2}, {1, R"(D:\First)", 1}},
                        .folders = {"D:/First", "D:/First#images", "D:/Second"},
                        .images = {R"(D:\First)", R"(D:\First#images)", R"(D:\Second)"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
