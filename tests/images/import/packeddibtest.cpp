// Packed bitmaps as capture devices hand them over: their layouts by the full header rules,
// the ones refused, and the pictures read from those taken.
#include "packeddibmaker.h"

#include "images/import/packeddib.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The size is compared only when check is kValid, so refused shapes carry a plain 0 there. A
// negative height in the shape asks for rows stored from the top down.
struct LayoutCase {
    const char* name;
    DibShape shape;
    PackedDibCheck check;
    std::int64_t size;
};

// 16-bit pixels keep five bits of a channel: full red reads as 248.
bool Near(QRgb pixel, QRgb expected)
{
    // The channels are compared one by one and alpha is left out. Five bits at full strength, 31,
    // widen to 31 * 8 = 248, which is 7 below 255 and so within the 8 allowed.
    return std::abs(qRed(pixel) - qRed(expected)) <= 8 && std::abs(qGreen(pixel) - qGreen(expected)) <= 8
           && std::abs(qBlue(pixel) - qBlue(expected)) <= 8;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LayoutCase. A failure then names the case instead of dumping the bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class PackedDibLayoutOf : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PackedDibLayoutOf, TheHeaderSizesTheBitmapOrItIsRefused)
{
    const LayoutCase& c = GetParam();
    const QByteArray dib = MakePackedDib(c.shape);
    PackedDibLayout layout;
    // Fatal, because the steps below use the layout, and it means something only when the check
    // came out as expected.
    ASSERT_EQ(ReadPackedDibLayout(dib, &layout), c.check);
    if (c.check != PackedDibCheck::kValid)
        return;
    // Rows are padded to four bytes and palette entries take four each. Palette8OfTwoColours thus
    // has 40 for the header, 2 * 4 = 8 for the palette and 3 * 8 = 24 for the rows, 72 in all,
    // where the full palette adds 256 * 4 = 1024.
    EXPECT_EQ(layout.size, c.size);
    // What the imaging engine reads: the whole picture, its top row red and the rest blue,
    // whichever way the rows are stored.
    const QImage picture = QImage::fromData(PackedDibToBmpFile(dib + QByteArray(7, '\x55'), layout), "BMP");
    // The seven 0x55 bytes put behind the bitmap lie past layout.size, and the picture has to
    // decode in spite of them. A null image has no pixels to read, so the test stops here.
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(c.shape.width, std::abs(c.shape.height)));
    // The four corners tell the two likely mistakes apart: swapped row order turns the top blue,
    // and a wrong row length moves the colours at the ends of the rows.
    EXPECT_TRUE(Near(picture.pixel(0, 0), qRgb(255, 0, 0)));
    EXPECT_TRUE(Near(picture.pixel(c.shape.width - 1, 0), qRgb(255, 0, 0)));
    EXPECT_TRUE(Near(picture.pixel(0, picture.height() - 1), qRgb(0, 0, 255)));
    EXPECT_TRUE(Near(picture.pixel(c.shape.width - 1, picture.height() - 1), qRgb(0, 0, 255)));
}

// Five pixels by three: 24-bit rows take 16 bytes, 32-bit 20, 16-bit 12, 8-bit 8, 1-bit 4.
const LayoutCase kLayouts[] = {
    {"Rgb24BottomUp", {40, 5, 3, 24, kDibRgb}, PackedDibCheck::kValid, 40 + 48},
    {"Rgb32", {40, 5, 3, 32, kDibRgb}, PackedDibCheck::kValid, 40 + 60},
    {"Rgb24TopDown", {40, 5, -3, 24, kDibRgb}, PackedDibCheck::kValid, 40 + 48},
    {"Rgb32TopDown", {40, 5, -3, 32, kDibRgb}, PackedDibCheck::kValid, 40 + 60},
    {"Rgb16", {40, 5, 3, 16, kDibRgb}, PackedDibCheck::kValid, 40 + 36},
    {"BitFields16AfterAShortHeader", {40, 5, 3, 16, kDibBitFields}, PackedDibCheck::kValid, 40 + 12 + 36},
    {"BitFields32AfterAShortHeader", {40, 5, 3, 32, kDibBitFields}, PackedDibCheck::kValid, 40 + 12 + 60},
    {"BitFields32InAV5Header", {124, 5, 3, 32, kDibBitFields}, PackedDibCheck::kValid, 124 + 60},
    {"Rgb24InAV4Header", {108, 5, 3, 24, kDibRgb}, PackedDibCheck::kValid, 108 + 48},
    {"Palette8Full", {40, 5, 3, 8, kDibRgb}, PackedDibCheck::kValid, 40 + 1024 + 24},
    {"Palette8OfTwoColours", {40, 5, 3, 8, kDibRgb, 2}, PackedDibCheck::kValid, 40 + 8 + 24},
    {"Palette4", {40, 5, 3, 4, kDibRgb}, PackedDibCheck::kValid, 40 + 64 + 12},
    {"Mono1", {40, 5, 3, 1, kDibRgb}, PackedDibCheck::kValid, 40 + 8 + 12},
    {"OneByteShort", {40, 5, 3, 24, kDibRgb, 0, 1}, PackedDibCheck::kTooShort, 0},
    {"HeaderOnly", {40, 5, 3, 24, kDibRgb, 0, -1}, PackedDibCheck::kTooShort, 0},
    {"TruncatedHeader", {40, 5, 3, 24, kDibRgb, 0, 1000}, PackedDibCheck::kNotADib, 0},
    {"CoreHeader", {12, 5, 3, 24, kDibRgb}, PackedDibCheck::kNotADib, 0},
    {"RunLengthCoded", {40, 5, 3, 8, 1}, PackedDibCheck::kNotADib, 0},
    {"BitFieldsOn24Bits", {40, 5, 3, 24, kDibBitFields}, PackedDibCheck::kNotADib, 0},
    {"TwelveBitsPerPixel", {40, 5, 3, 12, kDibRgb}, PackedDibCheck::kNotADib, 0},
    {"NoWidth", {40, 0, 3, 24, kDibRgb}, PackedDibCheck::kNotADib, 0},
    {"NoHeight", {40, 5, 0, 24, kDibRgb}, PackedDibCheck::kNotADib, 0},
    {"MoreColoursThanTheDepthHolds", {40, 5, 3, 8, kDibRgb, 300}, PackedDibCheck::kNotADib, 0},
    {"AboveTheCap", {40, 20000, 10000, 32, kDibRgb, 0, -1}, PackedDibCheck::kTooLarge, 0},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores. AboveTheCap describes 20000 * 4 * 10000 = 800,000,000 bytes of pixels
// and must be refused as too large, not as too short.
INSTANTIATE_TEST_SUITE_P(Headers, PackedDibLayoutOf, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PackedDib, AnImageRoundTripsThroughItsPackedBitmap)
{
    QImage image(7, 4, QImage::Format_RGB32);
    // One red row over blue makes the picture differ from its own upside-down copy, so a flipped
    // row order fails the comparison below.
    image.fill(Qt::blue);
    for (int x = 0; x < image.width(); ++x)
        image.setPixel(x, 0, qRgb(255, 0, 0));
    const QByteArray dib = ImageToPackedDib(image);
    PackedDibLayout layout;
    ASSERT_EQ(ReadPackedDibLayout(dib, &layout), PackedDibCheck::kValid);
    // The size worked out from the header has to account for the whole array, with no byte left
    // over.
    EXPECT_EQ(layout.size, dib.size());
    const QImage back = QImage::fromData(PackedDibToBmpFile(dib, layout), "BMP");
    // QImage's comparison also looks at the format, and the BMP reader picks its own, hence the
    // conversion. Unlike Near, it allows no difference in colour.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image);
    EXPECT_TRUE(ImageToPackedDib(QImage()).isEmpty());
}

} // namespace
