// New pixels for the images of an SQL job: files read again (also under a newer name), bitmaps
// from the external editor and quarter turns, on the test server.

#include "document/documentsettings.h"
#include "document/images/imagecolorsettings.h"
#include "document/images/imageevents.h"
#include "document/images/matchevents.h"
#include "document/sql/auxiliarystore.h"
#include "document/sqlbackend/sqlimagejob.h"
#include "document/sqlbackend/sqlimagestatements.h"
#include "foundation/errors/myexception.h"
#include "foundation/testpictures.h"
#include "imaging/engine.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Gives images of an SQL job new pixels and checks the stored bitmaps, the cached record, the
// image cache and the events. Pictures are drawn in memory and reach the job as blobs, as edited
// bitmaps or as files in a temporary folder; differing sizes and colours then tell which picture
// was stored. Failures are produced inside the database by a trigger, to show that a broken
// operation leaves rows and events as they were. Tests clear the event log after their
// preparations when only the operation's own events count.
constexpr std::int32_t kGroupImages = -1;
constexpr QRgb kLeft = qRgb(200, 30, 30);
constexpr QRgb kRight = qRgb(30, 30, 200);

// Left half one colour, right half another, so that a turn shows its direction.
QImage HalvedPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(kLeft);
    // The right part takes the rest of the width, so an odd width leaves no gap: at 5 it starts at
    // 2 and is 3 wide. The temporary painter ends with this statement, before the picture is
    // returned.
    QPainter(&picture).fillRect(width / 2, 0, width - width / 2, height, kRight);
    return picture;
}

// The picture as PNG bytes; none when it cannot be written.
QByteArray PngOf(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes into the byte array it points to, so the array holds the whole PNG once
    // save has returned true.
    return buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG") ? bytes : QByteArray();
}

bool Near(QRgb actual, QRgb expected)
{
    // Green is left out because both test colours have 30 there. Their red and blue differ by 170,
    // so with a tolerance below 40 a slightly altered pixel still matches one of them and cannot
    // match both.
    return std::abs(qRed(actual) - qRed(expected)) < 40 && std::abs(qBlue(actual) - qBlue(expected)) < 40;
}

class SqlImageRefresh : public sqlbackendtest::SqlImageJob {
protected:
    void SetUp() override
    {
        SqlImageJob::SetUp();
        qyvImage::RegisterImagingEngine();
    }

    // A group image without a file whose stored thumbnail is the picture, with the columns.
    CObjectID ImageWithThumbnail(const QImage& picture, const std::string& columns = "", const std::string& values = "")
    {
        // The extra columns and values are appended to lists, so both must begin with a comma,
        // such as ",Orientation" with ",1".
        const CObjectID image = AddImageRow(",Type" + columns, ",-1" + values);
        // The same picture goes into both columns as a hex literal. A test can then tell which of
        // the two an operation has changed.
        Run("INSERT INTO ImageBitmaps (ImageID,Thumbnail,Original) VALUES (" + image.toStdString() + ",X'"
            + PngOf(picture).toHex().toStdString() + "',X'" + PngOf(picture).toHex().toStdString() + "')");
        return image;
    }
    // A group image inserted with the picture and no colour settings.
    CObjectID InsertPicture(const QImage& picture)
    {
        NewImageData data;
        // Unlike the helper above, this takes the way through InsertImage, so the back end itself
        // writes the bitmaps and, when the job has a store, the copy in it.
        data.Bitmap = BitmapOfBlob(sql::Value::FromBlob(PngOf(picture)));
        return BackEnd().InsertImage(kGroupImages, -1, data, 0, {});
    }
    // Faces detected on the image, one found.
    void AddDetectedFace(const CObjectID& image)
    {
        // The controls row stands for face data being there at all, the second row for one face in
        // it.
        Run("INSERT INTO ImageFaceControls (ImageID) VALUES (" + image.toStdString() + ")");
        Run("INSERT INTO ImageFaces (ImageID,FaceIndex) VALUES (" + image.toStdString() + ",0)");
        // Reading the record also brings the face into what the back end keeps, so later checks
        // show whether an operation updated that record or left it alone.
        ASSERT_EQ(BackEnd().GetImageRecord(image).FaceList.size(), 1);
    }
    QImage Stored(const CObjectID& image, const char* column)
    {
        // Reads the row by SQL, past whatever the back end keeps in memory.
        return PictureOfBlob(Run("SELECT " + std::string(column) + " FROM ImageBitmaps WHERE ImageID="
                                 + image.toStdString())->ScalarValue(true));
    }
    int StoredOrientation(const CObjectID& image)
    {
        return Count("SELECT Orientation FROM Images WHERE ImageID=" + image.toStdString());
    }
    // The names of the events of the kinds, in order.
    std::vector<std::string> Events(std::initializer_list<const char*> kinds) const
    {
        // Inside this fixture the function hides the inherited one that counts a single kind, so
        // one kind is passed as a list too.
        std::vector<std::string> found;
        for (const std::string& entry : log.entries) {
            for (const char* kind : kinds) {
                const std::size_t length = std::strlen(kind);
                // Entries are matched by their ending, the event's name. The length is compared
                // first because the subtraction is unsigned and would wrap for an entry shorter
                // than the kind.
                if (entry.size() >= length && entry.compare(entry.size() - length, length, kind) == 0)
                    found.push_back(kind);
            }
        }
        return found;
    }
    void FailOn(const std::string& timing, const std::string& table)
    {
        // The server raises the error in the middle of the operation. It fires per row, so the
        // statement must touch an existing row of the table, and the fixed trigger name allows one
        // such trigger at a time.
        Run("CREATE TRIGGER Failing " + timing + " ON " + table
            + " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='injected failure'");
    }
};

// --- Quarter turns --------------------------------------------------------------------------

struct TurnCase {
    const char* name;
    int orientation;
    int turns;
    // The sum of the old orientation and the turns, modulo 4: 2 + 3 = 5 gives 1, and 3 + 1 = 4
    // gives 0.
    int stored;
};

class SqlImageTurns : public SqlImageRefresh, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(SqlImageTurns, StoreTheNewOrientationAndTheTurnedThumbnailAndDropTheFaces)
{
    const TurnCase& turn = GetParam();
    const CObjectID image
        = ImageWithThumbnail(HalvedPicture(30, 20), ",Orientation", "," + std::to_string(turn.orientation));
    // Without a face beforehand, the empty face list after the turn would show nothing.
    AddDetectedFace(image);

    EXPECT_TRUE(BackEnd().RotateImage(image, turn.turns));

    EXPECT_EQ(StoredOrientation(image), turn.stored);
    const QImage thumbnail = Stored(image, "Thumbnail");
    // The size follows from the turns alone, not from the orientation the image had: an odd number
    // swaps 30 by 20 into 20 by 30.
    EXPECT_EQ(thumbnail.size(), turn.turns % 2 ? QSize(20, 30) : QSize(30, 20));
    EXPECT_EQ(Stored(image, "Original").size(), QSize(30, 20)) << "the full bitmap stays as taken";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ImageFaceControls"), 0);
    // The controls row is gone from the table, yet the record the back end holds says that face
    // data exists and is empty. Readers of the record therefore see an image with no faces, not
    // one without face data.
    const ImageRecord record = BackEnd().GetImageRecord(image);
    EXPECT_TRUE(record.FaceList.isEmpty());
    EXPECT_FALSE(record.NoFaceControls) << "face data, with no faces";
    EXPECT_TRUE(Document().HasImageFaceData(image));
    EXPECT_TRUE(Document().GetImageFaces(image).isEmpty());
    // The colour settings carry the orientation as well and must agree with the column.
    EXPECT_EQ(GetImageColorSettings(record).rotation, turn.stored);
    EXPECT_EQ(Events({"ImageChangedEvent", "ImageFaceChangeEvent"}),
              (std::vector<std::string>{"ImageChangedEvent", "ImageFaceChangeEvent"}));
}

INSTANTIATE_TEST_SUITE_P(Turns, SqlImageTurns,
    ::testing::Values(TurnCase{"ThreeOnTwoGivesOne", 2, 3, 1}, TurnCase{"OneOnThreeGivesNone", 3, 1, 0},
                      TurnCase{"TwoOnNoneGivesTwo", 0, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlImageRefresh, AQuarterTurnOfOneGoesToTheLeft)
{
    const CObjectID image = ImageWithThumbnail(HalvedPicture(30, 20));
    ASSERT_TRUE(BackEnd().RotateImage(image, 1));
    const QImage thumbnail = Stored(image, "Thumbnail");
    ASSERT_EQ(thumbnail.size(), QSize(20, 30));
    // Turned left, the picture is 20 wide and 30 high, with the right half in rows 0 to 14 and the
    // left half in rows 15 to 29. Rows 5 and 25 lie well inside them, and a turn to the right
    // would swap the two colours.
    EXPECT_TRUE(Near(thumbnail.pixel(10, 5), kRight)) << "the right half comes to the top";
    EXPECT_TRUE(Near(thumbnail.pixel(10, 25), kLeft));
}

TEST_F(SqlImageRefresh, ATurnGivesAnImageWithoutColourSettingsItsOwn)
{
    const CObjectID image = InsertPicture(HalvedPicture(30, 20));
    // Makes sure that the insert left the flag off; otherwise its being set later could not be put
    // down to the turn.
    ASSERT_FALSE(BackEnd().GetImageRecord(image).Flags & ImageRecord::kHasColorSettings);
    ASSERT_TRUE(BackEnd().RotateImage(image, 2));
    EXPECT_EQ(StoredOrientation(image), 2);
    const ImageRecord record = BackEnd().GetImageRecord(image);
    EXPECT_TRUE(record.Flags & ImageRecord::kHasColorSettings);
    EXPECT_EQ(GetImageColorSettings(record).rotation, 2);
}

TEST_F(SqlImageRefresh, AFailedTurnRollsBackPassesOnAndLeavesTheCachedRecord)
{
    const CObjectID image = ImageWithThumbnail(HalvedPicture(30, 20), ",Orientation", ",1");
    AddDetectedFace(image);
    // The turn deletes the face controls, and the row added above is what makes the trigger fire.
    // The orientation would have become 2 had the turn gone through.
    FailOn("BEFORE DELETE", "ImageFaceControls");
    log.entries.clear();

    EXPECT_ANY_THROW(BackEnd().RotateImage(image, 1));

    EXPECT_EQ(StoredOrientation(image), 1) << "rolled back";
    EXPECT_EQ(Stored(image, "Thumbnail").size(), QSize(30, 20));
    // This record was read when the face was added, so it shows that the failed turn did not touch
    // it before the rows were settled.
    const ImageRecord record = BackEnd().GetImageRecord(image);
    EXPECT_EQ(record.FaceList.size(), 1);
    EXPECT_EQ(GetImageColorSettings(record).rotation, 1);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(SqlImageRefresh, AnImageWithoutDraftIsNotTurned)
{
    // Without a bitmap in the data there is no draft to turn. The answer is then false instead of
    // an exception, and no event is raised.
    const CObjectID blank = BackEnd().InsertImage(kGroupImages, -1, NewImageData(), 0, {});
    log.entries.clear();
    EXPECT_FALSE(BackEnd().RotateImage(blank, 1));
    EXPECT_TRUE(log.entries.empty());
}

// --- Edited bitmaps ------------------------------------------------------------------------

TEST_F(SqlImageRefresh, AnEditedBitmapOfAnImageWithoutFileRewritesThumbnailAndOriginal)
{
    const CObjectID image = InsertPicture(HalvedPicture(30, 20));
    log.entries.clear();
    // The new picture is 60 by 40 where the old was 30 by 20, so the size alone proves that
    // Original was rewritten.
    BackEnd().UpdateImageFromFile(image, testpictures::Solid(kRight, 60, 40));
    EXPECT_EQ(Stored(image, "Original").size(), QSize(60, 40));
    EXPECT_TRUE(Near(Stored(image, "Thumbnail").pixel(0, 0), kRight));
    EXPECT_EQ(Events({"ImageReplacedEvent", "MatchChangedEvent"}),
              (std::vector<std::string>{"ImageReplacedEvent", "MatchChangedEvent"}));
}

// The job's store as a file or as the MySQL tables.
class SqlImageEditedCopies : public SqlImageRefresh, public ::testing::WithParamInterface<bool> {
protected:
    // The picture of the image's copy in the job's store.
    QImage AuxiliaryCopy(const CObjectID& image)
    {
        const auto store = BackEnd().OpenAuxiliary(false, false);
        if (!store) {
            // A fatal assertion can only be used in a function returning void, so the failure is
            // recorded and a null picture returned.
            ADD_FAILURE() << "the job has no store";
            return {};
        }
        const auto select = store->Prepare("SELECT Image FROM Images WHERE ExtImageID=?");
        select->BindValue(0, sql::Value::FromString(image));
        return PictureOfBlob(select->Execute()->ScalarValue(true));
    }
};

TEST_P(SqlImageEditedCopies, AnEditedBitmapOfAnImageWithoutFileRewritesTheAuxiliaryCopy)
{
    // The store has to exist before the picture is inserted, as the insert puts the copy there.
    // Without this wrapper a fatal failure inside CreateStore would not stop the test.
    ASSERT_NO_FATAL_FAILURE(CreateStore(GetParam(), {2}));
    QImage old(60, 40, QImage::Format_RGB32);
    old.fill(kLeft);
    const CObjectID image = InsertPicture(old);
    // Shows that the copy exists and still has the old colour. Both pictures are 60 by 40, so only
    // the colour can tell them apart afterwards.
    ASSERT_TRUE(Near(AuxiliaryCopy(image).pixel(0, 0), kLeft));
    BackEnd().UpdateImageFromFile(image, testpictures::Solid(kRight, 60, 40));
    const QImage copy = AuxiliaryCopy(image);
    ASSERT_FALSE(copy.isNull());
    // The middle is taken from the copy's own size, so the check does not depend on the scale the
    // store keeps.
    EXPECT_TRUE(Near(copy.pixel(copy.width() / 2, copy.height() / 2), kRight)) << "the edited picture, not the old";
}

INSTANTIATE_TEST_SUITE_P(Stores, SqlImageEditedCopies, ::testing::Bool(),
    [](const auto& info) { return std::string(info.param ? "File" : "Tables"); });

TEST_F(SqlImageRefresh, AnEditedBitmapThatCannotBeStoredRaisesAndAnnouncesNothing)
{
    const CObjectID image = InsertPicture(HalvedPicture(30, 20));
    // Set only after the insert, whose row in ImageBitmaps is the one the edited bitmap would
    // update.
    FailOn("BEFORE UPDATE", "ImageBitmaps");
    log.entries.clear();
    EXPECT_THROW(BackEnd().UpdateImageFromFile(image, testpictures::Solid(kRight, 60, 40)), CMyException);
    EXPECT_EQ(Stored(image, "Original").size(), QSize(30, 20));
    EXPECT_TRUE(log.entries.empty());
}

// --- Files read again ----------------------------------------------------------------------

class SqlRenamedImageFiles : public SqlImageRefresh {
protected:
    void SaveFile(const QString& name, const QImage& picture, const QDateTime& modified)
    {
        const QString path = folder.filePath(name);
        // PNG data is written whatever the name says, so the file called photo.jpg has to be
        // recognised by its content.
        ASSERT_TRUE(picture.save(path, "PNG"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Saving stamps the file with the current time, so the wanted time is set afterwards; Qt
        // needs the file open for it.
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    // The job's one image folder is the test's.
    void UseImageFolder()
    {
        const auto insert = Connection().Prepare("INSERT INTO Paths (Type,Path,Sequence,Used) VALUES (1,?,1,1)", 1);
        insert->BindValue(0, sql::Value::FromString(u'@' + folder.path()));
        insert->Execute();
        // The path was inserted by SQL, so the back end has to load its folder lists again to know
        // it.
        BackEnd().LoadFolderLists(false);
    }
    CObjectID ImageOfFile(const QString& storedPath)
    {
        return AddImageRow(",Type,Filename", ",-1,'" + storedPath.toStdString() + "'");
    }
    std::string StoredFilename(const CObjectID& image)
    {
        return Scalar("SELECT Filename FROM Images WHERE ImageID=" + image.toStdString());
    }

    // Both times lie in the past, a day apart; the tests depend only on which of two files is the
    // later one.
    const QDateTime older = QDateTime::currentDateTime().addDays(-2);
    const QDateTime newer = QDateTime::currentDateTime().addDays(-1);
};

TEST_F(SqlRenamedImageFiles, ABareNameWithANewerJpgBecomesTheBareNewNameAndIsRead)
{
    // The sizes differ so that a 60 by 40 thumbnail can only come from the later file.
    SaveFile(QStringLiteral("photo.png"), HalvedPicture(30, 20), older);
    SaveFile(QStringLiteral("photo.jpg"), QImage(HalvedPicture(60, 40)), newer);
    UseImageFolder();
    const CObjectID image = ImageOfFile(QStringLiteral("photo.png"));

    EXPECT_TRUE(BackEnd().RefreshRenamedImage(image));
    EXPECT_EQ(StoredFilename(image), "photo.jpg");
    // The name the back end answers must have changed along with the column, still without a
    // folder.
    EXPECT_EQ(BackEnd().GetImagePathFilename(image), QStringLiteral("photo.jpg"));
    EXPECT_EQ(Stored(image, "Thumbnail").size(), QSize(60, 40)) << "the new file was read";
    EXPECT_EQ(Events({"ImageChangedEvent"}), std::vector<std::string>{"ImageChangedEvent"});
}

TEST_F(SqlRenamedImageFiles, NothingNewerAnswersFalseAndChangesNothing)
{
    // The same two files with their times exchanged, so only the order of the times decides.
    SaveFile(QStringLiteral("photo.png"), HalvedPicture(30, 20), newer);
    SaveFile(QStringLiteral("photo.jpg"), HalvedPicture(60, 40), older);
    UseImageFolder();
    const CObjectID image = ImageOfFile(QStringLiteral("photo.png"));

    EXPECT_FALSE(BackEnd().RefreshRenamedImage(image));
    EXPECT_EQ(StoredFilename(image), "photo.png");
    // The image was inserted as a bare row, so no bitmap row at all means that no file was read.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ImageBitmaps"), 0);
    EXPECT_TRUE(Events({"ImageChangedEvent"}).empty());
}

TEST_F(SqlRenamedImageFiles, ARefreshStoresTheThumbnailAndAnswersFalseWithoutAFile)
{
    SaveFile(QStringLiteral("photo.png"), HalvedPicture(30, 20), newer);
    UseImageFolder();
    const CObjectID image = ImageOfFile(QStringLiteral("photo.png"));
    EXPECT_TRUE(BackEnd().RefreshImage(image));
    EXPECT_EQ(Stored(image, "Thumbnail").size(), QSize(30, 20));

    // Two ways of having no file: a stored name that is not in the folder, and an image inserted
    // as pixels without any name.
    const CObjectID gone = ImageOfFile(QStringLiteral("gone.png"));
    const CObjectID withoutFile = InsertPicture(HalvedPicture(30, 20));
    log.entries.clear();
    EXPECT_FALSE(BackEnd().RefreshImage(gone));
    EXPECT_FALSE(BackEnd().RefreshImage(withoutFile));
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(SqlRenamedImageFiles, ACachedImageShowsTheRefreshedThumbnailOrientedAndReduced)
{
    // The preview size is set through free functions and not on the back end, so the old value is
    // remembered and put back at the end.
    const std::int32_t previewSize = GetImagePreviewSize(kGroupImages);
    SetImagePreviewSize(kGroupImages, 0);
    SaveFile(QStringLiteral("photo.png"), HalvedPicture(1200, 600), newer);
    UseImageFolder();
    const CObjectID image = AddImageRow(",Type,Filename,Orientation", ",-1,'photo.png',1");
    // The entry must be there beforehand for the refresh to renew it. Its tiny 4 by 3 source
    // cannot be mistaken for the new thumbnail.
    BackEnd().GetImageCache().Store(image, testpictures::Solid(kLeft, 4, 3).Get(), {}, {}, 0);

    EXPECT_TRUE(BackEnd().RefreshImage(image));
    const ImageBitmap source = BackEnd().GetImageCache().GetSourceBitmap(image);
    ASSERT_TRUE(source);
    std::int32_t width = 0;
    std::int32_t height = 0;
    source->GetWidth(&width);
    source->GetHeight(&height);
    // The 1200 by 600 file becomes upright by orientation 1 and is then reduced. The cached source
    // has to match the stored thumbnail, which is turned already.
    EXPECT_EQ(QSize(width, height), Stored(image, "Thumbnail").size());
    EXPECT_LT(width, height) << "turned as the image is";
    EXPECT_LT(height, 1200) << "reduced to the thumbnail";

    // With a preview size above 0 the same refresh drops the entry instead of renewing it.
    SetImagePreviewSize(kGroupImages, 100);
    EXPECT_TRUE(BackEnd().RefreshImage(image));
    EXPECT_FALSE(BackEnd().GetImageCache().Contains(image)) << "the next draft comes from the auxiliary store";
    SetImagePreviewSize(kGroupImages, previewSize);
}

} // namespace
