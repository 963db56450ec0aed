/*
 * Times the painting of an owner-drawn cell list at 1 000, 10 000 and 50 000 cells. One benchmark
 * repaints the same view with a selection in it, the other pages down before each repaint. Both
 * render into an image of the control's size, and the control calls back into FramingOwner for the
 * look of a cell.
 */
#include "shell/controls/ownercellctl.h"
#include "bench/benchapplication.h"
#include "shell/controls/ownercellctlowner.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Draws what a thumbnail view draws cheaply: a background and the cell frame.
class FramingOwner : public COwnerCellCtlOwner {
public:
    bool OnDrawCell(COwnerCellCtl* ctl, QPainter* dc, int index, const QRect& cell, const QRect&, int) override
    {
        dc->fillRect(cell, index < 0 ? Qt::lightGray : Qt::white);
        const bool selected = ctl->IsSelected(COwnerCellCtl::CellRef::ByIndex(index)) != 0;
        // The frame is inset by 2 pixels on each side, so a cell of 100 x 100 gets a frame of 96 x
        // 96.
        COwnerCellCtl::DrawCellBorder(dc, cell.adjusted(2, 2, -2, -2), selected, true);
        return true;
    }
};

// One screen of 8 x 6 cells in the middle of the list: the cost must not grow with the count.
void BM_PaintOneScreen(benchmark::State& state)
{
    BenchApplication();
    const int count = static_cast<int>(state.range(0));
    // Declared before the control, which is given its address, so that it is destroyed after it.
    FramingOwner owner;
    COwnerCellCtl ctl(8, 6, COwnerCellCtl::MultipleSelection, &owner);
    ctl.SetScrollStyle(COwnerCellCtl::WS_VSCROLL);
    ctl.resize(800, 600);
    ctl.ResetCells(count, nullptr, nullptr);
    // With 1000 cells the selection starts at index 500 and is extended to 520.
    ctl.SetSelection(COwnerCellCtl::CellRef::ByIndex(count / 2), true);
    ctl.ExtendSelection(COwnerCellCtl::CellRef::ByIndex(count / 2 + 20));
    QImage screen(ctl.size(), QImage::Format_RGB32);

    for (auto _ : state) {
        ctl.render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
    state.SetLabel(std::to_string(count) + " cells");
}

// Paging through the list and painting each page.
void BM_PageDownAndPaint(benchmark::State& state)
{
    BenchApplication();
    const int count = static_cast<int>(state.range(0));
    FramingOwner owner;
    COwnerCellCtl ctl(8, 6, 0, &owner);
    ctl.SetScrollStyle(COwnerCellCtl::WS_VSCROLL);
    ctl.resize(800, 600);
    ctl.ResetCells(count, nullptr, nullptr);
    QImage screen(ctl.size(), QImage::Format_RGB32);

    for (auto _ : state) {
        // At the end of the list the paging starts again from index 0; without this, later
        // iterations would repaint one and the same last page.
        if (!ctl.CanPageDown())
            ctl.SetTopIndex(COwnerCellCtl::CellRef::ByIndex(0));
        ctl.PageDown();
        ctl.render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
}

BENCHMARK(BM_PaintOneScreen)->Arg(1000)->Arg(10000)->Arg(50000);
BENCHMARK(BM_PageDownAndPaint)->Arg(1000)->Arg(10000)->Arg(50000);

} // namespace
