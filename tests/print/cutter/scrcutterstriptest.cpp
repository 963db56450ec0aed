#include "print/cutter/scrcutter.h"

#include "cuttertestsupport.h"
#include "render/rendercontext.h"

#include <QImage>
#include <QPainter>
#include <QPoint>

namespace {

// 300 × 200 pixels for a page of 5 × 2.5 inches: 60 pixels per inch across, 80 down, so a
// cell is 3 pixels across and 4 down.
constexpr qyvImage::DeviceRect kImage{100, 120, 400, 320};
constexpr FrameSize kPage{qyvImage::kUnitInches, 5.0, 2.5, 0.0};

struct StripCase {
    const char* name;
    std::int32_t side;
    // The middle of the first cell, the step to the next one along the strip and the
    // strip's box.
    QPoint first;
    QPoint step;
    QRect strip;
};

// What the strip shows, cell by cell: '1' black, '0' white.
QString ReadCells(const QImage& image, const StripCase& c)
{
    QString cells;
    for (int k = 0; k < 32; ++k)
        cells += image.pixelColor(c.first + k * c.step) == Qt::black ? u'1' : u'0';
    return cells;
}

int BlackPixels(const QImage& image)
{
    int black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            black += image.pixelColor(x, y) == Qt::black ? 1 : 0;
    return black;
}

class ScrCutterStrip : public CutterTest, public ::testing::WithParamInterface<StripCase> {
protected:
    QImage Drawn(CSCRCutter& cutter, std::int32_t side)
    {
        QImage image(520, 460, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        cutter.DrawBarcode(painter, kImage, kPage, side);
        painter.end();
        return image;
    }
};

// Lead-in, the 16 bits from the highest with 0 black, lead-out.
QString Expected(std::uint16_t value)
{
    QString bits;
    for (int k = 15; k >= 0; --k)
        bits += (value >> k & 1) ? u'0' : u'1';
    return QStringLiteral("10101010") + bits + QStringLiteral("01010101");
}

TEST_P(ScrCutterStrip, CarriesTheBatchOnTheHeaderPageAndThePageIndexAfterIt)
{
    const StripCase& c = GetParam();
    TheScrCutterSettings().path = BatchFolder();
    TheScrCutterSettings().batchNext = 0xB00F;
    CSCRCutter cutter;
    ASSERT_TRUE(cutter.BeginBatch(0, false));
    cutter.WritePageLine(QString(), 1.0f, 1);
    QImage header = Drawn(cutter, c.side);
    EXPECT_EQ(ReadCells(header, c), Expected(0xB00F));
    // Nothing beyond the strip's box: each black cell is 3 × 4 pixels.
    const int blackPixels = int(Expected(0xB00F).count(u'1')) * 12;
    EXPECT_EQ(BlackPixels(header), blackPixels);
    EXPECT_EQ(BlackPixels(header.copy(c.strip)), blackPixels);

    cutter.WritePageLine(QString(), 1.0f, 1);
    cutter.WritePageLine(QString(), 1.0f, 1);
    EXPECT_EQ(ReadCells(Drawn(cutter, c.side), c), Expected(2));
    EXPECT_TRUE(cutter.EndBatch(true));
}

INSTANTIATE_TEST_SUITE_P(Sides, ScrCutterStrip,
    ::testing::Values(StripCase{"LeftDownward", CSCRCutter::kStripLeft, {98, 220 - 64 + 2}, {0, 4}, {97, 156, 3, 128}},
        StripCase{"RightUpward", CSCRCutter::kStripRight, {401, 220 + 64 - 2}, {0, -4}, {400, 156, 3, 128}},
        StripCase{"TopLeftward", CSCRCutter::kStripTop, {250 + 48 - 2, 117}, {-3, 0}, {202, 116, 96, 4}},
        StripCase{"BottomRightward", CSCRCutter::kStripBottom, {250 - 48 + 1, 322}, {3, 0}, {202, 320, 96, 4}}),
    [](const ::testing::TestParamInfo<StripCase>& info) { return info.param.name; });

TEST_F(ScrCutterStrip, OtherSidesAndPagesWithoutASizeDrawNothing)
{
    CSCRCutter cutter;
    EXPECT_EQ(BlackPixels(Drawn(cutter, 5)), 0);
    EXPECT_EQ(BlackPixels(Drawn(cutter, 10)), 0);
    QImage image(520, 460, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    cutter.DrawBarcode(painter, kImage, FrameSize{qyvImage::kUnitInches, 0.0, 2.5, 0.0}, CSCRCutter::kStripBottom);
    painter.end();
    EXPECT_EQ(BlackPixels(image), 0);
}

} // namespace
