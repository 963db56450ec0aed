// A job-file image's draft through the image cache: once cached, a bitmap should cost under
// 1 % of one read from the job file (CachedDraft against DraftFromFile).

#include "bench/benchapplication.h"
#include "document/imagefilebitmaps.h"
#include "document/images/imagesets.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/thedocument.h"
#include "imaging/engine.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>


namespace {

// A job with one stored image whose draft fills the default draft budget.
struct OneImageJob {
    OneImageJob()
    {
        BenchApplication();
        qyvImage::RegisterImagingEngine();
        GetJobFileSettings().FilesPath = folder.path() + u'/';
        if (!job.NewJob(folder.filePath(QStringLiteral("one.qzh")), 0, {}, false))
            return;
        QImage picture(1024, 683, QImage::Format_RGB32);
        picture.fill(qRgb(30, 60, 90));
        const QString file = folder.filePath(QStringLiteral("IMG_0001.png"));
        if (!picture.save(file, "png"))
            return;
        NewImageData data;
        data.Bitmap = LoadImageFileBitmap(file, QString(), 0, "jobfileimagebitmaps_bench");
        data.FilePath = QStringLiteral("D:\\Photos\\IMG_0001.jpg");
        const CObjectID inserted = job.InsertImage(kIndividualImages, -1, data, 0, ImageColorSettings());
        // Read back from the saved file, as an opened job reads its drafts.
        if (job.Save() && job.CloseJob() && job.OpenJob(folder.filePath(QStringLiteral("one.qzh")), 0))
            image = inserted;
    }
    ~OneImageJob() { job.CloseJob(); }

    QTemporaryDir folder;
    CTheDocument document{0};
    CTheDocumentQZH job{document};
    CObjectID image;
};

void CachedDraft(benchmark::State& state)
{
    OneImageJob fixture;
    if (fixture.image.isEmpty()) {
        state.SkipWithError("no image");
        return;
    }
    fixture.job.GetImageBitmap(fixture.image, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.job.GetImageBitmap(fixture.image, 0));
}
BENCHMARK(CachedDraft)->Unit(benchmark::kMicrosecond);

void DraftFromFile(benchmark::State& state)
{
    OneImageJob fixture;
    if (fixture.image.isEmpty()) {
        state.SkipWithError("no image");
        return;
    }
    for (auto _ : state) {
        fixture.job.GetImageCache().Clear();
        benchmark::DoNotOptimize(fixture.job.GetImageBitmap(fixture.image, 0));
    }
}
BENCHMARK(DraftFromFile)->Unit(benchmark::kMicrosecond);

} // namespace
