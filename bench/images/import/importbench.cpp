// The import from disk's speed goal: 200 JPEG files of 24 megapixels go into a job file
// (keeping references to the files) within 1.5 x the time of the decoding the import cannot
// do without, both measured in one run: every file decoded once at the size of the job's
// draft of it (the rest of the picture is read only when it is used), on every core.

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

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr int kFiles = 200;
constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr double kFloorLimit = 1.5;

// Seconds every core takes to decode each file at the size of a draft of budget bytes of
// 24-bit pixels, the reader decoding at the nearest scale above it as the engine's draft
// resize does.
double DraftDecodeSeconds(const QStringList& paths, std::int32_t budget)
{
    QElapsedTimer timer;
    timer.start();
    const std::function<qint64(const QString&)> decode = [budget](const QString& path) {
        QImageReader reader(path);
        const QSize size = reader.size();
        const double factor = std::min(1.0, std::sqrt(double(budget) / (3.0 * double(size.width()) * double(size.height()))));
        reader.setScaledSize(QSize(std::max(1, int(size.width() * factor)), std::max(1, int(size.height() * factor))));
        return qint64(reader.read().sizeInBytes());
    };
    QtConcurrent::blockingMapped<QList<qint64>>(paths, decode);
    return timer.nsecsElapsed() * 1e-9;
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
    double importSeconds = 0.0;
    double floorSeconds = 0.0;
    int imported = 0;
    for (auto _ : state) {
        CTheDocument document(kJobFileBackEnd);
        const NewJobParameters empty{{QStringLiteral("Empty"), oleauto::Variant(true)}};
        document.NewJob(folder.filePath(QStringLiteral("Bench.qzh")), 0, empty, true);
        floorSeconds = DraftDecodeSeconds(paths, document.GetDraftSize(kGroupImages));
        CImagesFromDiskDlg dialog(document, nullptr);
        dialog.AddSelectedFiles(paths);
        QElapsedTimer timer;
        timer.start();
        dialog.Start();
        while (dialog.IsRunning() || dialog.ResultLabel()->text().isEmpty())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        importSeconds = timer.nsecsElapsed() * 1e-9;
        imported = document.GetImageCount(kGroupImages);
        document.CloseJob();
        ratio = importSeconds / floorSeconds;
    }
    state.counters["cores"] = cores;
    state.counters["import_s"] = importSeconds;
    state.counters["floor_s"] = floorSeconds;
    state.counters["ratio"] = ratio;
    std::printf("import of %d files: %.2f s; floor (each decoded at its draft's size, every core): %.2f s; ratio %.2f\n",
                imported, importSeconds, floorSeconds, ratio);
    if (imported != kFiles)
        state.SkipWithError(("the import took " + std::to_string(imported) + " files").c_str());
    else if (ratio > kFloorLimit)
        state.SkipWithError(("the import takes " + std::to_string(ratio) + " x its floor, above 1.5").c_str());
}

BENCHMARK(BM_ImportFromDiskUsesEveryCore)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
