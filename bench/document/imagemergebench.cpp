// Merging the images of one job file into another: the time should grow with the number of
// images, not faster (10 000 images at most 12 times 1 000). The images carry a view crop, a
// rotation and a shared background, so that each goes through every step of the copy.

#include "bench/benchapplication.h"
#include "bench/sizeratio.h"

#include "bench/document/benchbitmap.h"
#include "bench/document/benchjobfile.h"
#include "document/images/imagesets.h"
#include "document/merge/mergedata.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <memory>

namespace {

class Sources {
public:
    // The job file with that many individual images, made once.
    BenchJob& Of(int count) { return m_sources.Of(count); }

    // Seconds to merge the source's images into a fresh job file.
    double MergeInto(BenchJob& source)
    {
        BenchJob target(m_sources.FilePath(QStringLiteral("target%1.qzh").arg(++m_targets)));
        CMergeData data(0, 0, 1, 1);
        const auto start = std::chrono::steady_clock::now();
        target.document.MergeImageViews(source.document, data);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(target.document.GetImageCount(kIndividualImages));
        return seconds;
    }

private:
    static std::unique_ptr<BenchJob> Make(const QString& path, int count)
    {
        auto job = std::make_unique<BenchJob>(path);
        CTheDocument& document = job->document;
        const CObjectID view = document.AddImageView(QStringLiteral("Head"));
        const ImageBitmap bitmap = SmallBitmap(qRgb(90, 60, 30));
        const CObjectID background = document.AddBackground(bitmap.Get(), QStringLiteral("Grey"), QStringLiteral("BG"));
        NewImageData data;
        data.Bitmap = bitmap;
        for (int i = 0; i < count; ++i) {
            data.FilePath = QStringLiteral("/photos/IMG_%1.jpg").arg(i);
            const CObjectID image = document.InsertImage(kIndividualImages, -1, data, 1, ImageColorSettings());
            document.SetImageRotation(image, 10);
            document.SetImageView(image, view, ImageCropScale(0.1, 0.0, 1.1));
            document.SetImageBackground(image, background);
            document.SetImageBackgroundOn(image, true);
        }
        return job;
    }

    BenchJobFiles<BenchJob> m_sources{QStringLiteral("imagemerge_bench"), &Make};
    int m_targets = 0;
};

Sources& TheSources()
{
    BenchApplication();
    static Sources sources;
    return sources;
}

void BM_MergeImages(benchmark::State& state)
{
    Sources& sources = TheSources();
    BenchJob& source = sources.Of(static_cast<int>(state.range(0)));
    if (!source.ready) {
        state.SkipWithError("no source job");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(sources.MergeInto(source));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MergeImages)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_TenTimesTheImagesAgainstOneThousand(benchmark::State& state)
{
    Sources& sources = TheSources();
    BenchJob& small = sources.Of(1000);
    BenchJob& large = sources.Of(10000);
    RunSizeRatio(
        state, [&] { return sources.MergeInto(small); }, [&] { return sources.MergeInto(large); }, 12.0,
        "merging 10 000 images took more than 12 times as long as 1 000");
}
BENCHMARK(BM_TenTimesTheImagesAgainstOneThousand)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
