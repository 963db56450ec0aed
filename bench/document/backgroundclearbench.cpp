// Clearing the background of every image of a job file that shares one background: the time
// should grow with the number of images, not faster (10 000 images at most 12 times 1 000).
// The images are cleared from the last to the first, the order opposite to the one they were
// given the background in, so that each image stands at the far end of the images still
// sharing it: where the images of an owner are walked to find one, that is the longest walk.

#include "bench/benchapplication.h"
#include "bench/sizeratio.h"

#include "bench/document/benchbitmap.h"
#include "bench/document/benchjobfile.h"
#include "document/images/imagesets.h"
#include "document/jobfile/jobfilesettings.h"
#include "imaging/engine.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <map>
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

class Backdrops {
public:
    Backdrops()
        : m_folder(BenchFolderTemplate(QStringLiteral("backgroundclear_bench")))
    {
        qyvImage::RegisterImagingEngine();
        GetJobFileSettings().FilesPath = m_folder.path() + u'/';
    }

    // Made once for each count.
    Backdrop& Of(int count)
    {
        std::unique_ptr<Backdrop>& made = m_jobs[count];
        if (!made)
            made = Make(count);
        return *made;
    }

    // Seconds to clear every image's background, which each image is given anew beforehand.
    static double Clear(Backdrop& job)
    {
        CTheDocument& document = job.file.document;
        for (const CObjectID& image : job.images)
            document.SetImageBackground(image, job.background);
        const auto start = std::chrono::steady_clock::now();
        for (auto image = job.images.rbegin(); image != job.images.rend(); ++image)
            document.SetImageBackground(*image, CObjectID());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(job.file.backEnd->GetImageBackground(job.images.front()));
        return seconds;
    }

private:
    std::unique_ptr<Backdrop> Make(int count)
    {
        auto made = std::make_unique<Backdrop>(m_folder.filePath(QStringLiteral("job%1.qzh").arg(count)));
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

    QTemporaryDir m_folder;
    std::map<int, std::unique_ptr<Backdrop>> m_jobs;
};

Backdrops& TheBackdrops()
{
    BenchApplication();
    static Backdrops backdrops;
    return backdrops;
}

void BM_ClearBackgrounds(benchmark::State& state)
{
    Backdrop& job = TheBackdrops().Of(static_cast<int>(state.range(0)));
    if (!job.file.ready) {
        state.SkipWithError("no job");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(Backdrops::Clear(job));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ClearBackgrounds)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_TenTimesTheImagesAgainstOneThousand(benchmark::State& state)
{
    Backdrops& backdrops = TheBackdrops();
    Backdrop& small = backdrops.Of(1000);
    Backdrop& large = backdrops.Of(10000);
    RunSizeRatio(
        state, [&] { return Backdrops::Clear(small); }, [&] { return Backdrops::Clear(large); }, 12.0,
        "clearing the backgrounds of 10 000 images took more than 12 times as long as 1 000");
}
BENCHMARK(BM_TenTimesTheImagesAgainstOneThousand)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
