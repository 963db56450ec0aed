/*
 * Checks adding, copying, replacing, removing and finding images by comparing the rows, the back
 * end's answers and the logged events after each step. Two kinds of number are in play: the stored
 * Number of a row, which may have gaps or repeat within a set, and the place in the ordered set,
 * which GetImageNumber counts from 1. InsertImage and ReplaceImage take a position from 0 instead,
 * and inserting at -1 appends. Rows written by direct SQL bypass the back end, so they go in
 * before it first reads the set or are followed by RefreshJob. Failures are forced with triggers
 * that refuse one kind of write.
 */
#include "document/images/imageevents.h"
#include "document/images/imageimportplacement.h"
#include "document/images/matchevents.h"
#include "document/sqlbackend/sqlimagejob.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

namespace {

class SqlImages : public sqlbackendtest::SqlImageJob {
protected:
    // A group image (set -1) with the stored number; its id.
    CObjectID AddRow(int number, int type = -1)
    {
        // The type doubles as the set: -1 for group images, -2 for individual ones. Equal numbers
        // are accepted, which the ordering test relies on.
        return AddImageRow(",Type,Number", "," + std::to_string(type) + "," + std::to_string(number));
    }
    std::string StoredNumber(const CObjectID& image)
    {
        return Scalar("SELECT Number FROM Images WHERE ImageID=" + image.toStdString());
    }
    // Inserts into the group set with no file and no bitmap; position counts from 0, and -1
    // appends.
    CObjectID InsertBlank(int position) { return BackEnd().InsertImage(-1, position, NewImageData(), 0, {}); }
    bool Logged(const char* name) const
    {
        for (const std::string& entry : log.entries) {
            // Looks for the name anywhere in the entry, so an entry may carry more text than the
            // event name.
            if (entry.find(name) != std::string::npos)
                return true;
        }
        return false;
    }
};

// The new image takes over the number of the one at its position, and that one and its followers
// move up by one: 5, 6 becomes 5, 6, 7. Numbering does not restart at 1.
TEST_F(SqlImages, InsertingAtTheStartTakesTheFirstStoredNumberAndMovesTheSetUp)
{
    const CObjectID first = AddRow(5);
    const CObjectID second = AddRow(6);
    const CObjectID inserted = InsertBlank(0);
    EXPECT_EQ(StoredNumber(inserted), "5");
    EXPECT_EQ(StoredNumber(first), "6");
    EXPECT_EQ(StoredNumber(second), "7");
    // Places are counted from 1 whatever the stored numbers are, so stored 5, 6, 7 answer as 1, 2,
    // 3.
    EXPECT_EQ(BackEnd().GetImageNumber(inserted), 1);
    EXPECT_EQ(BackEnd().GetImageNumber(first), 2);
    EXPECT_EQ(BackEnd().GetImageAtNumber(3, -1), second);
}

TEST_F(SqlImages, AppendingGivesTheHighestNumberPlusOne)
{
    // In an empty set position 0 is accepted although no image is there yet, and the numbering
    // begins at 1.
    const CObjectID intoEmpty = InsertBlank(0);
    EXPECT_EQ(StoredNumber(intoEmpty), "1");
    AddRow(7);
    // The row with 7 was added around the back end, which has already worked with this set;
    // without the refresh it could append after 1.
    BackEnd().RefreshJob();
    const CObjectID appended = InsertBlank(-1);
    // The set holds 1 and 7, so the next number is 7 + 1 = 8, while the place is 3. Counting rows
    // would wrongly give 3 for both.
    EXPECT_EQ(StoredNumber(appended), "8");
    EXPECT_EQ(BackEnd().GetImageNumber(appended), 3);
}

// Removing does not renumber: 1, 2, 3 becomes 1, 3, and the last image is then second by place.
TEST_F(SqlImages, RemovingLeavesAGapThatTheNextInsertKeeps)
{
    const CObjectID one = InsertBlank(-1);
    const CObjectID two = InsertBlank(-1);
    const CObjectID three = InsertBlank(-1);
    BackEnd().RemoveImage(two);
    EXPECT_EQ(StoredNumber(one), "1");
    EXPECT_EQ(StoredNumber(three), "3");
    EXPECT_EQ(BackEnd().GetImageNumber(three), 2);
    EXPECT_FALSE(BackEnd().ImageExists(two));
    // Position 1 is the image stored as 3. The new one takes that 3 and pushes it to 4, giving 1,
    // 3, 4; the free 2 is not used.
    const CObjectID inserted = InsertBlank(1);
    EXPECT_EQ(StoredNumber(inserted), "3");
    EXPECT_EQ(StoredNumber(three), "4");
    EXPECT_EQ(BackEnd().GetImages(-1), (ImageIdList{one, inserted, three}));
}

// With one image, position 1 lies just past the end. Both calls must refuse it before writing, so
// the row count and the stored number are checked as well.
TEST_F(SqlImages, APositionPastTheCountFailsWithNoRowChanged)
{
    const CObjectID only = AddRow(1);
    EXPECT_THROW(InsertBlank(1), std::out_of_range);
    EXPECT_THROW(BackEnd().ReplaceImage(-1, 1, NewImageData(), 0, {}), std::out_of_range);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Images"), 1);
    EXPECT_EQ(StoredNumber(only), "1");
}

TEST_F(SqlImages, ListsAreOrderedByNumberThenIdAndTypesComeFromTheRow)
{
    const CObjectID later = AddRow(2);
    const CObjectID a = AddRow(1);
    // Shares number 1 with the row before, so the id has to decide and the earlier row comes
    // first.
    const CObjectID b = AddRow(1);
    const CObjectID individual = AddRow(1, -2);
    EXPECT_EQ(BackEnd().GetImages(-1), (ImageIdList{a, b, later}));
    // The individual image was added last yet leads the full list, since the sets follow one
    // another, -2 before -1, and numbers order images only within a set.
    EXPECT_EQ(BackEnd().GetAllImages(), (ImageIdList{individual, a, b, later}));
    EXPECT_EQ(BackEnd().GetImageType(individual), -2);
    // An unknown id gives 0 for both type and number, values that the images here never have.
    EXPECT_EQ(BackEnd().GetImageType(QStringLiteral("999")), 0);
    EXPECT_EQ(BackEnd().GetImageNumber(QStringLiteral("999")), 0);
    // The group set has three images, so places 1 to 3 exist and 4 does not; the individual image
    // is not counted in.
    EXPECT_TRUE(BackEnd().IsImageNumberValid(3, -1));
    EXPECT_FALSE(BackEnd().IsImageNumberValid(4, -1));
    // Places start at 1, so 0 throws and is not taken as the first image.
    EXPECT_THROW(BackEnd().GetImageAtNumber(0, -1), std::out_of_range);
}

// The bitmap row is still created, with NULL in both columns, so later code finds a row for the
// image.
TEST_F(SqlImages, InsertingWithoutABitmapStoresNoBitmapsAndCachesABlankImage)
{
    const CObjectID image = InsertBlank(-1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ImageBitmaps WHERE Thumbnail IS NULL AND Original IS NULL AND ImageID="
                    + image.toStdString()),
              1);
    EXPECT_TRUE(BackEnd().IsBlankImage(image));
    EXPECT_TRUE(Logged("ImageAddedEvent"));
}

struct AddedThumbnail {
    const char* name;
    QImage::Format format;
    // The first four bytes of the stored thumbnail in hex, which tell the file format apart.
    const char* signature;
};

class SqlAddImage : public SqlImages, public ::testing::WithParamInterface<AddedThumbnail> {};

// The pixel format decides the encoding: one with an alpha channel is kept as PNG, an opaque one
// as JPEG.
TEST_P(SqlAddImage, StoresTheThumbnailWithAKeyAndFollowsTheImportOption)
{
    QImage thumbnail(8, 6, GetParam().format);
    thumbnail.fill(Qt::red);
    // This option is shared beyond the test, so it is switched back after the call; left on, it
    // would reach the tests that follow.
    GetImageImportPlacement().follow = true;
    bool follow = false;
    struct Sink : EventSink {
        bool* follow;
        bool OnEvent(EventSource*, Event& event) override
        {
            // Copies the option out of the event while it is being delivered, since the log is
            // searched by text only.
            if (auto* added = dynamic_cast<ImageAddedEvent*>(&event))
                *follow = added->Follow;
            return false;
        }
    } sink;
    sink.follow = &follow;
    Document().Connect(&sink);
    const CObjectID image = BackEnd().AddImage(QStringLiteral("/photos/spring/a 1.jpg"), QStringLiteral("a 1"),
                                               thumbnail, 0, CObjectID());
    // The sink and the variable it writes to are locals, so it has to be disconnected before they
    // go out of scope.
    Document().Disconnect(&sink);
    GetImageImportPlacement().follow = false;
    EXPECT_TRUE(follow);
    const std::string head = Scalar("SELECT HEX(MID(Thumbnail,1,4)) FROM ImageBitmaps WHERE ImageID=" + image.toStdString());
    EXPECT_EQ(head, GetParam().signature);
    const QString key = BackEnd().GetImageKey(image);
    EXPECT_EQ(key.size(), 8);
    EXPECT_EQ(QString::fromStdString(Scalar("SELECT ImageKey FROM Images WHERE ImageID=" + image.toStdString())), key);
    // Compared as a whole, not bit by bit: a new image has a file and is in the lab, and any
    // further flag fails the test.
    EXPECT_EQ(BackEnd().GetImageRecord(image).Flags, ImageRecord::kHasImageFile | ImageRecord::kIsInLab);
    EXPECT_EQ(BackEnd().GetImageName(image, false), QStringLiteral("a 1"));
    EXPECT_EQ(BackEnd().GetImageAtNumber(1, -1), image);
}

INSTANTIATE_TEST_SUITE_P(Thumbnails, SqlAddImage,
    ::testing::Values(AddedThumbnail{"WithAlphaAsPng", QImage::Format_ARGB32, "89504E47"},
                      AddedThumbnail{"OpaqueAsJpeg", QImage::Format_RGB32, "FFD8FFE0"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NewImageCase {
    const char* name;
    // Takes the back end as an argument because the cases are built before a fixture exists.
    std::function<CObjectID(CTheDocumentSQL&)> add;
};

class SqlNewImage : public SqlImages, public ::testing::WithParamInterface<NewImageCase> {};

// After adding, the cached record and the row must agree. A flag or stamp set on one side alone
// would show only after the job is opened again.
TEST_P(SqlNewImage, IsInTheLabWithItsStampAsTheRowHoldsThem)
{
    const CObjectID image = GetParam().add(BackEnd());
    const ImageRecord cached = BackEnd().GetImageRecord(image);
    const ImageRecord stored = ReadFresh(image);
    EXPECT_TRUE(cached.Flags & ImageRecord::kIsInLab);
    EXPECT_TRUE(stored.Flags & ImageRecord::kIsInLab);
    EXPECT_TRUE(BackEnd().IsImageInLab(image));
    // The row keeps the time to the second.
    EXPECT_FALSE(cached.Created.Empty);
    EXPECT_FALSE(cached.Created.CreatedBy.isEmpty());
    // Compares whole seconds, since the cached time may carry fractions that the row has lost.
    EXPECT_EQ(std::make_pair(cached.Created.CreatedBy, cached.Created.CreatedAt.toSecsSinceEpoch()),
              std::make_pair(stored.Created.CreatedBy, stored.Created.CreatedAt.toSecsSinceEpoch()));

    // Out of the lab and back in: each change reaches the row.
    BackEnd().SetImageInLab(image, false);
    EXPECT_FALSE(ReadFresh(image).Flags & ImageRecord::kIsInLab);
    BackEnd().SetImageInLab(image, true);
    EXPECT_TRUE(ReadFresh(image).Flags & ImageRecord::kIsInLab);
}

INSTANTIATE_TEST_SUITE_P(Ways, SqlNewImage,
    ::testing::Values(NewImageCase{"Inserted",
                                   [](CTheDocumentSQL& backEnd) {
                                       NewImageData data;
                                       data.FilePath = QStringLiteral("/photos/a.jpg");
                                       // Goes to the individual set by a path alone, while the
                                       // other way uses the group set and a thumbnail, so both
                                       // routes are covered.
                                       return backEnd.InsertImage(-2, -1, data, 0, {});
                                   }},
                      NewImageCase{"AddedAsAGroupImage",
                                   [](CTheDocumentSQL& backEnd) {
                                       QImage thumbnail(8, 6, QImage::Format_RGB32);
                                       thumbnail.fill(Qt::blue);
                                       return backEnd.AddImage(QStringLiteral("/photos/b.jpg"), QStringLiteral("b"),
                                                               thumbnail, 0, CObjectID());
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlImages, DuplicatingTheLastImageAppendsACopyWithItsRows)
{
    AddRow(1);
    const CObjectID last = AddRow(2);
    // The eight values all differ, so two columns swapped while copying would show. 0.25 and 0.5
    // are exact in binary and come back as the same text.
    Run("INSERT INTO ImageChromaKeys (ImageID,IsOn,Method,KeyColor,KeyHueOffset,AngleA,AngleB,ThresholdA,ThresholdB) "
        "VALUES (" + last.toStdString() + ",1,0,2,-3,20,4,0.25,0.5)");
    Run("INSERT INTO ImageFaceControls (ImageID,Options) VALUES (" + last.toStdString() + ",3)");
    log.entries.clear();
    const CObjectID copy = BackEnd().DuplicateImage(last, 0);
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(BackEnd().GetImageNumber(copy), 3);
    EXPECT_EQ(StoredNumber(copy), "3");
    EXPECT_TRUE(BackEnd().IsImageDuplicate(copy));
    // CONCAT_WS leaves out NULLs, so a column that was not copied shortens the text and fails the
    // comparison.
    EXPECT_EQ(Scalar("SELECT CONCAT_WS(' ',IsOn,Method,KeyColor,KeyHueOffset,AngleA,AngleB,ThresholdA,ThresholdB) FROM "
                     "ImageChromaKeys WHERE ImageID=" + copy.toStdString()),
        "1 0 2 -3 20 4 0.25 0.5");
    EXPECT_EQ(Count("SELECT Options FROM ImageFaceControls WHERE ImageID=" + copy.toStdString()), 3);
    // Exactly three events in this order: listeners can rely on the added image arriving between
    // the start and the stop of the import.
    ASSERT_EQ(log.entries.size(), 3u);
    EXPECT_NE(log.entries[0].find("ImageImportStartEvent"), std::string::npos);
    EXPECT_NE(log.entries[1].find("ImageAddedEvent"), std::string::npos);
    EXPECT_NE(log.entries[2].find("ImageImportStopEvent"), std::string::npos);
}

TEST_F(SqlImages, AFailedDuplicateAnswersNoIdAndStillStopsTheImport)
{
    const CObjectID image = AddRow(1);
    // The source needs a mask row, or copying would never touch ImageMasks and the trigger would
    // not fire.
    Run("INSERT INTO ImageMasks (ImageID) VALUES (" + image.toStdString() + ")");
    // Created after that row, because it refuses every insert into the table, including the one
    // above.
    Run("CREATE TRIGGER RefuseCopies BEFORE INSERT ON ImageMasks FOR EACH ROW SIGNAL SQLSTATE '45000'");
    log.entries.clear();
    // The failure is reported by the empty id and not by an exception. The new Images row must be
    // gone too, so the count stays at 1.
    EXPECT_TRUE(BackEnd().DuplicateImage(image, 0).isEmpty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Images"), 1);
    ASSERT_FALSE(log.entries.empty());
    // The stop must come even on failure, or listeners would go on waiting inside an import that
    // has ended.
    EXPECT_NE(log.entries.back().find("ImageImportStopEvent"), std::string::npos);
    EXPECT_FALSE(Logged("ImageAddedEvent"));
}

TEST_F(SqlImages, ReplacingWithoutAMaskDeletesTheMaskRowAndAnnouncesTheChange)
{
    const CObjectID image = AddRow(1);
    Run("INSERT INTO ImageBitmaps (ImageID) VALUES (" + image.toStdString() + ")");
    Run("INSERT INTO ImageMasks (ImageID,Filename,Scale) VALUES (" + image.toStdString() + ",'m.png',2)");
    log.entries.clear();
    NewImageData data;
    data.FilePath = QStringLiteral("/photos/b.jpg");
    // Replacing keeps the id: the image at position 0 gets new content, so links to it stay valid.
    EXPECT_EQ(BackEnd().ReplaceImage(-1, 0, data, 1, {}), image);
    // The new data brings no mask, so the old mask row has to go and not be applied to the new
    // picture.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ImageMasks"), 0);
    // This column holds the bare file name; the folder is kept apart, and the next check gets the
    // full path back.
    EXPECT_EQ(Scalar("SELECT Filename FROM Images WHERE ImageID=" + image.toStdString()), "b.jpg");
    EXPECT_EQ(BackEnd().GetImagePathFilename(image), QStringLiteral("/photos/b.jpg"));
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_NE(log.entries[0].find("ImageReplacedEvent"), std::string::npos);
    EXPECT_NE(log.entries[1].find("MatchChangedEvent"), std::string::npos);
}

// A failure after the row was updated used to leave the new file name with the old bitmaps.
TEST_F(SqlImages, AFailedReplacementLeavesTheImageAsItWas)
{
    const CObjectID image = AddRow(1);
    Run("UPDATE Images SET Filename='a.jpg' WHERE ImageID=" + image.toStdString());
    // A row trigger fires only for rows really deleted, so without this mask the replacement would
    // succeed.
    Run("INSERT INTO ImageMasks (ImageID,Filename) VALUES (" + image.toStdString() + ",'m.png')");
    Run("CREATE TRIGGER KeepMasks BEFORE DELETE ON ImageMasks FOR EACH ROW SIGNAL SQLSTATE '45000'");
    NewImageData data;
    data.FilePath = QStringLiteral("/photos/b.jpg");
    // Unlike a failed duplicate, a failed replacement throws. The file name must still be a.jpg,
    // so the update of the row is undone along with the rest.
    EXPECT_ANY_THROW(BackEnd().ReplaceImage(-1, 0, data, 1, {}));
    EXPECT_EQ(Scalar("SELECT Filename FROM Images WHERE ImageID=" + image.toStdString()), "a.jpg");
    EXPECT_FALSE(Logged("ImageReplacedEvent"));
}

TEST_F(SqlImages, RemovingAnnouncesBeforeAndAfterAndDropsTheAuxiliaryCopies)
{
    const CObjectID image = AddRow(1);
    const std::string aux = "`" + Database().Name().toStdString() + "_aux`.Images";
    // Two copies of the same image at sizes 100 and 200, so dropping just one of them would leave
    // a count of 1.
    Run("INSERT INTO " + aux + " (ImageID,Filename,Size,Quality,Image) VALUES (" + image.toStdString()
        + ",'a.jpg',100,80,'x'),(" + image.toStdString() + ",'a.jpg',200,80,'y')");
    ASSERT_TRUE(BackEnd().AttachAuxiliaryStore(QString(), QString()));
    std::vector<bool> existed;
    struct Sink : EventSink {
        SqlImages* test;
        CObjectID image;
        std::vector<bool>* existed;
        bool OnEvent(EventSource*, Event& event) override
        {
            // Asks the table during delivery: the row must still be there for the removing event
            // and be gone for the removed one.
            if (dynamic_cast<ImageRemovingEvent*>(&event) || dynamic_cast<ImageRemovedEvent*>(&event))
                existed->push_back(test->Count("SELECT COUNT(*) FROM Images WHERE ImageID=" + image.toStdString()) == 1);
            return false;
        }
    } sink;
    sink.test = this;
    sink.image = image;
    sink.existed = &existed;
    Document().Connect(&sink);
    BackEnd().RemoveImages({image});
    Document().Disconnect(&sink);
    // The length matters too: two entries mean that each event came once.
    EXPECT_EQ(existed, (std::vector<bool>{true, false}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM " + aux), 0);
    EXPECT_EQ(BackEnd().GetImageCount(-1), 0);
}

TEST_F(SqlImages, KeysAndGidsAreFoundAndARenewedKeyIsSeenAtOnce)
{
    const CObjectID image = AddRow(1);
    Run("UPDATE Images SET ImageKey='K1',ImageGID='abcdefghijklmnopqrstuv' WHERE ImageID=" + image.toStdString());
    EXPECT_EQ(BackEnd().FindImageByKey(QStringLiteral("K1")), image);
    EXPECT_EQ(BackEnd().FindImageByGid("abcdefghijklmnopqrstuv"), image);
    EXPECT_EQ(BackEnd().GetImageKey(image), QStringLiteral("K1"));
    const QString renewed = BackEnd().RenewImageKey(image);
    // The old key was read just before, so this fails if renewing leaves it in the cache.
    EXPECT_EQ(BackEnd().GetImageKey(image), renewed);
    EXPECT_EQ(BackEnd().FindImageByKey(renewed), image);
    // The old key must stop finding the image, or two keys would lead to it.
    EXPECT_TRUE(BackEnd().FindImageByKey(QStringLiteral("K1")).isEmpty());
}

TEST_F(SqlImages, NamesAreFoundWithinTheirSetOnly)
{
    const CObjectID image = AddRow(1);
    Run("UPDATE Images SET Filename='a.jpg',Name='a' WHERE ImageID=" + image.toStdString());
    EXPECT_EQ(BackEnd().FindImageByName(QStringLiteral("a"), -1), ImageIdList{image});
    // The same search accepts the name or the file name, here "a" and "a.jpg".
    EXPECT_EQ(BackEnd().FindImageByName(QStringLiteral("a.jpg"), -1), ImageIdList{image});
    EXPECT_TRUE(BackEnd().FindImageByName(QStringLiteral("a"), -2).isEmpty());
}

TEST_F(SqlImages, AFileStoredUnderAnotherExtensionIsFoundUnderJpg)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("a.jpg")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file stays empty; its existence is enough for the search.
    file.close();
    // There is no a.tif in the folder, so the search falls back to the same base name with jpg.
    // For b neither file exists, and the answer is empty.
    EXPECT_EQ(BackEnd().FindImageFile(folder.filePath(QStringLiteral("a.tif"))), folder.filePath(QStringLiteral("a.jpg")));
    EXPECT_TRUE(BackEnd().FindImageFile(folder.filePath(QStringLiteral("b.tif"))).isEmpty());
    EXPECT_TRUE(BackEnd().ResolveImagePath(QString()).isEmpty());
}

} // namespace
