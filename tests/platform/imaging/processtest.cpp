// Bitmap processes receive every line in the layout they ask for, and what a read-write
// process leaves in a line becomes the picture.
#include "imagingtestsupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace imagingtest {
namespace {

using namespace qyvImage;

// A 2 × 1 picture: a blue pixel, then a green one.
QByteArray BlueThenGreen()
{
    // The picture is saved as PNG, which loses nothing, so the layout tests can compare exact
    // bytes.
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(0, 0, 255));
    picture.setPixel(1, 0, qRgb(0, 255, 0));
    return Encoded(picture, "png");
}

// The three numbers of a layout are the byte offsets of red, green and blue within a 3-byte pixel.
// With {1, 0, 2} green goes to byte 0 and red to byte 1, so the blue pixel arrives as 0, 0, 0xFF
// and the green one as 0xFF, 0, 0.
struct LayoutCase {
    const char* name;
    RasterLayout layout;
    Line expected;
};

class Layouts : public ::testing::TestWithParam<LayoutCase> {};

// The picture has a single row, so one line numbered 0 is due, between one begin and one end.
TEST_P(Layouts, PutTheChannelsWhereTheProcessAsks)
{
    ComPtr<IBitmapPersist> image = ImageOf(BlueThenGreen());
    LineProcess::Settings settings;
    settings.layout = GetParam().layout;
    ComPtr<LineProcess> process = LineProcess::Make(settings);
    ASSERT_EQ(image->Process(process->Process(), kProcessRasterLines), S_OK);
    EXPECT_EQ(process->received, Lines{GetParam().expected});
    // The count is in bytes, not pixels: 2 pixels of 3 bytes make 6.
    EXPECT_EQ(process->counts, std::vector<std::uint16_t>{6});
    EXPECT_EQ(process->lineNumbers, std::vector<int>{0});
    EXPECT_EQ(process->begun, 1);
    EXPECT_EQ(process->ended, 1);
}

INSTANTIATE_TEST_SUITE_P(Process, Layouts,
                         ::testing::Values(LayoutCase{"BlueGreenRed", {2, 1, 0}, {0xFF, 0, 0, 0, 0xFF, 0}},
                                           LayoutCase{"RedGreenBlue", {0, 1, 2}, {0, 0, 0xFF, 0, 0xFF, 0}},
                                           LayoutCase{"GreenFirst", {1, 0, 2}, {0, 0, 0xFF, 0xFF, 0, 0}}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// Reverses the order of the 3-byte pixels of a line.
HRESULT Mirror(int, std::uint8_t* pixels, std::uint16_t count)
{
    // Whole pixels change places, so the channels inside a pixel keep their order. For 7 pixels
    // the count is 21 and n is 7: pixels 0, 1 and 2 swap with 6, 5 and 4, and pixel 3 stays in the
    // middle.
    const int n = count / 3;
    for (int i = 0; i < n / 2; ++i)
        std::swap_ranges(pixels + 3 * i, pixels + 3 * i + 3, pixels + 3 * (n - 1 - i));
    return S_OK;
}

// Takes the lines by value, so the caller's lines stay as they were and can still serve as the
// "before" state.
Lines Mirrored(Lines lines)
{
    for (Line& line : lines)
        Mirror(0, line.data(), std::uint16_t(line.size()));
    return lines;
}

TEST(Process, AReadWriteProcessChangesThePictureAndNotItsCopies)
{
    const QByteArray file = Encoded(Pattern(7, 5), "png");
    ComPtr<IBitmapPersist> image = ImageOf(file);
    ComPtr<IBitmapPersist> copy = NewImage();
    // The copy is taken before the process runs, so it must go on showing the old pixels and
    // giving the old bytes even if the two share data until then.
    ASSERT_EQ(copy->Copy(image.Get()), S_OK);
    const Lines before = LinesOf(image.Get());

    // The process made here is a temporary that lives until the end of the whole expression, which
    // is long enough for the run.
    ASSERT_EQ(image->Process(LineProcess::Make({}, Mirror)->Process(), kProcessRasterLines), S_OK);
    EXPECT_EQ(LinesOf(image.Get()), Mirrored(before));
    EXPECT_EQ(LinesOf(copy.Get()), before);
    // Once the pixels have changed, saving as is may no longer hand back the bytes that were
    // loaded; the untouched copy still must.
    EXPECT_NE(Saved(image.Get(), kFormatAsIs), file);
    EXPECT_EQ(Saved(copy.Get(), kFormatAsIs), file);
}

TEST(Process, LinesLeftAsTheyWereKeepTheLoadedBytes)
{
    // JPEG makes this strict: the saved file must equal the loaded one byte for byte, so pixels
    // decoded for the process must not cause a new encoding when no line was altered.
    const QByteArray file = Encoded(Pattern(7, 5), "jpeg");
    ComPtr<IBitmapPersist> image = ImageOf(file);
    ASSERT_EQ(image->Process(LineProcess::Make({})->Process(), kProcessRasterLines), S_OK);
    EXPECT_EQ(Saved(image.Get(), kFormatAsIs), file);
}

TEST(Process, AReadOnlyProcessChangesNothing)
{
    ComPtr<IBitmapPersist> image = ImageOf(Encoded(Pattern(7, 5), "png"));
    const Lines before = LinesOf(image.Get());
    LineProcess::Settings settings;
    // Mirror still reverses the buffer it is handed; with read-only access that change must not
    // find its way back into the picture.
    settings.access = kLineReadOnly;
    ASSERT_EQ(image->Process(LineProcess::Make(settings, Mirror)->Process(), kProcessRasterLines), S_OK);
    EXPECT_EQ(LinesOf(image.Get()), before);
}

TEST(Process, BottomUpLinesComeLastRowFirst)
{
    ComPtr<IBitmapPersist> image = ImageOf(Encoded(Pattern(3, 4), "png"));
    LineProcess::Settings settings;
    settings.order = kLinesBottomUp;
    ComPtr<LineProcess> process = LineProcess::Make(settings);
    ASSERT_EQ(image->Process(process->Process(), kProcessRasterLines), S_OK);
    EXPECT_EQ(process->lineNumbers, (std::vector<int>{3, 2, 1, 0}));
    // The lines are stored in the order they arrived, rows 3, 2, 1, 0, and have to be turned round
    // before they can be compared with LinesOf, which starts at the top row.
    Lines topDown = process->received;
    std::reverse(topDown.begin(), topDown.end());
    EXPECT_EQ(topDown, LinesOf(image.Get()));
}

TEST(Process, GreyAndAlphaPicturesKeepTheirKind)
{
    ComPtr<IBitmapPersist> grey = ImageOf(Encoded(Pattern(6, 2, QImage::Format_Grayscale8), "png"));
    const Lines greyLines = LinesOf(grey.Get());
    // A grey picture is also delivered as 3 bytes per pixel, with the grey value repeated in the
    // three channels.
    for (const Line& line : greyLines) {
        for (std::size_t i = 0; i < line.size(); i += 3) {
            EXPECT_EQ(line[i], line[i + 1]);
            EXPECT_EQ(line[i], line[i + 2]);
        }
    }
    ASSERT_EQ(grey->Process(LineProcess::Make({}, Mirror)->Process(), kProcessRasterLines), S_OK);
    EXPECT_EQ(LinesOf(grey.Get()), Mirrored(greyLines));
    // The lines were 24-bit while the process ran, but writing them back must not turn the 8-bit
    // picture into a colour one.
    EXPECT_EQ(ShapeOf(grey.Get()).bits, 8);

    const QImage picture = Pattern(6, 2, QImage::Format_ARGB32);
    ComPtr<IBitmapPersist> alpha = ImageOf(Encoded(picture, "png"));
    // Zeroes the three colour bytes of each pixel. Alpha is not part of a line, so the saved
    // picture must be black with the alpha values it had before.
    const auto blacken = [](int, std::uint8_t* pixels, std::uint16_t count) {
        std::fill(pixels, pixels + count, 0);
        return S_OK;
    };
    ASSERT_EQ(alpha->Process(LineProcess::Make({}, blacken)->Process(), kProcessRasterLines), S_OK);
    const QImage saved = QImage::fromData(Saved(alpha.Get(), kFormatLossless)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(saved.size(), picture.size());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            EXPECT_EQ(saved.pixel(x, y), qRgba(0, 0, 0, qAlpha(picture.pixel(x, y))));
    }
}

TEST(Process, AFailedLineEndsTheRunAndLeavesThePicture)
{
    ComPtr<IBitmapPersist> image = ImageOf(Encoded(Pattern(5, 6), "png"));
    const Lines before = LinesOf(image.Get());
    ComPtr<LineProcess> process = LineProcess::Make({}, [](int line, std::uint8_t* pixels, std::uint16_t count) {
        Mirror(line, pixels, count);
        return line == 2 ? E_ABORT : S_OK;
    });
    EXPECT_EQ(image->Process(process->Process(), kProcessRasterLines), E_ABORT);
    // Rows 3 to 5 are never delivered after the failure, yet the process is still told once that
    // the run has ended.
    EXPECT_EQ(process->lineNumbers, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(process->ended, 1);
    EXPECT_EQ(LinesOf(image.Get()), before);
}

// The mode is a plain number here, so that a case can pass one that does not exist.
struct RefusedCase {
    const char* name;
    LineProcess::Settings settings;
    int width;
    std::int32_t mode;
    HRESULT expected;
};

class RefusedProcesses : public ::testing::TestWithParam<RefusedCase> {};

// A refusal has to come before the process is begun, so that it never sees a begin without a run.
TEST_P(RefusedProcesses, AreNeverBegun)
{
    const RefusedCase& c = GetParam();
    ComPtr<IBitmapPersist> image = ImageOf(Encoded(Pattern(c.width, 1), "png"));
    ComPtr<LineProcess> process = LineProcess::Make(c.settings);
    EXPECT_EQ(image->Process(process->Process(), c.mode), c.expected);
    EXPECT_EQ(process->begun, 0);
    EXPECT_TRUE(process->received.empty());
}

LineProcess::Settings With(std::int32_t order, RasterLayout layout, std::int32_t access, bool raster = true)
{
    return LineProcess::Settings{order, layout, access, raster};
}

// Apart from the first row, the mode is 1, so the refusal comes from the settings or the width.
// {0, 0, 1} puts red and green on the same byte, and {3, 1, 0} puts red past the last offset, 2.
// For the width, 21845 pixels take 65535 bytes, the most 16 bits can hold, and one more pixel
// takes 65538.
INSTANTIATE_TEST_SUITE_P(
    Process, RefusedProcesses,
    ::testing::Values(
        RefusedCase{"UnknownMode", {}, 4, 0, E_INVALIDARG},
        RefusedCase{"NoRasterPart", With(kLinesTopDown, {2, 1, 0}, kLineReadWrite, false), 4, 1, E_NOINTERFACE},
        RefusedCase{"RepeatedOffset", With(kLinesTopDown, {0, 0, 1}, kLineReadWrite), 4, 1, E_INVALIDARG},
        RefusedCase{"OffsetOutsideThePixel", With(kLinesTopDown, {3, 1, 0}, kLineReadWrite), 4, 1, E_INVALIDARG},
        RefusedCase{"UnknownOrder", With(2, {2, 1, 0}, kLineReadWrite), 4, 1, E_INVALIDARG},
        RefusedCase{"UnknownAccess", With(kLinesTopDown, {2, 1, 0}, 7), 4, 1, E_INVALIDARG},
        // 21 846 pixels of 3 bytes no longer fit the 16-bit count of a raster line.
        RefusedCase{"TooWideForARasterLine", {}, 21846, 1, E_INVALIDARG}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST(Process, NeedsAPicture)
{
    ComPtr<IBitmapPersist> image = NewImage();
    EXPECT_EQ(image->Process(LineProcess::Make({})->Process(), kProcessRasterLines), E_UNEXPECTED);
    // The image is still empty here, so the null process must be noticed before the absent
    // picture.
    EXPECT_EQ(image->Process(nullptr, kProcessRasterLines), E_POINTER);
}

} // namespace
} // namespace imagingtest
