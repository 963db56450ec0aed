// The image table over a job file and over an SQL job of the test server.

#include "objectimagesjob.h"

#include "document/jobfile/jobfiletest.h"
#include "document/sqlbackend/sqlbackendtest.h"
#include "imaging/engine.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class JobFileObjectImages : public JobFileTest, public ::testing::WithParamInterface<ObjectImagesCase> {
protected:
    void SetUp() override
    {
        sqlbackendtest::EnsureApplication();
        qyvImage::RegisterImagingEngine();
        // The back end is a member of the fixture, so the shared pointer gets a deleter that does
        // nothing and must not free it.
        document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&backEnd, [](CTheDocumentImpl*) {}));
        ASSERT_TRUE(backEnd.NewJob(PathOf(QStringLiteral("images.qzh")), 0, {}, false));
        job = std::make_unique<ObjectImagesJob>(document);
    }

    void TearDown() override
    {
        // The job holds a reference to the document, so it goes first. The document then lets go
        // of the back end before the fixture destroys it.
        job.reset();
        document.SetImpl(nullptr);
    }

    std::unique_ptr<ObjectImagesJob> job;
};

TEST_P(JobFileObjectImages, Holds)
{
    GetParam().check(*job);
}

INSTANTIATE_TEST_SUITE_P(Cases, JobFileObjectImages, ::testing::ValuesIn(ObjectImagesCases()), ObjectImagesCaseName);

class SqlObjectImages : public sqlbackendtest::SqlDocumentTest, public ::testing::WithParamInterface<ObjectImagesCase> {
protected:
    void SetUp() override
    {
        sqlbackendtest::EnsureApplication();
        qyvImage::RegisterImagingEngine();
        SqlDocumentTest::SetUp();
        // A skip or a fatal failure in the base only leaves the base's SetUp, so it has to be
        // asked for here before the back end is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        BackEnd().OpenAs(AddJob("Spring", "IMAGES01"), QStringLiteral("Spring"));
        job = std::make_unique<ObjectImagesJob>(Document());
    }

    void TearDown() override
    {
        // Goes before the base takes down the document that the job refers to.
        job.reset();
        SqlDocumentTest::TearDown();
    }

    std::unique_ptr<ObjectImagesJob> job;
};

TEST_P(SqlObjectImages, Holds)
{
    GetParam().check(*job);
}

INSTANTIATE_TEST_SUITE_P(Cases, SqlObjectImages, ::testing::ValuesIn(ObjectImagesCases()), ObjectImagesCaseName);

} // namespace
