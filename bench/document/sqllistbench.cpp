// Opening an SQL job and reading every subject (with its home folder), image record (with its
// extras, views, faces, marks, background, mask and set), folder and family (with members,
// folders and tags), as the views list them, at 1,000 and 10,000 images; then closing the job.
// Each kind is read for the whole job in a fixed number of statements, so the statements
// (Com_stmt_execute) and questions (Questions) must be the same at both sizes, and ten times
// the job must take at most twelve times as long to open and read (the best of ten runs of
// each). The close is timed apart ("close_small_ms", "close_large_ms"): it frees what the
// reading cached, which grows with the job.
//
// Run with the test server of scripts/test, or by hand against a private server, for
// example with the data in /dev/shm/db, the socket /tmp/db.sock and the port 33306:
//   mariadb-install-db --no-defaults --datadir=/dev/shm/db --auth-root-authentication-method=normal
//       --skip-test-db --skip-name-resolve
//   mariadbd --no-defaults --datadir=/dev/shm/db --socket=/tmp/db.sock --port=33306
//       --bind-address=127.0.0.1 --skip-name-resolve &
// then run build/release/bench/document/sqllist_bench with BREVANTO_TEST_MYSQL_HOST=127.0.0.1,
// BREVANTO_TEST_MYSQL_PORT=33306, BREVANTO_TEST_MYSQL_SOCKET=/tmp/db.sock,
// BREVANTO_TEST_MYSQL_USER=root and BREVANTO_TEST_MYSQL_PASSWORD empty in its environment
// (as root, both MariaDB programs also take --user=root). The server needs its sequence
// tables (seq_1_to_N), which MariaDB has built in.

#include "bench/document/benchjobdatabase.h"
#include "bench/sizeratio.h"
#include "document/sql/mysqllibrary.h"
#include "document/sqlbackend/sqllistedjob.h"
#include "document/sqlbackend/thedocumentsql.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// What one open, read and close of a new job of that size gave.
struct ListRun {
    double seconds = 0.0;
    double closeMs = 0.0;
    std::int64_t statements = 0;
    std::int64_t questions = 0;
};

ListRun OpenReadAndClose(BenchJobDatabase& bench, const std::shared_ptr<sql::Server>& server, int images)
{
    const std::int32_t job = bench.NewJob();
    sqllisted::FillJob(bench.connection, job, sqllisted::ShapeOf(images));
    CTheDocumentSQL backEnd(server, nullptr);
    const std::int64_t executedBefore = sqllisted::SessionCounter(bench.connection, "Com_stmt_execute");
    const std::int64_t questionsBefore = sqllisted::SessionCounter(bench.connection, "Questions");
    ListRun run;
    const auto start = std::chrono::steady_clock::now();
    if (!backEnd.OpenSqlJob(job, 0))
        throw std::runtime_error("the job did not open");
    benchmark::DoNotOptimize(sqllisted::ReadEveryObject(backEnd));
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The two counter queries count themselves among the questions.
    run.statements = sqllisted::SessionCounter(bench.connection, "Com_stmt_execute") - executedBefore;
    run.questions = sqllisted::SessionCounter(bench.connection, "Questions") - questionsBefore - 2;
    const auto closeStart = std::chrono::steady_clock::now();
    backEnd.CloseJob();
    run.closeMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - closeStart).count();
    return run;
}

void BM_TenTimesTheJobAgainstOneThousandImages(benchmark::State& state)
{
    // The back end's idle work needs the application's event loop object.
    static int argc = 1;
    static char name[] = "sqllist_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static BenchJobDatabase bench;
    if (!bench.ready) {
        state.SkipWithError("no test MariaDB server");
        return;
    }
    // Opening a job looks for the auxiliary store's tables beside the connected database.
    SetConnectedDatabaseName(bench.database->Name());
    const std::shared_ptr<sql::Server> server(&bench.connection, [](sql::Server*) {});
    ListRun small;
    ListRun large;
    try {
        RunSizeRatio(
            state,
            [&] {
                small = OpenReadAndClose(bench, server, 1000);
                return small.seconds;
            },
            [&] {
                large = OpenReadAndClose(bench, server, 10000);
                return large.seconds;
            },
            12.0, "opening and reading a job of 10 000 images took more than 12 times as long as 1 000");
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    state.counters["statements"] = static_cast<double>(large.statements);
    state.counters["questions"] = static_cast<double>(large.questions);
    state.counters["close_small_ms"] = small.closeMs;
    state.counters["close_large_ms"] = large.closeMs;
    if (small.statements != large.statements || small.questions != large.questions)
        state.SkipWithError(("the statements grow with the job: " + std::to_string(small.statements) + " and "
                             + std::to_string(small.questions) + " questions at 1 000 images, "
                             + std::to_string(large.statements) + " and " + std::to_string(large.questions)
                             + " at 10 000")
                                .c_str());
}
BENCHMARK(BM_TenTimesTheJobAgainstOneThousandImages)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
