#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <string>

// Runs the benchmark's one iteration: the seconds of the large run over those of the small
// one, each the best of ten runs so that slow runs on a busy machine do not decide, reported
// as the counter "ratio"; above the limit the run fails with the text and the ratio measured.
inline void RunSizeRatio(benchmark::State& state, const std::function<double()>& small,
                         const std::function<double()>& large, double limit, const char* failure)
{
    double ratio = 0.0;
    double bestSmall = 1e9;
    double bestLarge = 1e9;
    for (auto _ : state) {
        for (int run = 0; run < 10; ++run) {
            bestSmall = std::min(bestSmall, small());
            bestLarge = std::min(bestLarge, large());
        }
        ratio = bestLarge / bestSmall;
    }
    state.counters["ratio"] = ratio;
    state.counters["small_ms"] = bestSmall * 1e3;
    state.counters["large_ms"] = bestLarge * 1e3;
    if (ratio > limit)
        state.SkipWithError((std::string(failure) + " (" + std::to_string(ratio) + ": " + std::to_string(bestSmall * 1e3)
                             + " ms against " + std::to_string(bestLarge * 1e3) + " ms)")
                                .c_str());
}
