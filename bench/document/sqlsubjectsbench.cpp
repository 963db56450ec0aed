// Listing the names of every subject of a just-opened SQL job, against one SELECT of the same
// columns: the back end reads the job's records in one go, so it should stay within a small
// multiple of the plain read. And sorting every subject by a sorting code, against std::sort
// of their sort keys made beforehand: the sort makes each key once, so it should stay within
// five times the plain sort. Run with the test server of scripts/test.

#include "document/detailfieldset.h"
#include "document/details/objectsorting.h"
#include "document/sql/testdatabase.h"
#include "document/sqlbackend/thedocumentsql.h"
#include "document/thedocument.h"

#include <benchmark/benchmark.h>

#include "foundation/archive/objectidset.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSubjects = 10000;

// The back end with job 1 taken as open, as opening it leaves it.
class OpenedBackEnd final : public CTheDocumentSQL {
public:
    using CTheDocumentSQL::CTheDocumentSQL;
    void Open()
    {
        m_open = true;
        m_jobId = 1;
    }
};

// One database with the schema and a job of kSubjects subjects, made on first use.
struct BenchDatabase {
    std::unique_ptr<sqltest::TestDatabase> database;
    sql::MySql connection;
    bool ready = false;

    BenchDatabase()
    {
        const auto server = testsupport::FindMySqlTestServer();
        if (!server)
            return;
        database = std::make_unique<sqltest::TestDatabase>(*server);
        if (!database->IsReady() || !database->Connect(connection))
            return;
        sqltest::RunSqlScript(connection, sqltest::JobDatabaseSchemaPath());
        connection.Query("INSERT INTO Jobs (JobID,JobKey,Name) VALUES (1,'ABCD2345','Bench')");
        connection.Query("INSERT INTO Fields (FieldID,FieldSet,Sequence,Name,Type,Special) VALUES "
                         "(3,3,1,'First',0,2),(4,3,2,'Last',0,3)");
        connection.Query("ALTER TABLE SubjectDetails ADD COLUMN `First` VARCHAR(64) NULL, "
                         "ADD COLUMN `Last` VARCHAR(64) NULL");
        for (int first = 1; first <= kSubjects; first += 1000) {
            std::string subjects = "INSERT INTO Subjects (SubjectID,JobID,SubjectKey) VALUES ";
            std::string details = "INSERT INTO SubjectDetails (SubjectID,`First`,`Last`) VALUES ";
            for (int id = first; id < first + 1000; ++id) {
                const std::string n = std::to_string(id);
                const char* comma = id == first ? "" : ",";
                subjects += comma + ("(" + n + ",1,'K" + n + "')");
                details += comma + ("(" + n + ",'First" + n + "','Last" + n + "')");
            }
            connection.Query(subjects);
            connection.Query(details);
        }
        ready = true;
    }

    // The statements the server has run for this connection so far.
    std::int64_t Statements()
    {
        const auto rows = connection.Query("SHOW SESSION STATUS LIKE 'Questions'");
        sql::Value value;
        if (!rows || !rows->Next() || !rows->GetColumn(1, &value))
            return 0;
        return value.ToInt64();
    }
};

BenchDatabase& Database()
{
    static BenchDatabase database;
    return database;
}

void BM_SubjectNamesOfAJustOpenedJob(benchmark::State& state)
{
    BenchDatabase& bench = Database();
    if (!bench.ready) {
        state.SkipWithError("no test MariaDB server");
        return;
    }
    const std::shared_ptr<sql::Server> server(&bench.connection, [](sql::Server*) {});
    std::int64_t statements = 0;
    for (auto _ : state) {
        CTheDocument document(0);
        auto backEnd = std::make_shared<OpenedBackEnd>(server, &document);
        backEnd->Open();
        document.SetImpl(backEnd);
        const std::int64_t before = bench.Statements();
        std::size_t length = 0;
        for (const CObjectID& subject : document.GetSubjects())
            length += static_cast<std::size_t>(document.GetSubjectName(subject).size());
        statements = bench.Statements() - before - 1;
        benchmark::DoNotOptimize(length);
        // Closing the job is not part of the listing.
        state.PauseTiming();
        document.SetImpl(nullptr);
        backEnd.reset();
        state.ResumeTiming();
    }
    state.counters["statements"] = static_cast<double>(statements);
}
BENCHMARK(BM_SubjectNamesOfAJustOpenedJob)->Unit(benchmark::kMillisecond);

void BM_OneSelectOfTheSameColumns(benchmark::State& state)
{
    BenchDatabase& bench = Database();
    if (!bench.ready) {
        state.SkipWithError("no test MariaDB server");
        return;
    }
    std::int64_t statements = 0;
    for (auto _ : state) {
        const std::int64_t before = bench.Statements();
        const auto rows = bench.connection.Query(
            "SELECT SubjectDetails.`First`,SubjectDetails.`Last`,CreatedAt,CreatedBy,Subjects.SubjectGID,"
            "Subjects.SubjectKey,SubjectLabels.Label,Subjects.SubjectID FROM Subjects LEFT JOIN SubjectDetails "
            "USING (SubjectID) LEFT JOIN SubjectLabels ON (Subjects.SubjectID=SubjectLabels.SubjectID) "
            "WHERE Subjects.JobID=1");
        std::size_t length = 0;
        sql::Value first;
        sql::Value last;
        while (rows->Next()) {
            rows->GetColumn(0, &first);
            rows->GetColumn(1, &last);
            length += static_cast<std::size_t>((first.ToQString() + QStringLiteral(", ") + last.ToQString()).size());
        }
        statements = bench.Statements() - before - 1;
        benchmark::DoNotOptimize(length);
    }
    state.counters["statements"] = static_cast<double>(statements);
}
BENCHMARK(BM_OneSelectOfTheSameColumns)->Unit(benchmark::kMillisecond);

// A document on the bench job whose subjects sort by their last names, its caches filled.
struct SortingDocument {
    CTheDocument document{0};
    std::shared_ptr<OpenedBackEnd> backEnd;
    CObjectIDSet subjects;

    explicit SortingDocument(BenchDatabase& bench)
    {
        const std::shared_ptr<sql::Server> server(&bench.connection, [](sql::Server*) {});
        backEnd = std::make_shared<OpenedBackEnd>(server, &document);
        backEnd->Open();
        document.SetImpl(backEnd);
        DetailTagCodes codes = document.GetSubjectTagCodes();
        codes.Entries[kTagCodeSorting] = TagCode{false, QStringLiteral("@Last")};
        document.SetSubjectTagCodes(codes);
        for (const CObjectID& subject : document.GetSubjects())
            subjects.Insert(subject);
        for (const CObjectID& subject : subjects)
            benchmark::DoNotOptimize(document.GetSubjectSortKey(subject, 0));
    }

    ~SortingDocument() { document.SetImpl(nullptr); }
};

void BM_SortSubjectsBySortingCode(benchmark::State& state)
{
    BenchDatabase& bench = Database();
    if (!bench.ready) {
        state.SkipWithError("no test MariaDB server");
        return;
    }
    SortingDocument sorting(bench);
    for (auto _ : state)
        benchmark::DoNotOptimize(sorting.document.SortSubjects(sorting.subjects, CItemsSort(), nullptr));
}
BENCHMARK(BM_SortSubjectsBySortingCode)->Unit(benchmark::kMillisecond);

void BM_StdSortOfTheirSortKeys(benchmark::State& state)
{
    BenchDatabase& bench = Database();
    if (!bench.ready) {
        state.SkipWithError("no test MariaDB server");
        return;
    }
    SortingDocument sorting(bench);
    std::vector<QString> keys;
    for (const CObjectID& subject : sorting.subjects)
        keys.push_back(sorting.document.GetSubjectSortKey(subject, 0));
    for (auto _ : state) {
        std::vector<QString> sorted = keys;
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString& a, const QString& b) { return CollateNoCase(a, b) < 0; });
        benchmark::DoNotOptimize(sorted);
    }
}
BENCHMARK(BM_StdSortOfTheirSortKeys)->Unit(benchmark::kMillisecond);

} // namespace
