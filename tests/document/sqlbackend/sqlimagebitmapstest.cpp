// The pixels of an SQL job's images on the test server: drafts from the auxiliary copies or
// the thumbnail, pictures of image files with their masks, the kinds kept in the image cache,
// the rendered bitmap, the stored thumbnail and original, and images copied from another
// back end.

#include "document/documentsettings.h"
#include "document/images/imagecolorsettings.h"
#include "document/images/imageevents.h"
#include "document/sqlbackend/sqlimagejob.h"
#include "foundation/errors/myexception.h"
#include "foundation/failureof.h"
#include "foundation/testpictures.h"
#include "imaging/engine.h"
#include "imaging/maskinterfaces.h"
#include "win/hresult.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace {

// These numbers are the values of the Type column as well as the image sets passed to the preview
// size functions. Several SQL texts below write the group set directly as -1, so a change to
// either constant has to be carried into them.
constexpr std::int32_t kIndividualImages = -2;
constexpr std::int32_t kGroupImages = -1;
// The three channels differ, so pixels that come back with red and blue exchanged would fail the
// comparison. qRgb sets alpha to 255, which keeps the value distinct from the 0 that CentreOf
// returns for a picture it could not read.
constexpr QRgb kColour = qRgb(40, 120, 200);

QImage SolidPicture(int width, int height, QRgb colour = kColour)
{
    // A new QImage holds undefined pixels until it is filled, so the fill is not optional.
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

ImageBitmap SolidBitmap(int width, int height, QRgb colour = kColour)
{
    return testpictures::Solid(colour, width, height);
}

QSize SizeOf(const ImageBitmap& bitmap)
{
    // A missing bitmap gives the invalid QSize(-1, -1), which differs from the QSize(0, 0) that
    // GetImageBitmapSize reports for an image without pixels. Comparisons with an expected size
    // therefore fail cleanly instead of reading through a null pointer.
    if (!bitmap)
        return {};
    std::int32_t width = 0;
    std::int32_t height = 0;
    EXPECT_EQ(bitmap->GetWidth(&width), S_OK);
    EXPECT_EQ(bitmap->GetHeight(&height), S_OK);
    return QSize(width, height);
}

QRgb CentreOf(const ImageBitmap& bitmap)
{
    // The pixel is read by way of a lossless encoding, so the round trip adds no error and tests
    // can compare colours exactly.
    const QImage picture = QImage::fromData(testpictures::SavedImage(bitmap.Get(), qyvImage::kFormatLossless, 0));
    // The 0 for an unreadable picture fails an equality check against kColour but would satisfy an
    // inequality check, so a test that expects another colour has to establish the size first.
    return picture.isNull() ? 0 : picture.pixel(picture.width() / 2, picture.height() / 2);
}

// A PNG of one colour as an SQL literal.
std::string PngLiteral(int width, int height)
{
    const ImageBitmap bitmap = SolidBitmap(width, height);
    return "X'" + testpictures::SavedImage(bitmap.Get(), qyvImage::kFormatLossless, 0).toHex().toStdString() + "'";
}

// Counts three bytes a pixel, the measure in which the tests state their budgets: 400 x 300 gives
// 360000 bytes. The invalid size of a missing bitmap gives (-1) * (-1) * 3 = 3, which passes any
// upper limit; a lower limit or a comparison of the sides must go with it to notice that nothing
// was read.
std::int64_t PixelBytes(const QSize& size)
{
    // The width is widened before the multiplication, so the product is not computed in int.
    return std::int64_t{size.width()} * size.height() * 3;
}

class SqlImageBitmaps : public sqlbackendtest::SqlImageJob {
protected:
    void SetUp() override
    {
        SqlImageJob::SetUp();
        qyvImage::RegisterImagingEngine();
        // The order matters: TearDown puts entry 0 back for the individual images and entry 1 for
        // the group images.
        m_previewSizes = {GetImagePreviewSize(kIndividualImages), GetImagePreviewSize(kGroupImages)};
    }
    void TearDown() override
    {
        // The preview sizes live outside the fixture, so a size changed by one test would
        // otherwise still be in force for the next. They are put back before the base class takes
        // the job down.
        SetImagePreviewSize(kIndividualImages, m_previewSizes[0]);
        SetImagePreviewSize(kGroupImages, m_previewSizes[1]);
        SqlImageJob::TearDown();
    }

    // A group image inserted with the bitmap; its file is nowhere.
    CObjectID InsertBitmap(const ImageBitmap& bitmap, const ImageColorSettings& settings = {})
    {
        // The path leads to no file, so whatever a test later reads of this image must come from
        // the pixels kept at insertion.
        NewImageData data;
        data.Bitmap = bitmap;
        data.FilePath = QStringLiteral("/nowhere/a.jpg");
        return BackEnd().InsertImage(kGroupImages, -1, data, 0, settings);
    }
    // A picture file in the folder.
    void SaveFile(const QString& name, const QImage& picture)
    {
        // A fatal assertion in a helper leaves only the helper. The test itself goes on after a
        // failed save, and its later expectations then fail as well.
        ASSERT_TRUE(picture.save(folder.filePath(name), "PNG"));
    }
    // An image row of the set naming the file in the folder, with the further columns.
    CObjectID ImageOfFile(const QString& name, std::int32_t imageSet = kGroupImages, const std::string& columns = "",
                          const std::string& values = "")
    {
        // The further columns and values are appended as SQL text, so each must begin with its own
        // comma and both must name the same number of items, as in ",Orientation" with ",1".
        return AddImageRow(",Type,Path,Filename" + columns, "," + std::to_string(imageSet) + ",'"
                                                                + folder.path().toStdString() + "','"
                                                                + name.toStdString() + "'" + values);
    }
    // An image row without a file whose ImageBitmaps row holds the values (SQL texts).
    CObjectID ImageWithBitmaps(const std::string& thumbnail, const std::string& original,
                               const std::string& columns = "", const std::string& values = "")
    {
        // The row names no file, so the blobs added next are the only source of pixels. As in
        // ImageOfFile, the further columns and values bring their leading commas.
        const CObjectID image = AddImageRow(",Type" + columns, ",-1" + values);
        // Thumbnail and original go in as SQL expressions: a quoted text for a damaged blob, NULL
        // for none, or the hexadecimal literal from PngLiteral.
        Run("INSERT INTO ImageBitmaps (ImageID,Thumbnail,Original) VALUES (" + image.toStdString() + "," + thumbnail
            + "," + original + ")");
        return image;
    }


private:
    std::vector<std::int32_t> m_previewSizes;
};

// --- Drafts and the auxiliary store ------------------------------------------------------------

struct DraftCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within its suite.
    const char* name;
    // True keeps the auxiliary copies in a file, false in database tables; both must behave alike.
    bool file;
    // Sizes of the copies in units of 1024 bytes at three bytes a pixel, so 200 allows up to
    // 204800 bytes.
    std::vector<int> sizes;
    // Whether a draft limited to 100 is expected from a copy; otherwise the thumbnail has to
    // serve.
    bool fromCopy;
};

class SqlImageDrafts : public SqlImageBitmaps, public ::testing::WithParamInterface<DraftCase> {};

TEST_P(SqlImageDrafts, ComeFromTheLargestCopyWithinThePreviewSizeElseTheThumbnail)
{
    // The store has to exist before the image is inserted, because the copies are made from the
    // bitmap at that time.
    CreateStore(GetParam().file, GetParam().sizes);
    // At 360000 bytes the picture is larger than the largest copy size, 204800 bytes, so a copy
    // can be told from the full picture by its size alone.
    const CObjectID image = InsertBitmap(SolidBitmap(400, 300));
    BackEnd().SetDraftSize(100, kGroupImages);

    const ImageBitmap draft = BackEnd().ReadImageBitmap(image, false);
    const QSize size = SizeOf(draft);
    if (GetParam().fromCopy) {
        // The two bounds single out the copy of size 100: the one of size 200 would have to exceed
        // the upper bound and the one of size 50 cannot pass the lower. At a ratio of 4 to 3,
        // something near 213 x 160, or 102240 bytes, fits.
        EXPECT_LE(PixelBytes(size), 100 * 1024);
        EXPECT_GT(PixelBytes(size), 50 * 1024);
        // The copies are kept without loss.
        EXPECT_EQ(CentreOf(draft), kColour);
    } else {
        // The only copy is over the limit, so it is passed over although the thumbnail used
        // instead is larger still. The limit chooses among copies; it does not shrink the
        // thumbnail.
        EXPECT_EQ(size, QSize(400, 300));
    }
    // Kind 0 is the draft as the image cache holds it, and it must agree with what was read
    // directly.
    EXPECT_EQ(SizeOf(BackEnd().GetImageBitmap(image, 0)), size);

    // The draft size of 100 does not bind this call: it returns the copy of size 200 in all four
    // cases. The upper bound also shows that the full picture, at 360000 bytes, was not used.
    const QImage largest = BackEnd().GetLargestCachedImage(image, false);
    EXPECT_LE(PixelBytes(largest.size()), 200 * 1024);
    EXPECT_GT(PixelBytes(largest.size()), 100 * 1024);
    EXPECT_EQ(largest.pixel(largest.width() / 2, largest.height() / 2), kColour);
}

INSTANTIATE_TEST_SUITE_P(Stores, SqlImageDrafts,
    ::testing::Values(DraftCase{"FileWithCopiesAround", true, {50, 100, 200}, true},
                      DraftCase{"TablesWithCopiesAround", false, {50, 100, 200}, true},
                      DraftCase{"FileWithOnlyALargerCopy", true, {200}, false},
                      DraftCase{"TablesWithOnlyALargerCopy", false, {200}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlImageBitmaps, AnAuxiliaryCopyGetsTheColourSettingsTheThumbnailAlreadyHas)
{
    CreateStore(false, {100});
    ImageColorSettings turned;
    // One quarter turn exchanges the sides, so width against height shows whether the turn was
    // applied: the 400 x 300 picture must come out as 300 x 400.
    turned.rotation = 1;
    const CObjectID image = InsertBitmap(SolidBitmap(400, 300), turned);
    // The settings as the record loader reads them from the row.
    auto fresh = MakeBackEnd();
    fresh->OpenAs(job, QStringLiteral("Spring"));
    ASSERT_TRUE(fresh->AttachAuxiliaryStore(QString(), QString()));
    // With no draft size set yet, the draft is the thumbnail, which was stored already turned.
    EXPECT_EQ(SizeOf(fresh->ReadImageBitmap(image, false)), QSize(300, 400));
    // From here the draft comes from the copy, which is kept unturned and must be given the turn
    // while it is read. Without that, the picture would change its orientation with the source of
    // the draft.
    fresh->SetDraftSize(100, kGroupImages);
    const QSize copy = SizeOf(fresh->ReadImageBitmap(image, false));
    // The limit proves that the copy was read, since the thumbnail has 360000 bytes; the
    // comparison of the sides proves the turn.
    EXPECT_LE(PixelBytes(copy), 100 * 1024);
    EXPECT_LT(copy.width(), copy.height());
    // The largest copy as photographed, then as shown.
    const QSize photographed = fresh->GetLargestCachedImage(image, false).size();
    EXPECT_GT(photographed.width(), photographed.height());
    EXPECT_EQ(fresh->GetLargestCachedImage(image, true).size(), photographed.transposed());
}

TEST_F(SqlImageBitmaps, DamagedBlobsGiveNoBitmapAndADamagedCopyLeavesTheThumbnail)
{
    // Both blobs are present but cannot be decoded. Each way of reading them must answer with an
    // empty result and not with an exception, so that one bad row does not stop a caller that
    // walks over many images.
    const CObjectID damaged = ImageWithBitmaps("'not a picture'", "'nor this'");
    EXPECT_FALSE(BackEnd().ReadImageBitmap(damaged, false));
    EXPECT_FALSE(BackEnd().ReadImageBitmap(damaged, true));
    EXPECT_FALSE(BackEnd().GetImageBitmap(damaged, 0));
    EXPECT_TRUE(BackEnd().LoadImageBitmap(damaged, true).isNull());
    EXPECT_TRUE(BackEnd().GetImageQImage(damaged, true).isNull());
    EXPECT_EQ(BackEnd().GetImageBitmapSize(damaged, false), QSize(0, 0));
    // The row names no file at all, which is reported with the same code as a file that is gone.
    EXPECT_EQ(BackEnd().CheckImageFile(damaged), E_CANNOT_FIND_IMAGE_FILE);

    CreateStore(true, {100});
    // The thumbnail is sound and there is no original, so a size of 30 x 20 later can only come
    // from the thumbnail.
    const CObjectID image = ImageWithBitmaps(PngLiteral(30, 20), "NULL");
    {
        // The inner block ends the life of the statement and then of the store before the back end
        // is asked to read the damaged copy.
        auto store = BackEnd().OpenAuxiliary(true, false);
        ASSERT_TRUE(store);
        auto replace = store->Prepare("REPLACE INTO Images(ExtImageID,Filename,Size,Quality,Image) VALUES(?,?,?,?,?)");
        replace->BindValue(0, sql::Value::FromString(image));
        replace->BindValue(1, sql::Value::FromString(QStringLiteral("a.jpg")));
        // This equals the draft size set below, so the damaged copy is the one that would be
        // chosen.
        replace->BindValue(2, sql::Value::FromInt32(100));
        replace->BindValue(3, sql::Value::FromInt32(80));
        replace->BindValue(4, sql::Value::FromBlob(QByteArray("damaged")));
        replace->Execute();
    }
    BackEnd().SetDraftSize(100, kGroupImages);
    EXPECT_EQ(SizeOf(BackEnd().ReadImageBitmap(image, false)), QSize(30, 20));
}

// --- Image files ---------------------------------------------------------------------------------

struct FileDraftCase {
    const char* name;
    std::int32_t imageSet;
    // In bytes at three a pixel, unlike the sizes in DraftCase, which count units of 1024 bytes.
    std::int64_t budget;
};

class SqlImageFileDrafts : public SqlImageBitmaps, public ::testing::WithParamInterface<FileDraftCase> {};

TEST_P(SqlImageFileDrafts, AreReadFromTheFileWithinTheSetsThumbnailBudget)
{
    SaveFile(QStringLiteral("a.png"), SolidPicture(100, 100));
    const CObjectID image = ImageOfFile(QStringLiteral("a.png"), GetParam().imageSet);
    const QSize draft = SizeOf(BackEnd().ReadImageBitmap(image, false));
    EXPECT_LE(PixelBytes(draft), GetParam().budget);
    // The picture itself takes only 100 * 100 * 3 = 30000 bytes, below both budgets, so the lower
    // bound asks for a draft enlarged to fill its budget. For 65536 bytes the test accepts more
    // than 58982, for example 147 x 147 with 64827 bytes. The full picture keeps its own 100 x
    // 100.
    EXPECT_GT(PixelBytes(draft), GetParam().budget * 9 / 10);
    EXPECT_EQ(SizeOf(BackEnd().ReadImageBitmap(image, true)), QSize(100, 100));

    const CObjectID gone = ImageOfFile(QStringLiteral("gone.png"), GetParam().imageSet);
    // Reading a draft or a full bitmap of a lost file gives nothing, while GetImageFullBitmap
    // raises. Callers of the first must test the result.
    EXPECT_FALSE(BackEnd().ReadImageBitmap(gone, false));
    EXPECT_FALSE(BackEnd().ReadImageBitmap(gone, true));
    EXPECT_THROW(BackEnd().GetImageFullBitmap(gone), CMyException);
}

INSTANTIATE_TEST_SUITE_P(Sets, SqlImageFileDrafts,
    ::testing::Values(FileDraftCase{"Individual", kIndividualImages, 65536},
                      FileDraftCase{"Group", kGroupImages, 524288}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlImageBitmaps, AFileOpensWithItsMaskAndRaisesWhenTheFileOrTheMaskWillNotLoad)
{
    SaveFile(QStringLiteral("a.png"), SolidPicture(20, 10));
    SaveFile(QStringLiteral("a_mask.png"), SolidPicture(20, 10, qRgb(255, 255, 255)));
    const CObjectID masked = ImageOfFile(QStringLiteral("a.png"));
    // The mask is named without a folder; it is looked for beside the image's file.
    Run("INSERT INTO ImageMasks (ImageID,Filename) VALUES (" + masked.toStdString() + ",'a_mask.png')");
    const ImageBitmap bitmap = BackEnd().OpenImageFile(masked, false);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(testpictures::MaskKindOf(bitmap.Get()), qyvImage::kMaskImage);

    QFile broken(folder.filePath(QStringLiteral("b_mask.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no picture");
    // Closing writes the buffered bytes out, so the back end finds the broken content and not an
    // empty file.
    broken.close();
    // A second row names the same sound picture, so the failure expected below can come only from
    // the mask.
    const CObjectID brokenMask = ImageOfFile(QStringLiteral("a.png"));
    Run("INSERT INTO ImageMasks (ImageID,Filename) VALUES (" + brokenMask.toStdString() + ",'b_mask.png')");
    // Output must not go on with a picture that shows what its mask hides.
    EXPECT_EQ(testfailure::FailureOf([&] { BackEnd().OpenImageFile(brokenMask, false); }), E_CANNOT_OPEN_IMAGE_FILE);
    EXPECT_EQ(testfailure::FailureOf([&] { BackEnd().GetImageRenderedBitmap(brokenMask); }), E_CANNOT_OPEN_IMAGE_FILE);
    const CObjectID gone = ImageOfFile(QStringLiteral("gone.png"));
    // A file that is missing and a file or mask that will not load carry different codes, so a
    // caller can tell the two apart.
    EXPECT_EQ(testfailure::FailureOf([&] { BackEnd().OpenImageFile(gone, false); }), E_CANNOT_FIND_IMAGE_FILE);
}

// --- Full pictures, rendering and sizes ------------------------------------------------------

struct FullPictureCase {
    const char* name;
    // Selects where TurnedImage puts the full picture; the expectations are the same for both
    // places.
    bool inFile;
};

class SqlImageFullPictures : public SqlImageBitmaps, public ::testing::WithParamInterface<FullPictureCase> {
protected:
    // A picture of 40 x 20 turned a quarter to the left, in a file or as the stored original
    // beside a thumbnail.
    CObjectID TurnedImage()
    {
        // The thumbnail is a tenth of the original in each direction, so a size of 4 x 2 in a
        // result would show that the thumbnail was read in place of the full picture.
        if (!GetParam().inFile)
            return ImageWithBitmaps(PngLiteral(4, 2), PngLiteral(40, 20), ",Orientation", ",1");
        SaveFile(QStringLiteral("a.png"), SolidPicture(40, 20));
        return ImageOfFile(QStringLiteral("a.png"), kGroupImages, ",Orientation", ",1");
    }
};

TEST_P(SqlImageFullPictures, AreScaledAndShownWithTheirTurn)
{
    const CObjectID image = TurnedImage();
    EXPECT_EQ(BackEnd().GetImageQImage(image, false).size(), QSize(40, 20));
    // The scale applies to the sides, so 40 x 20 at 0.5 gives 20 x 10, and the turn then exchanges
    // them to 10 x 20.
    EXPECT_EQ(BackEnd().GetImageQImageScaled(image, 0.5, false).size(), QSize(20, 10));
    EXPECT_EQ(BackEnd().GetImageQImageScaled(image, 0.5, true).size(), QSize(10, 20));
    // Without auxiliary copies the largest picture is the full one.
    EXPECT_EQ(BackEnd().GetLargestCachedImage(image, true).size(), QSize(20, 40));
    // What reads the picture later, on another thread, reads what is read here now.
    for (const bool oriented : {false, true})
        EXPECT_EQ(BackEnd().GetImageQImageMaker(image, oriented)(), BackEnd().GetImageQImage(image, oriented)) << oriented;
}

TEST_P(SqlImageFullPictures, RenderWithTheSettingsWhileTheFullBitmapHasNone)
{
    const CObjectID image = TurnedImage();
    const ImageBitmap rendered = BackEnd().GetImageRenderedBitmap(image);
    EXPECT_EQ(SizeOf(rendered), QSize(20, 40));
    EXPECT_EQ(CentreOf(rendered), kColour);
    // With true the size is that of the picture as shown, turn included, although
    // GetImageFullBitmap hands out the pixels unturned at 40 x 20.
    EXPECT_EQ(BackEnd().GetImageBitmapSize(image, true), QSize(20, 40));
    EXPECT_EQ(SizeOf(BackEnd().GetImageFullBitmap(image)), QSize(40, 20));
    // A second rendering is made anew, not taken from a cache.
    EXPECT_NE(BackEnd().GetImageRenderedBitmap(image).Get(), rendered.Get());
}

INSTANTIATE_TEST_SUITE_P(Sources, SqlImageFullPictures,
    ::testing::Values(FullPictureCase{"InAFile", true}, FullPictureCase{"StoredOriginal", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlImageBitmaps, KindsComeThroughTheImageCacheAndABlankImageHasNone)
{
    const CObjectID image = InsertBitmap(SolidBitmap(30, 20));
    // GetImageBitmapOfKind only looks into the cache and does not load, so it has nothing until
    // GetImageBitmap has been called for the image.
    EXPECT_FALSE(BackEnd().GetImageBitmapOfKind(image, 0));
    const ImageBitmap source = BackEnd().GetImageBitmap(image, 0);
    ASSERT_TRUE(source);
    // Comparing pointers, not pixels, shows that the cached object itself is handed out.
    EXPECT_EQ(BackEnd().GetImageBitmapOfKind(image, 0).Get(), source.Get());
    // Settings that change nothing leave every kind the cached draft.
    for (std::int32_t kind = 1; kind <= 4; ++kind)
        EXPECT_EQ(BackEnd().GetImageBitmapOfKind(image, kind).Get(), source.Get()) << kind;
    EXPECT_EQ(BackEnd().GetImageBitmapSize(image, false), QSize(30, 20));
    // Kinds run from 0 to 4, and a number outside that range raises from either method. An image
    // without pixels is no error and gives an empty bitmap, as the blank image below shows.
    EXPECT_THROW(BackEnd().GetImageBitmapOfKind(image, 5), CMyException);
    EXPECT_THROW(BackEnd().GetImageBitmap(image, -1), CMyException);

    // Inserted without a bitmap or a file, so there is nothing to load for any kind.
    const CObjectID blank = BackEnd().InsertImage(kGroupImages, -1, NewImageData(), 0, {});
    for (std::int32_t kind = 0; kind <= 4; ++kind) {
        EXPECT_FALSE(BackEnd().GetImageBitmap(blank, kind)) << kind;
        EXPECT_FALSE(BackEnd().GetImageBitmapOfKind(blank, kind)) << kind;
    }
    EXPECT_EQ(BackEnd().GetImageBitmapSize(blank, false), QSize(0, 0));
    EXPECT_EQ(BackEnd().GetImageBitmapSize(blank, true), QSize(0, 0));
    EXPECT_FALSE(BackEnd().GetImageRenderedBitmap(blank));
    EXPECT_TRUE(BackEnd().GetImageQImage(blank, true).isNull());
}

TEST_F(SqlImageBitmaps, TheRecordsTurnAndCorrectionMakeTheProcessedKindsAndTheRenderedBitmap)
{
    // A fine turn of 90 degrees is an exact quarter turn, which swaps the sides.
    const CObjectID image
        = ImageWithBitmaps(PngLiteral(40, 20), PngLiteral(40, 20), ",Rotate,CcIntensity", ",900,20");
    // Kind 0 stays as stored, with neither turn nor correction. Rotate counts tenths of a degree,
    // so the 900 in the row is 90 degrees and shows only in the processed kind and the rendered
    // bitmap.
    const ImageBitmap source = BackEnd().GetImageBitmap(image, 0);
    EXPECT_EQ(SizeOf(source), QSize(40, 20));
    EXPECT_EQ(CentreOf(source), kColour);
    const ImageBitmap processed = BackEnd().GetImageBitmap(image, 1);
    EXPECT_EQ(SizeOf(processed), QSize(20, 40));
    // The size was checked just before, so a different colour here means that the correction was
    // applied and not that the bitmap was missing.
    EXPECT_NE(CentreOf(processed), kColour);
    const ImageBitmap rendered = BackEnd().GetImageRenderedBitmap(image);
    EXPECT_EQ(SizeOf(rendered), QSize(20, 40));
    // Thumbnail and original hold the same pixels, so the draft's processing and the rendering
    // must arrive at the same colour.
    EXPECT_EQ(CentreOf(rendered), CentreOf(processed));
    EXPECT_EQ(BackEnd().GetImageBitmapSize(image, true), QSize(20, 40));
    EXPECT_EQ(BackEnd().GetImageBitmapSize(image, false), QSize(40, 20));
}

// --- Storing bitmaps ---------------------------------------------------------------------------

TEST_F(SqlImageBitmaps, StoringWritesTheRowOrNothingWhenABitmapIsMissing)
{
    CreateStore(false, {50});
    const CObjectID image = AddImageRow(",Type", ",-1");
    const std::string row = "SELECT COUNT(*) FROM ImageBitmaps WHERE ImageID=" + image.toStdString();
    // A missing bitmap is refused before anything is written. With two bitmaps it is all or
    // nothing: one good bitmap does not leave half a row behind, which the count of 0 confirms.
    EXPECT_FALSE(BackEnd().StoreImageThumbnail(image, nullptr));
    EXPECT_FALSE(BackEnd().StoreImageBitmaps(image, SolidBitmap(8, 8), nullptr));
    EXPECT_FALSE(BackEnd().StoreImageBitmaps(image, nullptr, SolidBitmap(8, 8)));
    EXPECT_EQ(Count(row), 0);

    ASSERT_TRUE(BackEnd().StoreImageThumbnail(image, SolidBitmap(12, 8)));
    EXPECT_EQ(SizeOf(BackEnd().ReadImageBitmap(image, false)), QSize(12, 8));
    // Storing a thumbnail alone leaves the original empty, and a request for the original is not
    // answered with the thumbnail.
    EXPECT_FALSE(BackEnd().ReadImageBitmap(image, true));

    // The original comes first and the thumbnail second; the two sizes differ so that an exchange
    // would show below. The row from the previous step is replaced, hence still one row.
    ASSERT_TRUE(BackEnd().StoreImageBitmaps(image, SolidBitmap(300, 200), SolidBitmap(15, 10)));
    EXPECT_EQ(Count(row), 1);
    EXPECT_EQ(SizeOf(BackEnd().ReadImageBitmap(image, false)), QSize(15, 10));
    EXPECT_EQ(SizeOf(BackEnd().ReadImageBitmap(image, true)), QSize(300, 200));
    // A store kept in tables lives in a second database, named after the job's database with _aux
    // added. One copy size was configured, so one copy is expected.
    const std::string copies = "SELECT COUNT(*) FROM `" + Database().Name().toStdString() + "_aux`.Images WHERE ImageID="
        + image.toStdString();
    EXPECT_EQ(Count(copies), 1);

    // The row of an image that does not exist breaks its key: the database refuses it.
    EXPECT_FALSE(BackEnd().StoreImageThumbnail(CObjectID("999999"), SolidBitmap(8, 8)));
}

// --- What the stored pixels keep of the picture -----------------------------------------------

// Fine detail of light and dark, as in a face: grey stripes one to four pixels wide over a
// gradient, which a JPEG of little quality turns into blocks of one shade each.
QImage DetailedPicture()
{
    QImage picture(96, 64, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // The stripes are 1 + y % 4 pixels wide. In row 1, x = 5 gives 5 / 2 = 2, even, so 40
            // + 2 = 42, and x = 6 gives 3, odd, so 170 + 3 = 173. The largest value is 170 + 47 =
            // 217, so no channel overflows.
            const int level = ((x / (1 + y % 4)) % 2 ? 170 : 40) + x / 2;
            picture.setPixel(x, y, qRgb(level, level, level));
        }
    }
    return picture;
}

QImage PictureOf(const ImageBitmap& bitmap)
{
    // A missing bitmap becomes a null picture, which MeanDifference turns into its worst value.
    return bitmap ? QImage::fromData(testpictures::SavedImage(bitmap.Get(), qyvImage::kFormatLossless, 0)) : QImage();
}

// The mean difference of the channels of two pictures of one size; 255 for pictures that
// cannot be compared.
double MeanDifference(const QImage& a, const QImage& b)
{
    // The greatest possible difference stands for a failed comparison, so a test for closeness
    // cannot pass on a missing or resized picture. The null check also keeps the division below
    // from meeting a zero area.
    if (a.isNull() || a.size() != b.size())
        return 255;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

struct KeptPixelsCase {
    const char* name;
    // Stores the bitmap as an image of the job, by one of the ways the back end keeps pixels.
    CObjectID (*store)(CTheDocumentSQL& backEnd, const ImageBitmap& bitmap);
    // Which of the two stored pictures is read back: the original when true, the thumbnail when
    // false.
    bool original;
};

class SqlKeptPixels : public SqlImageBitmaps, public ::testing::WithParamInterface<KeptPixelsCase> {};

// Thumbnails and originals are what the views and face recognition read of an image whose
// file is not kept: they must come back close to the picture, detail and all.
TEST_P(SqlKeptPixels, KeepThePicturesDetail)
{
    const KeptPixelsCase& c = GetParam();
    const QImage picture = DetailedPicture();
    const CObjectID image = c.store(BackEnd(), testpictures::FromPicture(picture));
    // The storing functions report failure with an empty ID, so the test stops here and does not
    // blame the pixels.
    ASSERT_FALSE(image.isEmpty());
    // A second back end has cached nothing of the image, so it must read what was really stored.
    auto fresh = MakeBackEnd();
    fresh->OpenAs(job, QStringLiteral("Spring"));
    const QImage kept = PictureOf(fresh->ReadImageBitmap(image, c.original));
    // The limit is in levels of 255. Light and dark stripes lie 130 apart, so a block flattened to
    // their middle shade would be about 65 off, far beyond 6; the picture must also come back in
    // its own size.
    EXPECT_LT(MeanDifference(kept, picture), 6.0);
}

// A group image of the bitmap whose file is nowhere.
CObjectID InsertPicture(CTheDocumentSQL& backEnd, const ImageBitmap& bitmap)
{
    // A free function like the two below, so that its address fits the plain function pointer in
    // KeptPixelsCase, which a fixture method would not.
    NewImageData data;
    data.Bitmap = bitmap;
    data.FilePath = QStringLiteral("/nowhere/a.jpg");
    return backEnd.InsertImage(kGroupImages, -1, data, 0, {});
}

CObjectID StoreBitmaps(CTheDocumentSQL& backEnd, const ImageBitmap& bitmap)
{
    // The image first gets a small placeholder of 8 x 8. If storing left the old pixels in place,
    // the size would differ and the comparison would give 255.
    const CObjectID image = InsertPicture(backEnd, SolidBitmap(8, 8));
    return backEnd.StoreImageBitmaps(image, bitmap, bitmap) ? image : CObjectID();
}

CObjectID StoreThumbnail(CTheDocumentSQL& backEnd, const ImageBitmap& bitmap)
{
    const CObjectID image = InsertPicture(backEnd, SolidBitmap(8, 8));
    return backEnd.StoreImageThumbnail(image, bitmap) ? image : CObjectID();
}

INSTANTIATE_TEST_SUITE_P(Ways, SqlKeptPixels,
                         ::testing::Values(KeptPixelsCase{"InsertedOriginal", &InsertPicture, true},
                                           KeptPixelsCase{"InsertedThumbnail", &InsertPicture, false},
                                           KeptPixelsCase{"StoredOriginal", &StoreBitmaps, true},
                                           KeptPixelsCase{"StoredThumbnail", &StoreThumbnail, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Copying from another back end and reading back every column ---------------------------

// A back end of another kind that has one image with a full bitmap.
class SourceImages : public ImageBackEnd {
public:
    ImageBitmap GetImageFullBitmap(const CObjectID& image) override
    {
        // The IDs are recorded in order, so a test can check which image was asked for and how
        // often; the answer is the same bitmap for any ID.
        asked.push_back(image);
        return bitmap;
    }
    ImageBitmap bitmap;
    std::vector<CObjectID> asked;
};

// Colour settings with a turn, flips and sharpening: what the Images row keeps of them.
ImageColorSettings SharpenedSettings(std::int32_t rotation, bool flipVertical, bool flipHorizontal,
                                     std::int16_t kernel, std::int16_t strength)
{
    ImageColorSettings settings;
    settings.rotation = rotation;
    settings.flipVertical = flipVertical;
    settings.flipHorizontal = flipHorizontal;
    // Sharpening is switched on for every caller, with the kernel before the strength.
    settings.sharpen = SharpenValues{true, kernel, strength};
    return settings;
}

// Compares just these six values, so a difference in another field of the settings goes unnoticed.
// The tuple holds copies and does not depend on the settings passed in.
auto StoredColumnsOf(const ImageColorSettings& settings)
{
    return std::make_tuple(settings.rotation, settings.flipVertical, settings.flipHorizontal, settings.sharpen.on,
                           settings.sharpen.kernel, settings.sharpen.strength);
}

// Every field that copying stores, each different from its default.
ImageRecord FullRecord()
{
    ImageRecord record;
    record.ImageID = CObjectID("abcdefghijklmnopqrstuv");
    record.ImageGID = "ABCDEFGHIJKLMNOPQRSTUV";
    record.ImageKey = QStringLiteral("K7M2P9Q4");
    record.Type = kIndividualImages;
    record.Number = 1;
    record.FilePath = QStringLiteral("/photos/spring/IMG_0041.JPG");
    // Rotate is the fine turn in tenths of a degree, here 2.5 degrees. It is separate from the
    // quarter turns, which are set through the colour settings at the end.
    record.Rotate = 25;
    // These fractions are exact in binary floating point, so the crop can be compared for equality
    // after its way through the database.
    record.Crop = ImageCropScale(0.25, -0.5, 1.5);
    record.Crop.HasTrim = true;
    record.Crop.TrimX = 4;
    record.Crop.TrimY = 5;
    record.ColorCorrection.Red = 1;
    record.ColorCorrection.Green = 2;
    record.ColorCorrection.Blue = 3;
    record.ColorCorrection.Intensity = 4;
    record.ColorCorrection.Contrast = 5;
    record.ColorCorrection.Saturation = 6;
    SetImageColorSettings(record, SharpenedSettings(3, true, false, 5, 70));
    return record;
}

TEST_F(SqlImageBitmaps, EveryColumnOfACopiedImageReadsBackThroughAFreshBackEnd)
{
    SourceImages source;
    source.bitmap = SolidBitmap(40, 20);
    const ImageRecord written = FullRecord();
    // The copy gets an ID of its own in this job; the ID in the record only names the image in the
    // source. That is why the checks below leave ImageID out.
    const CObjectID image = BackEnd().CopyImageFrom(source, written);
    ASSERT_FALSE(image.isEmpty());

    auto fresh = MakeBackEnd();
    fresh->OpenAs(job, QStringLiteral("Spring"));
    const ImageRecord read = fresh->GetImageRecord(image);
    EXPECT_EQ(read.ImageGID, written.ImageGID);
    EXPECT_EQ(read.ImageKey, written.ImageKey);
    EXPECT_EQ(read.Type, written.Type);
    EXPECT_EQ(read.FilePath, written.FilePath);
    EXPECT_EQ(read.Rotate, written.Rotate);
    EXPECT_EQ(read.Crop, written.Crop);
    EXPECT_EQ(read.ColorCorrection, written.ColorCorrection);
    // FullRecord sets no creation stamp, so the copy must have supplied the user and the time
    // itself.
    EXPECT_FALSE(read.Created.CreatedBy.isEmpty());
    EXPECT_TRUE(read.Created.CreatedAt.isValid());
    EXPECT_EQ(StoredColumnsOf(GetImageColorSettings(read)), StoredColumnsOf(GetImageColorSettings(written)));
    EXPECT_EQ(fresh->GetImageNumber(image), 1);
    EXPECT_EQ(Scalar("SELECT Number FROM Images WHERE ImageID=" + image.toStdString()), "1");
}

TEST_F(SqlImageBitmaps, EveryColumnOfAnInsertedImageReadsBackThroughAFreshBackEnd)
{
    NewImageData data;
    data.Bitmap = SolidBitmap(40, 20);
    data.FilePath = QStringLiteral("/photos/spring/IMG_0042.JPG");
    data.MaskFilePath = QStringLiteral("/masks/IMG_0042_mask.png");
    data.ImageKey = QStringLiteral("Q4P9M2K7");
    // The time is given in UTC without milliseconds and compared below as seconds since the epoch,
    // so the zone in which it is read back does not matter.
    data.Created = CreatedStamp{false, QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53), Qt::UTC), QStringLiteral("ann@pc")};
    const ImageColorSettings settings = SharpenedSettings(2, false, true, 7, 30);
    const CObjectID image = BackEnd().InsertImage(kIndividualImages, -1, data, 0, settings);

    auto fresh = MakeBackEnd();
    fresh->OpenAs(job, QStringLiteral("Spring"));
    const ImageRecord read = fresh->GetImageRecord(image);
    EXPECT_EQ(read.Type, kIndividualImages);
    EXPECT_EQ(read.ImageKey, data.ImageKey);
    EXPECT_EQ(read.ImageGID.size(), 22u);
    EXPECT_EQ(read.FilePath, data.FilePath);
    // The mask's file is kept by name, beside the image's file.
    EXPECT_EQ(read.MaskFilePath, QStringLiteral("/photos/spring/IMG_0042_mask.png"));
    EXPECT_EQ(read.Created.CreatedBy, data.Created.CreatedBy);
    EXPECT_EQ(read.Created.CreatedAt.toSecsSinceEpoch(), data.Created.CreatedAt.toSecsSinceEpoch());
    EXPECT_EQ(read.Crop, ImageCropScale());
    EXPECT_EQ(StoredColumnsOf(GetImageColorSettings(read)), StoredColumnsOf(settings));
    // Unlike a copied image, an inserted one keeps its original at full size.
    EXPECT_EQ(SizeOf(fresh->ReadImageBitmap(image, true)), QSize(40, 20));
    EXPECT_EQ(fresh->LoadImageBitmap(image, true).size(), QSize(40, 20));
}

TEST_F(SqlImageBitmaps, ACopiedImageKeepsAThumbnailAndAuxiliaryCopiesButNoOriginal)
{
    // One very small copy of at most 2048 bytes, about 22 x 30 pixels for this picture once
    // turned, which cannot be mistaken for the thumbnail.
    CreateStore(true, {2});
    SourceImages source;
    source.bitmap = SolidBitmap(400, 300);
    ImageRecord record;
    record.ImageID = CObjectID("17");
    record.Type = kGroupImages;
    record.Number = 1;
    ImageColorSettings turned;
    turned.rotation = 1;
    SetImageColorSettings(record, turned);
    // An image already holds number 1, the number the copied record asks for, so the copy has to
    // make room.
    const CObjectID before = AddImageRow(",Type,Number", ",-1,1");
    std::vector<std::pair<CObjectID, bool>> added;
    // A local class cannot use the test's variables directly, so the sink is given a pointer to
    // the list. It picks out the added images and passes over other events.
    struct Sink : EventSink {
        std::vector<std::pair<CObjectID, bool>>* added;
        bool OnEvent(EventSource*, Event& event) override
        {
            if (auto* image = dynamic_cast<ImageAddedEvent*>(&event))
                added->emplace_back(image->ImageID, image->Follow);
            return false;
        }
    } sink;
    sink.added = &added;
    // Connected only around the copy, so the list holds nothing from the set-up. The sink is a
    // local object and must be disconnected before it goes out of scope.
    Document().Connect(&sink);
    const CObjectID image = BackEnd().CopyImageFrom(source, record);
    Document().Disconnect(&sink);

    // The source is asked once, under its own ID for the image and not the one given to the copy.
    EXPECT_EQ(source.asked, std::vector<CObjectID>{CObjectID("17")});
    EXPECT_EQ(added, (std::vector<std::pair<CObjectID, bool>>{{image, false}}));
    // The image of that number moved up; the new one is listed last.
    EXPECT_EQ(Scalar("SELECT Number FROM Images WHERE ImageID=" + before.toStdString()), "2");
    EXPECT_EQ(BackEnd().GetImages(kGroupImages), (ImageIdList{before, image}));
    // The row exists for the thumbnail, with its original left NULL.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ImageBitmaps WHERE Original IS NULL AND ImageID=" + image.toStdString()), 1);
    // The thumbnail is turned as the settings ask; the draft from the copy, too.
    EXPECT_EQ(SizeOf(BackEnd().ReadImageBitmap(image, false)), QSize(300, 400));
    BackEnd().SetDraftSize(2, kGroupImages);
    const QSize copy = SizeOf(BackEnd().ReadImageBitmap(image, false));
    // The thumbnail has 360000 bytes, so meeting this limit means the auxiliary copy was read.
    EXPECT_LE(PixelBytes(copy), 2 * 1024);
    EXPECT_LT(copy.width(), copy.height());
}

struct CopiedKeyCase {
    const char* name;
    bool on;
    // Rows expected in ImageChromaKeys after the copy.
    int rows;
};

class SqlCopiedChromaKey : public SqlImageBitmaps, public ::testing::WithParamInterface<CopiedKeyCase> {};

TEST_P(SqlCopiedChromaKey, ACopiedImageTakesTheChromaKeyOnlyWhenItIsOn)
{
    SourceImages source;
    source.bitmap = SolidBitmap(40, 20);
    ImageRecord record;
    record.Type = kIndividualImages;
    record.Number = 1;
    record.ChromaKey.kind = ImageChromaKey::kEngineProfile;
    // The profile and the opaque data are filled in both cases; this switch alone decides whether
    // the key is taken over.
    record.ChromaKey.isOn = GetParam().on;
    record.ChromaKey.profile = "profile";
    record.ChromaKey.opaque = {{1, 10, 20, 30, 40}};
    const CObjectID image = BackEnd().CopyImageFrom(source, record);
    // The flush must come before the count and before the second back end, since both see only
    // what has reached the database.
    BackEnd().FlushAndLeaveIdleWork();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ImageChromaKeys WHERE ImageID=" + image.toStdString()), GetParam().rows);

    auto fresh = MakeBackEnd();
    // With the key off, the whole key must read as a default one: no profile or opaque data of the
    // source may show through.
    fresh->OpenAs(job, QStringLiteral("Spring"));
    // An image left without a key reads as one never keyed.
    EXPECT_EQ(fresh->GetImageChromaKey(image), GetParam().on ? record.ChromaKey : ImageChromaKey());
}

INSTANTIATE_TEST_SUITE_P(Keys, SqlCopiedChromaKey,
    ::testing::Values(CopiedKeyCase{"On", true, 1}, CopiedKeyCase{"Off", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
