// Loading the matches of an SQL job and reading the matched images of every subject, family
// and folder: one query loads every match and each list is sorted once from memory, so ten
// times the images should take about ten times as long. The counter "ratio" gives the time of
// 10 000 images over that of 1 000; above 12 the run fails. Run with the test server of
// scripts/test.

#include "bench/document/openedsqlbackend.h"
#include "bench/sizeratio.h"
#include "document/sql/testdatabase.h"
#include "document/sqlbackend/thedocumentsql.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

// The targets of one job's matches.
struct MatchedJob {
    std::int32_t jobId = 0;
    std::set<int> subjects;
    std::set<int> families;
    std::set<int> folders;
};

// One database with the schema, made on first use, holding a job of 1 000 and one of 10 000
// individual images. Of every 10 images 7 are matched with subjects (three to a subject), 2
// with families and 1 with a folder; every 13th image is left unmatched.
struct BenchDatabase {
    std::unique_ptr<sqltest::TestDatabase> database;
    sql::MySql connection;
    bool ready = false;
    std::map<int, MatchedJob> jobs;

    BenchDatabase()
    {
        if (const auto server = testsupport::FindMySqlTestServer()) {
            database = std::make_unique<sqltest::TestDatabase>(*server, sqltest::Content::JobSchema);
            ready = database->IsReady() && database->Connect(connection);
        }
        if (!ready)
            return;
        for (const int images : {1000, 10000})
            jobs[images] = MakeJob(static_cast<std::int32_t>(jobs.size()) + 1, images);
    }

    MatchedJob MakeJob(std::int32_t jobId, int count)
    {
        MatchedJob job;
        job.jobId = jobId;
        const std::string id = std::to_string(jobId);
        connection.Query("INSERT INTO Jobs (JobID,JobKey,Name) VALUES (" + id + ",'J" + id + "','Bench " + id + "')");
        const int base = jobId * 100000;
        for (int first = 0; first < count; first += 1000) {
            std::string images = "INSERT INTO Images (ImageID,JobID,Type,Number) VALUES ";
            std::string matches = "INSERT INTO ImageMatches (ImageID,SubjectID,FamilyID,FolderID) VALUES ";
            bool anyMatch = false;
            for (int i = first; i < first + 1000 && i < count; ++i) {
                const std::string image = std::to_string(base + i);
                images += (i == first ? "(" : ",(") + image + "," + id + ",-2," + std::to_string(i + 1) + ")";
                if (i % 13 == 0)
                    continue;
                std::string columns = "NULL,NULL,NULL";
                if (i % 10 < 7) {
                    job.subjects.insert(i / 3);
                    columns = std::to_string(i / 3) + ",NULL,NULL";
                } else if (i % 10 < 9) {
                    job.families.insert(i / 20);
                    columns = "NULL," + std::to_string(i / 20) + ",NULL";
                } else {
                    job.folders.insert(i / 100);
                    columns = "NULL,NULL," + std::to_string(i / 100);
                }
                matches += (anyMatch ? ",(" : "(") + image + "," + columns + ")";
                anyMatch = true;
            }
            connection.Query(images);
            if (anyMatch)
                connection.Query(matches);
        }
        return job;
    }
};

BenchDatabase& Database()
{
    static BenchDatabase database;
    return database;
}

CObjectID Id(int id)
{
    return CObjectID(QString::number(id));
}

// A fresh back end on the job loads its matches and reads every target's list; the seconds
// this took.
double LoadAndReadEveryList(const MatchedJob& job)
{
    const std::shared_ptr<sql::Server> server(&Database().connection, [](sql::Server*) {});
    OpenedSqlBackEnd backEnd(server, nullptr);
    backEnd.Open(job.jobId);
    const auto start = std::chrono::steady_clock::now();
    std::size_t listed = 0;
    for (const int subject : job.subjects)
        listed += backEnd.GetImagesMatchedWithSubject(Id(subject)).size();
    for (const int family : job.families)
        listed += backEnd.GetImagesMatchedWithFamily(Id(family)).size();
    for (const int folder : job.folders)
        listed += backEnd.GetImagesMatchedWithFolder(Id(folder)).size();
    benchmark::DoNotOptimize(listed);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_LoadMatchesAndReadEveryList(benchmark::State& state)
{
    BenchDatabase& bench = Database();
    if (!bench.ready) {
        state.SkipWithError("no test MariaDB server");
        return;
    }
    const MatchedJob& job = bench.jobs.at(static_cast<int>(state.range(0)));
    for (auto _ : state)
        state.SetIterationTime(LoadAndReadEveryList(job));
}
BENCHMARK(BM_LoadMatchesAndReadEveryList)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_TenTimesTheImagesAgainstOneThousand(benchmark::State& state)
{
    BenchDatabase& bench = Database();
    if (!bench.ready) {
        state.SkipWithError("no test MariaDB server");
        return;
    }
    RunSizeRatio(
        state, [&] { return LoadAndReadEveryList(bench.jobs.at(1000)); },
        [&] { return LoadAndReadEveryList(bench.jobs.at(10000)); }, 12.0,
        "10 000 images take more than 12 times as long as 1 000");
}
BENCHMARK(BM_TenTimesTheImagesAgainstOneThousand)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
