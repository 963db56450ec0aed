// The import from disk's speed goal: 200 JPEG files of 24 megapixels go into a job file
// (keeping references to the files) at no less than 0.8 x cores x the rate at which one
// thread decodes the same files whole, both measured in one run: the reading spreads over
// every core and adding to the job keeps up.

#include "bench/images/photofiles.h"
#include "images/import/imageimportoptions.h"
#include "images/import/imagesfromdiskdlg.h"
#include "images/import/diskimportsettings.h"
#include "platform/registry/temporarysettings.h"

#include "document/backendkinds.h"
#include "document/images/imagesets.h"
#include "document/jobfile/jobfilebackend.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/newjobparameters.h"
#include "document/thedocument.h"
#include "imaging/engine.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <QtConcurrent>

#include <string>

namespace {

constexpr int kFiles = 200;
constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
// One thread's rate is taken over this many of the files.
constexpr int kSingleThreadFiles = 12;

// Seconds one thread takes to decode one of the files whole.
double SingleThreadSeconds(const QStringList& paths)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kSingleThreadFiles; ++i) {
        QImageReader reader(paths[i]);
        const QImage decoded = reader.read();
        benchmark::DoNotOptimize(decoded.constBits());
    }
    return timer.nsecsElapsed() * 1e-9 / kSingleThreadFiles;
}

void BM_ImportFromDiskUsesEveryCore(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "images_import_bench";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    const TemporarySettingsFolder settings;
    RegisterJobFileBackEnd();
    qyvImage::RegisterImagingEngine();
    QTemporaryDir folder(benchphotos::MemoryFolder(QStringLiteral("import-bench")));
    GetJobFileSettings().FilesPath = folder.path() + u'/';
    const QStringList paths = benchphotos::MakePhotoFiles(folder, kFiles, kWidth, kHeight, QStringLiteral("IMG_"));
    GetDiskImportSettings().Reference = true;
    GetImageImportOptions() = ImageImportOptions();

    const int cores = std::max(QThread::idealThreadCount(), 1);
    double ratio = 0.0;
    double importRate = 0.0;
    double singleRate = 0.0;
    for (auto _ : state) {
        singleRate = 1.0 / SingleThreadSeconds(paths);
        CTheDocument document(kJobFileBackEnd);
        const NewJobParameters empty{{QStringLiteral("Empty"), oleauto::Variant(true)}};
        document.NewJob(folder.filePath(QStringLiteral("Bench.qzh")), 0, empty, true);
        CImagesFromDiskDlg dialog(document, nullptr);
        dialog.AddSelectedFiles(paths);
        QElapsedTimer timer;
        timer.start();
        dialog.Start();
        while (dialog.IsRunning() || dialog.ResultLabel()->text().isEmpty())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        importRate = document.GetImageCount(kGroupImages) / (timer.nsecsElapsed() * 1e-9);
        document.CloseJob();
        ratio = importRate / (cores * singleRate);
    }
    state.counters["cores"] = cores;
    state.counters["files_per_s"] = importRate;
    state.counters["one_thread_files_per_s"] = singleRate;
    state.counters["ratio"] = ratio;
    if (ratio < 0.8)
        state.SkipWithError(("the import reads at " + std::to_string(ratio) + " x cores x one thread's rate, below 0.8")
                                .c_str());
}

BENCHMARK(BM_ImportFromDiskUsesEveryCore)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
