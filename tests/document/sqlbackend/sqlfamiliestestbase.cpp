#include "sqlfamiliestest.h"

#include "document/detailfieldset.h"
#include "document/details/familyevents.h"
#include "document/entityevents.h"

namespace sqltest {

bool FamilyEventLog::OnEvent(EventSource*, Event& event)
{
    // The derived folder events first, so that each firing is named once.
    LogEventAs<FamilyAddFolderEvent>(event, "FamilyAddFolderEvent", names)
        || LogEventAs<FamilyRemoveFolderEvent>(event, "FamilyRemoveFolderEvent", names)
        || LogEventAs<FamilyFolderEvent>(event, "FamilyFolderEvent", names)
        || LogEventAs<AddFamilyEvent>(event, "AddFamilyEvent", names)
        || LogEventAs<RemoveFamilyEvent>(event, "RemoveFamilyEvent", names)
        || LogEventAs<RenameFamilyEvent>(event, "RenameFamilyEvent", names)
        || LogEventAs<ChangeFamilyEvent>(event, "ChangeFamilyEvent", names)
        || LogEventAs<FamilyTagsEvent>(event, "FamilyTagsEvent", names)
        || LogEventAs<FamilyItemsEvent>(event, "FamilyItemsEvent", names)
        || LogEventAs<MoveFamilyEvent>(event, "MoveFamilyEvent", names)
        || LogEventAs<AddFamilySetEvent>(event, "AddFamilySetEvent", names)
        || LogEventAs<RemoveFamilySetEvent>(event, "RemoveFamilySetEvent", names)
        || LogEventAs<RenameFamilySetEvent>(event, "RenameFamilySetEvent", names)
        || LogEventAs<FamilyEvent>(event, "FamilyEvent", names) || LogEventAs<FolderEvent>(event, "FolderEvent", names);
    return false;
}

void SqlFamilies::SetUp()
{
    JobDatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    for (const char* statement : {
             "INSERT INTO Jobs (JobID,JobKey,Name) VALUES (1,'ABCD2345','Spring'),(2,'EFGH6789','Autumn')",
             "INSERT INTO Fields (FieldID,FieldSet,Sequence,Name,Type,Special) VALUES (3,3,1,'First',0,2),"
             "(4,3,2,'Last',0,3),(7,5,1,'Surname',0,NULL),(8,5,2,'Crest',0,NULL)",
             "INSERT INTO Fields (FieldID,FieldSet,Sequence,Name,Type,Special,JobID) VALUES "
             "(9,5,3,'Grade',1,NULL,1),(10,5,4,'Motto',0,NULL,1),(11,5,5,'Code',0,6,1)",
             "ALTER TABLE SubjectDetails ADD COLUMN `First` VARCHAR(64) NULL, ADD COLUMN `Last` VARCHAR(64) NULL",
             "ALTER TABLE FamilyDetails ADD COLUMN `Surname` VARCHAR(64) NULL, ADD COLUMN `Crest` VARCHAR(64) NULL",
             "INSERT INTO Folders (FolderID,JobID,FolderKey,Name) VALUES (10,1,'F10','Class 3A'),(11,1,'F11','Class 3B')",
             "INSERT INTO Subjects (SubjectID,JobID,SubjectKey) VALUES (30,1,'S30'),(31,1,'S31'),(32,1,'S32'),"
             "(33,1,'S33')",
             "INSERT INTO SubjectDetails (SubjectID,`First`,`Last`) VALUES (30,'Ann','Smith'),(31,'Bo','Jones'),"
             "(32,'Cy','Smith'),(33,'Di',NULL)",
             "INSERT INTO Families (FamilyID,JobID,FamilyKey,Name) VALUES (1,2,'OTHER1','Elsewhere')",
             "INSERT INTO FamilySets (FamilySetID,JobID,FamilySetKey,Name) VALUES (3,1,'SET3','Cousins')",
         })
        Run(statement);
    OpenJob(1);
}

void SqlFamilies::TearDown()
{
    document.Disconnect(&events);
    SqlJobDocumentTest::TearDown();
}

std::string SqlFamilies::Scalar(const std::string& statement)
{
    const auto rows = Run(statement);
    if (!rows->Next())
        return std::string();
    sql::Value value;
    rows->GetColumn(0, &value);
    return value.IsNull() ? std::string("NULL") : value.ToStdString();
}

CObjectID SqlFamilies::FieldId(const char* name)
{
    return document.GetDetailFieldSet().FamilyFields.GetByName(QString::fromLatin1(name)).Id;
}

CObjectID SqlFamilies::NewFamily(const QString& name)
{
    return document.CreateFamily(CObjectID(), CObjectID(), name, DetailValues());
}

} // namespace sqltest
