#pragma once

#include "document/sql/testdatabase.h"
#include "document/sqlbackend/thedocumentsql.h"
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

// The names of the subject and folder events fired on the document, in firing order; a
// subject-folder event is written with its folder ("ItemFolderEvent:10").
class SubjectEventLog : public EventSink {
public:
    bool OnEvent(EventSource*, Event& event) override;
    std::vector<std::string> names;
};

// Job 1 of the test database, open on a document: the common subject fields "First" (first
// name) and "Last" (last name) as columns, the job's own field "Nick" and its unique-key field
// "Code" as extras rows; the folders 10 and 11; the subjects 30 (home folder 10) and 31 (no
// home folder). Job 2 holds the subject 33.
class SqlSubjects : public JobDatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The count of rows the statement's first column gives.
    int Count(const std::string& statement);
    CObjectID FieldId(const char* name);
    void Watch() { document.Connect(&events); }

    CTheDocument document{0};
    std::shared_ptr<OpenedSqlBackEnd> backEnd;
    SubjectEventLog events;
};

} // namespace sqltest
