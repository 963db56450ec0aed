// Shifting a run of matches along a sequence kept in memory: the time should grow with the
// length of the run, not faster (10 000 matches at most 12 times 1 000).

#include "document/images/matchshift.h"
#include "document/images/memorymatchsequence.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// One run of matched images: every shift down at the first match and back up from the end
// carries every target.
std::vector<MatchRecord> Run(std::int64_t length)
{
    std::vector<MatchRecord> records;
    records.reserve(static_cast<std::size_t>(length) + 1);
    for (std::int64_t i = 0; i < length; ++i) {
        MatchRecord record = match::NewRecord(QString::number(i), MatchTarget::Subject(QStringLiteral("S%1").arg(i)));
        record.ImageNumber = static_cast<std::int32_t>(i) + 1;
        records.push_back(record);
    }
    return records;
}

void ShiftRun(benchmark::State& state)
{
    std::vector<MatchRecord> records = Run(state.range(0));
    const CObjectID first = records.front().MatchID;
    for (auto _ : state) {
        MemoryMatchSequence down(records, first, nullptr);
        benchmark::DoNotOptimize(matchshift::ShiftMatchesDown(down));
        MemoryMatchSequence up(records, CObjectID(), nullptr);
        benchmark::DoNotOptimize(matchshift::ShiftMatchesUp(up));
    }
    // The first round adds one match at the end; the rounds after it leave the list as it is.
    if (records.size() != static_cast<std::size_t>(state.range(0)) + 1 || records.front().ObjectID != QStringLiteral("S0"))
        state.SkipWithError("the run did not come back");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ShiftRun)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();

} // namespace
