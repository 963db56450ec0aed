/*
 * Pins down how off-screen drawing reaches a painter's target and how pixels are read back. CMemDC
 * buffers a rectangle of an existing painter and shows it on Flush, while CBitmapDC owns a bitmap
 * that Release can hand on. CopyToBitmap and DrawBitmap move pixels from and to a painter. The
 * Surface tests draw in the painter's shifted coordinates but check pixels in the image's own, so
 * the two differ by 5 in each direction.
 */
#include "foundation/graphics/bitmapdc.h"
#include "foundation/graphics/memdc.h"

#include "guiapplication.h"

#include <gtest/gtest.h>

#include <QPicture>

#include <string>

namespace {

// QRgb is laid out as 0xAARRGGBB, and QImage::pixel reports alpha 0xFF for formats without an
// alpha channel, hence the leading FF.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;

// A window's surface as a paint handler gets it: white, with the painter's origin moved.
class Surface : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_surface.fill(Qt::white);
        ASSERT_TRUE(m_painter.begin(&m_surface));
        // From here on (10, 10) for the painter is pixel (15, 15) of the image.
        m_painter.translate(5, 5);
    }

    QImage m_surface{40, 30, QImage::Format_RGB32};
    // Declared after the image so that it is destroyed first: a painter has to end before its
    // device goes away.
    QPainter m_painter;
};

TEST_F(Surface, MemDCDrawsInTheTargetsCoordinatesAndShowsOnlyAfterFlush)
{
    CMemDC dc(&m_painter, QRect(10, 10, 20, 10));
    dc->fillRect(QRect(10, 10, 20, 10), Qt::red);
    EXPECT_EQ(m_surface.pixel(15, 15), kWhite);

    EXPECT_TRUE(dc.Flush());
    EXPECT_EQ(m_surface.pixel(15, 15), kRed);
    // The 20 by 10 rectangle covers pixels 15 to 34 across and 15 to 24 down, so this is its last
    // pixel and (35, 25) lies just outside.
    EXPECT_EQ(m_surface.pixel(34, 24), kRed);
    EXPECT_EQ(m_surface.pixel(14, 15), kWhite);
    EXPECT_EQ(m_surface.pixel(35, 25), kWhite);
}

TEST_F(Surface, MemDCLeavesWhatItDidNotPaint)
{
    // For the painter this pixel is (15, 15): inside the buffered rectangle, but just past the 5
    // by 5 red fill, which ends at (14, 14). It must stay blue, so Flush may not overwrite the
    // target with buffer pixels nobody painted.
    m_surface.setPixel(20, 20, kBlue);
    {
        CMemDC dc(&m_painter, QRect(10, 10, 20, 10));
        dc->fillRect(QRect(10, 10, 5, 5), Qt::red);
        EXPECT_TRUE(dc.Flush());
    }
    EXPECT_EQ(m_surface.pixel(15, 15), kRed);
    EXPECT_EQ(m_surface.pixel(20, 20), kBlue);
}

TEST_F(Surface, MemDCDestroyedWithoutFlushLeavesTheTarget)
{
    const QImage before = m_surface.copy();
    {
        CMemDC dc(&m_painter, QRect(0, 0, 20, 20));
        dc->fillRect(QRect(0, 0, 20, 20), Qt::red);
    }
    EXPECT_EQ(m_surface, before);
}

TEST_F(Surface, MemDCWithoutABitmapPaintsOnTheTarget)
{
    // An empty rectangle gets no buffer. Get then returns the target painter itself, the fill is
    // visible before any Flush, and Flush still reports success.
    CMemDC dc(&m_painter, QRect(10, 10, 0, 0));
    EXPECT_EQ(dc.Get(), &m_painter);
    dc->fillRect(QRect(0, 0, 2, 2), Qt::red);
    EXPECT_EQ(m_surface.pixel(5, 5), kRed);
    EXPECT_TRUE(dc.Flush());
}

TEST_F(Surface, MemDCCanStartFromTheTargetsPixels)
{
    // Pixel (16, 17) is (11, 12) for the painter, which is (1, 2) in a buffer starting at (10,
    // 10). Without the copy flag the buffer holds 0 there, fully transparent.
    m_surface.setPixel(16, 17, kBlue);
    for (const bool copy : {false, true}) {
        CMemDC dc(&m_painter, QRect(10, 10, 20, 10), copy);
        const auto* image = static_cast<const QImage*>(dc->device());
        EXPECT_EQ(image->pixel(1, 2), copy ? kBlue : 0u) << copy;
    }
}

struct FillCase {
    const char* name;
    // Red sits in the low byte here, the reverse of QRgb: 0x0000FF has to come out as red and
    // 0xFF0000 as blue.
    CBitmapDC::Color fill;
    QRgb pixel;
};

class BitmapFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(BitmapFill, ClearsTheBitmap)
{
    CBitmapDC dc;
    // Set before Create, because the pixels are checked straight after it with no drawing in
    // between.
    dc.SetFillColor(GetParam().fill);
    ASSERT_TRUE(dc.Create(96, 96, 7, 5));
    EXPECT_EQ(dc.GetBitmap().format(), QImage::Format_RGB888);
    EXPECT_EQ(dc.GetBitmap().size(), QSize(7, 5));
    EXPECT_EQ(dc.GetBitmap().pixel(0, 0), GetParam().pixel);
    // The last pixel also checks the row layout: 7 RGB888 pixels take 21 bytes, which QImage pads
    // to 24.
    EXPECT_EQ(dc.GetBitmap().pixel(6, 4), GetParam().pixel);
}

INSTANTIATE_TEST_SUITE_P(Colours, BitmapFill,
                         ::testing::Values(FillCase{"None", CBitmapDC::kNoFill, 0xFF000000},
                                           FillCase{"White", CBitmapDC::kWhite, kWhite},
                                           FillCase{"Red", 0x0000FF, kRed},
                                           FillCase{"Blue", 0xFF0000, kBlue}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BitmapDC, KeepsTheResolutionInPixelsPerMetre)
{
    CBitmapDC dc;
    ASSERT_TRUE(dc.Create(300, 96, 10, 10));
    // 300 / 0.0254 is 11811.02 and 96 / 0.0254 is 3779.53, each rounded to the nearest whole
    // number. The getters must still return the dpi that was passed in.
    EXPECT_EQ(dc.GetBitmap().dotsPerMeterX(), 11811);
    EXPECT_EQ(dc.GetBitmap().dotsPerMeterY(), 3780);
    EXPECT_EQ(dc.GetDpiX(), 300);
    EXPECT_EQ(dc.GetDpiY(), 96);
}

TEST(BitmapDC, RefusesAnEmptySize)
{
    CBitmapDC dc;
    EXPECT_FALSE(dc.Create(300, 300, 0, 10));
    EXPECT_FALSE(dc.Create(300, 300, 10, 0));
    EXPECT_FALSE(dc.Get()->isActive());
}

TEST(BitmapDC, ReleaseHandsTheDrawnBitmapOn)
{
    QImage kept;
    {
        CBitmapDC dc;
        dc.SetFillColor(CBitmapDC::kWhite);
        ASSERT_TRUE(dc.Create(300, 300, 4, 4));
        dc->fillRect(QRect(0, 0, 2, 2), Qt::red);
        // Release ends the painter and leaves the dc with a null image. The pixels are checked
        // after the block to show that kept does not depend on the dc.
        dc.Release(&kept);
        EXPECT_TRUE(dc.GetBitmap().isNull());
        EXPECT_FALSE(dc.Get()->isActive());
    }
    ASSERT_EQ(kept.size(), QSize(4, 4));
    EXPECT_EQ(kept.pixel(1, 1), kRed);
    EXPECT_EQ(kept.pixel(3, 3), kWhite);

    CBitmapDC dropped;
    ASSERT_TRUE(dropped.Create(300, 300, 4, 4));
    dropped.Release();
    EXPECT_TRUE(dropped.GetBitmap().isNull());
}

TEST(BitmapDC, CanBeMadeForTheDisplay)
{
    EnsureGuiApplication();
    CBitmapDC dc;
    EXPECT_TRUE(dc.CreateForDisplay(96, 96, 3, 3));
}

TEST_F(Surface, CopyToBitmapTakesTheRectangleOfWhatWasPainted)
{
    m_painter.fillRect(QRect(0, 0, 2, 1), Qt::blue);
    QImage copy(3, 3, QImage::Format_RGB32);
    // The rectangle starts at pixel (6, 5) and the blue covers pixels 5 and 6, so only the first
    // column of the copy is blue. The 3 by 3 image passed in is replaced by one of the rectangle's
    // size.
    ASSERT_TRUE(CopyToBitmap(copy, &m_painter, QRect(1, 0, 3, 2)));
    ASSERT_EQ(copy.size(), QSize(3, 2));
    EXPECT_EQ(copy.pixel(0, 0), kBlue);
    EXPECT_EQ(copy.pixel(1, 0), kWhite);
}

TEST(CopyToBitmap, CannotReadADeviceThatKeepsNoPixels)
{
    QPicture picture;
    QPainter painter(&picture);
    QImage copy(3, 3, QImage::Format_RGB32);
    // QPicture records paint commands, not pixels. On failure the image passed in becomes null, so
    // no stale content is left in it.
    EXPECT_FALSE(CopyToBitmap(copy, &painter, QRect(0, 0, 3, 3)));
    EXPECT_TRUE(copy.isNull());
}

TEST_F(Surface, DrawBitmapCopiesFromTheOriginUnscaled)
{
    QImage bitmap(4, 4, QImage::Format_RGB888);
    bitmap.fill(Qt::red);
    bitmap.setPixel(0, 0, kBlue);
    // The bitmap is larger than the rectangle, and its pixels go over one to one from (0, 0): the
    // blue corner lands on (15, 15), and (17, 17) is already outside.
    ASSERT_TRUE(DrawBitmap(bitmap, &m_painter, QRect(10, 10, 2, 2)));
    EXPECT_EQ(m_surface.pixel(15, 15), kBlue);
    EXPECT_EQ(m_surface.pixel(16, 16), kRed);
    EXPECT_EQ(m_surface.pixel(17, 17), kWhite);
    EXPECT_FALSE(DrawBitmap(bitmap, nullptr, QRect(0, 0, 2, 2)));
}

} // namespace
