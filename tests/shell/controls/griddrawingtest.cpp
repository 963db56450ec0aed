// What the grid paints: lines, selection, the disabled look, boxes and owner-drawn text.
#include "shell/controls/gridtestsupport.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The heading row and column are as large as the others in this harness, so cell (row, column)
// starts at (column * W, row * H). The pixel positions in these tests rest on that.
constexpr int H = GridHarness::RowHeight;
constexpr int W = GridHarness::ColumnWidth;
using Kind = CGridCtrl::CellKind;

class GridDrawing : public ::testing::Test {
protected:
    CGridCtrl& grid() { return harness.grid(); }
    // Each call renders the grid afresh, so a changed property shows in the next check without any
    // repaint in between.
    QColor PixelAt(int x, int y) { return QColor(harness.Render().pixel(x, y)); }
    void MakeBox(int kind, const oleauto::Variant& value)
    {
        grid().SetItemKind(1, 1, kind);
        grid().SetItemValue(1, 1, value);
    }
    // The top-left corner of the box of cell (1, 1) as drawn, centred or at the margin.
    QPoint BoxCorner(bool centred)
    {
        const QSize box = CGridCtrl::BoxSize();
        // The last pixel column and row of a cell belong to the grid lines and are left out of the
        // area in which the box is placed. The centred box sits one pixel left of the exact
        // middle: with W at 80 and a box 13 wide, it would start at W + 33 - 1.
        const QRect fill(W, H, W - 1, H - 1);
        const int top = fill.top() + (fill.height() - box.height()) / 2;
        const int left = centred ? fill.left() + (fill.width() - box.width()) / 2 - 1 : fill.left() + grid().CellMargin;
        return QPoint(left, top);
    }

    GridHarness harness{4, 4, 1, 1, QSize(300, 200)};
};

TEST_F(GridDrawing, GridLinesTakeTheLastPixelOfACellUnlessSwitchedOff)
{
    // Cell (1, 1) spans W to 2 * W - 1 across and H to 2 * H - 1 down, so this pixel lies on both
    // its right and its bottom line.
    const QPoint corner(2 * W - 1, 2 * H - 1);
    EXPECT_EQ(PixelAt(corner.x(), corner.y()), grid().GridLineColour);
    grid().GridLines = 0;
    EXPECT_EQ(PixelAt(corner.x(), corner.y()), grid().BackColour);
    // With this setting only the horizontal lines remain: the pixel above the corner, on the right
    // edge, is plain background, while the one to its left, on the bottom edge, has the line
    // colour.
    grid().GridLines = 1;
    EXPECT_EQ(PixelAt(corner.x(), corner.y() - 5), grid().BackColour);
    EXPECT_EQ(PixelAt(corner.x() - 5, corner.y()), grid().GridLineColour);
}

TEST_F(GridDrawing, TheAreaBeyondTheCellsHasItsOwnColourUnlessFilled)
{
    EXPECT_EQ(PixelAt(290, 190), grid().EmptyAreaColour);
    grid().EmptyAreaColour = Qt::darkGreen;
    EXPECT_EQ(PixelAt(290, 190), QColor(Qt::darkGreen));
    // Filling wins over the special colour, which is still set to dark green at this point.
    grid().FillEmptyArea = true;
    EXPECT_EQ(PixelAt(290, 190), grid().BackColour);
}

TEST_F(GridDrawing, SelectedCellsAreHighlightedUnlessTheyOptOut)
{
    grid().SelectCells(CGridCtrl::CellRange(1, 1, 1, 2));
    // Both cells are selected and only the second opts out, so its plain background comes from the
    // flag and not from a missing selection.
    grid().SetItemNoHighlight(1, 2);
    const QColor highlight = grid().palette().color(QPalette::Highlight);
    EXPECT_EQ(PixelAt(W + 5, H + 5), highlight);
    EXPECT_EQ(PixelAt(2 * W + 5, H + 5), grid().BackColour);
    grid().HighlightHidden = true;
    EXPECT_EQ(PixelAt(W + 5, H + 5), grid().BackColour);
}

TEST_F(GridDrawing, ADisabledGridIgnoresCellColoursAndSelection)
{
    grid().SetItemBkColour(1, 1, Qt::red);
    grid().SelectCells(CGridCtrl::CellRange(1, 2, 1, 2));
    // Checked before the grid is disabled, to show that the cell's own colour was in effect and is
    // then overridden.
    EXPECT_EQ(PixelAt(W + 5, H + 5), QColor(Qt::red));
    grid().setEnabled(false);
    EXPECT_EQ(PixelAt(W + 5, H + 5), grid().DisabledBackColour);
    EXPECT_EQ(PixelAt(2 * W + 5, H + 5), grid().DisabledBackColour);
}

TEST_F(GridDrawing, ACheckBoxWithoutTextIsCentredAndMovesToTheMarginWithText)
{
    MakeBox(Kind::CheckBox, oleauto::Variant(true));
    const QPoint centred = BoxCorner(true);
    const QPoint margin = BoxCorner(false);
    // If the two corners coincided, the checks below could not tell whether the box had moved.
    ASSERT_NE(centred, margin);
    EXPECT_EQ(PixelAt(centred.x(), centred.y()), QColor(Qt::black));
    grid().SetItemText(1, 1, "yes");
    EXPECT_EQ(PixelAt(margin.x(), margin.y()), QColor(Qt::black));
}

TEST_F(GridDrawing, ACheckBoxWithoutValueDrawsNoBox)
{
    MakeBox(Kind::CheckBox, oleauto::Variant());
    const QPoint centred = BoxCorner(true);
    // The same pixel is black when the box is drawn, as the test above shows. A check box with an
    // empty variant is thus different from one holding false.
    EXPECT_EQ(PixelAt(centred.x(), centred.y()), grid().BackColour);
}

TEST_F(GridDrawing, AnExpanderShowsMinusWhenOpenAndPlusWhenClosed)
{
    const QSize box = CGridCtrl::BoxSize();
    // Samples a point two pixels below the top of the box, close to its middle: above the
    // horizontal bar, where only the plus has a stroke. The lambda renders anew on each call, so
    // it sees the value set just before.
    const auto verticalStroke = [&] {
        const QPoint corner = BoxCorner(true);
        return PixelAt(corner.x() + box.width() / 2 + 1, corner.y() + 2);
    };
    MakeBox(Kind::Expander, oleauto::Variant(false));
    EXPECT_EQ(verticalStroke(), QColor(Qt::black));
    MakeBox(Kind::Expander, oleauto::Variant(true));
    EXPECT_EQ(verticalStroke(), QColor(Qt::white));
}

TEST_F(GridDrawing, OwnerTextCellsHandTheirTextRectangleToTheOwner)
{
    grid().SetItemKind(1, 1, Kind::OwnerText);
    std::vector<CGridCtrl::TextDrawnRecord> drawn;
    // The handler runs while the grid is painting and uses the painter from the record, so its
    // blue fill ends up in the rendered image.
    QObject::connect(&grid(), &CGridCtrl::textDrawn, [&](const CGridCtrl::TextDrawnRecord& record) {
        drawn.push_back(record);
        record.painter->fillRect(record.rect, Qt::blue);
    });
    const QImage image = harness.Render();
    // An assertion, not an expectation, because front() on an empty vector would be undefined.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn.front().hdr.code, CGridCtrl::GN_TEXTDRAWN);
    EXPECT_EQ(drawn.front().row, 1);
    // The rectangle is inset by the margin on the left and right only, and one pixel is left free
    // at the right and bottom for the grid lines.
    EXPECT_EQ(drawn.front().rect, QRect(W + grid().CellMargin, H, W - 1 - 2 * grid().CellMargin, H - 1));
    EXPECT_EQ(QColor(image.pixel(W + W / 2, H + H / 2)), QColor(Qt::blue));
}

TEST_F(GridDrawing, OnlyVisibleCellsAreDrawn)
{
    // A subclass counts the cells it is asked to draw.
    class CountingGrid : public CGridCtrl {
    public:
        int cells = 0;
        bool DrawCell(QPainter& painter, int row, int column, QRect rect) override
        {
            ++cells;
            return CGridCtrl::DrawCell(painter, row, column, rect);
        }
    };
    auto owned = std::make_unique<CountingGrid>();
    // Taken before the pointer is moved into the harness. Moving a unique_ptr does not move the
    // object, so the reference stays good as long as the harness keeps the grid.
    CountingGrid& counting = *owned;
    GridHarness big(std::move(owned));
    big.Build(10001, 5, 1, 1, QSize(4 * W + W, H + 10 * H));
    // Drops whatever was counted while the grid was being built, so that the total comes from the
    // one rendering below.
    counting.cells = 0;
    big.Render();
    // The view has room for the headings plus ten rows of four cells. Of the 10000 rows below the
    // heading only these 40 cells may be asked for, and the headings are not part of the count.
    EXPECT_EQ(counting.cells, 10 * 4);
}

} // namespace
