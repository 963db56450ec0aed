// Reading the details storage of a job file with 10 000 subjects, 500 folders and 2 000
// families, beside reading all of its bytes once: the reading should take at most about
// three times as long as the bytes alone.

#include "bench/benchapplication.h"
#include "bench/document/benchjobcontent.h"
#include "bench/document/storagebytes.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/thedocument.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>


namespace {

constexpr int kSubjects = 10000;
constexpr int kFolders = 500;
constexpr int kFamilies = 2000;

// One job file for both measurements, made on first use.
struct DetailsFile {
    DetailsFile()
    {
        GetJobFileSettings().FilesPath = folder.path() + u'/';
        path = folder.filePath(QStringLiteral("details.qzh"));
        CTheDocumentQZH job{document};
        if (!job.NewJob(path, 0, {{QStringLiteral("Empty"), oleauto::Variant(true)}}, false))
            return;
        AddFoldersSubjectsAndFamilies(job, kFolders, kSubjects, kFamilies);
        made = job.Save() && job.CloseJob();
    }

    QTemporaryDir folder;
    QString path;
    CTheDocument document{0};
    bool made = false;
};

DetailsFile& File()
{
    BenchApplication();
    static DetailsFile file;
    return file;
}

void ReadDetailsStorage(benchmark::State& state)
{
    DetailsFile& file = File();
    CTheDocumentQZH job{file.document};
    if (!file.made || !job.OpenJob(file.path, CTheDocumentQZH::kOpenReadOnly)) {
        state.SkipWithError("no job file");
        return;
    }
    for (auto _ : state) {
        // Emptying what the last round read is not part of reading.
        state.PauseTiming();
        job.ResetDetailsStorage();
        state.ResumeTiming();
        job.ReadDetailsStorage();
        benchmark::DoNotOptimize(job.GetEntities().Subjects.GetCount());
    }
    if (job.GetEntities().Subjects.GetCount() != kSubjects || job.GetEntities().Families.GetCount() != kFamilies)
        state.SkipWithError("the details did not come back");
    job.CloseJob();
}
BENCHMARK(ReadDetailsStorage)->Unit(benchmark::kMillisecond)->Iterations(20);

void ReadDetailsBytes(benchmark::State& state)
{
    DetailsFile& file = File();
    CTheDocumentQZH job{file.document};
    if (!file.made || !job.OpenJob(file.path, CTheDocumentQZH::kOpenReadOnly)) {
        state.SkipWithError("no job file");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = ReadDetailsStorageBytes(job);
        benchmark::DoNotOptimize(bytes);
    }
    // How much "@Details" holds, to set the two times against.
    state.counters["bytes"] = static_cast<double>(bytes);
    job.CloseJob();
}
BENCHMARK(ReadDetailsBytes)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
