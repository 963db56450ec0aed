// Draft and full resizes give the size and depth asked for and a picture that still looks
// like the original, whether it was decoded already or is decoded straight to the new size.
#include "imagingtestsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <vector>

namespace imagingtest {
namespace {

using namespace qyvImage;

// Four flat quarters, so that a resized picture can be checked where it cannot blur.
QImage Quarters(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // For 400 × 300 the right half starts at column 200 and the lower half at row 150.
            // Clockwise from the top left the quarters are red, green, near white and blue.
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            picture.setPixel(x, y, right ? (bottom ? qRgb(250, 250, 250) : qRgb(0, 200, 0)) : (bottom ? qRgb(0, 0, 200) : qRgb(200, 0, 0)));
        }
    }
    return picture;
}

// The depth asked for and the depth expected are separate, because 0 asks to keep the present one:
// a 24-bit picture resized with 0 must still report 24.
struct ResizeCase {
    const char* name;
    const char* fileFormat;
    bool draft;
    int bits;
    Shape expected;
};

class Resizing : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(Resizing, GivesTheSizeDepthAndPicture)
{
    const ResizeCase& c = GetParam();
    ComPtr<IBitmapPersist> image = ImageOf(Encoded(Quarters(400, 300), c.fileFormat, 95));
    const HRESULT hr = c.draft ? image->ResizeDraft(c.expected.width, c.expected.height, c.bits)
                               : image->Resize(c.expected.width, c.expected.height, c.bits);
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(ShapeOf(image.Get()), c.expected);

    const Lines lines = LinesOf(image.Get());
    // Takes a position as fractions of the new size, which must stay below 1 to remain inside the
    // lines. In a 101 × 76 result, (0.8, 0.2) is row 15, column 80, so bytes 240 to 242. Lines
    // hold blue first, and the result is turned into red, green, blue.
    const auto pixel = [&](double fx, double fy) {
        const Line& line = lines[std::size_t(fy * c.expected.height)];
        const std::size_t x = std::size_t(fx * c.expected.width) * 3;
        return std::vector<int>{line[x + 2], line[x + 1], line[x]};
    };
    // Up to 12 steps per channel are allowed, since JPEG coding and resampling shift even flat
    // colours a little.
    const auto near = [](std::vector<int> a, std::vector<int> b) {
        for (std::size_t i = 0; i < 3; ++i) {
            if (std::abs(a[i] - b[i]) > 12)
                return false;
        }
        return true;
    };
    // An 8-bit picture still yields three equal bytes per pixel, so the expected colour is the
    // grey value three times. qGray gives 68 for the red quarter, 100 for green, 31 for blue and
    // 250 for the last, far enough apart for the tolerance to tell them from one another.
    const auto expected = [&](QRgb colour) {
        if (c.expected.bits == 8)
            return std::vector<int>(3, qGray(colour));
        return std::vector<int>{qRed(colour), qGreen(colour), qBlue(colour)};
    };
    // The points at 0.2 and 0.8 lie well inside the quarters, away from the borders where
    // resampling mixes neighbours.
    EXPECT_TRUE(near(pixel(0.2, 0.2), expected(qRgb(200, 0, 0))));
    EXPECT_TRUE(near(pixel(0.8, 0.2), expected(qRgb(0, 200, 0))));
    EXPECT_TRUE(near(pixel(0.2, 0.8), expected(qRgb(0, 0, 200))));
    EXPECT_TRUE(near(pixel(0.8, 0.8), expected(qRgb(250, 250, 250))));
}

// The prefix makes this suite Resizes/Resizing for GoogleTest, which keeps it apart from the plain
// Resizing tests below; one suite cannot mix two fixture classes.
INSTANTIATE_TEST_SUITE_P(
    Resizes, Resizing,
    ::testing::Values(ResizeCase{"DraftOfJpeg", "jpeg", true, 0, {101, 76, 24}},
                      ResizeCase{"DraftOfJpegToGrey", "jpeg", true, 8, {101, 76, 8}},
                      ResizeCase{"FullOfJpeg", "jpeg", false, 24, {101, 76, 24}},
                      ResizeCase{"DraftOfPng", "png", true, 0, {57, 43, 24}},
                      ResizeCase{"FullOfPngToGrey", "png", false, 8, {57, 43, 8}},
                      ResizeCase{"FullOfPngLarger", "png", false, 0, {640, 480, 24}},
                      ResizeCase{"DraftToTheSameSize", "jpeg", true, 0, {400, 300, 24}}),
    [](const ::testing::TestParamInfo<ResizeCase>& info) { return info.param.name; });

TEST(Resizing, ToTheSameSizeAndDepthKeepsTheLoadedBytes)
{
    const QByteArray file = Encoded(Quarters(40, 30), "jpeg");
    ComPtr<IBitmapPersist> image = ImageOf(file);
    // Neither call changes anything: 24 is the depth the picture already has, and 0 keeps it. The
    // loaded bytes must therefore survive both.
    ASSERT_EQ(image->Resize(40, 30, 24), S_OK);
    ASSERT_EQ(image->ResizeDraft(40, 30, 0), S_OK);
    EXPECT_EQ(Saved(image.Get(), kFormatAsIs), file);
    // The size is the same again, but the depth changes, and that is enough to make the loaded
    // bytes out of date.
    ASSERT_EQ(image->ResizeDraft(40, 30, 8), S_OK);
    EXPECT_EQ(ShapeOf(image.Get()), (Shape{40, 30, 8}));
    EXPECT_NE(Saved(image.Get(), kFormatAsIs), file);
}

TEST(Resizing, LeavesCopiesAlone)
{
    ComPtr<IBitmapPersist> image = ImageOf(Encoded(Quarters(40, 30), "png"));
    ComPtr<IBitmapPersist> copy = NewImage();
    ASSERT_EQ(copy->Copy(image.Get()), S_OK);
    // Both size and depth change on the copy, so anything still shared with the source would show
    // in its shape.
    ASSERT_EQ(copy->Resize(20, 15, 8), S_OK);
    EXPECT_EQ(ShapeOf(image.Get()), (Shape{40, 30, 24}));
    EXPECT_EQ(ShapeOf(copy.Get()), (Shape{20, 15, 8}));
}

// The import reads a picture once and makes its preview and its thumbnail from copies on
// other threads: the copies share one decode, and what one does to its pixels stays its own.
TEST(Resizing, CopiesOfAPictureNotYetDecodedShareTheDecodeAndKeepTheirChanges)
{
    const QByteArray file = Encoded(Quarters(400, 300), "jpeg", 90);
    ComPtr<IBitmapPersist> image = ImageOf(file);
    // Loaded separately from the same bytes, this image gives the reference result without
    // touching the one that is copied.
    ComPtr<IBitmapPersist> fresh = ImageOf(file);
    ASSERT_EQ(fresh->Resize(100, 75, 24), S_OK);
    const Lines expected = LinesOf(fresh.Get());

    std::vector<ComPtr<IBitmapPersist>> copies;
    // Nothing has asked the source for its pixels yet. Calling LinesOf on it before the threads
    // start would decode it early, and the copies would no longer meet on the first decode.
    for (int i = 0; i < 4; ++i) {
        copies.push_back(NewImage());
        ASSERT_EQ(copies.back()->Copy(image.Get()), S_OK);
    }
    // Starting from E_FAIL makes a result that no thread stored show up as a failure.
    std::vector<HRESULT> results(copies.size(), E_FAIL);
    std::vector<std::thread> threads;
    // The index is captured by value because the loop goes on while the threads run. Each thread
    // uses its own image and its own result slot, and neither vector changes size until they are
    // joined.
    for (std::size_t i = 0; i < copies.size(); ++i)
        threads.emplace_back([&, i] { results[i] = copies[i]->Resize(100, 75, 24); });
    for (std::thread& thread : threads)
        thread.join();
    for (std::size_t i = 0; i < copies.size(); ++i) {
        ASSERT_EQ(results[i], S_OK) << i;
        EXPECT_EQ(LinesOf(copies[i].Get()), expected) << i;
    }

    // The source is still the whole picture with its file's bytes, and so is a later copy.
    EXPECT_EQ(ShapeOf(image.Get()), (Shape{400, 300, 24}));
    EXPECT_EQ(Saved(image.Get(), kFormatAsIs), file);
    ComPtr<IBitmapPersist> later = NewImage();
    ASSERT_EQ(later->Copy(image.Get()), S_OK);
    // The later copy is compared with a fresh load, so a resize that reached the shared pixels
    // would be caught here.
    EXPECT_EQ(LinesOf(later.Get()), LinesOf(ImageOf(file).Get()));
    ASSERT_EQ(later->ResizeDraft(40, 30, 8), S_OK);
    EXPECT_EQ(ShapeOf(later.Get()), (Shape{40, 30, 8}));
    EXPECT_EQ(ShapeOf(image.Get()), (Shape{400, 300, 24}));
}

// A JPEG not yet decoded is reduced while it is decoded, and still looks as when the whole
// picture is decoded first and then reduced.
TEST(Resizing, AJpegReducedOnItsDecodingLooksAsReducedAfterIt)
{
    // Red grows to the right and green downwards, while blue jumps between 60 and 190 in diagonal
    // bands 128 pixels wide, so both smooth areas and hard edges are reduced.
    QImage picture(800, 600, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 255 / 800, y * 255 / 600, (x + y) % 256 < 128 ? 60 : 190));
    }
    const QByteArray file = Encoded(picture, "jpeg", 95);
    ComPtr<IBitmapPersist> decodedFirst = ImageOf(file);
    // Reading the lines forces the full decode, so it has to come before the resize; otherwise
    // both images would take the same path and the comparison would prove nothing.
    const Lines whole = LinesOf(decodedFirst.Get());
    ASSERT_EQ(whole.size(), 600u);
    ComPtr<IBitmapPersist> reducedOnDecoding = ImageOf(file);
    // 190 × 140 lies between a quarter (200 × 150) and an eighth (100 × 75) of the picture, so
    // halving alone does not reach it.
    for (IBitmapPersist* image : {decodedFirst.Get(), reducedOnDecoding.Get()})
        ASSERT_EQ(image->Resize(190, 140, 24), S_OK);
    const Lines expected = LinesOf(decodedFirst.Get());
    const Lines reduced = LinesOf(reducedOnDecoding.Get());
    ASSERT_EQ(reduced.size(), expected.size());
    int largest = 0;
    for (std::size_t y = 0; y < expected.size(); ++y) {
        // The lengths are checked first because the loop below indexes both lines by the same
        // position.
        ASSERT_EQ(reduced[y].size(), expected[y].size());
        for (std::size_t x = 0; x < expected[y].size(); ++x)
            largest = std::max(largest, std::abs(int(reduced[y][x]) - int(expected[y][x])));
    }
    // This is the largest difference in any single byte, band edges included, not an average.
    EXPECT_LE(largest, 24);
    // A size the decoder cannot reach by its own reductions still comes out whole.
    ComPtr<IBitmapPersist> slight = ImageOf(file);
    ASSERT_EQ(slight->Resize(700, 500, 24), S_OK);
    EXPECT_EQ(ShapeOf(slight.Get()), (Shape{700, 500, 24}));
}

struct BadResize {
    const char* name;
    int width;
    int height;
    int bits;
    bool empty;
    HRESULT expected;
};

class BadResizes : public ::testing::TestWithParam<BadResize> {};

// Both calls run on the same image, so the second also meets whatever the first refusal left
// behind. The shape is read even when there is no picture, and must then stay the same too.
TEST_P(BadResizes, FailAndLeaveThePicture)
{
    const BadResize& c = GetParam();
    ComPtr<IBitmapPersist> image = c.empty ? NewImage() : ImageOf(Encoded(Quarters(40, 30), "png"));
    const Shape before = ShapeOf(image.Get());
    EXPECT_EQ(image->ResizeDraft(c.width, c.height, c.bits), c.expected);
    EXPECT_EQ(image->Resize(c.width, c.height, c.bits), c.expected);
    EXPECT_EQ(ShapeOf(image.Get()), before);
}

// The last row asks for a valid size and depth, so its E_UNEXPECTED can come only from the empty
// image.
INSTANTIATE_TEST_SUITE_P(Resizes, BadResizes,
                         ::testing::Values(BadResize{"NoWidth", 0, 10, 0, false, E_INVALIDARG},
                                           BadResize{"NegativeHeight", 10, -1, 0, false, E_INVALIDARG},
                                           BadResize{"UnknownDepth", 10, 10, 16, false, E_INVALIDARG},
                                           BadResize{"NoPicture", 10, 10, 0, true, E_UNEXPECTED}),
                         [](const ::testing::TestParamInfo<BadResize>& info) { return info.param.name; });

} // namespace
} // namespace imagingtest
