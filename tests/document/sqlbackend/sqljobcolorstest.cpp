// The application's default colour setting given to the image sets of new and opened SQL
// jobs, and what the user is told when the check cannot be done.

#include "document/sqlbackend/sqllifecycletest.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <utility>

namespace {

// Flag for OpenSqlJob(): with it no default is stored and no message shown, even when colour
// management is on, as the case CheckSkipped expects.
constexpr std::int32_t kSkipColorCheck = 0x4;

// Sets the application's default colour space to 2 for each test and reads back what NewJob() or
// OpenSqlJob() stored for the two image sets. The settings are shared by the whole process, so
// they are copied before the change and restored afterwards. Messages to the user are collected in
// questions.
class DefaultColorSpaces : public sqllifecycletest::SqlLifecycleTest {
protected:
    void SetUp() override
    {
        SqlLifecycleTest::SetUp();
        m_saved = GetColorManagementSettings();
        GetColorManagementSettings().BitmapSpace = 2;
    }
    void TearDown() override
    {
        GetColorManagementSettings() = m_saved;
        SqlLifecycleTest::TearDown();
    }

    // The stored colour spaces of the job's image sets, "-2:<space>,-1:<space>".
    std::string Stored()
    {
        // GROUP_CONCAT gives NULL when there are no rows, which the outer IFNULL turns into an
        // empty string. A NULL ColorSpace stands for a stored profile file and is shown as
        // "profile".
        return Scalar("SELECT IFNULL(GROUP_CONCAT(CONCAT(ImageType,':',IFNULL(ColorSpace,'profile')) ORDER BY "
                      "ImageType),'') FROM ImageDefaultColors");
    }

    // Makes only the storing fail: the table can still be read, unlike after the DROP TABLE in the
    // test of the unreadable colour space.
    void FailOnStore()
    {
        Run("CREATE TRIGGER FailingColors BEFORE INSERT ON ImageDefaultColors FOR EACH ROW "
            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='injected failure'");
    }

private:
    ColorManagementSettings m_saved;
};

TEST_F(DefaultColorSpaces, ANewJobGetsTheDefaultForBothImageSets)
{
    // A new job gets the default even with colour management off; an opened job does not, as the
    // case ManagementOff shows.
    GetColorManagementSettings().Enabled = false;
    ASSERT_TRUE(BackEnd().NewJob(QStringLiteral("Spring"), 0, {}, false));
    EXPECT_EQ(Stored(), "-2:2,-1:2");
    EXPECT_EQ(BackEnd().GetImageColorSpace(-1), 2);
    EXPECT_TRUE(questions.empty());
}

TEST_F(DefaultColorSpaces, ANewJobCanGetTheDefaultProfileFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString profile = folder.filePath(QStringLiteral("studio.icc"));
    QFile file(profile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("profile bytes");
    // Closing flushes the bytes, so that NewJob() finds the complete file.
    file.close();
    // The value -2 takes the colour space from BitmapSpaceFile instead of a numbered one;
    // GetImageColorSpace() returns the same -2 for it.
    GetColorManagementSettings().BitmapSpace = -2;
    GetColorManagementSettings().BitmapSpaceFile = profile;

    ASSERT_TRUE(BackEnd().NewJob(QStringLiteral("Spring"), 0, {}, false));
    EXPECT_EQ(Stored(), "-2:profile,-1:profile");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ColorProfiles"), 1) << "equal profiles share one row";
    EXPECT_EQ(BackEnd().GetImageColorSpace(-2), -2);
}

struct OpenedCase {
    const char* name;
    bool enabled;
    std::int32_t individualBefore; // the stored colour space of each set, 0 for no row
    std::int32_t groupBefore;
    std::int32_t flags;
    const char* storedAfter;
    bool told;
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in beside the fixture's own.
class OpenedJobColors
    : public DefaultColorSpaces
    , public ::testing::WithParamInterface<OpenedCase> {};

TEST_P(OpenedJobColors, GivesTheDefaultOnlyToSetsWithoutAColorSpace)
{
    const OpenedCase& c = GetParam();
    GetColorManagementSettings().Enabled = c.enabled;
    const std::string job = std::to_string(AddJob("Spring", "ABCDEFGH"));
    // Stores the earlier colour spaces directly, before the job is opened; a 0 leaves the set
    // without a row.
    for (const auto& [imageSet, space] : {std::pair{-2, c.individualBefore}, std::pair{-1, c.groupBefore}}) {
        if (space != 0)
            Run("INSERT INTO ImageDefaultColors (JobID,ImageType,ColorSpace) VALUES (" + job + ","
                + std::to_string(imageSet) + "," + std::to_string(space) + ")");
    }

    ASSERT_TRUE(BackEnd().OpenSqlJob(std::stoi(job), c.flags));
    EXPECT_EQ(Stored(), c.storedAfter);
    // One message at most, even when both sets were given the default.
    EXPECT_EQ(questions,
        c.told ? std::vector<QString>{LoadStringResource(IDS_DEFAULT_COLOR_SPACE_SET)} : std::vector<QString>{});
}

// In OneSet the individual images have no row and get the default 2, while the group images keep
// their 5: "-2:2,-1:5", and the user is told. In BothSet nothing is changed, so nothing is said.
INSTANTIATE_TEST_SUITE_P(Cases, OpenedJobColors,
    ::testing::Values(OpenedCase{"ManagementOff", false, 0, 0, 0, "", false},
        OpenedCase{"NoneSet", true, 0, 0, 0, "-2:2,-1:2", true},
        OpenedCase{"OneSet", true, 0, 5, 0, "-2:2,-1:5", true},
        OpenedCase{"BothSet", true, 3, 4, 0, "-2:3,-1:4", false},
        OpenedCase{"CheckSkipped", true, 0, 0, kSkipColorCheck, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DefaultColorSpaces, AColorSpaceThatCannotBeReadSwitchesTheJobsColorsOff)
{
    GetColorManagementSettings().Enabled = true;
    const std::int32_t job = AddJob("Spring", "ABCDEFGH");
    // Without the table the check cannot even read the sets. Both then report -1, colours off, and
    // the job still opens.
    Run("DROP TABLE ImageDefaultColors");
    ASSERT_TRUE(BackEnd().OpenSqlJob(job, 0)) << "the check never fails the open";
    EXPECT_EQ(questions, std::vector<QString>{LoadStringResource(IDS_CANNOT_READ_COLOR_SPACE)});
    EXPECT_EQ(BackEnd().GetImageColorSpace(-2), -1);
    EXPECT_EQ(BackEnd().GetImageColorSpace(-1), -1);
}

TEST_F(DefaultColorSpaces, ADefaultThatCannotBeStoredIsReported)
{
    GetColorManagementSettings().Enabled = true;
    const std::int32_t job = AddJob("Spring", "ABCDEFGH");
    // Set up after AddJob() and before the open, so that the first insert of a default is the one
    // that fails.
    FailOnStore();
    ASSERT_TRUE(BackEnd().OpenSqlJob(job, 0));
    EXPECT_EQ(questions, std::vector<QString>{LoadStringResource(IDS_CANNOT_READ_DEFAULT_COLOR_SPACE)});
    EXPECT_EQ(BackEnd().GetImageColorSpace(-2), -1) << "off while the job is open";

    // Clears the message of the open, so that the new job's own message is counted alone.
    questions.clear();
    ASSERT_TRUE(BackEnd().CloseJob());
    // The trigger is still there, so storing fails for the new job as well; this must be reported
    // and not thrown.
    ASSERT_NO_THROW(BackEnd().NewJob(QStringLiteral("Autumn"), 0, {}, false));
    EXPECT_TRUE(BackEnd().IsOpen()) << "a new job is made all the same";
    EXPECT_EQ(questions, std::vector<QString>{LoadStringResource(IDS_CANNOT_READ_DEFAULT_COLOR_SPACE)});
}

} // namespace
