// Searching the subjects of a job file by a text: the time should grow with the number of
// subjects, not faster (10 000 subjects at most 12 times 1 000).

#include "bench/benchapplication.h"
#include "document/details/detailsfields.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/lookupsubjectquery.h"
#include "document/thedocument.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

// The field of that name in the job's subject fields.
CObjectID SubjectField(CTheDocumentQZH& job, const QString& name)
{
    const DetailFields& fields = job.GetDetailFieldSet().ItemFields;
    for (int i = 0; i < fields.GetCount(); ++i)
        if (fields.GetAt(i).Name == name)
            return fields.GetAt(i).Id;
    // A default id means that no subject field has that name; where two share it, the first one
    // wins.
    return CObjectID();
}

// Fills a new job with as many subjects as the benchmark's argument says, outside the timing, then
// times whole searches: making the query and stepping through it to its end.
void SearchSubjects(benchmark::State& state)
{
    BenchApplication();
    // Declared before the job, so it is destroyed after it and the folder outlives the job's use
    // of its file.
    QTemporaryDir folder;
    GetJobFileSettings().FilesPath = folder.path() + u'/';
    CTheDocument document{0};
    CTheDocumentQZH job{document};
    if (!job.NewJob(folder.filePath(QStringLiteral("search.qzh")), 0, {{QStringLiteral("Empty"), oleauto::Variant(true)}},
                    false)) {
        state.SkipWithError("no job");
        return;
    }
    DetailFields fields;
    for (const char* fieldName : {"First Name", "Last Name", "ID"}) {
        DetailFieldDef field;
        field.Name = QString::fromLatin1(fieldName);
        fields.Add(field);
    }
    job.SetSubjectDetailFields(fields);
    // The ids are read back from the job's own field set, so the fields must be set first.
    const CObjectID first = SubjectField(job, QStringLiteral("First Name"));
    const CObjectID last = SubjectField(job, QStringLiteral("Last Name"));
    const CObjectID unique = SubjectField(job, QStringLiteral("ID"));
    const CObjectID home = job.CreateFolder(CObjectID(), QStringLiteral("Class 3B"), DetailValues());
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        DetailValues details;
        // First names repeat after 97 subjects while last names and IDs stay unique: subject 100
        // is Ann3 Smith100 with ID 100100.
        details.SetValue(first, oleauto::Variant(QStringLiteral("Ann%1").arg(i % 97)));
        details.SetValue(last, oleauto::Variant(QStringLiteral("Smith%1").arg(i)));
        details.SetValue(unique, oleauto::Variant(QString::number(100000 + i)));
        job.CreateSubject(i % 10 == 0 ? home : CObjectID(), QString(), details);
    }
    std::int64_t rows = 0;
    for (auto _ : state) {
        // Last names beginning with Smith1 grow with the job: 111 among 1 000 subjects, 1 111
        // among 10 000.
        const auto query = job.FindSubjects(QStringLiteral("smith1 ann"));
        rows = 0;
        // A MatchKind of 0 marks the end of the results.
        while (query->Next().MatchKind != 0)
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
    // A search without results would give a meaninglessly short time, so the last round's count is
    // checked.
    if (rows == 0)
        state.SkipWithError("the search found nothing");
    state.SetComplexityN(state.range(0));
    job.CloseJob();
}
BENCHMARK(SearchSubjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
