// The group-names blocks: their settings and rows as a designer puts them, kept through the
// stored form, and drawn as rows or columns inside their frame.
#include "designenginetestsupport.h"

#include "designengine/groupnameselements.h"
#include "imaging/units.h"
#include "oleauto/bstr.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <vector>

namespace designenginetest {
namespace {

struct BlockKind {
    const char* name;
    CLSID clsid;
    IID iid;
};

const BlockKind kRows{"Rows", CLSID_GroupNamesElement, IID_IGroupNamesElement};
const BlockKind kColumns{"Columns", CLSID_GroupNamesVerticalElement, IID_IGroupNamesVerticalElement};

ComPtr<IGroupNamesBlock> NewBlock(const BlockKind& kind)
{
    return Make<IGroupNamesBlock>(kind.clsid, kind.iid);
}

QFont Font(const QString& family, double points, bool bold, bool italic, bool underline)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

// Rows of the given name counts, labelled "Row 1", "Row 2", … and named "Name 1.1", ….
void Fill(IGroupNamesBlock* block, const std::vector<int>& counts)
{
    ASSERT_EQ(block->RemoveAllRows(), S_OK);
    for (std::size_t r = 0; r < counts.size(); ++r) {
        std::int32_t row = -1;
        ASSERT_EQ(block->AddRow(QStringLiteral("Row %1").arg(r + 1).toStdU16String().c_str(), &row), S_OK);
        ASSERT_EQ(row, std::int32_t(r));
        for (int n = 0; n < counts[r]; ++n)
            ASSERT_EQ(block->AddName(row, QStringLiteral("Name %1.%2").arg(r + 1).arg(n + 1).toStdU16String().c_str()), S_OK);
    }
}

QString Text(BSTR text)
{
    const QString answer = oleauto::ToQString(text);
    SysFreeString(text);
    return answer;
}

ComPtr<IGroupNamesBlock> Designed(const BlockKind& kind)
{
    auto block = NewBlock(kind);
    EXPECT_EQ(block->PutLabelsFont(Font("DejaVu Sans", 14.0, true, false, true)), S_OK);
    EXPECT_EQ(block->PutLabelsColour(0x0000C0), S_OK);
    EXPECT_EQ(block->PutNamesFont(Font("DejaVu Serif", 10.5, false, true, false)), S_OK);
    EXPECT_EQ(block->PutNamesColour(0x402000), S_OK);
    EXPECT_EQ(block->PutScaleLabels(VARIANT_TRUE), S_OK);
    EXPECT_EQ(block->PutFirstGap(-5), S_OK);
    EXPECT_EQ(block->PutSecondGap(250), S_OK);
    EXPECT_EQ(block->PutOverallHorizontalUsed(VARIANT_TRUE), S_OK);
    EXPECT_EQ(block->PutOverallHorizontal(kNamesJustified), S_OK);
    EXPECT_EQ(block->PutOverallVertical(kNamesBottom), S_OK);
    EXPECT_EQ(block->PutLabelsAlignment(kNamesRight), S_OK);
    EXPECT_EQ(block->PutNamesAlignment(kNamesCentre), S_OK);
    Fill(block.Get(), {4, 8, 6, 2});
    return block;
}

class GroupNamesBlockTest : public ::testing::TestWithParam<BlockKind> {
protected:
    static void SetUpTestSuite() { RegisterEngines(); }
};

// Every setting and every row a designer puts comes back as put, from the block itself and
// from the block stored in "@Images" and opened again.
TEST_P(GroupNamesBlockTest, SettingsAndRowsComeBackAfterStoring)
{
    const auto designed = Designed(GetParam());
    const ComPtr<IDesignElement> reopened = StoredAndReopened(ElementOf(designed.Get()).Get());
    ASSERT_TRUE(reopened);
    for (IGroupNamesBlock* block : {designed.Get(), As<IGroupNamesBlock>(reopened.Get(), GetParam().iid).Get()}) {
        QFont labels, names;
        ASSERT_EQ(block->GetLabelsFont(&labels), S_OK);
        ASSERT_EQ(block->GetNamesFont(&names), S_OK);
        EXPECT_EQ(labels.family(), "DejaVu Sans");
        EXPECT_DOUBLE_EQ(labels.pointSizeF(), 14.0);
        EXPECT_TRUE(labels.bold() && labels.underline() && !labels.italic());
        EXPECT_EQ(names.family(), "DejaVu Serif");
        EXPECT_DOUBLE_EQ(names.pointSizeF(), 10.5);
        EXPECT_TRUE(!names.bold() && names.italic() && !names.underline());
        std::uint32_t labelsColour = 0, namesColour = 0;
        VARIANT_BOOL scale = 0, used = 0;
        std::int16_t first = 0, second = 0;
        std::int32_t horizontal = -1, vertical = -1, labelsAlignment = -1, namesAlignment = -1;
        EXPECT_EQ(block->GetLabelsColour(&labelsColour), S_OK);
        EXPECT_EQ(block->GetNamesColour(&namesColour), S_OK);
        EXPECT_EQ(block->GetScaleLabels(&scale), S_OK);
        EXPECT_EQ(block->GetFirstGap(&first), S_OK);
        EXPECT_EQ(block->GetSecondGap(&second), S_OK);
        EXPECT_EQ(block->GetOverallHorizontalUsed(&used), S_OK);
        EXPECT_EQ(block->GetOverallHorizontal(&horizontal), S_OK);
        EXPECT_EQ(block->GetOverallVertical(&vertical), S_OK);
        EXPECT_EQ(block->GetLabelsAlignment(&labelsAlignment), S_OK);
        EXPECT_EQ(block->GetNamesAlignment(&namesAlignment), S_OK);
        EXPECT_EQ(labelsColour, 0x0000C0u);
        EXPECT_EQ(namesColour, 0x402000u);
        EXPECT_EQ(scale, VARIANT_TRUE);
        EXPECT_EQ(first, -5);
        EXPECT_EQ(second, 250);
        EXPECT_EQ(used, VARIANT_TRUE);
        EXPECT_EQ(horizontal, kNamesJustified);
        EXPECT_EQ(vertical, kNamesBottom);
        EXPECT_EQ(labelsAlignment, kNamesRight);
        EXPECT_EQ(namesAlignment, kNamesCentre);

        std::int32_t rows = 0;
        ASSERT_EQ(block->GetRowCount(&rows), S_OK);
        ASSERT_EQ(rows, 4);
        const std::vector<int> counts{4, 8, 6, 2};
        for (std::int32_t r = 0; r < rows; ++r) {
            BSTR label = nullptr;
            ASSERT_EQ(block->GetRowLabel(r, &label), S_OK);
            EXPECT_EQ(Text(label), QStringLiteral("Row %1").arg(r + 1));
            std::int32_t count = 0;
            ASSERT_EQ(block->GetNameCount(r, &count), S_OK);
            ASSERT_EQ(count, counts[std::size_t(r)]);
            BSTR last = nullptr;
            ASSERT_EQ(block->GetName(r, count - 1, &last), S_OK);
            EXPECT_EQ(Text(last), QStringLiteral("Name %1.%2").arg(r + 1).arg(count));
        }
    }
}

// Values outside what a setting holds, and rows or names that are not there, are refused
// and change nothing.
TEST_P(GroupNamesBlockTest, RefusesOutOfRangeValuesAndChangesNothing)
{
    const auto block = Designed(GetParam());
    const QByteArray before = DataOf(block.Get());
    EXPECT_EQ(block->PutLabelsFont(Font("", 12.0, false, false, false)), E_INVALIDARG);
    QFont sizeless("DejaVu Sans");
    sizeless.setPixelSize(12); // no point size
    EXPECT_EQ(block->PutNamesFont(sizeless), E_INVALIDARG);
    EXPECT_EQ(block->PutOverallHorizontal(4), E_INVALIDARG);
    EXPECT_EQ(block->PutOverallHorizontal(-1), E_INVALIDARG);
    EXPECT_EQ(block->PutOverallVertical(3), E_INVALIDARG);
    EXPECT_EQ(block->PutLabelsAlignment(kNamesJustified), E_INVALIDARG);
    EXPECT_EQ(block->PutNamesAlignment(3), E_INVALIDARG);
    EXPECT_EQ(block->AddName(4, u"Nobody"), E_INVALIDARG);
    EXPECT_EQ(block->AddName(-1, u"Nobody"), E_INVALIDARG);
    BSTR text = nullptr;
    EXPECT_EQ(block->GetName(1, 8, &text), E_INVALIDARG);
    EXPECT_EQ(block->GetRowLabel(4, &text), E_INVALIDARG);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(DataOf(block.Get()), before);

    // A row count the bytes cannot hold is damage, not a size to make.
    auto rowless = NewBlock(GetParam());
    QByteArray damaged = DataOf(rowless.Get());
    const std::uint32_t huge = 0x7FFFFFFF;
    damaged.replace(damaged.size() - 4, 4, reinterpret_cast<const char*>(&huge), 4);
    auto data = As<IElementData>(block.Get(), IID_IElementData);
    EXPECT_EQ(data->LoadData(damaged), E_DESIGN_BAD_DATA);
    EXPECT_EQ(DataOf(block.Get()), before);
}

// The rows on white, in the frame inset by margin, on pixels of the resolution (0: QImage's own).
QImage Drawn(IGroupNamesBlock* block, int width, int height, int margin, HRESULT expected = S_OK, int dpi = 0)
{
    QImage pixels(width, height, QImage::Format_RGB32);
    if (dpi > 0) {
        pixels.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        pixels.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    }
    pixels.fill(Qt::white);
    QPainter painter(&pixels);
    EXPECT_EQ(ElementOf(block)->Draw(&painter, QRectF(margin, margin, width - 2 * margin, height - 2 * margin)), expected);
    painter.end();
    return pixels;
}

// The box around every non-white pixel.
QRect InkBox(const QImage& pixels)
{
    QRect box;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (pixels.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    return box;
}

// A block with rows draws ink, all of it inside its frame however many names it holds; one
// without rows draws nothing.
TEST_P(GroupNamesBlockTest, DrawsInsideItsFrameAndNothingWithoutRows)
{
    auto block = NewBlock(GetParam());
    const QImage empty = Drawn(block.Get(), 200, 120, 10, S_FALSE);
    EXPECT_TRUE(InkBox(empty).isNull());
    for (const std::vector<int>& counts : {std::vector<int>{4, 8, 6, 2}, std::vector<int>(12, 30)}) {
        Fill(block.Get(), counts);
        const QRect ink = InkBox(Drawn(block.Get(), 200, 120, 10));
        ASSERT_FALSE(ink.isNull());
        EXPECT_TRUE(QRect(10, 10, 180, 100).contains(ink)) << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    }
}

// Rows lay the content out one line a row, columns one column a row: the same content is
// wide and low as rows and narrow and tall as columns. Eight names keep the shapes apart
// whichever face stands in for the stored one.
TEST_F(GroupNamesBlockTest, RowsRunAcrossAndColumnsRunDown)
{
    auto rows = NewBlock(kRows);
    auto columns = NewBlock(kColumns);
    Fill(rows.Get(), {8});
    Fill(columns.Get(), {8});
    const QRect across = InkBox(Drawn(rows.Get(), 800, 800, 0));
    const QRect down = InkBox(Drawn(columns.Get(), 800, 800, 0));
    EXPECT_GT(across.width(), 2 * across.height());
    EXPECT_GT(down.height(), down.width());
}

// The overall vertical alignment moves the block within a tall frame.
TEST_P(GroupNamesBlockTest, OverallVerticalAlignmentPlacesTheBlock)
{
    auto block = NewBlock(GetParam());
    Fill(block.Get(), {2});
    ASSERT_EQ(block->PutOverallVertical(kNamesTop), S_OK);
    const QRect top = InkBox(Drawn(block.Get(), 400, 600, 0));
    ASSERT_EQ(block->PutOverallVertical(kNamesBottom), S_OK);
    const QRect bottom = InkBox(Drawn(block.Get(), 400, 600, 0));
    EXPECT_LT(top.bottom(), 300);
    EXPECT_GT(bottom.top(), 300);
}

// A printer's pixels are finer than the screen's: the block takes the same share of its frame
// on both, rather than fonts of the printer's points drawn past a layout measured on the screen,
// or names of the screen's pixels lost on the printer's page. A frame sized in inches scales its
// points with its pixels; one without a size of its own takes the device's points.
TEST_P(GroupNamesBlockTest, TakesTheSameShareOfItsFrameAtEveryResolution)
{
    for (const bool inches : {true, false}) {
        SCOPED_TRACE(inches ? "sized in inches" : "no size of its own");
        auto block = NewBlock(GetParam());
        Fill(block.Get(), {4, 3});
        if (inches) {
            ASSERT_EQ(ElementOf(block.Get())->SetExtent({qyvImage::kUnitInches, 2.0, 1.2, 0.0}), S_OK);
        }
        const QRect screen = InkBox(Drawn(block.Get(), 200, 120, 10, S_OK, 96));
        const QRect printer = InkBox(Drawn(block.Get(), 625, 375, 31, S_OK, 300));
        ASSERT_FALSE(screen.isEmpty());
        EXPECT_NEAR(printer.width() / 625.0, screen.width() / 200.0, 0.1);
        EXPECT_NEAR(printer.height() / 375.0, screen.height() / 120.0, 0.1);
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, GroupNamesBlockTest, ::testing::Values(kRows, kColumns),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace designenginetest
