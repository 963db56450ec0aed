#include "sqlsubjectstest.h"

#include "document/detailfieldset.h"
#include "document/entityevents.h"
#include "document/subjects/subjectevents.h"

namespace sqltest {

namespace {

template <class Specific>
bool Names(Event& event, const char* name, std::vector<std::string>& names)
{
    auto* specific = dynamic_cast<Specific*>(&event);
    if (!specific)
        return false;
    std::string text = name;
    if constexpr (std::is_base_of_v<SubjectFolderEvent, Specific>)
        text += ":" + specific->Folder.toStdString();
    names.push_back(text);
    return true;
}

} // namespace

bool SubjectEventLog::OnEvent(EventSource*, Event& event)
{
    Names<AddItemEvent>(event, "AddItemEvent", names) || Names<RemoveItemEvent>(event, "RemoveItemEvent", names)
        || Names<ChangeItemEvent>(event, "ChangeItemEvent", names) || Names<ItemEvent>(event, "ItemEvent", names)
        || Names<FolderEvent>(event, "FolderEvent", names)
        || Names<ItemFolderEvent>(event, "ItemFolderEvent", names)
        || Names<ItemAddFolderEvent>(event, "ItemAddFolderEvent", names)
        || Names<ItemRemoveFolderEvent>(event, "ItemRemoveFolderEvent", names)
        || Names<ItemRelationshipEvent>(event, "ItemRelationshipEvent", names)
        || Names<ItemAddRelationshipEvent>(event, "ItemAddRelationshipEvent", names)
        || Names<ItemSetRelationshipEvent>(event, "ItemSetRelationshipEvent", names)
        || Names<ItemRemoveRelationshipEvent>(event, "ItemRemoveRelationshipEvent", names);
    return false;
}

void SqlSubjects::SetUp()
{
    JobDatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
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
    const std::shared_ptr<sql::Server> server(&Connection(), [](sql::Server*) {});
    backEnd = std::make_shared<OpenedSqlBackEnd>(server, &document);
    backEnd->Open(1);
    document.SetImpl(backEnd);
}

void SqlSubjects::TearDown()
{
    document.Disconnect(&events);
    document.SetImpl(nullptr);
    backEnd.reset();
    JobDatabaseTest::TearDown();
}

int SqlSubjects::Count(const std::string& statement)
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
