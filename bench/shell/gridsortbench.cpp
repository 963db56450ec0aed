// Sorting a grid by two keys: a text column with many equal texts, then an integer column,
// at 1 000, 10 000 and 100 000 rows, and how the time grows with ten times the rows.
#include "bench/benchapplication.h"
#include "bench/sizeratio.h"
#include "shell/controls/gridctrl.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

// Rows in a scrambled but repeatable order: a surname from a short list and a number.
std::unique_ptr<CGridCtrl> MakeGrid(int rows)
{
    static const char* const names[] = {"Meyer", "Adams", "Zhou", "Olsen", "Brown", "Nakamura", "Silva", "Keller"};
    auto grid = std::make_unique<CGridCtrl>();
    grid->SetRedraw(false);
    grid->SetColumnCount(3);
    grid->SetRowCount(rows + 1);
    grid->SetFixedRowCount(1);
    grid->SetFixedColumnCount(1);
    CGridCtrl::ItemInfo integer;
    integer.mask = CGridCtrl::ItemMask::Kind;
    integer.kind = CGridCtrl::CellKind::Integer;
    grid->SetColumnTemplate(2, integer);
    unsigned seed = 12345;
    for (int row = 1; row <= rows; ++row) {
        seed = seed * 1103515245u + 12345u;
        grid->SetItemText(row, 1, QString::fromLatin1(names[(seed >> 16) % 8]));
        grid->SetItemKind(row, 2, CGridCtrl::CellKind::Integer);
        grid->SetItemText(row, 2, QString::number((seed >> 8) % 100000));
    }
    return grid;
}

void SortByTwoKeys(benchmark::State& state)
{
    BenchApplication();
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CGridCtrl> grid = MakeGrid(rows);
        state.ResumeTiming();
        grid->SortRowsByKeys({{1, true}, {2, false}}, 1);
        benchmark::DoNotOptimize(grid->GetItemText(1, 1));
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(rows);
}

BENCHMARK(SortByTwoKeys)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The seconds one sort of a fresh grid of the given rows takes.
double SortSeconds(int rows)
{
    std::unique_ptr<CGridCtrl> grid = MakeGrid(rows);
    const auto start = std::chrono::steady_clock::now();
    grid->SortRowsByKeys({{1, true}, {2, false}}, 1);
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    benchmark::DoNotOptimize(grid->GetItemText(1, 1));
    return taken.count();
}

// Each decade of rows may cost at most 15 times the time of the one before: ten times the
// argument's rows against the argument's.
void TenTimesTheRows(benchmark::State& state)
{
    BenchApplication();
    const int rows = static_cast<int>(state.range(0));
    const std::string failure = "sorting " + std::to_string(10 * rows) + " rows takes more than 15 times as long as "
                                + std::to_string(rows);
    RunSizeRatio(
        state, [rows] { return SortSeconds(rows); }, [rows] { return SortSeconds(10 * rows); }, 15.0,
        failure.c_str());
}
BENCHMARK(TenTimesTheRows)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
