/*
 * Supplies the four back end combinations the merge tests run over and the fixture that gives each
 * test its jobs. SetUp puts the shared merge settings at their defaults once the base fixture is
 * ready, and TearDown does so again before the base goes down, so a setting changed by one test
 * does not reach the next. MakeEmptyJob returns a new job still open; ReopenJob finds the same job
 * later from the same arguments.
 */
#include "backendpairs.h"
#include "../../foundation/testpictures.h"

#include "document/jobpaths.h"
#include "shell/filemergesetupdlg.h"

namespace filecommandtest {

void PrintTo(const BackEndPair& pair, std::ostream* os)
{
    *os << pair.name;
}

const BackEndPair kBackEndPairs[4] = {
    {"JobFileIntoJobFile", kJobFileBackEnd, kJobFileBackEnd},
    {"JobFileIntoSql", kJobFileBackEnd, kSqlBackEnd},
    {"SqlIntoJobFile", kSqlBackEnd, kJobFileBackEnd},
    {"SqlIntoSql", kSqlBackEnd, kSqlBackEnd},
};

std::string BackEndPairName(const ::testing::TestParamInfo<BackEndPair>& info)
{
    return info.param.name;
}

oleauto::Variant Text(const QString& text)
{
    return oleauto::Variant(text);
}

void MergeJobTest::SetUp()
{
    SqlFileCommandTest::SetUp();
    // A skip or fatal failure in the base set-up only returns from that function, so it has to be
    // checked here.
    if (IsSkipped() || HasFatalFailure())
        return;
    testpictures::RegisterEngines();
    TheMergeSettings() = MergeSettings{};
}

void MergeJobTest::TearDown()
{
    TheMergeSettings() = MergeSettings{};
    SqlFileCommandTest::TearDown();
}

std::unique_ptr<CTheDocument> MergeJobTest::MakeEmptyJob(DocumentKind kind, const char* name, const char* key)
{
    auto made = std::make_unique<CTheDocument>(kind);
    bool opened = false;
    if (kind == kSqlBackEnd) {
        // The row comes first because OpenJob finds an SQL job by name and key.
        Execute(std::string("INSERT INTO Jobs (Name,JobKey) VALUES ('") + name + "','" + key + "')");
        opened = made->OpenJob(QStringLiteral("SQL:%1:%2").arg(QLatin1String(name), QLatin1String(key)),
                               kOpenTemplatesFromJob);
    } else {
        const NewJobParameters empty{{QStringLiteral("Empty"), oleauto::Variant(true)}};
        opened = made->NewJob(JobPath(QLatin1String(name) + QStringLiteral(".qzh")), 0, empty, true);
    }
    return opened ? std::move(made) : nullptr;
}

std::unique_ptr<CTheDocument> MergeJobTest::ReopenJob(DocumentKind kind, const char* name, const char* key)
{
    auto job = std::make_unique<CTheDocument>(kind);
    // An SQL job is found by name and key, a job file by name alone.
    const bool opened = kind == kSqlBackEnd
        ? job->OpenJob(QStringLiteral("SQL:%1:%2").arg(QLatin1String(name), QLatin1String(key)), kOpenTemplatesFromJob)
        : job->OpenJob(JobPath(QLatin1String(name) + QStringLiteral(".qzh")), 0);
    return opened ? std::move(job) : nullptr;
}

} // namespace filecommandtest
