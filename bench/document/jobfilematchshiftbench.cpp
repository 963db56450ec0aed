// Shifting a run of matches along a job file's match table: the time should grow with the
// length of the run, not faster (10 000 matches at most 12 times 1 000).

#include "bench/benchapplication.h"
#include "document/images/matchtarget.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/thedocument.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

void ShiftRunDownAndBack(benchmark::State& state)
{
    BenchApplication();
    QTemporaryDir folder;
    GetJobFileSettings().FilesPath = folder.path() + u'/';
    CTheDocument document{0};
    CTheDocumentQZH job{document};
    if (!job.NewJob(folder.filePath(QStringLiteral("run.qzh")), 0, {}, false)) {
        state.SkipWithError("no job");
        return;
    }
    // A run of matched entries with one unmatched entry behind it, which the run moves into.
    CMatchTable& table = job.GetMatchTable();
    const std::int32_t count = static_cast<std::int32_t>(state.range(0));
    for (std::int32_t number = 1; number <= count + 1; ++number) {
        const MatchTarget target =
            number <= count ? MatchTarget::Subject(QString::number(number)) : MatchTarget();
        MatchRecord entry = match::NewRecord(CTheDocumentQZH::NewObjectId(), target);
        entry.ImageNumber = number;
        table.Append(entry);
    }
    const CObjectID first = table.Begin().GetEntry().MatchID;
    for (auto _ : state) {
        // Down by one from the first, then the run back up from the end.
        job.ShiftMatchesDown(first);
        job.ShiftMatchesUp(CObjectID());
    }
    if (job.GetMatchedSubject(first) != QStringLiteral("1"))
        state.SkipWithError("the run did not come back");
    state.SetComplexityN(state.range(0));
    job.CloseJob();
}
BENCHMARK(ShiftRunDownAndBack)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
