// The image export's speed goal: 200 images of 24 megapixels of a job file, each referring to
// a JPEG file, are written as JPEG files of their own size at no less than 0.8 x cores x the
// rate at which one thread does the same per-image work (decode, process, compose, write),
// both measured in one run: the export spreads its images over every core and the dialog's
// own work in list order keeps up.

#include "bench/benchapplication.h"
#include "document/backendkinds.h"
#include "document/imagefilebitmaps.h"
#include "document/images/imagesets.h"
#include "document/images/newimagedata.h"
#include "document/jobfile/jobfilebackend.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/newjobparameters.h"
#include "document/thedocument.h"
#include "bench/images/photofiles.h"
#include "images/export/imageexportjob.h"
#include "images/export/imageexportsettings.h"
#include "images/export/imagesexportdlg.h"
#include "imaging/decodebuffers.h"
#include "imaging/engine.h"
#include "platform/registry/temporarysettings.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QtConcurrent>

#include <ctime>
#include <string>

namespace {

constexpr int kImages = 200;
constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
// One thread's rate is taken over this many of the images.
constexpr int kSingleThreadImages = 8;

// The group images of the job, each referring to its file; the engine decodes a file only
// to the size its thumbnail needs, so that filling the job costs little.
void FillJob(CTheDocument& job, const QStringList& paths)
{
    for (const QString& path : paths) {
        NewImageData data;
        data.Bitmap = LoadImageFileBitmap(path, QString(), 0, "exportbench");
        data.FilePath = path;
        job.InsertImage(kGroupImages, -1, data, 1, ImageColorSettings());
    }
}

// Seconds one thread takes to export one image as the run's workers do.
double SingleThreadSeconds(CTheDocument& job, const QString& folder)
{
    const ImageIdList images = job.GetImages(kGroupImages);
    // As in the run, a picture's buffer serves the next.
    const qyvImage::DecodeBufferReuse reuse(1);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kSingleThreadImages; ++i) {
        ImageExportJob work;
        work.source = job.GetImageRenderSource(images[i]);
        work.path = folder + QStringLiteral("/single%1.jpg").arg(i);
        work.type = kImageExportTypeJpeg;
        work.progress = [](int) {};
        benchmark::DoNotOptimize(RunImageExportJob(work).written);
    }
    return timer.nsecsElapsed() * 1e-9 / kSingleThreadImages;
}

void BM_ExportImagesUsesEveryCore(benchmark::State& state)
{
    BenchApplication();
    const TemporarySettingsFolder settings;
    RegisterJobFileBackEnd();
    qyvImage::RegisterImagingEngine();
    QTemporaryDir folder(benchphotos::MemoryFolder(QStringLiteral("export-bench")));
    GetJobFileSettings().FilesPath = folder.path() + u'/';
    const QStringList paths = benchphotos::MakePhotoFiles(folder, kImages, kWidth, kHeight, QStringLiteral("SHOT_"));
    const QString output = folder.filePath(QStringLiteral("out"));
    QDir().mkpath(output);

    CImageExportSettings& exportSettings = GetImageExportSettings();
    exportSettings.Path = output;
    exportSettings.FilenameWidth = 3;
    exportSettings.FilenamePre[6] = QStringLiteral("IMG_");
    exportSettings.FilenameExt = QStringLiteral("jpg");
    exportSettings.Type = kImageExportTypeJpeg;
    exportSettings.SameSize = true;

    const int cores = std::max(QThread::idealThreadCount(), 1);
    double ratio = 0.0;
    double exportRate = 0.0;
    double singleRate = 0.0;
    double coresObtained = 0.0;
    for (auto _ : state) {
        CTheDocument job(kJobFileBackEnd);
        const NewJobParameters empty{{QStringLiteral("Empty"), oleauto::Variant(true)}};
        job.NewJob(folder.filePath(QStringLiteral("Bench.qzh")), 0, empty, true);
        FillJob(job, paths);
        singleRate = 1.0 / SingleThreadSeconds(job, output);
        CImagesExportDlg dialog(job, nullptr);
        QElapsedTimer timer;
        timer.start();
        const std::clock_t cpuStart = std::clock();
        dialog.StartButton()->click();
        const double seconds = timer.nsecsElapsed() * 1e-9;
        exportRate = dialog.GetExportedCount() / seconds;
        // On a machine that others share, the run may get fewer cores than it has workers;
        // the processor time it used tells how many it had.
        coresObtained = (double(std::clock() - cpuStart) / CLOCKS_PER_SEC) / seconds;
        job.CloseJob();
        ratio = exportRate / (cores * singleRate);
        if (dialog.GetExportedCount() != kImages)
            state.SkipWithError(("the export wrote " + std::to_string(dialog.GetExportedCount()) + " images").c_str());
    }
    state.counters["cores"] = cores;
    state.counters["images_per_s"] = exportRate;
    state.counters["one_thread_images_per_s"] = singleRate;
    state.counters["ratio"] = ratio;
    state.counters["cores_obtained"] = coresObtained;
    if (ratio < 0.8)
        state.SkipWithError(("the export writes " + std::to_string(exportRate) + " images/s against one thread's "
                             + std::to_string(singleRate) + " on " + std::to_string(cores) + " cores: "
                             + std::to_string(ratio) + " x cores x one thread's rate, below 0.8; the run had "
                             + std::to_string(coresObtained) + " cores' processor time")
                                .c_str());
}

BENCHMARK(BM_ExportImagesUsesEveryCore)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
