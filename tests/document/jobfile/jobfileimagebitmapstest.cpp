// The bitmaps of a job file's images: the draft through the image cache, pictures for the
// views, the checks and refreshes of image files, quarter turns and the bitmap for output.
#include "jobfileimagefixture.h"

#include "document/images/imagebitmapkinds.h"
#include "document/images/imagecolorsettings.h"
#include "document/images/imageevents.h"
#include "document/images/imagesets.h"
#include "foundation/failureof.h"
#include "foundation/testpictures.h"
#include "imaging/maskinterfaces.h"
#include "win/hresult.h"

#include <QDateTime>
#include <QFile>
#include <QImage>

#include <string>

namespace {

using testfailure::FailureOf;

class JobFileImageBitmaps : public JobFileImages {
protected:
    // A picture of 24 x 16 with one red pixel at (3, 5), saved under the name in the folder.
    QString SavePicture(const QString& name, QRgb colour = qRgb(0, 128, 255))
    {
        // The width and height differ so that a quarter turn shows in the size alone. The red
        // pixel lies off centre, so that it also tells upright from upside down.
        QImage picture(24, 16, QImage::Format_RGB32);
        picture.fill(colour);
        picture.setPixel(3, 5, qRgb(250, 10, 20));
        const QString file = PathOf(name);
        // The format is given and not taken from the name, so a file called "a.jpg" holds PNG data
        // as well. PNG loses nothing, so the red pixel stays exact.
        EXPECT_TRUE(picture.save(file, "png"));
        return file;
    }

    // Writes any bytes under a picture's name, for files that exist but cannot be decoded. Content
    // already there is replaced.
    void SaveBytes(const QString& name, const QByteArray& bytes)
    {
        QFile file(PathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    void SetModified(const QString& name, const QDateTime& time)
    {
        QFile file(PathOf(name));
        // The time can be set only on an open file. ReadWrite keeps the content, whereas WriteOnly
        // alone would empty the picture.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }

    // An image that reads its own file (which need not exist), with a mask file when named.
    CObjectID ImageOfFile(const QString& filePath, const QString& maskPath = QString())
    {
        NewImageData data;
        // The draft comes from this bitmap and not from the file, so the image has a draft even
        // when the path leads nowhere.
        data.Bitmap = TestBitmap(qRgb(0, 128, 255));
        data.FilePath = filePath;
        data.MaskFilePath = maskPath;
        return backEnd.InsertImage(kIndividualImages, -1, data, kKeepsOwnFile, ImageColorSettings());
    }

    // Without a bitmap in the data the image gets no draft. It has a path, but without
    // kKeepsOwnFile it does not read its pixels from there.
    CObjectID BlankImage()
    {
        NewImageData data;
        data.FilePath = QStringLiteral("D:\\Photos\\blank.jpg");
        return backEnd.InsertImage(kIndividualImages, -1, data, 0, ImageColorSettings());
    }

    // Changes the record alone: the draft is not turned along with it. A test can so give an image
    // an orientation that RotateImage never produced. The other colour settings are read first and
    // written back as they were.
    void SetOrientation(const CObjectID& image, std::int32_t orientation)
    {
        ImageRecord& record = backEnd.ChangeImageRecord(image);
        ImageColorSettings settings = GetImageColorSettings(record);
        settings.rotation = orientation;
        SetImageColorSettings(record, settings);
    }

    std::int32_t OrientationOf(const CObjectID& image)
    {
        return GetImageColorSettings(backEnd.GetImageRecord(image)).rotation;
    }
};

// --- The draft through the image cache -------------------------------------------------------

TEST_F(JobFileImageBitmaps, ABlankImageHasNoBitmapAndLeavesTheCacheEmpty)
{
    const CObjectID blank = BlankImage();
    // These are the kinds the cache knows; the next number, 5, raises, as a test below shows.
    for (const std::int32_t kind : {0, 1, 2, 3, 4})
        EXPECT_FALSE(backEnd.GetImageBitmap(blank, kind)) << kind;
    // The failed requests must not leave an empty entry behind in the cache.
    EXPECT_FALSE(backEnd.GetImageCache().Contains(blank));
    EXPECT_TRUE(backEnd.LoadImageBitmap(blank, true).isNull());
    // S_FALSE keeps "nothing to check" apart from S_OK and from the error codes for missing and
    // unreadable files.
    EXPECT_EQ(backEnd.CheckImageFile(blank), S_FALSE);
    EXPECT_FALSE(backEnd.GetImageRenderedBitmap(blank));
    EXPECT_EQ(backEnd.GetImageBitmapSize(blank, true), QSize(0, 0));
}

TEST_F(JobFileImageBitmaps, ASecondBitmapComesFromTheCacheWithoutReadingTheFile)
{
    const CObjectID image = Insert(kIndividualImages);
    // GetImageBitmapOfKind answers from the cache alone, so it is empty until GetImageBitmap has
    // loaded the draft.
    EXPECT_FALSE(backEnd.GetImageBitmapOfKind(image, 0));
    const ImageBitmap first = backEnd.GetImageBitmap(image, 0);
    ASSERT_TRUE(first);
    EXPECT_TRUE(backEnd.GetImageCache().Contains(image));
    // With its bitmaps gone from the file, only the cache can still answer.
    backEnd.DestroyImageStorage(image);
    // The pointers are compared, so this must be the very same bitmap object and not an equal one
    // decoded again.
    EXPECT_EQ(backEnd.GetImageBitmap(image, 0).Get(), first.Get());
    // Kind 2 was not asked for before the storage went, so it has to come from what the first
    // request left in the cache.
    EXPECT_TRUE(backEnd.GetImageBitmap(image, 2));
    EXPECT_EQ(backEnd.GetImageBitmapSize(image, false), QSize(24, 16));
}

TEST_F(JobFileImageBitmaps, AKindOutsideTheCachesKindsIsUnexpected)
{
    const CObjectID image = Insert(kIndividualImages);
    // FailureOf runs the call and gives the raised failure as an HRESULT. The image has a draft,
    // so the kind is the only reason to fail.
    EXPECT_EQ(FailureOf([&] { backEnd.GetImageBitmapOfKind(image, 5); }), E_UNEXPECTED);
    EXPECT_EQ(FailureOf([&] { backEnd.GetImageBitmap(image, 5); }), E_UNEXPECTED);
}

// --- Pictures for the views ------------------------------------------------------------------

TEST_F(JobFileImageBitmaps, ADraftTurnedLeftReadsBackUprightWithoutItsOrientation)
{
    const CObjectID image = Insert(kIndividualImages);
    // One quarter turn left makes the 24 x 16 draft 16 x 24.
    ASSERT_TRUE(backEnd.RotateImage(image, 1));
    const QImage shown = backEnd.LoadImageBitmap(image, true);
    EXPECT_EQ(shown.size(), QSize(16, 24));
    // Passing false takes the stored orientation out of the turned draft again.
    const QImage upright = backEnd.LoadImageBitmap(image, false).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(upright.size(), QSize(24, 16));
    // The size alone would not tell upright from upside down, which would put the red pixel at
    // (20, 10). Bounds instead of exact values allow for small colour changes in the stored draft.
    EXPECT_GT(qRed(upright.pixel(3, 5)), 200);
    EXPECT_LT(qRed(upright.pixel(20, 12)), 50);
}

TEST_F(JobFileImageBitmaps, AFilesPictureIsReadAsPhotographedAndTurnedWhenShown)
{
    const CObjectID image = ImageOfFile(SavePicture(QStringLiteral("a.png")));
    // Only the record is changed. The file stays 24 x 16, so each size below shows whether the
    // reader applied the orientation.
    SetOrientation(image, 3);
    EXPECT_EQ(backEnd.GetImageQImage(image, false).size(), QSize(24, 16));
    EXPECT_EQ(backEnd.GetImageQImage(image, true).size(), QSize(16, 24));
    // Half of 24 x 16, without the orientation.
    EXPECT_EQ(backEnd.GetImageQImageScaled(image, 0.5, false).size(), QSize(12, 8));
    EXPECT_EQ(backEnd.GetLargestCachedImage(image, true).size(), QSize(16, 24));
    // What reads the picture later, on another thread, reads what is read here now.
    for (const bool oriented : {false, true})
        EXPECT_EQ(backEnd.GetImageQImageMaker(image, oriented)(), backEnd.GetImageQImage(image, oriented)) << oriented;
}

// --- Checking image files --------------------------------------------------------------------

struct CheckCase {
    // Becomes the end of the test's name, so it must be unique in its list and hold only letters,
    // digits and underscores.
    const char* name;
    const char* content; // none: no file at all
    HRESULT expected;
};

class JobFileImageChecks : public JobFileImageBitmaps, public ::testing::WithParamInterface<CheckCase> {};

// The content "picture" is a keyword that has a real picture saved; other text is written into the
// file as it stands.
TEST_P(JobFileImageChecks, AnswerWhetherTheFilesPixelsCanBeRead)
{
    if (GetParam().content == nullptr)
        SaveBytes(QStringLiteral("a.png"), "gone soon");
    else if (std::string(GetParam().content) == "picture")
        SavePicture(QStringLiteral("a.png"));
    else
        SaveBytes(QStringLiteral("a.png"), GetParam().content);
    const CObjectID image = ImageOfFile(PathOf(QStringLiteral("a.png")));
    // The file is removed only after the image was inserted, so the check meets a path that was
    // good at that time.
    if (GetParam().content == nullptr) {
        ASSERT_TRUE(QFile::remove(PathOf(QStringLiteral("a.png"))));
    }
    EXPECT_EQ(backEnd.CheckImageFile(image), GetParam().expected);
}

// A missing file and one that is there but cannot be decoded have different codes, so a caller can
// tell them apart.
INSTANTIATE_TEST_SUITE_P(Files, JobFileImageChecks,
    ::testing::Values(CheckCase{"Picture", "picture", S_OK},
                      CheckCase{"Deleted", nullptr, E_CANNOT_FIND_IMAGE_FILE},
                      CheckCase{"NoPicture", "no picture at all", E_CANNOT_OPEN_IMAGE_FILE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JobFileImageBitmaps, AStoredImageChecksByItsFullBitmap)
{
    // Insert gives this image a path but not kKeepsOwnFile, so the answer comes from the bitmap
    // stored in the job file.
    EXPECT_EQ(backEnd.CheckImageFile(Insert(kIndividualImages)), S_OK);
}

// --- Quarter turns ---------------------------------------------------------------------------

struct TurnCase {
    const char* name;
    std::int32_t orientation;
    // Quarter turns to the left, so 3 of them amount to one turn to the right.
    std::int32_t quarterTurns;
    std::int32_t stored;
};

class JobFileImageTurns : public JobFileImageBitmaps, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(JobFileImageTurns, StoreTheOrientationWithinAWholeTurnAndDropTheFaces)
{
    const CObjectID image = Insert(kIndividualImages);
    // Sets the starting orientation without turning the draft, which is still 24 x 16 in each
    // case.
    SetOrientation(image, GetParam().orientation);
    backEnd.ChangeImageRecord(image).FaceList.append(Face());
    backEnd.ChangeImageRecord(image).NoFaceControls = true;
    // The preparations above changed the job. The flag is cleared so that IsModified below speaks
    // for RotateImage alone.
    backEnd.SetModified(false);
    // Puts the unturned draft into the cache first; a rotation that forgot to replace it would
    // then show in the sizes below.
    backEnd.GetImageBitmap(image, 0);
    events.types.clear();
    ASSERT_TRUE(backEnd.RotateImage(image, GetParam().quarterTurns));
    EXPECT_EQ(OrientationOf(image), GetParam().stored);
    EXPECT_TRUE(backEnd.GetImageRecord(image).FaceList.empty());
    EXPECT_FALSE(backEnd.GetImageRecord(image).NoFaceControls);
    EXPECT_TRUE(backEnd.IsModified());
    EXPECT_EQ(events.Count<ImageChangedEvent>(), 1);
    EXPECT_EQ(events.Count<ImageFaceChangeEvent>(), 1);
    // The cached draft is the turned one.
    const QSize expected = GetParam().quarterTurns == 2 ? QSize(24, 16) : QSize(16, 24);
    // The size follows from the number of turns alone: 2 keep 24 x 16, while 1 or 3 swap the
    // sides.
    EXPECT_EQ(backEnd.GetImageBitmapSize(image, false), expected);
    EXPECT_EQ(backEnd.LoadImageBitmap(image, true).size(), expected);
}

// The stored value is the sum of orientation and turns modulo 4: 0 + 1 gives 1, 2 + 3 = 5 gives 1,
// 3 + 2 = 5 gives 1, and 1 + 3 = 4 gives 0.
INSTANTIATE_TEST_SUITE_P(Turns, JobFileImageTurns,
    ::testing::Values(TurnCase{"LeftFromUpright", 0, 1, 1}, TurnCase{"RightFromUpsideDown", 2, 3, 1},
                      TurnCase{"HalfFromRight", 3, 2, 1}, TurnCase{"RightFromLeft", 1, 3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A turn whose draft cannot be written leaves the record describing the draft the file has.
TEST_F(JobFileImageBitmaps, ATurnThatCannotBeWrittenKeepsTheOrientation)
{
    const CObjectID image = Insert(kIndividualImages);
    // The image must be in the file before it is opened read-only, which is what makes writing the
    // turned draft fail.
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    ASSERT_TRUE(backEnd.OpenJob(path, CTheDocumentQZH::kOpenReadOnly));
    EXPECT_NE(FailureOf([&] { backEnd.RotateImage(image, 1); }), S_OK);
    EXPECT_EQ(OrientationOf(image), 0);
    EXPECT_FALSE(backEnd.IsModified());
    // The draft still has its old size, which agrees with the orientation 0 checked above.
    EXPECT_EQ(backEnd.LoadImageBitmap(image, true).size(), QSize(24, 16));
}

TEST_F(JobFileImageBitmaps, AnImageWithoutADraftDoesNotTurn)
{
    // Having no draft to turn is answered with false and is not raised as a failure.
    EXPECT_FALSE(backEnd.RotateImage(BlankImage(), 1));
}

// --- Refreshing from files -------------------------------------------------------------------

TEST_F(JobFileImageBitmaps, ARenamedImageTakesTheNewerFileOfItsTitle)
{
    SavePicture(QStringLiteral("a.jpg"));
    // Both file times are set by hand and lie in the past, so the order of the two files does not
    // depend on how fast the test runs.
    const QDateTime then = QDateTime::currentDateTime().addSecs(-600);
    SetModified(QStringLiteral("a.jpg"), then);
    const CObjectID image = ImageOfFile(PathOf(QStringLiteral("a.jpg")));
    // With "a.jpg" alone there is no newer file of the same title, so the image keeps its path.
    EXPECT_FALSE(backEnd.RefreshRenamedImage(image));
    EXPECT_EQ(backEnd.GetImagePathFilename(image), PathOf(QStringLiteral("a.jpg")));

    // The same title "a" with another extension, in green and a minute newer than "a.jpg".
    SavePicture(QStringLiteral("a.png"), qRgb(0, 200, 0));
    SetModified(QStringLiteral("a.png"), then.addSecs(60));
    events.types.clear();
    EXPECT_TRUE(backEnd.RefreshRenamedImage(image));
    EXPECT_EQ(backEnd.GetImagePathFilename(image), PathOf(QStringLiteral("a.png")));
    EXPECT_EQ(events.Count<ImageChangedEvent>(), 1);
    const QImage draft = backEnd.LoadImageBitmap(image, true).convertToFormat(QImage::Format_RGB32);
    // The first draft has green 128 and the new picture 200. The bound of 150 lies between them,
    // so only a draft made from "a.png" passes.
    EXPECT_GT(qGreen(draft.pixel(20, 12)), 150);
}

TEST_F(JobFileImageBitmaps, AnImageWhoseFileIsGoneOrUnreadableDoesNotRefresh)
{
    // An image stored in the job file has no file of its own to refresh from.
    EXPECT_FALSE(backEnd.RefreshImage(Insert(kIndividualImages)));
    EXPECT_FALSE(backEnd.RefreshImage(ImageOfFile(PathOf(QStringLiteral("gone.png")))));
    SaveBytes(QStringLiteral("b_mask.png"), "no picture");
    // The picture itself can be read and only its mask cannot. The refresh must then refuse as a
    // whole and not take the picture without its mask.
    const CObjectID brokenMask = ImageOfFile(SavePicture(QStringLiteral("a.png")), PathOf(QStringLiteral("b_mask.png")));
    backEnd.SetModified(false);
    EXPECT_FALSE(backEnd.RefreshImage(brokenMask));
    EXPECT_FALSE(backEnd.IsModified());
}

TEST_F(JobFileImageBitmaps, AnEditedBitmapReplacesTheDraftAndTheCachedOne)
{
    const CObjectID image = Insert(kIndividualImages);
    // Loads the old draft into the cache, so that the check of the cached bitmap below proves it
    // was replaced.
    backEnd.GetImageBitmap(image, 0);
    events.types.clear();
    backEnd.UpdateImageFromFile(image, TestBitmap(qRgb(0, 200, 0)));
    EXPECT_EQ(events.Count<ImageReplacedEvent>(), 1);
    // As above, 150 separates the old green of 128 from the new one of 200. The cached draft and
    // the full bitmap are checked separately because both must change.
    EXPECT_GT(qGreen(PixelsOf(backEnd.GetImageBitmap(image, 0)).pixel(20, 12)), 150);
    EXPECT_GT(qGreen(PixelsOf(backEnd.GetImageFullBitmap(image)).pixel(20, 12)), 150);
}

// --- The bitmap for output -------------------------------------------------------------------

struct OutputCase {
    const char* name;
    // True for an image that reads its own file, false for one whose bitmap is stored in the job
    // file.
    bool inFile;
};

class JobFileImageOutput : public JobFileImageBitmaps, public ::testing::WithParamInterface<OutputCase> {
protected:
    CObjectID OutputImage()
    {
        // Both sources have the same size, colour and red pixel, so each test can expect the same
        // values from either.
        return GetParam().inFile ? ImageOfFile(SavePicture(QStringLiteral("a.png"))) : Insert(kIndividualImages);
    }
};

// A quarter turn changes the draft only; the full bitmap takes the stored orientation when it
// is rendered.
TEST_P(JobFileImageOutput, TakesTheOrientationTheFullBitmapDoesNotKeep)
{
    const CObjectID image = OutputImage();
    ASSERT_TRUE(backEnd.RotateImage(image, 1));
    // Passing true asks for the size as rendered, with the orientation applied. The full bitmap
    // itself stays 24 x 16.
    EXPECT_EQ(backEnd.GetImageBitmapSize(image, true), QSize(16, 24));
    EXPECT_EQ(BitmapSizeOf(backEnd.GetImageFullBitmap(image)), QSize(24, 16));
}

TEST_P(JobFileImageOutput, AppliesTheColourCorrection)
{
    const CObjectID image = OutputImage();
    // Rendered before the correction is set, to have a colour to compare with. The test asks only
    // for a difference and fixes no exact result.
    const QRgb plain = PixelsOf(backEnd.GetImageRenderedBitmap(image)).pixel(20, 12);
    CColorCorrection correction;
    correction.Intensity = 30;
    backEnd.SetImageColorCorrection(image, correction);
    EXPECT_NE(PixelsOf(backEnd.GetImageRenderedBitmap(image)).pixel(20, 12), plain);
}

// The corners a fine turn uncovers are filled white.
TEST_P(JobFileImageOutput, TakesTheFineTurn)
{
    const CObjectID image = OutputImage();
    // The corner has red 0 before the turn, so the high red value afterwards can only come from
    // the white filling.
    EXPECT_LT(qRed(PixelsOf(backEnd.GetImageRenderedBitmap(image)).pixel(0, 0)), 50);
    backEnd.SetImageRotation(image, 50);
    const QRgb corner = PixelsOf(backEnd.GetImageRenderedBitmap(image)).pixel(0, 0);
    EXPECT_GT(qRed(corner), 240);
    // Blue is already 255 in the picture, so only red and green can show that the corner is white.
    EXPECT_GT(qGreen(corner), 240);
}

INSTANTIATE_TEST_SUITE_P(Sources, JobFileImageOutput,
    ::testing::Values(OutputCase{"File", true}, OutputCase{"Stored", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A picture without the mask it was cut with would show what the mask hides: output raises
// rather than leave the image out unannounced.
TEST_F(JobFileImageBitmaps, AMaskFileThatDoesNotLoadRaisesForOutput)
{
    SaveBytes(QStringLiteral("b_mask.png"), "no picture");
    const CObjectID image = ImageOfFile(SavePicture(QStringLiteral("a.png")), PathOf(QStringLiteral("b_mask.png")));
    // The mask file exists but holds no picture, hence "cannot open". The missing file at the end
    // of the test gives "cannot find" instead.
    EXPECT_EQ(FailureOf([&] { backEnd.GetImageRenderedBitmap(image); }), E_CANNOT_OPEN_IMAGE_FILE);
    EXPECT_EQ(FailureOf([&] { backEnd.GetImageFullBitmap(image); }), E_CANNOT_OPEN_IMAGE_FILE);
    EXPECT_EQ(FailureOf([&] { backEnd.OpenImageFile(ImageOfFile(PathOf(QStringLiteral("gone.png"))), false); }),
              E_CANNOT_FIND_IMAGE_FILE);
}

TEST_F(JobFileImageBitmaps, AFileWithAMaskOpensWithIt)
{
    // The mask is a picture of the same 24 x 16 size as the image it belongs to.
    SavePicture(QStringLiteral("a_mask.png"), qRgb(255, 255, 255));
    const CObjectID image = ImageOfFile(SavePicture(QStringLiteral("a.png")), PathOf(QStringLiteral("a_mask.png")));
    const ImageBitmap bitmap = backEnd.OpenImageFile(image, false);
    ASSERT_TRUE(bitmap);
    // A bitmap opened without its mask would also be non-empty, so the kind of mask is asked for
    // as well.
    EXPECT_EQ(testpictures::MaskKindOf(bitmap.Get()), qyvImage::kMaskImage);
}

} // namespace
