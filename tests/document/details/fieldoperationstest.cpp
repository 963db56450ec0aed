// The populate and change-case table over a job file and over an SQL job of the test server.

#include "fieldjob.h"

#include "document/jobfile/jobfiletest.h"
#include "document/sqlbackend/sqlbackendtest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class JobFileFields : public JobFileTest, public ::testing::WithParamInterface<FieldCase> {
protected:
    void SetUp() override
    {
        sqlbackendtest::EnsureApplication();
        // The deleter does nothing because the back end is a member of this fixture: the document
        // shares the pointer but must not delete it.
        document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&counted, [](CTheDocumentImpl*) {}));
        ASSERT_TRUE(counted.NewJob(PathOf(QStringLiteral("fields.qzh")), 0, {}, false));
        job = std::make_unique<FieldJob>(document, counted.counter);
    }

    void TearDown() override
    {
        // The job goes first, since its destructor still disconnects from the document. The
        // document then lets go of the back end before that member is destroyed.
        job.reset();
        document.SetImpl(nullptr);
    }

    CountingStores<CTheDocumentQZH> counted{document};
    std::unique_ptr<FieldJob> job;
};

TEST_P(JobFileFields, Holds)
{
    GetParam().check(*job);
}

INSTANTIATE_TEST_SUITE_P(Cases, JobFileFields, ::testing::ValuesIn(FieldCases()), FieldCaseName);

using CountingSqlBackEnd = CountingStores<sqlbackendtest::OpenedSqlBackEnd>;

class SqlFields : public sqlbackendtest::SqlDocumentTest, public ::testing::WithParamInterface<FieldCase> {
protected:
    void SetUp() override
    {
        sqlbackendtest::EnsureApplication();
        SqlDocumentTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that method alone, so it has to
        // be asked for here before the server is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        BackEnd().OpenAs(AddJob("Spring", "FIELDS01"), QStringLiteral("Spring"));
        // The cast holds because MakeDocumentBackEnd below makes exactly this type.
        job = std::make_unique<FieldJob>(Document(), static_cast<CountingSqlBackEnd&>(BackEnd()).counter);
    }

    void TearDown() override
    {
        // After a skipped SetUp the pointer is still null, which reset accepts.
        job.reset();
        SqlDocumentTest::TearDown();
    }

    std::shared_ptr<sqlbackendtest::OpenedSqlBackEnd> MakeDocumentBackEnd(CTheDocument& document) override
    {
        return std::make_shared<CountingSqlBackEnd>(Server(), &document);
    }
    // Names the type that MakeDocumentBackEnd makes; change the two together.
    std::type_index DocumentBackEndType() const override { return typeid(CountingSqlBackEnd); }

    std::unique_ptr<FieldJob> job;
};

TEST_P(SqlFields, Holds)
{
    GetParam().check(*job);
}

INSTANTIATE_TEST_SUITE_P(Cases, SqlFields, ::testing::ValuesIn(FieldCases()), FieldCaseName);

} // namespace
