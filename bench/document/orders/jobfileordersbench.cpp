// The per-object order queries of a job file with 10 000 orders on 2 000 subjects: asking for
// the orders of every subject, once the order-item index is there, should cost less than
// twice building that index once.

#include "bench/benchapplication.h"
#include "bench/document/benchjobcontent.h"
#include "document/details/itemrecord.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/thedocument.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <vector>

namespace {

constexpr int kOrders = 10000;
constexpr int kSubjects = 2000;

// A job-file back end whose order-item index can be let go, so that the next query builds it.
class OrdersJob : public CTheDocumentQZH {
public:
    using CTheDocumentQZH::CTheDocumentQZH;

    void ForgetIndex() { m_orderItemIndexStale = true; }
};

// One open job for both measurements, made on first use.
struct OrdersFile {
    OrdersFile()
    {
        GetJobFileSettings().FilesPath = folder.path() + u'/';
        if (!job.NewJob(folder.filePath(QStringLiteral("orders.qzh")), 0,
                        {{QStringLiteral("Empty"), oleauto::Variant(true)}}, false))
            return;
        for (int i = 0; i < kSubjects; ++i) {
            CItemRecord subject;
            subject.SubjectID = CTheDocumentQZH::NewObjectId();
            subject.SubjectKey = QStringLiteral("S%1").arg(i);
            job.GetEntities().Subjects.Add(subject);
            subjects.push_back(CObjectRef(CObjectRef::kSubject, subject.SubjectID));
        }
        AddOrders(job, kOrders, kSubjects);
        made = true;
    }

    QTemporaryDir folder;
    CTheDocument document{0};
    OrdersJob job{document};
    std::vector<CObjectRef> subjects;
    bool made = false;
};

OrdersFile& File()
{
    BenchApplication();
    static OrdersFile file;
    return file;
}

void BuildOrderItemIndex(benchmark::State& state)
{
    OrdersFile& file = File();
    if (!file.made) {
        state.SkipWithError("no job");
        return;
    }
    for (auto _ : state) {
        file.job.ForgetIndex();
        benchmark::DoNotOptimize(file.job.GetObjectOrderItems(file.subjects.front(), {}, {}));
    }
}
BENCHMARK(BuildOrderItemIndex)->Unit(benchmark::kMillisecond)->Iterations(5);

void OrderItemsOfEverySubject(benchmark::State& state)
{
    OrdersFile& file = File();
    if (!file.made) {
        state.SkipWithError("no job");
        return;
    }
    file.job.GetObjectOrderItems(file.subjects.front(), {}, {});
    std::size_t items = 0;
    for (auto _ : state) {
        items = 0;
        for (const CObjectRef& subject : file.subjects)
            items += static_cast<std::size_t>(file.job.GetObjectOrderItems(subject, {0, 1}, {}).size());
        benchmark::DoNotOptimize(items);
    }
    if (items == 0)
        state.SkipWithError("the subjects have no orders");
}
BENCHMARK(OrderItemsOfEverySubject)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
