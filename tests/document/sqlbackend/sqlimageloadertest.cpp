/*
 * Inserts image rows with plain SQL and checks the record that a new back end builds from them, so
 * reading is tested apart from the writing code. Further tests cover the text of the record
 * statement, the stored form of landmarks and the turning of pictures, which need no database. The
 * last group saves pictures in a temporary folder and points image rows at them, to test opening
 * and checking image files. The database tests open the job in SetUp before they add their rows.
 */
#include "document/images/imagecolorsettings.h"
#include "document/images/imageorientation.h"
#include "document/sqlbackend/sqlimagejob.h"
#include "document/sqlbackend/sqlfacelandmarks.h"
#include "document/sqlbackend/sqlimagerecordquery.h"
#include "foundation/errors/myexception.h"
#include "imaging/engine.h"
#include "win/hresult.h"

#include <QTemporaryDir>

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The start of the fixed part of the select list; its trailing comma shows that more columns
// follow.
constexpr const char* kFixedColumns = "Images.CreatedAt,Images.CreatedBy,Images.Type,";

// Gives the tests short names for adding a row and reading it back. As rows are added behind the
// open back end, records are read through a new one.
class SqlImageLoader : public sqlbackendtest::SqlImageJob {
protected:
    CObjectID AddImage(const std::string& columns = "", const std::string& values = "")
    {
        return AddImageRow(columns, values);
    }
    // The record as a back end that never saw the image reads it.
    ImageRecord Fresh(const CObjectID& image)
    {
        auto backEnd = MakeBackEnd();
        backEnd->OpenAs(job, QStringLiteral("Spring"));
        return backEnd->GetImageRecord(image);
    }

};

// The columns of the fields come before the fixed ones, so the fixed part moves back with each
// field. A backtick within a name is doubled, which turns a`b into `a``b` and keeps the name from
// ending early.
TEST(SqlImageRecordStatement, StartsWithTheFixedColumnsWithoutFieldsAndQuotesFieldNames)
{
    sql::MySql server;
    // rfind with position 0 can match at the very start alone, so a result of 0 means that the
    // text begins with the prefix.
    EXPECT_EQ(ImageRecordStatementText(server, {}).rfind(std::string("SELECT ") + kFixedColumns, 0), 0u);
    DetailFieldDef field;
    field.Name = QStringLiteral("a`b");
    EXPECT_EQ(ImageRecordStatementText(server, {&field}).rfind(std::string("SELECT details.`a``b`,") + kFixedColumns, 0),
              0u);
}

// Neighbouring columns mostly get different values, such as 4 and 5 for the trims or 1 to 6 for
// the colour correction, so two columns read in the wrong order show up. The names and the values
// below must stay in step when one is added.
TEST_F(SqlImageLoader, EveryStoredColumnIsRead)
{
    const CObjectID image = AddImage(
        ",Type,ImageGID,ImageKey,Path,Filename,CreatedBy,Orientation,FlipVertical,FlipHorizontal,Rotate,TrimX,TrimY,"
        "Scale,CropX,CropY,SharpenOn,SharpenKernel,SharpenStrength,CcRed,CcGreen,CcBlue,CcIntensity,CcContrast,"
        "CcSaturation,IsOff,IsTagged,IsDuplicate,IsInLab,Preference,MaskOn,BackgroundOn",
        ",-2,'abcdefghijklmnopqrstuv','K7','/photos','a.jpg','ann@pc',3,1,0,25,4,5,1.5,0.25,-0.5,1,5,70,1,2,3,4,5,6,"
        "1,1,0,1,2,1,1");
    const std::string id = image.toStdString();
    Run("INSERT INTO ImageMasks (ImageID,Filename) VALUES (" + id + ",'a_mask.png')");
    Run("INSERT INTO ImageViews (ImageID,ImageViewID,Scale,CropX,CropY) VALUES (" + id + ",9,2,0.1,0.2)");
    Run("INSERT INTO ImageMarks (ImageID,Head,Navel) VALUES (" + id + ",0.1,0.5)");
    Run("INSERT INTO ImageChromaKeys (ImageID,IsOn,Profile) VALUES (" + id + ",1,'profile text')");
    // Two names that differ in case alone, for the two counts at the end of the test.
    Run("INSERT INTO ImageExtras (ImageID,FieldName,TextValue) VALUES (" + id + ",'Pose','smile'),(" + id
        + ",'POSE','grin')");
    const ImageRecord record = Fresh(image);
    EXPECT_EQ(record.Type, -2);
    EXPECT_EQ(record.ImageGID, "abcdefghijklmnopqrstuv");
    EXPECT_EQ(record.ImageKey, QStringLiteral("K7"));
    EXPECT_EQ(record.FilePath, QStringLiteral("/photos/a.jpg"));
    // The mask row holds a bare file name; the folder comes from the image's own Path.
    EXPECT_EQ(record.MaskFilePath, QStringLiteral("/photos/a_mask.png"));
    EXPECT_FALSE(record.Created.Empty);
    EXPECT_EQ(record.Created.CreatedBy, QStringLiteral("ann@pc"));
    const ImageColorSettings settings = GetImageColorSettings(record);
    EXPECT_EQ(settings.rotation, 3);
    EXPECT_TRUE(settings.flipVertical);
    EXPECT_FALSE(settings.flipHorizontal);
    EXPECT_TRUE(settings.sharpen.on);
    EXPECT_EQ(settings.sharpen.kernel, 5);
    EXPECT_EQ(settings.sharpen.strength, 70);
    EXPECT_EQ(record.Rotate, 25);
    EXPECT_TRUE(record.Crop.HasTrim);
    EXPECT_EQ(record.Crop.TrimX, 4);
    EXPECT_EQ(record.Crop.TrimY, 5);
    EXPECT_DOUBLE_EQ(record.Crop.Scale, 1.5);
    EXPECT_DOUBLE_EQ(record.Crop.CropX, 0.25);
    EXPECT_DOUBLE_EQ(record.Crop.CropY, -0.5);
    EXPECT_EQ(record.ColorCorrection, (CColorCorrection{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(record.ChromaKey.isOn);
    EXPECT_EQ(record.ChromaKey.profile, "profile text");
    // Compares the whole number, so a flag too many fails as well: IsDuplicate is stored as 0 and
    // adds nothing. The preference 2 is not a single flag but a number shifted to its place among
    // the bits.
    EXPECT_EQ(record.Flags, ImageRecord::kHasImageFile | ImageRecord::kIsOff | ImageRecord::kIsTagged
                                | ImageRecord::kIsInLab | ImageRecord::kMaskOn | ImageRecord::kBackgroundOn
                                | (2 << ImageRecord::kPreferenceShift) | ImageRecord::kHasColorSettings);
    ASSERT_EQ(record.Views.size(), 1);
    EXPECT_DOUBLE_EQ(record.Views.first().Scale, 2.0);
    EXPECT_FALSE(record.Marks.Head.Unset);
    EXPECT_DOUBLE_EQ(record.Marks.Navel.Value, 0.5);
    // The marks row names Head and Navel alone, so Feet is null and must read as unset, not as 0.
    EXPECT_TRUE(record.Marks.Feet.Unset);
    // Pose and POSE count as one field, while both values are kept: 1 field, 2 values.
    EXPECT_EQ(record.ExtraFields.GetCount(), 1u);
    EXPECT_EQ(record.ExtraValues.GetCount(), 2u);
}

// A missing scale used to read as the smallest zoom, so new images opened zoomed in.
TEST_F(SqlImageLoader, MissingCropNumbersReadAsTheWholePicture)
{
    const CObjectID image = AddImage(",Scale,CropX,CropY", ",NULL,NULL,NULL");
    EXPECT_TRUE(Fresh(image).Crop.IsIdentity());
    // A row inserted without a scale gets the column's default of 1, unlike the first image, whose
    // null was written explicitly.
    EXPECT_EQ(Scalar("SELECT Scale FROM Images WHERE ImageID=" + AddImage().toStdString()), "1");
}

// Every image without a stored GID used to get the digest of "", one GID for all of them.
TEST_F(SqlImageLoader, ImagesWithoutAStoredGidEachDeriveTheirOwn)
{
    // The ids are given so that the GID expected for image 123 can stand below as a constant. One
    // image has a null GID and the other an empty one, and both count as having none.
    Run("INSERT INTO Images (ImageID,JobID,ImageGID) VALUES (123," + std::to_string(job) + ",NULL),(124,"
        + std::to_string(job) + ",'')");
    // The record shows what is stored, so its GID stays empty; GetImageGid is the call that
    // derives one.
    EXPECT_TRUE(Fresh(QStringLiteral("123")).ImageGID.empty());
    EXPECT_TRUE(Fresh(QStringLiteral("124")).ImageGID.empty());
    EXPECT_EQ(BackEnd().GetImageGid(QStringLiteral("123")), "ICy5YqxZB1uWSwcVLSNLcA");
    // Asked a second time, because the derived GID must not change from call to call.
    EXPECT_EQ(BackEnd().GetImageGid(QStringLiteral("123")), "ICy5YqxZB1uWSwcVLSNLcA");
    EXPECT_NE(BackEnd().GetImageGid(QStringLiteral("124")), "ICy5YqxZB1uWSwcVLSNLcA");
}

// Valid turns are 0 to 3. Other numbers are not wrapped round: 5 does not become 1 and -1 does not
// become 3, both load as 0.
TEST_F(SqlImageLoader, AnOrientationOutsideTheQuarterTurnsLoadsAsNone)
{
    EXPECT_EQ(GetImageColorSettings(Fresh(AddImage(",Orientation", ",5"))).rotation, 0);
    EXPECT_EQ(GetImageColorSettings(Fresh(AddImage(",Orientation", ",-1"))).rotation, 0);
}

// Three images show three states: controls with a face, controls without faces, and no controls at
// all. The last alone has NoFaceControls set.
TEST_F(SqlImageLoader, FacesWithoutLandmarksHaveUnsetPointsAndControlsWithoutFacesNone)
{
    const CObjectID withFace = AddImage();
    const CObjectID withoutFaces = AddImage();
    Run("INSERT INTO ImageFaceControls (ImageID) VALUES (" + withFace.toStdString() + "),(" + withoutFaces.toStdString()
        + ")");
    // Leaves Landmarks null and gives a negative eye estimate, whose sign stands for state 0.
    Run("INSERT INTO ImageFaces (ImageID,FaceIndex,CaptureX,LeftEyeEstimate) VALUES (" + withFace.toStdString()
        + ",0,0.5,-0.3)");
    const ImageRecord record = Fresh(withFace);
    ASSERT_EQ(record.FaceList.size(), 1);
    for (const QPointF& point : Face::toPointList(record.FaceList[0].landmarks)) {
        EXPECT_TRUE(std::isnan(point.x()));
        EXPECT_TRUE(std::isnan(point.y()));
    }
    // Without this count the loop above would also pass on an empty list. Missing landmarks must
    // still give the full 21 points.
    EXPECT_EQ(Face::toPointList(record.FaceList[0].landmarks).size(), 21);
    EXPECT_EQ(record.FaceList[0].leftEye.state, 0);
    EXPECT_FALSE(Fresh(withoutFaces).NoFaceControls);
    EXPECT_TRUE(Fresh(withoutFaces).FaceList.isEmpty());
    EXPECT_TRUE(Fresh(AddImage()).NoFaceControls);
}

// Damaged bytes and a null value both give NaN points instead of an error, so one bad blob does
// not keep the rest of the face from loading.
TEST(SqlFaceLandmarks, TheStoredFormRoundTripsAndDamagedBytesGiveUnsetPoints)
{
    FaceLandmarks landmarks;
    landmarks.c = QPointF(0.25, -0.5);
    landmarks.le.p = QPointF(0.1, 0.2);
    const FaceLandmarks read = ReadFaceLandmarks(sql::Value::FromBlob(WriteFaceLandmarks(landmarks)));
    EXPECT_EQ(read.c, landmarks.c);
    EXPECT_EQ(read.le.p, landmarks.le.p);
    EXPECT_TRUE(std::isnan(ReadFaceLandmarks(sql::Value::FromBlob(QByteArray("damaged"))).c.x()));
    EXPECT_TRUE(std::isnan(ReadFaceLandmarks(sql::Value()).c.x()));
}

// The flags of the stored thumbnail and file name.
struct ThumbnailCase {
    const char* name;
    // A literal carries its own quotes, which lets the cases tell an empty name ('') from a
    // missing one (NULL).
    const char* filename;  // SQL literal
    const char* thumbnail; // SQL literal
    // The flags expected once kHasColorSettings is masked out.
    std::int32_t flags;
};

class SqlImageThumbnailFlags : public SqlImageLoader, public ::testing::WithParamInterface<ThumbnailCase> {};

TEST_P(SqlImageThumbnailFlags, FollowTheThumbnailAndTheFileName)
{
    const CObjectID image = AddImage(",Filename", std::string(",") + GetParam().filename);
    Run("INSERT INTO ImageBitmaps (ImageID,Thumbnail) VALUES (" + image.toStdString() + "," + GetParam().thumbnail
        + ")");
    // The colour settings flag is taken out because these cases are about the name and the
    // thumbnail alone; any other flag too many still fails.
    EXPECT_EQ(Fresh(image).Flags & ~ImageRecord::kHasColorSettings, GetParam().flags);
}

// A PNG head up to the IHDR colour type at offset 25.
#define PNG_HEAD(type) "UNHEX('89504E470D0A1A0A0000000D494844520000000800000008080" type "')"

// An empty name still sets kHasImageFile, and without a thumbnail kBlank too; a null name sets
// neither. The digit given to PNG_HEAD completes the last byte, the colour type: 6 and 4 have an
// alpha channel, 2 has none.
INSTANTIATE_TEST_SUITE_P(Cases, SqlImageThumbnailFlags,
    ::testing::Values(ThumbnailCase{"EmptyNameWithoutThumbnail", "''", "NULL",
                                    ImageRecord::kBlank | ImageRecord::kHasImageFile},
                      ThumbnailCase{"NoNameWithThumbnail", "NULL", "UNHEX('FFD8FFE0')", 0},
                      ThumbnailCase{"PngWithAlpha", "NULL", PNG_HEAD("6"), ImageRecord::kThumbnailHasAlpha},
                      ThumbnailCase{"PngWithGreyAlpha", "'a.png'", PNG_HEAD("4"),
                                    ImageRecord::kThumbnailHasAlpha | ImageRecord::kHasImageFile},
                      ThumbnailCase{"PngWithoutAlpha", "NULL", PNG_HEAD("2"), 0},
                      ThumbnailCase{"Jpeg", "'a.jpg'", "UNHEX('FFD8FFE000104A46494600010100000100010000FFDB00')",
                                    ImageRecord::kHasImageFile}),
    [](const auto& info) { return std::string(info.param.name); });

// The orientation counts quarter turns from 0 to 3, with the flips held apart from it.
struct OrientationCase {
    std::int32_t orientation;
    bool flipHorizontal;
    bool flipVertical;
};

class ImageOrientation : public ::testing::TestWithParam<OrientationCase> {};

// Taking the orientation off used to turn back before undoing the flips: half a turn out.
TEST_P(ImageOrientation, TakingItOffGivesThePictureBack)
{
    // Three by two pixels, each of its own colour, so a turn left over changes the size or the
    // order of the pixels and cannot pass by symmetry.
    QImage picture(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            picture.setPixel(x, y, qRgb(40 * x, 100 * y, 7));
    // The names bind in the order of the struct's members, horizontal before vertical; swapping
    // members there would swap the flips here without an error.
    const auto [orientation, horizontal, vertical] = GetParam();
    // The last argument is the direction: 1 puts the orientation on, -1 takes it off. With a turn
    // and a flip together the order of the steps matters, so taking off has to run them backwards.
    const QImage oriented = ApplyOrientationToQImage(picture, orientation, horizontal, vertical, 1);
    EXPECT_EQ(ApplyOrientationToQImage(oriented, orientation, horizontal, vertical, -1), picture);
}

INSTANTIATE_TEST_SUITE_P(EveryTurnAndFlip, ImageOrientation,
    ::testing::Values(OrientationCase{0, false, false}, OrientationCase{1, false, false}, OrientationCase{2, false, false},
                      OrientationCase{3, false, false}, OrientationCase{0, true, false}, OrientationCase{1, true, false},
                      OrientationCase{2, true, false}, OrientationCase{3, true, false}, OrientationCase{1, false, true},
                      OrientationCase{3, false, true}, OrientationCase{1, true, true}, OrientationCase{3, true, true}),
    [](const auto& info) {
        // Builds a unique name from the values, such as Turn1HorizontalVertical.
        return "Turn" + std::to_string(info.param.orientation) + (info.param.flipHorizontal ? "Horizontal" : "")
               + (info.param.flipVertical ? "Vertical" : "");
    });

} // namespace

namespace {

class SqlImageFiles : public sqlbackendtest::SqlImageJob {
protected:
    // Adds a row that points into the temporary folder but makes no file, so a name that was never
    // saved stands for a lost original.
    CObjectID ImageOfFile(const QString& fileName)
    {
        return AddImageRow(",Path,Filename", ",'" + folder.path().toStdString() + "','" + fileName.toStdString() + "'");
    }

    // Removed together with the saved pictures when the fixture is destroyed.
    QTemporaryDir folder;
};

TEST_F(SqlImageFiles, AFileReadAtABudgetIsEnlargedToIt)
{
    // Done before the file is opened, as reading the picture goes through the imaging engine.
    qyvImage::RegisterImagingEngine();
    QImage picture(100, 100, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(folder.filePath(QStringLiteral("a.png"))));
    // The expected size fits 120000 = 200 x 200 x 3. The picture of 100 x 100 comes to 30000 by
    // the same count, so both sides double: the budget enlarges small pictures too and is not just
    // an upper limit.
    const ImageBitmap bitmap = BackEnd().OpenImageFileAtSize(ImageOfFile(QStringLiteral("a.png")), 120000);
    ASSERT_TRUE(bitmap);
    std::int32_t width = 0;
    std::int32_t height = 0;
    EXPECT_EQ(bitmap->GetWidth(&width), S_OK);
    EXPECT_EQ(bitmap->GetHeight(&height), S_OK);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 200);
    // A missing file must throw, not give back an empty bitmap.
    EXPECT_THROW(BackEnd().OpenImageFileAtSize(ImageOfFile(QStringLiteral("gone.png")), 120000), CMyException);
}

// An empty file name marks a blank image. A row with a thumbnail but no file name is not blank:
// its original is missing, which gives the same answer as a named file that does not exist.
TEST_F(SqlImageFiles, CheckingAnswersForBlankMissingAndReadableImages)
{
    const CObjectID blank = AddImageRow(",Filename", ",''");
    const CObjectID withoutOriginal = AddImageRow();
    Run("INSERT INTO ImageBitmaps (ImageID,Thumbnail) VALUES (" + withoutOriginal.toStdString() + ",'x')");
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(folder.filePath(QStringLiteral("b.png"))));
    // S_FALSE is a success code, so a caller that tests with SUCCEEDED alone cannot tell a blank
    // image from a readable one.
    EXPECT_EQ(BackEnd().CheckImageFile(blank), S_FALSE);
    EXPECT_EQ(BackEnd().CheckImageFile(withoutOriginal), E_CANNOT_FIND_IMAGE_FILE);
    EXPECT_EQ(BackEnd().CheckImageFile(ImageOfFile(QStringLiteral("gone.png"))), E_CANNOT_FIND_IMAGE_FILE);
    EXPECT_EQ(BackEnd().CheckImageFile(ImageOfFile(QStringLiteral("b.png"))), S_OK);
}

} // namespace
