// Importing a details file of many lines into a job file and into an SQL job: each line costs
// only the document operations it causes, so 10 000 lines should take at most 12 times as
// long as 1 000. The SQL half needs the test server of scripts/test.

#include "bench/benchapplication.h"
#include "bench/document/benchjobdatabase.h"
#include "bench/document/openedsqlbackend.h"
#include "document/details/detailsfields.h"
#include "document/details/detailsimportsettings.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/thedocument.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace {

DetailFields SubjectFields()
{
    DetailFields fields;
    for (const auto& [name, special] : {std::pair{"ID", DetailSpecialNone}, std::pair{"First", DetailSpecialFirstName},
                                        std::pair{"Last", DetailSpecialLastName}}) {
        DetailFieldDef field;
        field.Scope = DetailScopeJob;
        field.Name = QString::fromLatin1(name);
        field.Special = special;
        fields.Add(field);
    }
    return fields;
}

// A class list of the lines, twenty subjects to a folder, matched by ID.
QString WriteFile(const QTemporaryDir& folder, std::int64_t lines)
{
    DetailsImportSettings& settings = TheDetailsImportSettings();
    settings = DetailsImportSettings();
    settings.FieldItem.No = 1;
    settings.FieldFolder.No = 4;
    settings.ItemUniqueField = QStringLiteral("ID");
    settings.SetFieldMapItem(QStringLiteral("ID"), {0, 0, 1});
    settings.SetFieldMapItem(QStringLiteral("First"), {0, 0, 2});
    settings.SetFieldMapItem(QStringLiteral("Last"), {0, 0, 3});
    const QString path = folder.filePath(QStringLiteral("class.csv"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    for (std::int64_t n = 0; n < lines; ++n)
        file.write(QStringLiteral("%1,First%1,Last%1,Class %2\n").arg(n).arg(n / 20).toUtf8());
    return path;
}

// Times the import of the file into fresh jobs that the back end maker opens on the
// document; the making and the closing are not timed.
template <class MakeBackEnd>
void TimeImports(benchmark::State& state, const QString& file, MakeBackEnd makeBackEnd)
{
    for (auto _ : state) {
        state.PauseTiming();
        CTheDocument document(0);
        document.SetImpl(makeBackEnd(document));
        document.SetSubjectDetailFields(SubjectFields());
        state.ResumeTiming();
        document.ImportDetailsFile(file);
        benchmark::DoNotOptimize(document.GetSubjects().size());
        state.PauseTiming();
        document.SetImpl(nullptr);
        state.ResumeTiming();
    }
}

void ImportIntoJobFile(benchmark::State& state)
{
    BenchApplication();
    QTemporaryDir folder;
    GetJobFileSettings().FilesPath = folder.path() + u'/';
    const QString file = WriteFile(folder, state.range(0));
    TimeImports(state, file, [&folder](CTheDocument& document) {
        auto job = std::make_shared<CTheDocumentQZH>(document);
        job->NewJob(folder.filePath(QStringLiteral("bench.qzh")), 0, {}, false);
        return job;
    });
}

void ImportIntoSqlJob(benchmark::State& state)
{
    BenchApplication();
    static BenchJobDatabase bench;
    if (!bench.ready) {
        state.SkipWithError("no test MariaDB server");
        return;
    }
    QTemporaryDir folder;
    const QString file = WriteFile(folder, state.range(0));
    const std::shared_ptr<sql::Server> server(&bench.connection, [](sql::Server*) {});
    TimeImports(state, file, [&server](CTheDocument& document) {
        auto backEnd = std::make_shared<OpenedSqlBackEnd>(server, &document);
        backEnd->Open(bench.NewJob());
        return backEnd;
    });
}

BENCHMARK(ImportIntoJobFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ImportIntoSqlJob)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
