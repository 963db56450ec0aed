/*
 * Builds the job that the subject tests run on and takes it down again. SetUp fills the tables
 * first and only then opens job 1 on the document, so the back end finds complete data; TearDown
 * undoes this in reverse, from the event log to the back end to the database.
 */
#include "sqlsubjectstest.h"

#include "document/detailfieldset.h"
#include "document/entityevents.h"
#include "document/subjects/subjectevents.h"

namespace sqltest {

bool SubjectEventLog::OnEvent(EventSource*, Event& event)
{
    // The chain stops at the first match, so an event is logged once at most, under the first name
    // it can be cast to. A class listed after its own base would get the base's name. Other events
    // are dropped.
    LogEventAs<AddItemEvent>(event, "AddItemEvent", names) || LogEventAs<RemoveItemEvent>(event, "RemoveItemEvent", names)
        || LogEventAs<ChangeItemEvent>(event, "ChangeItemEvent", names) || LogEventAs<ItemEvent>(event, "ItemEvent", names)
        || LogEventAs<FolderEvent>(event, "FolderEvent", names)
        || LogEventAs<ItemFolderEvent>(event, "ItemFolderEvent", names)
        || LogEventAs<ItemAddFolderEvent>(event, "ItemAddFolderEvent", names)
        || LogEventAs<ItemRemoveFolderEvent>(event, "ItemRemoveFolderEvent", names)
        || LogEventAs<ItemRelationshipEvent>(event, "ItemRelationshipEvent", names)
        || LogEventAs<ItemAddRelationshipEvent>(event, "ItemAddRelationshipEvent", names)
        || LogEventAs<ItemSetRelationshipEvent>(event, "ItemSetRelationshipEvent", names)
        || LogEventAs<ItemRemoveRelationshipEvent>(event, "ItemRemoveRelationshipEvent", names);
    return false;
}

void SqlSubjects::SetUp()
{
    JobDatabaseTest::SetUp();
    // A skip or fatal failure in the base class ends only its own SetUp, so it must be checked
    // here before the connection is used.
    if (IsSkipped() || HasFatalFailure())
        return;
    // The order matters: the columns must exist before the details rows that fill them.
    for (const char* statement : {
             "INSERT INTO Jobs (JobID,JobKey,Name) VALUES (1,'ABCD2345','Spring'),(2,'EFGH6789','Autumn')",
             "INSERT INTO Fields (FieldID,FieldSet,Sequence,Name,Type,Special) VALUES (3,3,1,'First',0,2),(4,3,2,'Last',0,3)",
             "INSERT INTO Fields (FieldID,FieldSet,Sequence,Name,Type,Special,JobID) VALUES "
             "(5,3,3,'Nick',0,NULL,1),(6,3,4,'Code',0,6,1)",
             "ALTER TABLE SubjectDetails ADD COLUMN `First` VARCHAR(64) NULL, ADD COLUMN `Last` VARCHAR(64) NULL",
             "INSERT INTO Folders (FolderID,JobID,FolderKey,Name) VALUES (10,1,'F10','Class 3A'),(11,1,'F11','Class 3B')",
             "INSERT INTO Subjects (SubjectID,JobID,SubjectKey,FolderID) VALUES (30,1,'S30',10),(31,1,'S31',NULL),"
             "(33,2,'S33',NULL)",
             "INSERT INTO SubjectDetails (SubjectID,`First`,`Last`) VALUES (30,'Ann','Lee'),(31,'Bo','Park')",
         })
        Run(statement);
    OpenJob(1);
}

void SqlSubjects::TearDown()
{
    // The log is destroyed before the document, which belongs to the base class, so it must be
    // disconnected first.
    document.Disconnect(&events);
    SqlJobDocumentTest::TearDown();
}

void SqlJobDocumentTest::OpenJob(std::int32_t jobId)
{
    // The connection belongs to the test, so the pointer's deleter does nothing.
    const std::shared_ptr<sql::Server> server(&Connection(), [](sql::Server*) {});
    backEnd = std::make_shared<OpenedSqlBackEnd>(server, &document);
    backEnd->Open(jobId);
    document.SetImpl(backEnd);
}

void SqlJobDocumentTest::TearDown()
{
    // Both references to the back end go before the base class's TearDown, because the back end
    // works over that class's connection.
    document.SetImpl(nullptr);
    backEnd.reset();
    JobDatabaseTest::TearDown();
}

int SqlJobDocumentTest::Count(const std::string& statement)
{
    const auto rows = Run(statement);
    int count = 0;
    while (rows->Next())
        ++count;
    return count;
}

CObjectID SqlSubjects::FieldId(const char* name)
{
    return document.GetDetailFieldSet().ItemFields.GetByName(QString::fromLatin1(name)).Id;
}

} // namespace sqltest
