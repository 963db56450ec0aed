// The image table over a job file and over an SQL job of the test server.

#include "objectimagesjob.h"

#include "../details/fieldlist.h"

#include "document/details/detailsvalues.h"
#include "document/details/imageinfosource.h"
#include "document/jobfile/jobfiletest.h"
#include "document/sqlbackend/sqlbackendtest.h"
#include "imaging/engine.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The image job in a new job file.
class JobFileImagesJob : public JobFileTest {
protected:
    void SetUp() override
    {
        sqlbackendtest::EnsureApplication();
        qyvImage::RegisterImagingEngine();
        document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&backEnd, [](CTheDocumentImpl*) {}));
        ASSERT_TRUE(backEnd.NewJob(PathOf(QStringLiteral("images.qzh")), 0, {}, false));
        job = std::make_unique<ObjectImagesJob>(document);
    }

    void TearDown() override
    {
        job.reset();
        document.SetImpl(nullptr);
    }

    std::unique_ptr<ObjectImagesJob> job;
};

class JobFileObjectImages : public JobFileImagesJob, public ::testing::WithParamInterface<ObjectImagesCase> {};

TEST_P(JobFileObjectImages, Holds)
{
    GetParam().check(*job);
}

INSTANTIATE_TEST_SUITE_P(Cases, JobFileObjectImages, ::testing::ValuesIn(ObjectImagesCases()), ObjectImagesCaseName);

// Only job files keep a folder per image.
using JobFileImageFolder = JobFileImagesJob;

TEST_F(JobFileImageFolder, AnImageAnswersOfItsFolderAndTheFoldersAbove)
{
    document.SetFolderDetailFields(FieldList({NamedField("School"), NamedField("Motto")}));
    const DetailFields& fields = document.GetFolderDetailFields();
    DetailValues school;
    school.SetValue(fields.GetByName(QStringLiteral("School")).Id, oleauto::Variant(QStringLiteral("Hill")));
    DetailValues motto;
    motto.SetValue(fields.GetByName(QStringLiteral("Motto")).Id, oleauto::Variant(QStringLiteral("Be kind")));
    const CObjectID hill = document.CreateFolder(CObjectID(), QStringLiteral("Hill"), school);
    const CObjectID room = document.CreateFolder(hill, QStringLiteral("12b"), motto);
    backEnd.SetImageFolder(job->Image(2), room);

    CImageInfoSource source(&document, job->Image(2));
    const QString folder = QStringLiteral("folder");
    EXPECT_EQ(ObjectImagesJob::Answer(source, &folder, "Motto"), QStringLiteral("Be kind"));
    EXPECT_EQ(ObjectImagesJob::Answer(source, &folder, "School"), QString()) << "the folder's own record only";
    EXPECT_EQ(ObjectImagesJob::Answer(source, nullptr, "School"), QStringLiteral("Hill"));
    EXPECT_EQ(ObjectImagesJob::Answer(source, nullptr, "Motto"), QStringLiteral("Be kind"));
    CImageInfoSource elsewhere(&document, job->Image(3));
    EXPECT_EQ(ObjectImagesJob::Answer(elsewhere, &folder, "Motto"), QStringLiteral("(none)"));
}

TEST_F(JobFileImagesJob, WithThePrimaryImageFirstTheSearchRunsFromTheFront)
{
    job.reset();
    ASSERT_TRUE(backEnd.CloseJob());
    ASSERT_TRUE(backEnd.NewJob(PathOf(QStringLiteral("first.qzh")), 0,
                               {{QStringLiteral("PrimaryIsFirst"), oleauto::Variant(true)}}, false));
    ObjectImagesJob first(document);
    first.MatchFamily(2, first.lee);
    first.MatchFamily(5, first.lee);
    EXPECT_EQ(document.GetFamilyPrimaryImage(first.lee), first.Image(2)) << "none flagged: the first";
    first.SetPrimary(5, true);
    EXPECT_EQ(document.GetFamilyPrimaryImage(first.lee), first.Image(5));
}

class SqlObjectImages : public sqlbackendtest::SqlDocumentTest, public ::testing::WithParamInterface<ObjectImagesCase> {
protected:
    void SetUp() override
    {
        sqlbackendtest::EnsureApplication();
        qyvImage::RegisterImagingEngine();
        SqlDocumentTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        BackEnd().OpenAs(AddJob("Spring", "IMAGES01"), QStringLiteral("Spring"));
        job = std::make_unique<ObjectImagesJob>(Document());
    }

    void TearDown() override
    {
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
