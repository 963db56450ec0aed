#include "sqlfamiliestest.h"

#include "document/detailfieldset.h"
#include "document/details/familyevents.h"
#include "document/entityevents.h"

#include <type_traits>

namespace sqltest {

namespace {

template <class Specific>
bool Names(Event& event, const char* name, std::vector<std::string>& names)
{
    auto* specific = dynamic_cast<Specific*>(&event);
    if (!specific)
        return false;
    std::string text = name;
    if constexpr (std::is_base_of_v<FamilyFolderEvent, Specific>)
        text += ":" + specific->Folder.toStdString();
    if constexpr (std::is_same_v<MoveFamilyEvent, Specific>)
        text += ":" + specific->OldSet.toStdString() + ">" + specific->NewSet.toStdString();
    names.push_back(text);
    return true;
}

} // namespace

bool FamilyEventLog::OnEvent(EventSource*, Event& event)
{
    // The derived folder events first, so that each firing is named once.
    Names<FamilyAddFolderEvent>(event, "FamilyAddFolderEvent", names)
        || Names<FamilyRemoveFolderEvent>(event, "FamilyRemoveFolderEvent", names)
        || Names<FamilyFolderEvent>(event, "FamilyFolderEvent", names)
        || Names<AddFamilyEvent>(event, "AddFamilyEvent", names)
        || Names<RemoveFamilyEvent>(event, "RemoveFamilyEvent", names)
        || Names<RenameFamilyEvent>(event, "RenameFamilyEvent", names)
        || Names<ChangeFamilyEvent>(event, "ChangeFamilyEvent", names)
        || Names<FamilyTagsEvent>(event, "FamilyTagsEvent", names)
        || Names<FamilyItemsEvent>(event, "FamilyItemsEvent", names)
        || Names<MoveFamilyEvent>(event, "MoveFamilyEvent", names)
        || Names<AddFamilySetEvent>(event, "AddFamilySetEvent", names)
        || Names<RemoveFamilySetEvent>(event, "RemoveFamilySetEvent", names)
        || Names<RenameFamilySetEvent>(event, "RenameFamilySetEvent", names)
        || Names<FamilyEvent>(event, "FamilyEvent", names) || Names<FolderEvent>(event, "FolderEvent", names);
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
    const std::shared_ptr<sql::Server> server(&Connection(), [](sql::Server*) {});
    backEnd = std::make_shared<OpenedSqlBackEnd>(server, &document);
    backEnd->Open(1);
    document.SetImpl(backEnd);
}

void SqlFamilies::TearDown()
{
    document.Disconnect(&events);
    document.SetImpl(nullptr);
    backEnd.reset();
    JobDatabaseTest::TearDown();
}

int SqlFamilies::Count(const std::string& statement)
{
    const auto rows = Run(statement);
    int count = 0;
    while (rows->Next())
        ++count;
    return count;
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
