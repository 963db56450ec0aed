// The SQL job's backgrounds on the test server: the Backgrounds rows, the key index, the
// drafts and the full bitmaps from the auxiliary store or from image files.
#include "sqlbackendtest.h"

#include "foundation/failureof.h"
#include "foundation/testpictures.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>


namespace {

using testfailure::FailureOf;

// A null image is recorded as a failure and gives width 0, so the test goes on without a null
// dereference and its own width comparison normally fails too.
std::int32_t WidthOf(const ImageBitmap& image)
{
    std::int32_t width = 0;
    EXPECT_TRUE(image);
    if (image) {
        EXPECT_EQ(image->GetWidth(&width), S_OK);
    }
    return width;
}

// Each test starts with one job, "Spring", open in backEnd. The pictures have different sizes, so
// that a bitmap's width tells where it came from.
class SqlBackgrounds : public sqlbackendtest::SqlBackEndTest {
protected:
    void SetUp() override
    {
        SqlBackEndTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        testpictures::RegisterEngines();
        backEnd = MakeBackEnd();
        // The job row is real, since backgrounds are stored in the database, but the back end is
        // only told that the job is open.
        backEnd->OpenAs(AddJob("Spring", "SPRING01"), QStringLiteral("Spring"));
    }

    std::int32_t RowCount()
    {
        // Counts the whole table, whatever the job. That is enough because each test has a fresh
        // database with one job.
        return Run("SELECT COUNT(*) FROM Backgrounds")->ScalarValue(true).ToInt();
    }

    // A PNG file of the width in the folder.
    QString PictureFile(const QString& folderPath, const QString& name, int width)
    {
        QImage picture(width, 10, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString path = QDir(folderPath).filePath(name);
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path;
    }

    // Encoded pictures of different widths are different bytes, so a test can offer other content
    // under the same key.
    QByteArray PngBytes(int width)
    {
        return testpictures::SavedImage(testpictures::Solid(qRgb(255, 255, 0), width, 10).Get(),
                                        qyvImage::kFormatLossless, 0);
    }

    std::unique_ptr<sqlbackendtest::OpenedSqlBackEnd> backEnd;
    const ComPtr<qyvImage::IImage> blue = testpictures::Solid(qRgb(0, 0, 255), 40, 30);
    const ComPtr<qyvImage::IImage> green = testpictures::Solid(qRgb(0, 255, 0), 20, 10);
    QTemporaryDir folder;
};

// No key is passed, so the back end has to supply one. The second add must arrive at the same key
// and find the first row by it; the lookups by key and by code must lead to the same id.
TEST_F(SqlBackgrounds, TheSameBitmapAddedTwiceGivesOneIdAndOneRow)
{
    const CObjectID id = backEnd->AddBackground(blue.Get(), QStringLiteral("blue.jpg"), std::nullopt);
    EXPECT_FALSE(id.isEmpty());
    EXPECT_EQ(backEnd->AddBackground(blue.Get(), QStringLiteral("blue.jpg"), std::nullopt), id);
    EXPECT_EQ(RowCount(), 1);
    EXPECT_EQ(backEnd->GetBackgroundKey(id).size(), 22);
    EXPECT_EQ(backEnd->FindBackgroundByKey(backEnd->GetBackgroundKey(id)), id);
    EXPECT_EQ(backEnd->FindBackgroundByCode(QStringLiteral("blue.jpg")), id);
    EXPECT_EQ(backEnd->GetBackgrounds(), std::vector<CObjectID>{id});
}

TEST_F(SqlBackgrounds, AKeyThatExistsGivesItsIdAndKeepsItsCode)
{
    const CObjectID id = backEnd->AddBackground(blue.Get(), QStringLiteral("blue.jpg"), QStringLiteral("k1"));
    // This back end did not see the first add, so it can know "k1" only from the database. The
    // green bitmap and "other.jpg" are then ignored in favour of the stored row.
    const auto fresh = MakeBackEnd();
    fresh->OpenAs(Run("SELECT JobID FROM Jobs")->ScalarValue(true).ToInt(), QStringLiteral("Spring"));
    EXPECT_EQ(fresh->AddBackground(green.Get(), QStringLiteral("other.jpg"), QStringLiteral("k1")), id);
    EXPECT_EQ(fresh->GetBackgroundCode(id), QStringLiteral("blue.jpg"));
    EXPECT_EQ(RowCount(), 1);
}

TEST_F(SqlBackgrounds, AddingEncodedBytesWithAnExistingKeyLeavesTheRow)
{
    const CObjectID id = backEnd->AddBackgroundImage(QStringLiteral("k1"), QStringLiteral("a.png"),
                                                     QStringLiteral("C:/a.png"), PngBytes(8));
    EXPECT_FALSE(id.isEmpty());
    // Code, source and bytes all differ from the first call; only the key is the same. The key
    // alone decides, so neither column may be overwritten.
    EXPECT_EQ(backEnd->AddBackgroundImage(QStringLiteral("k1"), QStringLiteral("b.png"), QStringLiteral("C:/b.png"),
                                          PngBytes(9)),
              id);
    EXPECT_EQ(RowCount(), 1);
    EXPECT_EQ(Run("SELECT Code FROM Backgrounds")->ScalarValue(true).ToQString(), QStringLiteral("a.png"));
    EXPECT_EQ(Run("SELECT Source FROM Backgrounds")->ScalarValue(true).ToQString(), QStringLiteral("C:/a.png"));
}

// If either the key index or the table compared keys without regard to case, the second add would
// return the first id and leave one row.
TEST_F(SqlBackgrounds, KeysDifferingByCaseAloneAreTwoBackgrounds)
{
    const CObjectID upper = backEnd->AddBackground(blue.Get(), QStringLiteral("a"), QStringLiteral("Key"));
    const CObjectID lower = backEnd->AddBackground(green.Get(), QStringLiteral("b"), QStringLiteral("key"));
    EXPECT_NE(upper, lower);
    EXPECT_EQ(RowCount(), 2);
}

TEST_F(SqlBackgrounds, TheCodeOfAnUnknownIdIsEmptyAndNothingIsKept)
{
    EXPECT_EQ(backEnd->GetBackgroundCode(QStringLiteral("999999")), QString());
    EXPECT_EQ(backEnd->GetBackgroundKey(QStringLiteral("999999")), QString());
    // A row made afterwards under that id is seen: the empty answer was not kept.
    const CObjectID id = backEnd->AddBackgroundImage(QStringLiteral("k"), QStringLiteral("late.png"), QString(), PngBytes(4));
    EXPECT_EQ(backEnd->GetBackgroundCode(id), QStringLiteral("late.png"));
}

TEST_F(SqlBackgrounds, TheDraftIsHandedOutByKindAndIsReduced)
{
    const ComPtr<qyvImage::IImage> large = testpictures::Solid(qRgb(9, 9, 9), 1000, 500);
    const CObjectID id = backEnd->AddBackground(large.Get(), QStringLiteral("large.jpg"), std::nullopt);
    // Kinds 0, 2 and 4 give a bitmap, while 1 and 3 fail with E_UNEXPECTED even though the
    // background exists. An unknown id is no failure: it gives a null bitmap.
    const ImageBitmap draft = backEnd->GetBackgroundBitmap(id, 0);
    EXPECT_LT(WidthOf(draft), 1000);
    EXPECT_TRUE(backEnd->GetBackgroundBitmap(id, 2));
    EXPECT_TRUE(backEnd->GetBackgroundBitmap(id, 4));
    for (const std::int32_t kind : {1, 3})
        EXPECT_EQ(FailureOf([&] { backEnd->GetBackgroundBitmap(id, kind); }), E_UNEXPECTED) << kind;
    EXPECT_FALSE(backEnd->GetBackgroundBitmap(QStringLiteral("999999"), 0));
}

TEST_F(SqlBackgrounds, TheFullBitmapComesFromTheAuxiliaryFile)
{
    // The store has to be there before the background is added, because the add is what puts the
    // full bitmap into it. The draft is narrower than 1000, so a width of 1000 shows that the full
    // bitmap was read.
    ASSERT_TRUE(backEnd->CreateAuxiliaryStore(QStringLiteral("Spring"), folder.filePath(QStringLiteral("a.aux")), 0));
    const ComPtr<qyvImage::IImage> large = testpictures::Solid(qRgb(9, 9, 9), 1000, 500);
    const CObjectID id = backEnd->AddBackground(large.Get(), QStringLiteral("large.jpg"), std::nullopt);
    EXPECT_EQ(WidthOf(backEnd->LoadBackgroundBitmap(id)), 1000);
}

TEST_F(SqlBackgrounds, TheFullBitmapComesFromTheMySqlTables)
{
    ASSERT_TRUE(backEnd->CreateAuxiliaryStore(QString(), QString(), 0));
    const ComPtr<qyvImage::IImage> large = testpictures::Solid(qRgb(9, 9, 9), 1000, 500);
    const CObjectID id = backEnd->AddBackground(large.Get(), QStringLiteral("large.jpg"), std::nullopt);
    // Reading through a second back end, which only attaches to the store, shows that the bitmap
    // comes from the tables and not from anything the first one holds in memory.
    const auto fresh = MakeBackEnd();
    fresh->OpenAs(Run("SELECT JobID FROM Jobs")->ScalarValue(true).ToInt(), QStringLiteral("Spring"));
    ASSERT_TRUE(fresh->AttachAuxiliaryStore(QString(), QString()));
    EXPECT_EQ(WidthOf(fresh->LoadBackgroundBitmap(id)), 1000);
}

TEST_F(SqlBackgrounds, WithoutAStoreTheFullBitmapIsReadFromAnAbsoluteSource)
{
    // The file is 33 wide and the bytes given to the back end are 4 wide, so 33 can only come from
    // the file named as the source. No file called "other.png" exists, so the code cannot have led
    // there.
    const QString path = PictureFile(folder.path(), QStringLiteral("source.png"), 33);
    const CObjectID id = backEnd->AddBackgroundImage(QStringLiteral("k"), QStringLiteral("other.png"), path, PngBytes(4));
    EXPECT_EQ(WidthOf(backEnd->LoadBackgroundBitmap(id)), 33);
}

TEST_F(SqlBackgrounds, ElseTheFileIsLookedForInTheBackgroundFoldersInOrder)
{
    const QString first = folder.filePath(QStringLiteral("first"));
    const QString second = folder.filePath(QStringLiteral("second"));
    ASSERT_TRUE(QDir().mkpath(first));
    ASSERT_TRUE(QDir().mkpath(second));
    // Each file has its own width, which tells the folder it was found in. "code.png" is in both
    // folders, so that the search order shows.
    PictureFile(second, QStringLiteral("blue.png"), 21);
    PictureFile(second, QStringLiteral("code.png"), 22);
    PictureFile(first, QStringLiteral("code.png"), 23);
    // One prepared statement is run twice with new values. Sequence 1 and 2 put the first folder
    // ahead of the second.
    const auto insert = Connection().Prepare("INSERT INTO Paths (Type,Path,Sequence,Used) VALUES (4,?,?,1)", 2);
    insert->BindValue(0, sql::Value::FromString(u'@' + first));
    insert->BindValue(1, sql::Value::FromInt32(1));
    insert->Execute();
    insert->BindValue(0, sql::Value::FromString(u'@' + second));
    insert->BindValue(1, sql::Value::FromInt32(2));
    insert->Execute();
    // The folders are read from the Paths rows here, so the rows must be inserted before this
    // call.
    backEnd->LoadFolderLists(false);

    // The source path does not exist, so its file name, "blue.png", is looked for in the folders.
    // It is only in the second one, which gives 21; the code "x.png" is nowhere.
    const CObjectID bySource = backEnd->AddBackgroundImage(QStringLiteral("k1"), QStringLiteral("x.png"),
                                                           QStringLiteral("Z:/gone/blue.png"), PngBytes(4));
    EXPECT_EQ(WidthOf(backEnd->LoadBackgroundBitmap(bySource)), 21);
    // Without a source the code serves as the file name. Both folders have "code.png", and the
    // first in sequence wins: 23, not 22.
    const CObjectID byCode = backEnd->AddBackgroundImage(QStringLiteral("k2"), QStringLiteral("code.png"), QString(), PngBytes(4));
    EXPECT_EQ(WidthOf(backEnd->LoadBackgroundBitmap(byCode)), 23);
    const CObjectID missing = backEnd->AddBackgroundImage(QStringLiteral("k3"), QStringLiteral("none.png"), QString(), PngBytes(4));
    EXPECT_EQ(FailureOf([&] { backEnd->LoadBackgroundBitmap(missing); }), E_CANNOT_FIND_IMAGE_FILE);
    // A file that is found but holds no picture fails with a different error from a file that is
    // not found. It is closed before the load so that its bytes are on disk.
    QFile broken(QDir(second).filePath(QStringLiteral("broken.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no picture");
    broken.close();
    const CObjectID unreadable = backEnd->AddBackgroundImage(QStringLiteral("k4"), QStringLiteral("broken.png"), QString(), PngBytes(4));
    EXPECT_EQ(FailureOf([&] { backEnd->LoadBackgroundBitmap(unreadable); }), E_CANNOT_OPEN_IMAGE_FILE);
}

TEST_F(SqlBackgrounds, AfterARefreshTheKeyIndexIsReadAgain)
{
    const CObjectID id = backEnd->AddBackground(blue.Get(), QStringLiteral("blue.jpg"), QStringLiteral("k1"));
    // The row is deleted behind the back end's back. Its index still answers with the old id and
    // inserts nothing, so the table stays empty until RefreshJob makes it read the keys again; the
    // next add then stores a row under a new id.
    Run("DELETE FROM Backgrounds");
    // The index still knows the key.
    EXPECT_EQ(backEnd->AddBackground(blue.Get(), QStringLiteral("blue.jpg"), QStringLiteral("k1")), id);
    EXPECT_EQ(RowCount(), 0);
    backEnd->RefreshJob();
    const CObjectID again = backEnd->AddBackground(blue.Get(), QStringLiteral("blue.jpg"), QStringLiteral("k1"));
    EXPECT_NE(again, id);
    EXPECT_EQ(RowCount(), 1);
}

} // namespace
