// The geometry and pixel tables the cells are drawn and edited with.
#include "allimagesview.h"

#include "images/cellgeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

TEST(CellGeometry, RowStridesFillWholeWords)
{
    // 9 pixels of 4 bits make 36 bits, which spill into a second 32-bit word, hence 8 bytes.
    EXPECT_EQ(DibRowStride(9, 4), 8);
    EXPECT_EQ(DibRowStride(10, 24), 32);
    EXPECT_EQ(DibRowStride(33, 1), 8);
    EXPECT_EQ(DibRowStride(3, 8), 4);
    // Counts the format does not name are taken as 24 bits.
    EXPECT_EQ(DibRowStride(10, 16), 32);
}

TEST(CellGeometry, TablesBlendLightenAndShade)
{
    const auto& blend = BlendTable();
    // The first factor picks a row of 256 entries and the second the column; the entry is their
    // product over 255.
    EXPECT_EQ(blend[255 * 256 + 200], 200);
    EXPECT_EQ(blend[0 * 256 + 200], 0);
    EXPECT_EQ(blend[128 * 256 + 255], 128);
    EXPECT_EQ(blend[100 * 256 + 100], 39); // 10000 / 255 cut
    const auto& lighten = LabelLighteningTable();
    EXPECT_EQ(lighten[0], 224);
    EXPECT_EQ(lighten[255], 255);
    const auto shade = ShadeTable(60);
    // Black at 60 percent becomes 255 * 60 / 100 = 153; at 200 percent the result is held at 255.
    EXPECT_EQ(shade[0], 153);
    EXPECT_EQ(shade[255], 255);
    EXPECT_EQ(ShadeTable(200)[0], 255);
}

TEST(CellGeometry, CropMovesThenGrowsTheRectangle)
{
    ImageCropScale crop;
    crop.CropX = 0.1;
    crop.CropY = -0.25;
    crop.Scale = 1.5;
    const QRect mapped = ApplyCropToRect(crop, QRect(10, 20, 100, 40));
    // Offsets are fractions of the rectangle's own size: 0.1 of 100 moves it right by 10, -0.25 of
    // 40 up by 10. The scale of 1.5 then adds 50 to the width and 20 to the height, half on each
    // side.
    EXPECT_EQ(mapped, RectFromEdges(10 + 10 - 25, 20 - 10 - 10, 110 + 10 + 25, 60 - 10 + 10));
    crop.Scale = 0.5;
    crop.CropX = crop.CropY = 0;
    // Half of 101 leaves 25.25 to take off each side, cut to 25, so the result is 51 wide.
    EXPECT_EQ(ApplyCropToRect(crop, QRect(0, 0, 101, 40)), RectFromEdges(25, 10, 76, 30));
    // Across, 5 of 10 becomes 50 of 100; down, 10 of 20 becomes 1.5 of 3, which rounds up to 2.
    EXPECT_EQ(MapPointToSize(QPoint(15, 30), QRect(10, 20, 10, 20), QSize(100, 3)), QPoint(50, 2));
}

TEST(CellGeometry, AngleLabelsAreWholeDegrees)
{
    // Angles are in turns: 0.05 * 360 = 18. The second case, -35.96, is cut towards zero and not
    // rounded to -36.
    EXPECT_EQ(AngleLabelText(QStringLiteral("pitch"), 0.05), QStringLiteral("pitch=18"));
    EXPECT_EQ(AngleLabelText(QStringLiteral("roll"), -0.0999), QStringLiteral("roll=-35"));
}

Face LevelFace(double pitch)
{
    return StraightFace(0.5, 0.5, pitch);
}

TEST(CellGeometry, TheCrownOfAHeadTurnedAQuarterIsNotAPoint)
{
    const QRect image(10, 20, 200, 100);
    const std::vector<QPoint> level = FaceDetailPoints(LevelFace(0.0), image);
    ASSERT_EQ(level.size(), 22u);
    // The chin, then the crown twice the chin-to-eyes length above it.
    EXPECT_EQ(level[20].x(), 10 + 100);
    // The chin is at 0.5 + 0.08 of the height and the eyes at 0.45, so the crown is 2 * 0.13 above
    // the chin, at 0.32.
    EXPECT_NEAR(level[20].y(), 20 + 58, 1);
    EXPECT_EQ(level[21].x(), 10 + 100);
    EXPECT_NEAR(level[21].y(), 20 + 32, 1);
    for (const double pitch : {0.25, 0.75, -0.25})
        EXPECT_EQ(FaceDetailPoints(LevelFace(pitch), image).size(), 21u) << pitch;
    // The crown is measured from the chin, so without a chin both points go.
    Face unset = LevelFace(0.0);
    unset.landmarks.c = UnsetFacePoint();
    EXPECT_EQ(FaceDetailPoints(unset, image).size(), 20u);
}

TEST(CellGeometry, FaceBoxesComeInPixelsOfTheRectangle)
{
    const std::vector<CellFace> faces = MapFaceBoxes({LevelFace(0.0)}, QRect(0, 0, 200, 100));
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_FALSE(faces[0].box.isEmpty());
    EXPECT_TRUE(QRect(0, 0, 200, 100).contains(faces[0].box.center()));
    Face unset;
    const std::vector<CellFace> none = MapFaceBoxes({unset}, QRect(0, 0, 200, 100));
    // A face without a position keeps its place in the list with a null box, so results still
    // match the faces by index.
    ASSERT_EQ(none.size(), 1u);
    EXPECT_TRUE(none[0].box.isNull());
}

TEST(CellGeometry, PixelsOfNumbersBeyondTheDeviceAreNone)
{
    EXPECT_EQ(PixelOf(12.9), 12);
    EXPECT_EQ(PixelOf(-12.9), -12);
    EXPECT_FALSE(PixelOf(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(PixelOf(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(PixelOf(1e16));
}

} // namespace
