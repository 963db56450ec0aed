// The colour spaces and ICC profiles of an SQL job's image sets, as stored in the job
// database and read back.

#include "document/sqlbackend/sqllifecycletest.h"

#include "foundation/errors/myexception.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "../subjects/colorprofilepieces.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace {

// These numbers name image sets, both as arguments to the back end and as ImageType in
// ImageDefaultColors. Colour spaces use -1 and -2 as well, with other meanings, so the two must
// not be mixed up.
constexpr std::int32_t kIndividual = -2;
constexpr std::int32_t kGroup = -1;

// Each test starts with a new job whose individual set has space 3, and counts the change signals
// in changes.
class SqlColorProfiles : public sqllifecycletest::SqlLifecycleTest {
protected:
    void SetUp() override
    {
        SqlLifecycleTest::SetUp();
        // The settings are shared by the whole program, so they are saved here and put back in
        // TearDown; otherwise one test's settings would reach the next.
        m_saved = GetColorManagementSettings();
        GetColorManagementSettings() = ColorManagementSettings();
        // Set before NewJob, because the new job's sets take this space: the tests find "3/NULL"
        // stored for the individual set.
        GetColorManagementSettings().BitmapSpace = 3;
        ASSERT_TRUE(BackEnd().NewJob(QStringLiteral("Spring"), 0, {}, false));
        m_jobId = BackEnd().JobId();
        // Connected only after the job is made, so signals from making it are not counted and
        // changes starts at 0.
        QObject::connect(&BackEnd(), &CTheDocumentImpl::icmChanged, [this] { ++changes; });
    }
    void TearDown() override
    {
        GetColorManagementSettings() = m_saved;
        SqlLifecycleTest::TearDown();
    }

    // The job opened again: every setting read from the database anew.
    void Reopen()
    {
        ASSERT_TRUE(BackEnd().CloseJob());
        ASSERT_TRUE(BackEnd().OpenSqlJob(m_jobId, 0));
    }

    // The stored row of the set, "<ColorSpace>/<ColorProfileID>", or "none".
    std::string Row(std::int32_t imageSet)
    {
        // CONCAT gives NULL as soon as one part is NULL, so each column is replaced on its own.
        // The outer IFNULL then stands only for a missing row.
        return Scalar("SELECT IFNULL((SELECT CONCAT(IFNULL(ColorSpace,'NULL'),'/',IFNULL(ColorProfileID,'NULL')) "
                      "FROM ImageDefaultColors WHERE ImageType="
            + std::to_string(imageSet) + "),'none')");
    }

    int changes = 0;

private:
    ColorManagementSettings m_saved;
    std::int32_t m_jobId = 0;
};

class RefusedSqlColorSpaces
    : public SqlColorProfiles
    , public ::testing::WithParamInterface<std::int32_t> {};

// A set reports -2 while it has a profile, but that value cannot be set directly: only storing a
// profile leads to it. The parameter -2 is a space here, not the set kIndividual.
TEST_P(RefusedSqlColorSpaces, ChangeNothing)
{
    EXPECT_FALSE(BackEnd().SetImageColorSpace(GetParam(), kIndividual));
    EXPECT_EQ(BackEnd().GetImageColorSpace(kIndividual), 3);
    EXPECT_EQ(Row(kIndividual), "3/NULL");
    EXPECT_EQ(changes, 0);
}

INSTANTIATE_TEST_SUITE_P(Spaces, RefusedSqlColorSpaces, ::testing::Values(0, -2),
    [](const auto& info) { return info.param == 0 ? std::string("Unset") : std::string("Profile"); });

TEST_F(SqlColorProfiles, EveryStoreOfASpaceIsAnnouncedAndKeptAcrossAReopen)
{
    // Space 3 is what the set already has, and it is still stored and announced.
    EXPECT_TRUE(BackEnd().SetImageColorSpace(3, kIndividual));
    EXPECT_EQ(changes, 1) << "the database stores the same space again";
    EXPECT_TRUE(BackEnd().SetImageColorSpace(9, kGroup));
    EXPECT_EQ(Row(kGroup), "9/NULL");
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_EQ(BackEnd().GetImageColorSpace(kGroup), 9);
}

TEST_F(SqlColorProfiles, ASetSwitchedOffStaysOffAfterAReopen)
{
    // Colour management is switched on so that the reopen would deal with a set that has no space.
    // The stored -1 is a value, unlike NULL, so the set is left as it is and no question is asked.
    GetColorManagementSettings().Enabled = true;
    ASSERT_TRUE(BackEnd().SetImageColorSpace(-1, kIndividual));
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_EQ(BackEnd().GetImageColorSpace(kIndividual), -1);
    EXPECT_EQ(Row(kIndividual), "-1/NULL") << "not handed the default as a set without a space";
    EXPECT_TRUE(questions.empty());
}

TEST_F(SqlColorProfiles, AProfileGoesInAndComesBackInPieces)
{
    BytesProfileSource source(ProfileBytes(600000));
    ASSERT_TRUE(BackEnd().SetColorProfile(source, kIndividual));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(BackEnd().GetImageColorSpace(kIndividual), -2);
    EXPECT_EQ(Scalar("SELECT LENGTH(Image) FROM ColorProfiles"), "600000");
    ASSERT_NO_FATAL_FAILURE(Reopen());

    RecordingProfileSink sink;
    ASSERT_TRUE(BackEnd().ReadImageColorProfile(sink, kIndividual));
    // The profile is handed over in pieces of at most 262144 bytes: two full ones make 524288, and
    // 75712 remain of the 600000.
    EXPECT_EQ(sink.pieces, (std::vector<std::uint32_t>{262144, 262144, 75712}));
    EXPECT_EQ(sink.bytes, ProfileBytes(600000));
}

TEST_F(SqlColorProfiles, ASinkThatStopsEndsTheRead)
{
    BytesProfileSource source(ProfileBytes(600000));
    ASSERT_TRUE(BackEnd().SetColorProfile(source, kIndividual));
    RecordingProfileSink sink;
    // The profile would take three pieces. The sink ends the read after the second, and the result
    // is false although the profile is there.
    sink.stopAfter = 2;
    EXPECT_FALSE(BackEnd().ReadImageColorProfile(sink, kIndividual));
    EXPECT_EQ(sink.pieces.size(), 2u);
}

TEST_F(SqlColorProfiles, ASetWithASpaceHandsNoProfileOver)
{
    RecordingProfileSink sink;
    EXPECT_FALSE(BackEnd().ReadImageColorProfile(sink, kIndividual));
    EXPECT_TRUE(sink.pieces.empty());
}

TEST_F(SqlColorProfiles, TwoSetsWithOneProfileShareItsRow)
{
    // Two separate sources with equal bytes, so the sharing rests on the content and not on the
    // source object.
    BytesProfileSource first(ProfileBytes(5000));
    BytesProfileSource second(ProfileBytes(5000));
    ASSERT_TRUE(BackEnd().SetColorProfile(first, kIndividual));
    ASSERT_TRUE(BackEnd().SetColorProfile(second, kGroup));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ColorProfiles"), 1);
    EXPECT_EQ(Row(kIndividual), Row(kGroup));
    // Storing a profile clears ColorSpace and sets ColorProfileID. The -2 that the back end
    // reports is therefore not what the row holds.
    EXPECT_EQ(Row(kIndividual).substr(0, 5), "NULL/");
}

TEST_F(SqlColorProfiles, AFailingOrEmptySourceStoresNothing)
{
    // A source that fails gives false, while an empty one throws. Both must leave the space, the
    // profile table and the signal count untouched.
    BytesProfileSource failing(ProfileBytes(600000), 2);
    EXPECT_FALSE(BackEnd().SetColorProfile(failing, kIndividual));
    BytesProfileSource empty{QByteArray()};
    try {
        BackEnd().SetColorProfile(empty, kIndividual);
        ADD_FAILURE() << "an empty profile is no profile";
    } catch (const CMyException& error) {
        // HRESULT is signed and failure codes are negative, so it is cast before the comparison
        // with the unsigned literal.
        EXPECT_EQ(static_cast<std::uint32_t>(error.GetHResult()), 0x800707DBu);
    }
    EXPECT_EQ(BackEnd().GetImageColorSpace(kIndividual), 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ColorProfiles"), 0);
    EXPECT_EQ(changes, 0);
}

TEST_F(SqlColorProfiles, AProfileFileThatCannotBeHadChangesNothing)
{
    QTemporaryDir folder;
    // Neither a missing file nor a relative path throws; both give false. The same file name with
    // a full path is accepted below once the file exists.
    EXPECT_FALSE(BackEnd().SetColorProfile(folder.filePath(QStringLiteral("missing.icc")), kIndividual));
    EXPECT_FALSE(BackEnd().SetColorProfile(QStringLiteral("../studio.icc"), kIndividual));
    EXPECT_EQ(Row(kIndividual), "3/NULL");
    EXPECT_EQ(changes, 0);

    const QString path = folder.filePath(QStringLiteral("studio.icc"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ProfileBytes(300));
    file.close();
    EXPECT_TRUE(BackEnd().SetColorProfile(path, kIndividual));
    EXPECT_EQ(BackEnd().GetImageColorSpace(kIndividual), -2);
}

TEST_F(SqlColorProfiles, AFailedStoreKeepsTheSettingItHad)
{
    // The set already has its row from NewJob, so storing the profile updates that row and meets
    // the trigger. The profile's own row must go as well, which needs both writes in one
    // transaction.
    Run("CREATE TRIGGER FailingColors BEFORE UPDATE ON ImageDefaultColors FOR EACH ROW "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='injected failure'");
    BytesProfileSource source(ProfileBytes(100));
    EXPECT_ANY_THROW(BackEnd().SetColorProfile(source, kIndividual));
    EXPECT_EQ(BackEnd().GetImageColorSpace(kIndividual), 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ColorProfiles"), 0) << "rolled back with the rest";
    EXPECT_EQ(changes, 0);
}

} // namespace
