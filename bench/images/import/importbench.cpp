// The import from disk's speed goal: 200 JPEG files of 24 megapixels go into a job file
// (keeping references to the files) at no less than 0.8 x cores x the rate at which one
// thread decodes the same files whole, both measured in one run: the reading spreads over
// every core and adding to the job keeps up.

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

QString MemoryFolder()
{
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return base + QStringLiteral("/import-bench-XXXXXX");
}

// Photograph-like pictures: smooth gradients, each file with a patch of its own.
QStringList MakeFiles(const QTemporaryDir& folder)
{
    QImage base(kWidth, kHeight, QImage::Format_RGB32);
    {
        QPainter painter(&base);
        QLinearGradient across(0, 0, kWidth, kHeight);
        across.setColorAt(0, QColor(30, 60, 140));
        across.setColorAt(0.5, QColor(220, 180, 90));
        across.setColorAt(1, QColor(40, 120, 60));
        painter.fillRect(base.rect(), across);
        QRadialGradient spot(kWidth / 2, kHeight / 2, kHeight / 3);
        spot.setColorAt(0, QColor(250, 220, 200, 200));
        spot.setColorAt(1, QColor(250, 220, 200, 0));
        painter.fillRect(base.rect(), spot);
    }
    QStringList paths;
    for (int i = 0; i < kFiles; ++i)
        paths.append(folder.filePath(QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0'))));
    QtConcurrent::blockingMap(paths, [&base](const QString& path) {
        const int seed = path.right(8).left(4).toInt();
        QImage picture = base.copy();
        QPainter painter(&picture);
        painter.fillRect(QRect((seed * 97) % (kWidth - 400), (seed * 53) % (kHeight - 400), 400, 400),
                         QColor::fromHsv((seed * 37) % 360, 200, 200));
        painter.end();
        picture.save(path, "JPEG", 90);
    });
    return paths;
}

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
    QTemporaryDir folder(MemoryFolder());
    GetJobFileSettings().FilesPath = folder.path() + u'/';
    const QStringList paths = MakeFiles(folder);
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
