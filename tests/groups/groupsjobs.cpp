/*
 * Builds the jobs that the group tests run on, one in a job file and one on the SQL test server,
 * and adds pages and versions to them. Each fixture opens its job first and only then makes the
 * NamingJob on the document; TearDown goes the other way round. AddPage and AddVersion speak to
 * the document alone, so they serve both kinds of job.
 */
#include "groupsjobs.h"

#include "designengine/graphicelements.h"
#include "document/groups/groupcopies.h"
#include "document/groups/groupimages.h"
#include "document/groups/groupversions.h"
#include "imaging/engine.h"

std::string GroupsCaseName(const ::testing::TestParamInfo<GroupsCase>& info)
{
    return info.param.name;
}

void PrintTo(const GroupsCase& groupsCase, std::ostream* out)
{
    *out << groupsCase.name;
}

void JobFileGroups::SetUp()
{
    qyvImage::RegisterImagingEngine();
    RegisterGraphicElements();
    // The fixture keeps backEnd itself, so the shared pointer gets a deleter that does nothing.
    document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&backEnd, [](CTheDocumentImpl*) {}));
    ASSERT_TRUE(backEnd.NewJob(PathOf(QStringLiteral("groups.qzh")), 0, {}, false));
    job = std::make_unique<NamingJob>(document);
}

void JobFileGroups::TearDown()
{
    job.reset();
    document.SetImpl(nullptr);
}

void SqlGroups::SetUp()
{
    qyvImage::RegisterImagingEngine();
    RegisterGraphicElements();
    SqlDocumentTest::SetUp();
    // A skip or fatal failure in the base only returns from the base's SetUp; without this check
    // the lines below would run without a server.
    if (IsSkipped() || HasFatalFailure())
        return;
    BackEnd().OpenAs(AddJob("Spring", "GROUPS01"), QStringLiteral("Spring"));
    job = std::make_unique<NamingJob>(Document());
}

void SqlGroups::TearDown()
{
    job.reset();
    SqlDocumentTest::TearDown();
}

CObjectID AddPage(CTheDocument& document, const CObjectID& folder, const QString& subType,
    const std::vector<CObjectID>& images)
{
    CGroupImages pageImages;
    for (const CObjectID& image : images)
        pageImages.Append(CGroupImages::IMAGE(image));
    return document.AddGroup(folder, GroupInfo(QString(), subType), CGroupVersions(), CGroupCopies(), pageImages);
}

std::int32_t AddVersion(CTheDocument& document, const CObjectID& page, const QString& code, const QString& design,
    const QString& nameFormat)
{
    // The new version is added to a copy and reaches the job with SetGroupVersions.
    CGroupVersions versions = document.GetGroupVersions(page);
    CGroupVersion version;
    version.Code = code;
    version.PageLayout = design;
    version.NameFormat = nameFormat;
    versions.AddVersion(version);
    document.SetGroupVersions(page, versions);
    // The back end numbers what it stores afresh: the number is the one it reads back.
    return document.GetGroupVersions(page).Order.back();
}
