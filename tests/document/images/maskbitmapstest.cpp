/*
 * Checks the turning of a mask bitmap in place and the cache that keeps loaded bitmaps by mask,
 * orientation and a further flag. Both use one small picture with four different corner colours.
 * The turn is judged by the resulting size and top left corner, the cache by how often it calls
 * the loader and whether it gives the same bitmap again.
 */
#include "document/images/maskbitmaps.h"

#include "foundation/graphics/bmptoimage.h"
#include "foundation/testpictures.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

const QRgb kTopLeft = qRgb(255, 0, 0);
const QRgb kTopRight = qRgb(0, 255, 0);
const QRgb kBottomLeft = qRgb(0, 0, 255);
const QRgb kBottomRight = qRgb(255, 255, 0);

// A 4 x 2 picture whose corners differ.
ImageBitmap Corners()
{
    // The sides differ in length, so a quarter turn shows in the size; a half turn keeps the size
    // and shows in the corner.
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(0, 0, kTopLeft);
    picture.setPixel(3, 0, kTopRight);
    picture.setPixel(0, 1, kBottomLeft);
    picture.setPixel(3, 1, kBottomRight);
    return testpictures::FromPicture(picture);
}

struct TurnCase {
    const char* name;
    std::int32_t orientation;
    QSize size;
    // The corner that comes to the top left.
    QRgb topLeft;
};

class MaskTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(MaskTurn, TurnsCounterClockwiseByTheOrientation)
{
    const TurnCase& c = GetParam();
    const ImageBitmap bitmap = Corners();
    ASSERT_TRUE(bitmap);
    MaskBitmaps::TurnMaskBitmap(bitmap.Get(), c.orientation);
    const QImage turned = BitmapToQImage(bitmap);
    EXPECT_EQ(turned.size(), c.size);
    // The top byte is masked out because qRgb sets it to full alpha, and just the colour is of
    // interest here.
    EXPECT_EQ(turned.pixel(0, 0) & 0xFFFFFF, c.topLeft & 0xFFFFFF);
}

// Turning counter-clockwise brings the top right corner to the top left, then the bottom right,
// then the bottom left. 5 is not reduced to 1: an orientation outside 0 to 3 leaves the bitmap as
// it is.
INSTANTIATE_TEST_SUITE_P(Orientations, MaskTurn,
    ::testing::Values(TurnCase{"None", 0, QSize(4, 2), kTopLeft}, TurnCase{"QuarterLeft", 1, QSize(2, 4), kTopRight},
                      TurnCase{"Half", 2, QSize(4, 2), kBottomRight},
                      TurnCase{"ThreeQuarters", 3, QSize(2, 4), kBottomLeft},
                      TurnCase{"OutOfRange", 5, QSize(4, 2), kTopLeft}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MaskBitmapsCache, KeepsAnswersByOrientationAndForgetsEveryOrientationOfAMask)
{
    MaskBitmaps bitmaps;
    int loads = 0;
    const auto load = [&] {
        ++loads;
        return Corners();
    };
    const ImageBitmap turned = bitmaps.Get(QStringLiteral("m"), 1, false, load);
    // The same pointer, not just an equal picture, shows that the first answer was kept.
    EXPECT_EQ(bitmaps.Get(QStringLiteral("m"), 1, false, load).Get(), turned.Get());
    bitmaps.Get(QStringLiteral("m"), 0, false, load);
    bitmaps.Get(QStringLiteral("m"), 1, true, load);
    // None is an answer too.
    EXPECT_FALSE(bitmaps.Get(QStringLiteral("none"), 0, false, [&] {
        ++loads;
        return ImageBitmap();
    }));
    // This loader would give a bitmap, so a null answer proves that the earlier null was kept and
    // the loader not called.
    EXPECT_FALSE(bitmaps.Get(QStringLiteral("none"), 0, false, load));
    // One load each for m at 1, m at 0, m at 1 with the flag, and none; the two repeated calls add
    // nothing.
    EXPECT_EQ(loads, 4);
    bitmaps.Remove(QStringLiteral("m"));
    bitmaps.Get(QStringLiteral("m"), 1, false, load);
    bitmaps.Get(QStringLiteral("m"), 1, true, load);
    // Remove dropped m with and without the flag, so both calls load again: 4 + 2.
    EXPECT_EQ(loads, 6);
}

} // namespace
