// The aspect ratios of a job of the job database: the job's own presets with the defaults of
// its scope, the trim and the head guides, as stored, read back after a refresh and announced.

#include "../images/aspectratiosuser.h"
#include "document/documentevents.h"
#include "document/images/aspectratios.h"
#include "document/sqlbackend/sqlbackendtest.h"
#include "shell/modalrunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

constexpr std::int32_t kGroupImages = -1;

AspectRatio Preset(const QString& description, std::int32_t x, std::int32_t y, std::uint32_t color = 0)
{
    AspectRatio preset;
    preset.Description = description;
    preset.X = x;
    preset.Y = y;
    preset.Color = color;
    return preset;
}

AspectRatioSet OwnPresets(int count)
{
    AspectRatioSet set;
    for (int i = 1; i <= count; ++i)
        set.Presets.push_back(Preset(QStringLiteral("own %1").arg(i), i, i + 1));
    return set;
}

// Which of the two rows of a scope table a default row names: the job's own or the other one.
enum Scope : int { kNone = -1, kOwn = 0, kOther = 1 };

// A job of the first season, workspace and account, open on a document; each scope table
// holds a second row beside them.
class SqlAspectRatios : public sqlbackendtest::SqlDocumentTest {
protected:
    void SetUp() override
    {
        SqlDocumentTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const auto addTwo = [this](const char* table, std::vector<std::int32_t>& ids) {
            for (const char* code : {"one", "two"})
                ids.push_back(Insert(std::string("INSERT INTO ") + table + " (Code) VALUES ('" + code + "')"));
        };
        addTwo("Seasons", seasons);
        addTwo("Workspaces", workspaces);
        addTwo("Accounts", accounts);
        job = AddJob("Spring", "ASPECT01", seasons[kOwn]);
        BackEnd().OpenAs(job, QStringLiteral("Spring"), seasons[kOwn], workspaces[kOwn], accounts[kOwn]);
    }

    // Forgets what the back end read, as a refresh of the job does.
    const AspectRatioSet& Reread()
    {
        BackEnd().RefreshJob();
        return Document().GetAspectRatios(kGroupImages);
    }

    // A default row of the scope (kNone for NULL).
    void AddDefault(const char* description, int sequence, Scope season, Scope workspace, Scope account)
    {
        const auto id = [](const std::vector<std::int32_t>& ids, Scope scope) {
            return scope == kNone ? std::string("NULL") : std::to_string(ids[static_cast<std::size_t>(scope)]);
        };
        Run("INSERT INTO AspectRatios (ImageType,Sequence,Description,X,Y,Color,IsOn,SeasonID,WorkspaceID,AccountID) "
            "VALUES (-1,"
            + std::to_string(sequence) + ",'" + description + "',1,1,0,1," + id(seasons, season) + ","
            + id(workspaces, workspace) + "," + id(accounts, account) + ")");
    }

    int JobRows(const std::string& condition = "1")
    {
        return Run("SELECT COUNT(*) FROM AspectRatios WHERE JobID=" + std::to_string(job) + " AND " + condition)
            ->ScalarValue(true)
            .ToInt();
    }

    int ChangeEvents() const
    {
        return static_cast<int>(
            std::count(log.entries.begin(), log.entries.end(), typeid(AspectRatiosChangeEvent).name()));
    }

    std::int32_t job = 0;
    std::vector<std::int32_t> seasons;
    std::vector<std::int32_t> workspaces;
    std::vector<std::int32_t> accounts;
};

TEST_F(SqlAspectRatios, AJobWithoutRowsHasNoPresetsAndTheDefaultTrimAndHeadGuides)
{
    EXPECT_EQ(Document().GetAspectRatios(kGroupImages), AspectRatioSet());
    const CTheDocumentSQL::ImageTrim trim = BackEnd().GetImageTrim(kGroupImages);
    EXPECT_FALSE(trim.IsOn);
    EXPECT_EQ(trim.X, 1);
    EXPECT_EQ(trim.Y, 1);
}

TEST_F(SqlAspectRatios, AShorterListDeletesTheRowsOfTheLongerOneAndEachSaveIsAnnounced)
{
    Document().SetAspectRatios(kGroupImages, OwnPresets(5));
    ASSERT_EQ(JobRows(), 5);
    Document().SetAspectRatios(kGroupImages, OwnPresets(3));

    EXPECT_EQ(JobRows(), 3);
    EXPECT_EQ(JobRows("Sequence IN (4,5)"), 0);
    EXPECT_EQ(ChangeEvents(), 2);
    EXPECT_EQ(Descriptions(Reread()), Descriptions(OwnPresets(3)));
}

TEST_F(SqlAspectRatios, SavingTheSameListTwiceKeepsOneRowPerPlace)
{
    Document().SetAspectRatios(kGroupImages, OwnPresets(2));
    Document().SetAspectRatios(kGroupImages, OwnPresets(2));

    EXPECT_EQ(JobRows(), 2);
    EXPECT_EQ(JobRows("Sequence=1"), 1);
    EXPECT_EQ(JobRows("Sequence=2"), 1);
}

TEST_F(SqlAspectRatios, InheritedPresetsAreNotWrittenAndComeBackInDatabaseOrder)
{
    AddDefault("season and workspace", 1, kOwn, kOwn, kNone);
    AddDefault("season", 1, kOwn, kNone, kNone);
    AddDefault("workspace", 1, kNone, kOwn, kNone);
    AddDefault("general", 1, kNone, kNone, kNone);
    AddDefault("account", 2, kNone, kNone, kOwn);
    AddDefault("another workspace", 3, kNone, kOther, kNone);
    AddDefault("another account", 4, kNone, kNone, kOther);

    AspectRatioSet set = Document().GetAspectRatios(kGroupImages);
    EXPECT_TRUE(std::all_of(set.Presets.begin(), set.Presets.end(),
                            [](const AspectRatio& preset) { return preset.Level == 1; }));
    set.Presets.push_back(Preset(QStringLiteral("own"), 4, 5));
    Document().SetAspectRatios(kGroupImages, set);

    EXPECT_EQ(JobRows(), 1);
    EXPECT_EQ(Run("SELECT COUNT(*) FROM AspectRatios WHERE JobID IS NULL")->ScalarValue(true).ToInt(), 7);
    const AspectRatioSet& read = Reread();
    EXPECT_EQ(Descriptions(read), (std::vector<QString>{"general", "account", "own", "workspace", "season",
                                                        "season and workspace"}));
    EXPECT_EQ(read.Presets[2].Level, 0);
}

TEST_F(SqlAspectRatios, ColoursAreStoredAsRedGreenBlueAndTextsAsGiven)
{
    AspectRatioSet set;
    set.Presets.push_back(Preset(QStringLiteral("Größe 4∶5"), 4, 5, 0x0000FF));
    set.Presets.push_back(Preset(QStringLiteral("teal"), 5, 7, 0x00804020));
    set.Presets.back().On = false;
    Document().SetAspectRatios(kGroupImages, set);

    EXPECT_EQ(Run("SELECT Color FROM AspectRatios WHERE Sequence=1")->ScalarValue(true).ToInt64(), 0xFF0000);
    EXPECT_EQ(Run("SELECT Color FROM AspectRatios WHERE Sequence=2")->ScalarValue(true).ToInt64(), 0x204080);
    EXPECT_EQ(Reread(), set);
}

TEST_F(SqlAspectRatios, TheGroupImagesKeepTrimAndHeadGuidesInWholePercent)
{
    AspectRatioSet set;
    set.TrimOn = true;
    set.TrimX = 4;
    set.TrimY = 5;
    set.HeadGuideOn = true;
    set.HeadGuideX = 3;
    set.HeadGuideY = 4;
    Document().SetAspectRatios(kGroupImages, set);

    const std::string row = " FROM HeadGuides WHERE ImageType=-1 AND JobID=" + std::to_string(job);
    EXPECT_EQ(Run("SELECT CONCAT(Top,',',Bottom,',',Center,',',IsOn)" + row)->ScalarValue(true).ToStdString(),
              "8,82,50,1");
    EXPECT_EQ(Reread(), set);
    const CTheDocumentSQL::ImageTrim trim = BackEnd().GetImageTrim(kGroupImages);
    EXPECT_TRUE(trim.IsOn);
    EXPECT_EQ(trim.X, 4);
    EXPECT_EQ(trim.Y, 5);
}

TEST_F(SqlAspectRatios, TheTrimIsReadAgainAfterARefresh)
{
    ASSERT_FALSE(BackEnd().GetImageTrim(-2).IsOn);
    Run("INSERT INTO ImageTrims (JobID,ImageType,IsOn,X,Y) VALUES (" + std::to_string(job) + ",-2,1,5,7)");
    EXPECT_FALSE(BackEnd().GetImageTrim(-2).IsOn) << "kept until the job's caches go";

    BackEnd().RefreshJob();
    const CTheDocumentSQL::ImageTrim trim = BackEnd().GetImageTrim(-2);
    EXPECT_TRUE(trim.IsOn);
    EXPECT_EQ(trim.X, 5);
    EXPECT_EQ(trim.Y, 7);
}

TEST_F(SqlAspectRatios, AConfirmedEditOfTheGroupImagesIsStoredAndAnnounced)
{
    Document().SetAspectRatios(kGroupImages, OwnPresets(2));
    bool solidLines = false;
    const ScopedModalRunner user(AddGuideInSolidLines);

    EXPECT_TRUE(Document().EditAspectRatios(nullptr, solidLines));

    EXPECT_TRUE(solidLines);
    EXPECT_EQ(JobRows("ImageType=-1"), 3);
    EXPECT_EQ(ChangeEvents(), 2);
    EXPECT_EQ(Reread().Presets.size(), 3u);
}

TEST_F(SqlAspectRatios, ACancelledEditChangesNothing)
{
    Document().SetAspectRatios(kGroupImages, OwnPresets(2));
    bool solidLines = false;
    const ScopedModalRunner user(ChangeAndCancel);

    EXPECT_FALSE(Document().EditAspectRatios(nullptr, solidLines));

    EXPECT_FALSE(solidLines);
    EXPECT_EQ(JobRows(), 2);
    EXPECT_EQ(ChangeEvents(), 1);
    EXPECT_EQ(Document().GetAspectRatios(kGroupImages), OwnPresets(2));
}

TEST_F(SqlAspectRatios, AFailedSaveLeavesTheRowsAndIsNotAnnounced)
{
    Document().SetAspectRatios(kGroupImages, OwnPresets(2));
    Run("CREATE TRIGGER FailingTrim BEFORE UPDATE ON ImageTrims FOR EACH ROW "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='injected failure'");

    EXPECT_ANY_THROW(Document().SetAspectRatios(kGroupImages, OwnPresets(1)));

    EXPECT_EQ(JobRows(), 2);
    EXPECT_EQ(ChangeEvents(), 1);
}

} // namespace
