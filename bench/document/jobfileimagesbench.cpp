// Saving and reopening a job file whose individual set holds many images: the time should
// grow with the number of images, not faster (10 000 images at most 12 times 1 000).

#include "bench/benchapplication.h"
#include "bench/document/benchbitmap.h"
#include "document/images/imagesets.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/thedocument.h"
#include "imaging/engine.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

void SaveAndReopen(benchmark::State& state)
{
    BenchApplication();
    qyvImage::RegisterImagingEngine();
    QTemporaryDir folder;
    GetJobFileSettings().FilesPath = folder.path() + u'/';
    CTheDocument document{0};
    CTheDocumentQZH job{document};
    const QString path = folder.filePath(QStringLiteral("many.qzh"));
    if (!job.NewJob(path, 0, {}, false)) {
        state.SkipWithError("no job");
        return;
    }
    NewImageData data;
    data.Bitmap = SmallBitmap(qRgb(30, 60, 90));
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        data.FilePath = QStringLiteral("D:\\Photos\\IMG_%1.jpg").arg(i);
        // Only the draft is stored: the full bitmap stays in the image's file.
        job.InsertImage(kIndividualImages, -1, data, 1, ImageColorSettings());
    }
    for (auto _ : state) {
        job.SetModified();
        job.Save();
        job.CloseJob();
        job.OpenJob(path, 0);
        benchmark::DoNotOptimize(job.GetImageCount(kIndividualImages));
    }
    if (job.GetImageCount(kIndividualImages) != state.range(0))
        state.SkipWithError("the images did not come back");
    state.SetComplexityN(state.range(0));
    job.CloseJob();
}
BENCHMARK(SaveAndReopen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->Complexity();

} // namespace
