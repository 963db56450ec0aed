#include "formjobs.h"

#include "designengine/graphicelements.h"
#include "imaging/engine.h"

std::string FormCaseName(const ::testing::TestParamInfo<FormCase>& info)
{
    return info.param.name;
}

void PrintTo(const FormCase& formCase, std::ostream* out)
{
    *out << formCase.name;
}

void FormOnJobFile::SetUp()
{
    qyvImage::RegisterImagingEngine();
    RegisterGraphicElements();
    document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&backEnd, [](CTheDocumentImpl*) {}));
    ASSERT_TRUE(backEnd.NewJob(PathOf(QStringLiteral("form.qzh")), 0, {}, false));
    naming = std::make_unique<NamingJob>(document);
}

void FormOnJobFile::TearDown()
{
    naming.reset();
    document.SetImpl(nullptr);
}

void FormOnJobFile::Reopen()
{
    SaveCloseAndOpen(PathOf(QStringLiteral("form.qzh")));
}

void FormOnSql::SetUp()
{
    qyvImage::RegisterImagingEngine();
    RegisterGraphicElements();
    SqlDocumentTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    m_jobId = AddJob("Spring", "FORM0001");
    BackEnd().OpenAs(m_jobId, QStringLiteral("Spring"));
    naming = std::make_unique<NamingJob>(SqlDocumentTest::Document());
}

void FormOnSql::TearDown()
{
    naming.reset();
    SqlDocumentTest::TearDown();
}

void FormOnSql::Reopen()
{
    ASSERT_TRUE(BackEnd().CloseJob());
    BackEnd().OpenAs(m_jobId, QStringLiteral("Spring"));
}
