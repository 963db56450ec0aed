// Throughput of the Windows-1252 conversions, which every 8-bit text of a job file passes.

#include "codepage/codepage.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FromAnsi(benchmark::State& state)
{
    std::string bytes(static_cast<std::size_t>(state.range(0)), 'x');
    for (std::size_t i = 0; i < bytes.size(); i += 7)
        bytes[i] = '\x80';
    for (auto _ : state)
        benchmark::DoNotOptimize(codepage::FromAnsi(bytes));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FromAnsi)->Arg(64)->Arg(64 << 10);

void BM_ToAnsi(benchmark::State& state)
{
    QString text(static_cast<int>(state.range(0)), QChar(u'x'));
    for (int i = 0; i < text.size(); i += 7)
        text[i] = QChar(u'\u20AC');
    for (auto _ : state)
        benchmark::DoNotOptimize(codepage::ToAnsi(text));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ToAnsi)->Arg(64)->Arg(64 << 10);

} // namespace
