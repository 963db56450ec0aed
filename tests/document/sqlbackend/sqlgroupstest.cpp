#include "document/sqlbackend/sqlgroupstest.h"

#include "document/subjects/groupevents.h"

namespace sqlgroupstest {

bool GroupEventLog::OnEvent(EventSource*, Event& event)
{
    if (dynamic_cast<AddGroupEvent*>(&event))
        entries.push_back("add");
    else if (dynamic_cast<RemoveGroupEvent*>(&event))
        entries.push_back("remove");
    else if (dynamic_cast<GroupChangedEvent*>(&event))
        entries.push_back("changed");
    else if (dynamic_cast<GroupNameChangedEvent*>(&event))
        entries.push_back("name");
    else if (dynamic_cast<GroupImagesChangedEvent*>(&event))
        entries.push_back("images");
    else if (dynamic_cast<GroupNamesChangedEvent*>(&event))
        entries.push_back("names");
    else if (dynamic_cast<GroupVersionsChangedEvent*>(&event))
        entries.push_back("versions");
    return false;
}

void SqlGroupsTest::SetUp()
{
    SqlDocumentTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    job = AddJob("Spring", "ABCD2345");
    const std::string jobText = std::to_string(job);
    rootFolder = QString::number(Insert("INSERT INTO Folders (JobID,Name) VALUES (" + jobText + ",'A')"));
    innerFolder = QString::number(Insert("INSERT INTO Folders (JobID,Name,ParentID) VALUES (" + jobText + ",'B',"
                                         + rootFolder.toStdString() + ")"));
    BackEnd().OpenAs(job, QStringLiteral("Spring"));
    Document().Connect(&events);
}

void SqlGroupsTest::TearDown()
{
    if (!IsSkipped())
        Document().Disconnect(&events);
    SqlDocumentTest::TearDown();
}

int SqlGroupsTest::Count(const std::string& query)
{
    return Connection().Query(query)->ScalarValue(true).ToInt();
}

void SqlGroupsTest::Refresh()
{
    BackEnd().RefreshJob();
    events.entries.clear();
}

CGroupVersion Version(const char* code, const char* nameFormat)
{
    CGroupVersion version;
    version.Code = QString::fromUtf8(code);
    version.Description = version.Code + QStringLiteral(" print");
    version.NameFormat = QString::fromUtf8(nameFormat);
    return version;
}

CGroupImages Images(std::initializer_list<const char*> ids)
{
    CGroupImages images;
    for (const char* id : ids)
        images.Append(CGroupImages::IMAGE(CObjectID(QString::fromUtf8(id))));
    return images;
}

} // namespace sqlgroupstest
