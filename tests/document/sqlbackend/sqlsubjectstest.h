#pragma once

#include "document/sql/testdatabase.h"
#include "document/details/familyevents.h"
#include "document/sqlbackend/thedocumentsql.h"
#include "document/subjects/subjectevents.h"
#include "document/thedocument.h"
#include "foundation/events/eventbus.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace sqltest {

// The SQL back end with a job of the database taken as open, as opening it would leave it.
class OpenedSqlBackEnd final : public CTheDocumentSQL {
public:
    using CTheDocumentSQL::CTheDocumentSQL;

    void Open(std::int32_t jobId)
    {
        m_open = true;
        m_jobId = jobId;
    }
};

using Ids = CTheDocumentImpl::ObjectIds;
using Names = std::vector<std::string>;

// The text of a text value; empty for any other.
inline QString Text(const oleauto::Variant& value)
{
    return value.vt() == VT_BSTR ? QString::fromUtf16(value.get().bstrVal) : QString();
}

// What an event's name is followed by in a log: the folder of a subject's or family's folder
// event (":10"), the sets of a family's move (":old>new"), else nothing.
inline std::string EventDetail(const Event&)
{
    return std::string();
}
// Appended rather than prefixed: GCC 12 warns falsely about a text put before a string.
inline std::string FolderDetail(const QString& folder)
{
    std::string text(":");
    text += folder.toStdString();
    return text;
}
inline std::string EventDetail(const SubjectFolderEvent& event)
{
    return FolderDetail(event.Folder);
}
inline std::string EventDetail(const FamilyFolderEvent& event)
{
    return FolderDetail(event.Folder);
}
inline std::string EventDetail(const MoveFamilyEvent& event)
{
    return std::string(":") + event.OldSet.toStdString() + ">" + event.NewSet.toStdString();
}

// Logs the event under the name when it is a Specific.
template <class Specific>
bool LogEventAs(Event& event, const char* name, std::vector<std::string>& names)
{
    auto* specific = dynamic_cast<Specific*>(&event);
    if (!specific)
        return false;
    names.push_back(std::string(name) + EventDetail(*specific));
    return true;
}

// The names of the subject and folder events fired on the document, in firing order; a
// subject-folder event is written with its folder ("ItemFolderEvent:10").
class SubjectEventLog : public EventSink {
public:
    bool OnEvent(EventSource*, Event& event) override;
    std::vector<std::string> names;
};

// A job of the test database taken as open by the SQL back end of a document, over the
// test's connection.
class SqlJobDocumentTest : public JobDatabaseTest {
protected:
    void OpenJob(std::int32_t jobId);
    void TearDown() override;

    // The count of rows the statement gives.
    int Count(const std::string& statement);

    CTheDocument document{0};
    std::shared_ptr<OpenedSqlBackEnd> backEnd;
};

// Job 1 of the test database, open on a document: the common subject fields "First" (first
// name) and "Last" (last name) as columns, the job's own field "Nick" and its unique-key field
// "Code" as extras rows; the folders 10 and 11; the subjects 30 (home folder 10) and 31 (no
// home folder). Job 2 holds the subject 33.
class SqlSubjects : public SqlJobDocumentTest {
protected:
    void SetUp() override;
    void TearDown() override;

    CObjectID FieldId(const char* name);
    void Watch() { document.Connect(&events); }

    SubjectEventLog events;
};

} // namespace sqltest
