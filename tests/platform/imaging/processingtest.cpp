// The engine's processing interfaces: turns, flips, invert, sharpening, saturation, the simple
// and the profile key, and a mask as alpha.
#include "imagingtestsupport.h"

#include "chromakey/profile.h"
#include "imaging/processinginterfaces.h"
#include "oleauto/safearray.h"
#include "oleauto/variant.h"

#include <QTransform>

#include <gtest/gtest.h>

namespace imagingtest {
namespace {

using namespace qyvImage;

// The picture an image holds, with its alpha when it has one.
QImage PictureOf(IBitmapPersist* image)
{
    // Reads the image back through its saved bytes, so a test sees what a user of the saved file
    // would. The fixed format matters because QImage's comparison also compares formats, and
    // because it keeps colours apart from alpha, not multiplied by it.
    return QImage::fromData(Saved(image, kFormatAsIs)).convertToFormat(QImage::Format_ARGB32);
}

QImage Filled(int width, int height, QRgb colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Gives an expected picture the format that PictureOf returns, with full alpha, so that the two
// can be compared whole.
QImage Opaque(const QImage& picture)
{
    return picture.convertToFormat(QImage::Format_ARGB32);
}

// The turn is a fraction of a full circle, clockwise, and the degrees are the same turn for Qt,
// brought into 0 to 359.
struct TurnCase {
    const char* name;
    float turn;
    int degrees;
};

class QuarterTurns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(QuarterTurns, MoveEveryPixelExactly)
{
    // The sides differ, so a quarter turn must also swap them: 5 by 3 becomes 3 by 5.
    const QImage pattern = Pattern(5, 3, QImage::Format_RGB32);
    const ComPtr<IBitmapPersist> image = ImageOf(Encoded(pattern, "png"));
    ASSERT_EQ(image->Rotate(GetParam().turn), S_OK);
    EXPECT_EQ(PictureOf(image.Get()), Opaque(pattern.transformed(QTransform().rotate(GetParam().degrees))));
}

// Turns below 0 or above 1 wrap round: -0.25 is the same as 0.75, 270 degrees, and 1.25 the same
// as 0.25, 90 degrees.
INSTANTIATE_TEST_SUITE_P(Rotate, QuarterTurns,
                         ::testing::Values(TurnCase{"None", 0.0f, 0}, TurnCase{"Quarter", 0.25f, 90},
                                           TurnCase{"Half", 0.5f, 180}, TurnCase{"ThreeQuarters", 0.75f, 270},
                                           TurnCase{"QuarterBack", -0.25f, 270}, TurnCase{"FiveQuarters", 1.25f, 90}),
                         [](const ::testing::TestParamInfo<TurnCase>& info) { return info.param.name; });

TEST(Rotate, AFineAngleKeepsTheSizeAndFillsTheCornersWithTheColour)
{
    const ComPtr<IBitmapPersist> plain = ImageOf(Encoded(Filled(40, 40, qRgb(0, 0, 0)), "png"));
    // An eighth of a circle, 45 degrees. The turned square reaches only 20 pixels from the centre
    // along the diagonal, while the corners lie about 28 away, so they must be filled; Rotate
    // takes opaque white.
    ASSERT_EQ(plain->Rotate(0.125f), S_OK);
    QImage turned = PictureOf(plain.Get());
    EXPECT_EQ(turned.size(), QSize(40, 40));
    EXPECT_EQ(turned.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(turned.pixel(20, 20), qRgb(0, 0, 0));

    const ComPtr<IBitmapPersist> filled = ImageOf(Encoded(Filled(40, 40, qRgb(0, 0, 0)), "png"));
    const auto rotate = Ask<IImageRotate>(filled.Get(), IID_IImageRotate);
    // The second argument is refused as 1 and taken as 0 in the next call, which works on the
    // same, still unturned picture.
    EXPECT_EQ(rotate->RotateFilled(0.125f, 1, 0, 255, 0), E_INVALIDARG);
    ASSERT_EQ(rotate->RotateFilled(0.125f, 0, 0, 255, 0), S_OK);
    turned = PictureOf(filled.Get());
    EXPECT_EQ(turned.pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(turned.pixel(39, 39), qRgb(0, 255, 0));
    EXPECT_EQ(turned.pixel(20, 20), qRgb(0, 0, 0));
}

TEST(Processing, FlipsMirrorAndInvertTurnsEveryValueOver)
{
    const QImage pattern = Pattern(4, 3, QImage::Format_RGB32);
    const ComPtr<IBitmapPersist> image = ImageOf(Encoded(pattern, "png"));
    const auto processing = Ask<IImageProcessing>(image.Get(), IID_IImageProcessing);
    // The steps add up on one image: after the second flip the picture is mirrored both ways, and
    // the inverting works on that.
    ASSERT_EQ(processing->FlipVertical(), S_OK);
    EXPECT_EQ(PictureOf(image.Get()), Opaque(pattern.mirrored(false, true)));
    ASSERT_EQ(processing->FlipHorizontal(), S_OK);
    EXPECT_EQ(PictureOf(image.Get()), Opaque(pattern.mirrored(true, true)));
    ASSERT_EQ(processing->Invert(), S_OK);
    // After both flips the top left corner holds what was the bottom right pixel, column 3 and row
    // 2 of the 4 by 3 pattern.
    const QRgb before = pattern.pixel(3, 2);
    EXPECT_EQ(PictureOf(image.Get()).pixel(0, 0), qRgb(255 - qRed(before), 255 - qGreen(before), 255 - qBlue(before)));
}

TEST(Processing, SharpeningLeavesFlatAreasAndStrengthensEdges)
{
    // Two flat halves, 100 in columns 0 to 5 and 150 in columns 6 to 11, with one upright edge
    // between them.
    QImage edge = Filled(12, 6, qRgb(100, 100, 100));
    for (int y = 0; y < 6; ++y) {
        for (int x = 6; x < 12; ++x)
            edge.setPixel(x, y, qRgb(150, 150, 150));
    }
    const ComPtr<IBitmapPersist> image = ImageOf(Encoded(edge, "png"));
    const auto processing = Ask<IImageProcessing>(image.Get(), IID_IImageProcessing);
    // A first argument of 4 is refused where 3 is taken. The picture is sharpened only by the
    // second call.
    EXPECT_EQ(processing->Sharpen(4, 100), E_INVALIDARG);
    ASSERT_EQ(processing->Sharpen(3, 100), S_OK);
    const QImage sharpened = PictureOf(image.Get());
    // Columns 1 and 10 lie four pixels from the nearest column at the edge and must keep their
    // values exactly.
    EXPECT_EQ(qRed(sharpened.pixel(1, 3)), 100);
    EXPECT_EQ(qRed(sharpened.pixel(10, 3)), 150);
    // Next to the edge the dark side gets darker and the bright side brighter. Only the direction
    // is tested, not the amount.
    EXPECT_LT(qRed(sharpened.pixel(5, 3)), 100);
    EXPECT_GT(qRed(sharpened.pixel(6, 3)), 150);
}

TEST(Saturation, ZeroGreysOneKeepsAndOutOfRangeIsRefused)
{
    const QImage colour = Filled(2, 2, qRgb(200, 40, 90));
    const ComPtr<IBitmapPersist> kept = ImageOf(Encoded(colour, "png"));
    const auto keep = Ask<IImageSaturation>(kept.Get(), IID_IImageSaturation);
    ASSERT_EQ(keep->SetSaturation(1.0f), S_OK);
    // A saturation of 1 must give back the same pixels, with no rounding loss.
    EXPECT_EQ(PictureOf(kept.Get()), Opaque(colour));
    EXPECT_EQ(keep->SetSaturation(-1.0f), E_INVALIDARG);

    const ComPtr<IBitmapPersist> greyed = ImageOf(Encoded(colour, "png"));
    ASSERT_EQ(Ask<IImageSaturation>(greyed.Get(), IID_IImageSaturation)->SetSaturation(0.0f), S_OK);
    // Qt's weights give (200 * 11 + 40 * 16 + 90 * 5) / 32 = 102, so the expected grey is that
    // value in all three channels.
    const int grey = qGray(qRgb(200, 40, 90));
    EXPECT_EQ(PictureOf(greyed.Get()).pixel(1, 1), qRgb(grey, grey, grey));
}

TEST(SimpleKey, ClearsTheKeyHueAndANegativeHueKeysNothing)
{
    QImage picture = Filled(2, 1, qRgb(0, 200, 0));
    picture.setPixel(1, 0, qRgb(200, 0, 0));
    const ComPtr<IBitmapPersist> keyed = ImageOf(Encoded(picture, "png"));
    // The hue is a fraction of the colour circle: 120 of 360 degrees is pure green, the first
    // pixel. Red, at 0 degrees, lies far outside the range of 10 degrees and stays opaque.
    ASSERT_EQ(keyed->SetSimpleKey(120.0f / 360, 10.0f / 360, 3.0f / 360, 0.05f, 0.2f), S_OK);
    // Starts as false, so the true checked below has to come from the call.
    VARIANT_BOOL alpha = VARIANT_FALSE;
    ASSERT_EQ(keyed->HasAlpha(&alpha), S_OK);
    EXPECT_EQ(alpha, VARIANT_TRUE);
    const QImage result = PictureOf(keyed.Get());
    EXPECT_EQ(qAlpha(result.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(result.pixel(1, 0)), 255);

    const ComPtr<IBitmapPersist> untouched = ImageOf(Encoded(picture, "png"));
    // A negative hue is no error: the call succeeds and leaves the picture as it was, fully
    // opaque.
    ASSERT_EQ(untouched->SetSimpleKey(-1.0f / 360, 10.0f / 360, 3.0f / 360, 0.05f, 0.2f), S_OK);
    EXPECT_EQ(PictureOf(untouched.Get()), Opaque(picture));
}

TEST(ProfileKey, KeysByTheKeyersProfileAndRefusesATextItCannotRead)
{
    QImage picture = Filled(20, 20, qRgb(0, 255, 0));
    picture.setPixel(10, 10, qRgb(255, 0, 0));
    const ComPtr<IBitmapPersist> image = ImageOf(Encoded(picture, "png"));
    const auto key = Ask<IProfileKey>(image.Get(), IID_IProfileKey);
    // Asked of the key interface, so both work on the same image. Regions need a key first, and
    // before KeyByProfile they answer E_UNEXPECTED.
    const auto regions = Ask<IProfileKeyRegions>(key.Get(), IID_IProfileKeyRegions);
    EXPECT_EQ(regions->SetRegions("", "", 0.0f), E_UNEXPECTED);
    EXPECT_EQ(key->KeyByProfile("no profile"), E_INVALIDARG);
    // Neither the early regions nor the unreadable text may have touched the picture.
    EXPECT_EQ(PictureOf(image.Get()), Opaque(picture));

    // The written form of a default profile, which clears pure green and keeps pure red.
    const std::string profile = chromakey::WriteKeyProfile(chromakey::KeyProfile());
    ASSERT_EQ(key->KeyByProfile(profile.c_str()), S_OK);
    EXPECT_EQ(qAlpha(PictureOf(image.Get()).pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(PictureOf(image.Get()).pixel(10, 10)), 255);

    // Regions key the picture afresh from what it was before the key.
    ASSERT_EQ(regions->SetRegions(" 0 0 0 100 100", " 0 450 450 600 600", 0.0f), S_OK);
    const QImage keyed = PictureOf(image.Get());
    // This green pixel was cleared by the profile and is opaque again, because the first region
    // keeps what lies in it.
    EXPECT_EQ(qAlpha(keyed.pixel(0, 0)), 255);
    // The red pixel was kept by its colour, but the second region clears it. The corner at 19, 19
    // lies in neither region and is still keyed by colour.
    EXPECT_EQ(qAlpha(keyed.pixel(10, 10)), 0);
    EXPECT_EQ(qAlpha(keyed.pixel(19, 19)), 0);
}

// A sample rectangle may reach a pixel past the picture; it is clipped, one pixel comes as a
// colour and more as a two-dimensional array of colours, columns first.
struct SampleCase {
    const char* name;
    QRect rect; // left, top; right and bottom exclusive as passed
    HRESULT result;
    int columns; // 0: one VT_I4
    int rows;
};

class ColorSamples : public ::testing::TestWithParam<SampleCase> {};

TEST_P(ColorSamples, AreClippedToThePicture)
{
    const ComPtr<IBitmapPersist> image = ImageOf(Encoded(Pattern(6, 4), "PNG"));
    const auto sampler = Ask<IImageColorSample>(image.Get(), IID_IImageColorSample);
    const QRect& r = GetParam().rect;
    VARIANT sample;
    VariantInit(&sample);
    // Right and bottom are passed exclusive and computed from the size, because QRect's own
    // right() and bottom() name the last pixel inside, one less.
    ASSERT_EQ(sampler->GetColorSample(r.left(), r.top(), r.left() + r.width(), r.top() + r.height(), &sample),
              GetParam().result);
    const QImage pattern = Pattern(6, 4);
    const auto colourAt = [&](int x, int y) {
        const QRgb p = pattern.pixel(x, y);
        // Red goes in the lowest byte, then green, then blue. A pixel of red 1, green 2, blue 3
        // gives 0x00030201.
        return std::int32_t(qRed(p) | qGreen(p) << 8 | qBlue(p) << 16);
    };
    if (FAILED(GetParam().result)) {
        // A refused call must leave the result empty, so that the caller has nothing to free.
        EXPECT_EQ(sample.vt, VT_EMPTY);
    } else if (GetParam().columns == 0) {
        ASSERT_EQ(sample.vt, VT_I4);
        EXPECT_EQ(sample.lVal, colourAt(r.left(), r.top()));
    } else {
        ASSERT_EQ(sample.vt, VT_ARRAY | VT_I4);
        std::int32_t upper = 0;
        // Dimensions are counted from 1 here, the first being the columns. With indices from 0,
        // the upper bound is one less than the count.
        ASSERT_EQ(SafeArrayGetUBound(sample.parray, 1, &upper), S_OK);
        EXPECT_EQ(upper + 1, GetParam().columns);
        ASSERT_EQ(SafeArrayGetUBound(sample.parray, 2, &upper), S_OK);
        EXPECT_EQ(upper + 1, GetParam().rows);
        const std::int32_t last[2] = {GetParam().columns - 1, GetParam().rows - 1};
        std::int32_t colour = 0;
        ASSERT_EQ(SafeArrayGetElement(sample.parray, last, &colour), S_OK);
        // The array starts at the first pixel inside the picture, so a negative left or top counts
        // as 0. Reading the last element shows both the clipping and the order of the indices.
        EXPECT_EQ(colour, colourAt(std::max(r.left(), 0) + last[0], std::max(r.top(), 0) + last[1]));
    }
    VariantClear(&sample);
}

// APixelPastTheCorner asks for columns 4 to 6 and rows 2 to 4 of a 6 by 4 picture; columns 4 and 5
// and rows 2 and 3 remain. FromBeforeTheOrigin asks for columns -2 to 1 and rows -1 to 1, which
// leaves 0 and 1 of both.
INSTANTIATE_TEST_SUITE_P(
    ImageColorSample, ColorSamples,
    ::testing::Values(SampleCase{"OnePixel", QRect(2, 1, 1, 1), S_OK, 0, 0},
                      SampleCase{"ARectangle", QRect(1, 1, 3, 2), S_OK, 3, 2},
                      SampleCase{"APixelPastTheCorner", QRect(4, 2, 3, 3), S_OK, 2, 2},
                      SampleCase{"FromBeforeTheOrigin", QRect(-2, -1, 4, 3), S_OK, 2, 2},
                      SampleCase{"WhollyOutside", QRect(6, 0, 2, 2), E_INVALIDARG, 0, 0}),
    [](const ::testing::TestParamInfo<SampleCase>& info) { return info.param.name; });

TEST(ImageMatte, IsTheAlphaOfAKeyedPicture)
{
    QImage picture = Filled(20, 20, qRgb(0, 255, 0));
    // A red block of 10 by 10 on green, so both tested pixels lie well away from the border
    // between the colours.
    for (int y = 5; y < 15; ++y) {
        for (int x = 5; x < 15; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0));
    }
    const ComPtr<IBitmapPersist> image = ImageOf(Encoded(picture, "PNG"));
    const auto key = Ask<IProfileKey>(image.Get(), IID_IProfileKey);
    // The profile text is a temporary, but it lives until the end of the full expression, so the
    // pointer is good during the call.
    ASSERT_EQ(key->KeyByProfile(chromakey::WriteKeyProfile(chromakey::KeyProfile()).c_str()), S_OK);
    ComPtr<IImage> matte;
    ASSERT_EQ(Ask<IImageMatte>(image.Get(), IID_IImageMatte)->GetMatte(matte.ReleaseAndGetAddressOf()), S_OK);
    const auto persist = Ask<IBitmapPersist>(matte.Get(), IID_IBitmapPersist);
    const QImage levels = PictureOf(persist.Get());
    ASSERT_EQ(levels.size(), QSize(20, 20));
    // The matte is black where the key cleared the picture and white where it was kept.
    EXPECT_EQ(qGray(levels.pixel(0, 0)), 0);
    EXPECT_EQ(qGray(levels.pixel(10, 10)), 255);
    std::int32_t bits = 0;
    ASSERT_EQ(matte->GetBitDepth(&bits), S_OK);
    EXPECT_EQ(bits, 8);
}

TEST(AttachMask, MakesAGreyMaskOfTheSameSizeTheAlpha)
{
    const ComPtr<IBitmapPersist> image = ImageOf(Encoded(Filled(2, 1, qRgb(10, 20, 30)), "png"));
    QImage maskPicture(2, 1, QImage::Format_Grayscale8);
    maskPicture.scanLine(0)[0] = 0;
    maskPicture.scanLine(0)[1] = 200;
    const ComPtr<IBitmapPersist> mask = ImageOf(Encoded(maskPicture, "png"));
    // Loaded as grey, so that its size is the only reason to refuse it.
    const ComPtr<IBitmapPersist> wrongSize = ImageOf(Encoded(Filled(1, 1, qRgb(0, 0, 0)), "png"), kBitsGrey);
    const auto processing = Ask<IImageProcessing>(image.Get(), IID_IImageProcessing);
    EXPECT_EQ(processing->AttachMask(wrongSize.Get()), E_INVALIDARG);
    // The image itself has the right size but is a colour picture, so here the depth is the
    // reason.
    EXPECT_EQ(processing->AttachMask(image.Get()), E_INVALIDARG);
    ASSERT_EQ(processing->AttachMask(mask.Get()), S_OK);
    const QImage masked = PictureOf(image.Get());
    // The colours stay whole under the new alpha, even where it is 0; they are not multiplied by
    // it.
    EXPECT_EQ(masked.pixel(0, 0), qRgba(10, 20, 30, 0));
    EXPECT_EQ(masked.pixel(1, 0), qRgba(10, 20, 30, 200));
}

} // namespace
} // namespace imagingtest
