// The SQL job's masks on the test server: the Masks rows, the key index, the drafts and the
// full bitmaps in the auxiliary store.
#include "sqlbackendtest.h"

#include "foundation/testpictures.h"

#include <QSize>
#include <QTemporaryDir>

#include <memory>

namespace {

using OpenedSqlBackEndPtr = std::unique_ptr<sqlbackendtest::OpenedSqlBackEnd>;

class SqlMasks : public sqlbackendtest::SqlBackEndTest {
protected:
    void SetUp() override
    {
        SqlBackEndTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        jobId = AddJob("Spring", "SPRING01");
        backEnd = OpenJob();
    }

    // One more back end on the job, as another user's.
    OpenedSqlBackEndPtr OpenJob()
    {
        OpenedSqlBackEndPtr job = MakeBackEnd();
        job->OpenAs(jobId, QStringLiteral("Spring"));
        return job;
    }

    std::int32_t RowCount() { return Run("SELECT COUNT(*) FROM Masks")->ScalarValue(true).ToInt(); }

    std::int32_t AuxiliaryRowCount(sqlbackendtest::OpenedSqlBackEnd& job)
    {
        const auto store = job.OpenAuxiliary(false, false);
        EXPECT_TRUE(store);
        return store ? store->Prepare("SELECT COUNT(*) FROM Masks")->Execute()->ScalarValue(true).ToInt() : -1;
    }

    std::int32_t jobId = 0;
    OpenedSqlBackEndPtr backEnd;
    // Not square, so that a quarter turn shows.
    const ComPtr<qyvImage::IImage> wide = testpictures::Solid(qRgb(0, 0, 255), 40, 30);
    const ComPtr<qyvImage::IImage> other = testpictures::Solid(qRgb(0, 255, 0), 20, 10);
    QTemporaryDir folder;
};

TEST_F(SqlMasks, OnePictureAddedTwiceGivesOneIdAndOneRowWithTheFirstCode)
{
    const CObjectID id = backEnd->AddMask(wide.Get(), QStringLiteral("C:/masks/first.png"));
    EXPECT_FALSE(id.isEmpty());
    EXPECT_EQ(backEnd->AddMask(wide.Get(), QStringLiteral("second.png")), id);
    // A back end whose key index comes from the database finds it too.
    const auto fresh = OpenJob();
    EXPECT_EQ(fresh->AddMask(wide.Get(), QStringLiteral("third.png")), id);
    EXPECT_EQ(RowCount(), 1);
    EXPECT_EQ(fresh->GetMaskCode(id), QStringLiteral("C:/masks/first.png"));
}

TEST_F(SqlMasks, MasksAreListedByCodeAndAForeignIdHasNoCode)
{
    const CObjectID z = backEnd->AddMask(wide.Get(), QStringLiteral("z.png"));
    const CObjectID a = backEnd->AddMask(other.Get(), QStringLiteral("a.png"));
    EXPECT_EQ(backEnd->GetMasks(), (std::vector<CObjectID>{a, z}));
    EXPECT_EQ(backEnd->GetMaskCode(QStringLiteral("999999")), QString());
}

TEST_F(SqlMasks, WithoutAStoreTheFullMaskIsNoneWhileTheDraftWorks)
{
    const CObjectID id = backEnd->AddMask(wide.Get(), QStringLiteral("wide.png"));
    EXPECT_FALSE(backEnd->GetMaskBitmap(id, 0, true));
    EXPECT_EQ(testpictures::SizeOf(backEnd->GetMaskBitmap(id, 0, false).Get()), QSize(40, 30));
}

TEST_F(SqlMasks, TheDraftAtOrientationOneIsTurnedAndAtZeroIsNot)
{
    const CObjectID id = backEnd->AddMask(wide.Get(), QStringLiteral("wide.png"));
    EXPECT_EQ(testpictures::SizeOf(backEnd->GetMaskBitmap(id, 1, false).Get()), QSize(30, 40));
    EXPECT_EQ(testpictures::SizeOf(backEnd->GetMaskBitmap(id, 0, false).Get()), QSize(40, 30));
    // From a fresh back end the draft comes from the row.
    const auto fresh = OpenJob();
    EXPECT_EQ(testpictures::SizeOf(fresh->GetMaskBitmap(id, 3, false).Get()), QSize(30, 40));
    EXPECT_EQ(testpictures::SizeOf(fresh->GetMaskBitmap(id, 2, false).Get()), QSize(40, 30));
}

TEST_F(SqlMasks, TheDraftIsEightBitWithinItsBudget)
{
    const ComPtr<qyvImage::IImage> large = testpictures::Solid(qRgb(9, 90, 200), 1000, 500);
    const CObjectID id = backEnd->AddMask(large.Get(), QStringLiteral("large.png"));
    const auto fresh = OpenJob();
    const ImageBitmap draft = fresh->GetMaskBitmap(id, 0, false);
    const QSize size = testpictures::SizeOf(draft.Get());
    EXPECT_LE(size.width() * size.height(), 131072);
    EXPECT_GT(size.width(), size.height());
    std::int32_t bits = 0;
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->GetBitDepth(&bits), S_OK);
    EXPECT_EQ(bits, 8);
}

struct StoreCase {
    const char* name;
    bool file;
    // A file made elsewhere has no unique index on the mask id.
    bool withoutIndex;
};

class SqlMaskStores : public SqlMasks, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(SqlMaskStores, TheStoreKeepsOneFullMaskPerId)
{
    const StoreCase& store = GetParam();
    const QString path = store.file ? folder.filePath(QStringLiteral("spring.aux")) : QString();
    ASSERT_TRUE(backEnd->CreateAuxiliaryStore(store.file ? QStringLiteral("Spring") : QString(), path, 0));
    if (store.withoutIndex)
        backEnd->OpenAuxiliary(true, false)->Prepare("DROP INDEX Masks_ExtMaskID")->Execute();
    // A second user's index is read before the first adds the mask, so the second adds it
    // again and writes the store once more.
    const auto second = OpenJob();
    ASSERT_TRUE(second->AttachAuxiliaryStore(store.file ? QStringLiteral("Spring") : QString(), path));
    second->AddMask(other.Get(), QStringLiteral("other.png"));
    const CObjectID id = backEnd->AddMask(wide.Get(), QStringLiteral("wide.png"));
    EXPECT_EQ(second->AddMask(wide.Get(), QStringLiteral("C:\\m\\again.png")), id);
    EXPECT_EQ(AuxiliaryRowCount(*backEnd), 2);
    EXPECT_EQ(testpictures::SizeOf(backEnd->GetMaskBitmap(id, 1, true).Get()), QSize(30, 40));
    const auto rows = backEnd->OpenAuxiliary(false, false)->Prepare("SELECT Filename FROM Masks WHERE ExtMaskID=?");
    rows->BindValue(0, sql::Value::FromString(id));
    // The later write's row, named by the file-name part of its code.
    EXPECT_EQ(rows->Execute()->ScalarValue(true).ToQString(), QStringLiteral("again.png"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SqlMaskStores,
    ::testing::Values(StoreCase{"File", true, false}, StoreCase{"FileMadeElsewhere", true, true},
                      StoreCase{"MySqlTables", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
