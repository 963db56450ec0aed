// Loading every order of an SQL job into the order cache: a fixed number of statements and
// one pass over each result, joined in memory, so ten times the orders should take about ten
// times as long. The counter "ratio" gives the time of 10 000 orders over that of 1 000;
// above 12 the run fails. Run with the test server of scripts/test.

#include "bench/document/openedsqlbackend.h"
#include "bench/sizeratio.h"
#include "document/sql/testdatabase.h"
#include "document/sqlbackend/thedocumentsql.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

// One database with the schema, made on first use, holding a job of 1 000 and one of 10 000
// orders. Every order has a cost line and two items, each with a text and a component of one
// image.
struct BenchDatabase {
    std::unique_ptr<sqltest::TestDatabase> database;
    sql::MySql connection;
    bool ready = false;
    std::map<int, std::int32_t> jobs;

    BenchDatabase()
    {
        if (const auto server = testsupport::FindMySqlTestServer()) {
            database = std::make_unique<sqltest::TestDatabase>(*server, sqltest::Content::JobSchema);
            ready = database->IsReady() && database->Connect(connection);
        }
        if (!ready)
            return;
        for (const int orders : {1000, 10000}) {
            const auto jobId = static_cast<std::int32_t>(jobs.size()) + 1;
            MakeJob(jobId, orders);
            jobs[orders] = jobId;
        }
    }

    // Rows of the table, 1 000 orders a statement; the row text of order i.
    void InsertRows(const std::string& head, int count, const std::function<std::string(int)>& row)
    {
        for (int first = 0; first < count; first += 1000) {
            std::string statement = head;
            for (int i = first; i < first + 1000 && i < count; ++i)
                statement += (i == first ? "" : ",") + row(i);
            connection.Query(statement);
        }
    }

    void MakeJob(std::int32_t jobId, int count)
    {
        const std::string id = std::to_string(jobId);
        connection.Query("INSERT INTO Jobs (JobID,JobKey,Name) VALUES (" + id + ",'J" + id + "','Bench " + id + "')");
        const int base = jobId * 100000;
        const auto order = [base](int i) { return std::to_string(base + i); };
        const auto item = [base](int i, int k) { return std::to_string(base + 2 * i + k); };
        InsertRows("INSERT INTO Orders (OrderID,JobID,OrderKey,Source,Lastname) VALUES ", count, [&](int i) {
            return "(" + order(i) + "," + id + ",'J" + id + "-" + std::to_string(i) + "',1,'Name')";
        });
        InsertRows("INSERT INTO OrderCosts (OrderID,Code,Amount) VALUES ", count,
                   [&](int i) { return "(" + order(i) + ",'post',2.5)"; });
        InsertRows("INSERT INTO OrderItems (OrderItemID,OrderID,OrderItemKey,Copies) VALUES ", count, [&](int i) {
            return "(" + item(i, 0) + "," + order(i) + ",'I" + item(i, 0) + "',1),(" + item(i, 1) + "," + order(i)
                   + ",'I" + item(i, 1) + "',2)";
        });
        InsertRows("INSERT INTO OrderItemText (OrderItemID,Name,Value) VALUES ", count, [&](int i) {
            return "(" + item(i, 0) + ",'Size','5x7'),(" + item(i, 1) + ",'Size','8x10')";
        });
        InsertRows("INSERT INTO OrderComponents (OrderComponentID,OrderItemID,Copies) VALUES ", count, [&](int i) {
            return "(" + item(i, 0) + "," + item(i, 0) + ",1),(" + item(i, 1) + "," + item(i, 1) + ",1)";
        });
        InsertRows("INSERT INTO OrderComponentImages (OrderComponentID,Sequence) VALUES ", count,
                   [&](int i) { return "(" + item(i, 0) + ",1),(" + item(i, 1) + ",1)"; });
    }
};

BenchDatabase& Database()
{
    static BenchDatabase database;
    return database;
}

// A fresh back end on the job loads its orders by asking for the first one; the seconds this
// took.
double LoadOrders(std::int32_t jobId)
{
    const std::shared_ptr<sql::Server> server(&Database().connection, [](sql::Server*) {});
    OpenedSqlBackEnd backEnd(server, nullptr);
    backEnd.Open(jobId);
    const QString first = QStringLiteral("J%1-0").arg(jobId);
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(backEnd.LoadOrders(first).Items.size());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_LoadOrders(benchmark::State& state)
{
    BenchDatabase& bench = Database();
    if (!bench.ready) {
        state.SkipWithError("no test MariaDB server");
        return;
    }
    const std::int32_t jobId = bench.jobs.at(static_cast<int>(state.range(0)));
    for (auto _ : state)
        state.SetIterationTime(LoadOrders(jobId));
}
BENCHMARK(BM_LoadOrders)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TenTimesTheOrdersAgainstOneThousand(benchmark::State& state)
{
    BenchDatabase& bench = Database();
    if (!bench.ready) {
        state.SkipWithError("no test MariaDB server");
        return;
    }
    RunSizeRatio(
        state, [&bench] { return LoadOrders(bench.jobs.at(1000)); }, [&bench] { return LoadOrders(bench.jobs.at(10000)); },
        12.0, "10 000 orders take more than 12 times as long as 1 000");
}
BENCHMARK(BM_TenTimesTheOrdersAgainstOneThousand)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
