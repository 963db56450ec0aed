// Opening a big job file, beside reading the bytes it reads once: a job of 40 000 images
// (160 × 120 drafts) matched to 10 000 subjects in 500 folders, with 2 000 families and 5 000
// orders. The open reads only what it shows (the drafts stay in the file until they are
// drawn) and should take at most ten times as long as reading as many bytes of the file;
// reading its details storage at most three times as long as reading that storage's bytes.
// Both sides of each ratio run in turn, so that the page cache is warm for both.

#include "bench/benchapplication.h"
#include "bench/document/benchbitmap.h"
#include "bench/document/benchjobcontent.h"
#include "bench/document/storagebytes.h"
#include "bench/sizeratio.h"
#include "document/images/imagesets.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/thedocument.h"
#include "imaging/engine.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kImages = 40000;
constexpr int kSubjects = 10000;
constexpr int kFolders = 500;
constexpr int kFamilies = 2000;
constexpr int kOrders = 5000;
constexpr double kLimit = 3.0;
constexpr double kOpenLimit = 10.0;

template <class Work>
double Seconds(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A picture of the drafts' size with some detail in it, so that its draft is no trivial one.
ImageBitmap DraftSizedBitmap()
{
    QImage picture(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x, y, (x * y) & 0xFF));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "png");
    return ImageBitmap(LoadBitmapFromBytes(bytes).Get());
}

// The job file, made on first use.
struct BigJobFile {
    BigJobFile()
        : folder(FolderTemplate())
    {
        qyvImage::RegisterImagingEngine();
        GetJobFileSettings().FilesPath = folder.path() + u'/';
        path = folder.filePath(QStringLiteral("big.qzh"));
        CTheDocumentQZH job{document};
        if (!job.NewJob(path, 0, {{QStringLiteral("Empty"), oleauto::Variant(true)}}, false))
            return;
        const std::vector<CObjectID> subjects = AddFoldersSubjectsAndFamilies(job, kFolders, kSubjects, kFamilies);
        NewImageData data;
        data.Bitmap = DraftSizedBitmap();
        for (int i = 0; i < kImages; ++i) {
            data.FilePath = QStringLiteral("D:\\Photos\\Spring\\IMG_%1.jpg").arg(i, 5, 10, QLatin1Char('0'));
            // Only the draft is stored: the full bitmap stays in the image's file.
            const CObjectID image = job.InsertImage(kIndividualImages, -1, data, 1, ImageColorSettings());
            // A session photographs each subject a few times in a row.
            job.MatchImageWithSubject(job.GetImageMatchEntry(image),
                                      subjects[static_cast<std::size_t>(i / (kImages / kSubjects))]);
        }
        AddOrders(job, kOrders, kSubjects);
        made = job.Save() && job.CloseJob();
    }

    // In memory where the machine has a memory file system, so that the disk's waits under
    // other work do not blur the ratios; the bytes read are in memory either way.
    static QString FolderTemplate()
    {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        return base + QStringLiteral("/jobfileopen_bench-XXXXXX");
    }

    QTemporaryDir folder;
    QString path;
    CTheDocument document{0};
    bool made = false;
};

BigJobFile& File()
{
    BenchApplication();
    static BigJobFile file;
    return file;
}

// The bytes the process has read from files so far (proc(5), /proc/PID/io "rchar").
qint64 BytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    for (std::string line; std::getline(io, line);) {
        if (line.rfind("rchar:", 0) == 0)
            return std::stoll(line.substr(6));
    }
    return 0;
}

// Seconds to read the first limit bytes of the file, a megabyte at a time.
double ReadFileBytes(const QString& path, qint64 limit)
{
    std::vector<char> buffer(std::size_t{1} << 20);
    return Seconds([&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        for (qint64 total = 0, n = 0; total < limit
             && (n = file.read(buffer.data(), std::min<qint64>(limit - total, static_cast<qint64>(buffer.size())))) > 0;)
            total += n;
    });
}

void OpenAgainstFileBytes(benchmark::State& state)
{
    BigJobFile& file = File();
    if (!file.made) {
        state.SkipWithError("no job file");
        return;
    }
    CTheDocumentQZH job{file.document};
    bool opened = true;
    qint64 bytes = 0;
    const auto open = [&] {
        const qint64 before = BytesReadSoFar();
        const double seconds = Seconds([&] { opened = opened && job.OpenJob(file.path, 0); });
        bytes = BytesReadSoFar() - before;
        opened = opened && job.GetImageCount(kIndividualImages) == kImages && job.GetEntities().Subjects.GetCount() == kSubjects;
        job.CloseJob();
        return seconds;
    };
    // The first open tells how many bytes an open reads.
    open();
    RunSizeRatio(
        state, [&] { return ReadFileBytes(file.path, bytes); }, open, kOpenLimit,
        "the open took more than ten times as long as reading the bytes it reads");
    state.counters["bytes_read"] = static_cast<double>(bytes);
    state.counters["file_bytes"] = static_cast<double>(QFile(file.path).size());
    std::printf("open: reads %lld of the file's %lld bytes; ratio to reading them %.2f\n", static_cast<long long>(bytes),
                static_cast<long long>(QFile(file.path).size()), state.counters["ratio"].value);
    if (!opened)
        state.SkipWithError("the job did not come back");
}
BENCHMARK(OpenAgainstFileBytes)->Unit(benchmark::kMillisecond)->Iterations(1);

void DetailsAgainstTheirBytes(benchmark::State& state)
{
    BigJobFile& file = File();
    CTheDocumentQZH job{file.document};
    if (!file.made || !job.OpenJob(file.path, CTheDocumentQZH::kOpenReadOnly)) {
        state.SkipWithError("no job file");
        return;
    }
    // Emptying what the last round read is not part of reading.
    const auto read = [&job] {
        job.ResetDetailsStorage();
        return Seconds([&] { job.ReadDetailsStorage(); });
    };
    // A reading that found no details would be quick for nothing: it must bring them back.
    read();
    if (job.GetEntities().Subjects.GetCount() != kSubjects || job.GetEntities().Families.GetCount() != kFamilies) {
        state.SkipWithError("the details did not come back");
        return;
    }
    std::size_t bytes = 0;
    RunSizeRatio(
        state, [&] { return Seconds([&] { bytes = ReadDetailsStorageBytes(job); }); }, read, kLimit,
        "reading the details took more than three times as long as reading their bytes");
    state.counters["bytes"] = static_cast<double>(bytes);
    job.CloseJob();
}
BENCHMARK(DetailsAgainstTheirBytes)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
