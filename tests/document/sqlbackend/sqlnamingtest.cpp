// The naming, sorting and info-source table over a job of the job database.

#include "document/sqlbackend/sqlbackendtest.h"
#include "document/subjects/namingjob.h"
#include "designengine/graphicelements.h"
#include "imaging/engine.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives each naming case a freshly opened job: SetUp wraps the document in a NamingJob, and the
// test hands that to the case's own check.
class SqlNaming : public sqlbackendtest::SqlDocumentTest, public ::testing::WithParamInterface<NamingCase> {
protected:
    void SetUp() override
    {
        sqlbackendtest::EnsureApplication();
        qyvImage::RegisterImagingEngine();
        RegisterGraphicElements();
        SqlDocumentTest::SetUp();
        // After a skip or failure job stays null; the test body does not run then.
        if (IsSkipped() || HasFatalFailure())
            return;
        BackEnd().OpenAs(AddJob("Spring", "NAMING01"), QStringLiteral("Spring"));
        job = std::make_unique<NamingJob>(Document());
    }

    void TearDown() override
    {
        // The NamingJob was built on the document, so it goes before the base class takes the
        // fixture down.
        job.reset();
        SqlDocumentTest::TearDown();
    }

    std::unique_ptr<NamingJob> job;
};

TEST_P(SqlNaming, Holds)
{
    GetParam().check(*job);
}

INSTANTIATE_TEST_SUITE_P(Cases, SqlNaming, ::testing::ValuesIn(NamingCases()),
                         [](const ::testing::TestParamInfo<NamingCase>& info) { return NamingCaseName(info.param); });

} // namespace
