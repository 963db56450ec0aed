// Painting the grid costs what the window shows, not what the grid holds: these paint a
// grid of 20 columns with 1 000, 10 000 and 100 000 rows, at the top, in the middle and
// while scrolling line by line, and the times should stay level across the row counts.
#include "bench/benchapplication.h"
#include "shell/controls/gridctrl.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

constexpr int Columns = 20;
constexpr int FilledRows = 80;

void FillRows(CGridCtrl& grid, int first)
{
    for (int row = first; row < std::min(first + FilledRows, grid.GetRowCount()); ++row)
        for (int column = 0; column < Columns; ++column)
            grid.SetItemText(row, column, QStringLiteral("R%1 C%2").arg(row).arg(column));
}

// One grid per row count, built once: building 100 000 rows is not what is measured.
CGridCtrl& GridWithRows(int rows)
{
    BenchApplication();
    static std::map<int, std::unique_ptr<CGridCtrl>> grids;
    std::unique_ptr<CGridCtrl>& grid = grids[rows];
    if (!grid) {
        grid = std::make_unique<CGridCtrl>();
        grid->resize(800, 600);
        grid->SetColumnCount(Columns);
        grid->SetRowCount(rows + 1);
        grid->SetFixedRowCount(1);
        grid->SetFixedColumnCount(1);
        FillRows(*grid, 0);
        FillRows(*grid, rows / 2);
        grid->SelectCells(CGridCtrl::CellRange(3, 2, 6, 5));
    }
    return *grid;
}

void Paint(CGridCtrl& grid, QImage& image)
{
    QPainter painter(&image);
    grid.OnDraw(painter, image.rect());
}

void PaintAt(benchmark::State& state, bool middle)
{
    CGridCtrl& grid = GridWithRows(static_cast<int>(state.range(0)));
    const int row = middle ? grid.GetRowCount() / 2 : 1;
    grid.OnVScroll(CGridCtrl::SB_THUMBTRACK, grid.GetRowHeight(1) * (row - 1));
    QImage image(grid.viewport()->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        Paint(grid, image);
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["top row"] = grid.GetTopLeftNonFixedCell().row;
}

void BM_GridPaintTop(benchmark::State& state)
{
    PaintAt(state, false);
}

void BM_GridPaintMiddle(benchmark::State& state)
{
    PaintAt(state, true);
}

// A line scroll and the repaint after it, as holding the down arrow of the scroll bar does.
void BM_GridScrollLineAndPaint(benchmark::State& state)
{
    CGridCtrl& grid = GridWithRows(static_cast<int>(state.range(0)));
    grid.OnVScroll(CGridCtrl::SB_THUMBTRACK, grid.GetRowHeight(1) * (grid.GetRowCount() / 2));
    QImage image(grid.viewport()->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        grid.OnVScroll(CGridCtrl::SB_LINEDOWN);
        Paint(grid, image);
        benchmark::DoNotOptimize(image.bits());
    }
}

} // namespace

BENCHMARK(BM_GridPaintTop)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridPaintMiddle)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridScrollLineAndPaint)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
