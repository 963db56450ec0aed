// Clearing the background of every image of a job file that shares one background (the link
// taken away and the flag switched off, as the background commands give both): the time
// should grow with the number of images, not faster (10 000 images at most 12 times 1 000).
// The images are cleared from the last to the first, the order opposite to the one they were
// given the background in, so that each image stands at the far end of the images still
// sharing it: where the images of an owner are walked to find one, that is the longest walk.
// Each clear starts with the processor's caches emptied: a thousand images' records and
// indexes fit in a core's own cache once the setting loop has touched them, ten thousand do
// not, and a warm small run would measure that step of the cache hierarchy rather than how the
// work grows. A user's clear does not find the job warm in the cache either.

#include "bench/benchapplication.h"
#include "bench/sizeratio.h"

#include "bench/document/benchbitmap.h"
#include "bench/document/benchjobfile.h"
#include "document/images/imagesets.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <memory>
#include <vector>

namespace {

// A job file of that many individual images and one background.
struct Backdrop {
    explicit Backdrop(const QString& path)
        : file(path)
    {
    }

    BenchJob file;
    CObjectID background;
    std::vector<CObjectID> images;
};

std::unique_ptr<Backdrop> MakeBackdrop(const QString& path, int count)
{
    auto made = std::make_unique<Backdrop>(path);
    CTheDocument& document = made->file.document;
    const ImageBitmap bitmap = SmallBitmap(qRgb(40, 120, 60));
    made->background = document.AddBackground(bitmap.Get(), QStringLiteral("Green"), QStringLiteral("BG"));
    NewImageData data;
    data.Bitmap = bitmap;
    for (int i = 0; i < count; ++i) {
        data.FilePath = QStringLiteral("/photos/IMG_%1.jpg").arg(i);
        made->images.push_back(document.InsertImage(kIndividualImages, -1, data, 1, ImageColorSettings()));
    }
    return made;
}

// Writes a buffer larger than the processor's caches, which leaves none of the job in them.
void EvictCaches()
{
    constexpr std::size_t kBytes = std::size_t{64} << 20;
    constexpr std::size_t kLine = 64;
    static std::vector<char> buffer(kBytes);
    for (std::size_t at = 0; at < buffer.size(); at += kLine)
        buffer[at] = static_cast<char>(buffer[at] + 1);
    benchmark::ClobberMemory();
}

// Seconds to clear every image's background, which each image is given anew beforehand.
double ClearBackgrounds(Backdrop& job)
{
    CTheDocument& document = job.file.document;
    for (const CObjectID& image : job.images) {
        document.SetImageBackground(image, job.background);
        document.SetImageBackgroundOn(image, true);
    }
    EvictCaches();
    const auto start = std::chrono::steady_clock::now();
    for (auto image = job.images.rbegin(); image != job.images.rend(); ++image) {
        document.SetImageBackground(*image, CObjectID());
        document.SetImageBackgroundOn(*image, false);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(job.file.backEnd->GetImageBackground(job.images.front()));
    return seconds;
}

void BM_TenTimesTheImagesAgainstOneThousand(benchmark::State& state)
{
    BenchApplication();
    BenchJobFiles<Backdrop> jobs(QStringLiteral("backgroundclear_bench"), &MakeBackdrop);
    Backdrop& small = jobs.Of(1000);
    Backdrop& large = jobs.Of(10000);
    if (!small.file.ready || !large.file.ready) {
        state.SkipWithError("no job");
        return;
    }
    RunSizeRatio(
        state, [&] { return ClearBackgrounds(small); }, [&] { return ClearBackgrounds(large); }, 12.0,
        "clearing the backgrounds of 10 000 images took more than 12 times as long as 1 000");
}
BENCHMARK(BM_TenTimesTheImagesAgainstOneThousand)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
