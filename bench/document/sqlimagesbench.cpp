// Appending images to an SQL job and reading back every image's number and record: each image
// costs a fixed number of statements and the kept lists answer numbers from memory, so ten
// times the images should take about ten times as long (at most twelve). And a deferred crop
// change against the same change written at once: the deferred one touches only the cached
// record and must cost under 5 % of the write. Run with the test server of scripts/test.

#include "bench/document/benchjobdatabase.h"
#include "bench/document/openedsqlbackend.h"
#include "document/images/newimagedata.h"
#include "document/sql/testdatabase.h"
#include "document/sqlbackend/thedocumentsql.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>
#include <memory>
#include <string>

namespace {

// Each run appends to a job of its own.
using BenchDatabase = BenchJobDatabase;

void BM_AppendImagesAndReadEveryNumberAndRecord(benchmark::State& state)
{
    static BenchDatabase bench;
    const auto images = static_cast<int>(state.range(0));
    if (!bench.ready)
        state.SkipWithError("no test MariaDB server");
    const std::shared_ptr<sql::Server> server(&bench.connection, [](sql::Server*) {});
    for (auto _ : state) {
        if (!bench.ready)
            break;
        state.PauseTiming();
        OpenedSqlBackEnd backEnd(server, nullptr);
        backEnd.Open(bench.NewJob());
        state.ResumeTiming();
        for (int i = 0; i < images; ++i)
            backEnd.InsertImage(-1, -1, NewImageData(), 0, {});
        backEnd.RefreshJob();
        std::int64_t sum = 0;
        for (const CObjectID& image : backEnd.GetImages(-1)) {
            sum += backEnd.GetImageNumber(image);
            sum += backEnd.GetImageRecord(image).Flags;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_AppendImagesAndReadEveryNumberAndRecord)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The deferred changes' share of the cost of the same changes written at once, as the counter
// "deferred_share"; a share of 5 % or more fails the run.
void BM_DeferredCropChangeAgainstWrittenAtOnce(benchmark::State& state)
{
    // The idle-work timer needs the application's event loop object.
    static int argc = 1;
    static char name[] = "sqlimages_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static BenchDatabase bench;
    constexpr int kChanges = 200;
    if (!bench.ready)
        state.SkipWithError("no test MariaDB server");
    const std::shared_ptr<sql::Server> server(&bench.connection, [](sql::Server*) {});
    double share = 0.0;
    for (auto _ : state) {
        if (!bench.ready)
            break;
        OpenedSqlBackEnd backEnd(server, nullptr);
        backEnd.Open(bench.NewJob());
        const CObjectID image = backEnd.InsertImage(-1, -1, NewImageData(), 0, {});
        using Clock = std::chrono::steady_clock;
        const auto change = [&](int i) {
            backEnd.SetImageCropScale(image, ImageCropScale(0.01 * (i % 50), 0.0, 1.0), CObjectID());
        };
        const Clock::time_point deferredStart = Clock::now();
        for (int i = 0; i < kChanges; ++i)
            change(i);
        const Clock::duration deferred = Clock::now() - deferredStart;
        backEnd.FlushAndLeaveIdleWork();
        const Clock::time_point writtenStart = Clock::now();
        for (int i = 0; i < kChanges; ++i) {
            change(i);
            backEnd.FlushDeferredImageChanges();
        }
        const Clock::duration written = Clock::now() - writtenStart;
        backEnd.LeaveIdleWork();
        share = std::chrono::duration<double>(deferred) / std::chrono::duration<double>(written);
    }
    state.counters["deferred_share"] = share;
    if (bench.ready && share >= 0.05)
        state.SkipWithError("a deferred change costs 5 % or more of the change written at once");
}
BENCHMARK(BM_DeferredCropChangeAgainstWrittenAtOnce)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
