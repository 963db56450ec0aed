#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

// Runs the benchmark's one iteration: the seconds of the large run over those of the small
// one, each the best of five runs so that one slow run does not decide, reported as the
// counter "ratio"; above the limit the run fails with the text.
inline void RunSizeRatio(benchmark::State& state, const std::function<double()>& small,
                         const std::function<double()>& large, double limit, const char* failure)
{
    double ratio = 0.0;
    for (auto _ : state) {
        double bestSmall = 1e9;
        double bestLarge = 1e9;
        for (int run = 0; run < 5; ++run) {
            bestSmall = std::min(bestSmall, small());
            bestLarge = std::min(bestLarge, large());
        }
        ratio = bestLarge / bestSmall;
    }
    state.counters["ratio"] = ratio;
    if (ratio > limit)
        state.SkipWithError(failure);
}
