// Opening an SQL job and reading every subject (with its home folder), image record (with its
// extras, views, faces, marks, background, mask and set), folder and family (with members,
// folders and tags), as the views list them, at 1,000 and 10,000 images; then closing the job.
// Each kind is read for the whole job in a fixed number of statements, so the counters
// "statements" (Com_stmt_execute) and "questions" (Questions) must be the same at both sizes
// and ten times the job should take at most twelve times as long. "close_ms" is the time the
// close of the read job takes.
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
#include "document/sql/mysqllibrary.h"
#include "document/sqlbackend/sqllistedjob.h"
#include "document/sqlbackend/thedocumentsql.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>
#include <memory>

namespace {

void BM_OpenReadEveryObjectAndClose(benchmark::State& state)
{
    // The back end's idle work needs the application's event loop object.
    static int argc = 1;
    static char name[] = "sqllist_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static BenchJobDatabase bench;
    if (!bench.ready)
        state.SkipWithError("no test MariaDB server");
    else
        // Opening a job looks for the auxiliary store's tables beside the connected database.
        SetConnectedDatabaseName(bench.database->Name());
    const std::shared_ptr<sql::Server> server(&bench.connection, [](sql::Server*) {});
    const sqllisted::JobShape shape = sqllisted::ShapeOf(static_cast<int>(state.range(0)));
    std::int64_t statements = 0;
    std::int64_t questions = 0;
    double closeMs = 0.0;
    for (auto _ : state) {
        if (!bench.ready)
            break;
        state.PauseTiming();
        const std::int32_t job = bench.NewJob();
        sqllisted::FillJob(bench.connection, job, shape);
        CTheDocumentSQL backEnd(server, nullptr);
        const std::int64_t executedBefore = sqllisted::SessionCounter(bench.connection, "Com_stmt_execute");
        const std::int64_t questionsBefore = sqllisted::SessionCounter(bench.connection, "Questions");
        state.ResumeTiming();
        if (!backEnd.OpenSqlJob(job, 0)) {
            state.SkipWithError("the job did not open");
            break;
        }
        benchmark::DoNotOptimize(sqllisted::ReadEveryObject(backEnd));
        state.PauseTiming();
        // The two counter queries count themselves among the questions.
        statements = sqllisted::SessionCounter(bench.connection, "Com_stmt_execute") - executedBefore;
        questions = sqllisted::SessionCounter(bench.connection, "Questions") - questionsBefore - 2;
        const auto closeStart = std::chrono::steady_clock::now();
        backEnd.CloseJob();
        closeMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - closeStart).count();
        state.ResumeTiming();
    }
    state.counters["statements"] = static_cast<double>(statements);
    state.counters["questions"] = static_cast<double>(questions);
    state.counters["close_ms"] = closeMs;
    state.SetComplexityN(shape.images);
}
BENCHMARK(BM_OpenReadEveryObjectAndClose)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
