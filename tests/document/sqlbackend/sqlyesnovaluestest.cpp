// Yes/no detail values of every level of an SQL job, stored in the integer columns, read back
// in the form the cache and a job file hold them.

#include "document/details/familydata.h"
#include "document/details/folderdata.h"
#include "document/details/itemrecord.h"
#include "document/sqlbackend/sqlbackendtest.h"
#include "document/sqlbackend/sqldetaillevel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using ReadValues = std::function<DetailValues(CTheDocumentSQL&, const CObjectID&)>;

struct YesNoLevel {
    const char* name;
    SqlDetailLevel level;
    const char* details;
    const char* extras;
    const char* owner; // the column of both tables that names the object
    // The statement that makes an object of the level in the job "@job"; empty for the job itself.
    const char* insert;
    ReadValues read;
};

class SqlYesNoValues : public sqlbackendtest::SqlBackEndTest, public ::testing::WithParamInterface<YesNoLevel> {
protected:
    // A field of the level in a column of its details table (common) or in its extras (the
    // job's own); its id.
    std::string AddYesNoField(const std::string& name, bool common)
    {
        return std::to_string(Insert("INSERT INTO Fields (FieldSet,Sequence,Name,Type,JobID) VALUES ("
            + std::to_string(GetParam().level) + ",1,'" + name + "',5," + (common ? "NULL" : std::to_string(job))
            + ")"));
    }

    std::int32_t job = 0;
};

TEST_P(SqlYesNoValues, ReadBackAsYesOrNoFromAColumnAndFromAnExtrasRow)
{
    const YesNoLevel& level = GetParam();
    job = AddJob("Spring", "YESNO001");
    const std::string column = AddYesNoField("Smile", true);
    const std::string extra = AddYesNoField("Posed", false);
    Run(std::string("ALTER TABLE ") + level.details + " ADD COLUMN Smile TINYINT NULL");
    std::string owner = std::to_string(job);
    if (*level.insert) {
        std::string statement = level.insert;
        statement.replace(statement.find("@job"), 4, owner);
        owner = std::to_string(Insert(statement));
    }
    Run(std::string("INSERT INTO ") + level.details + " (" + level.owner + ",Smile) VALUES (" + owner + ",1)");
    Run(std::string("INSERT INTO ") + level.extras + " (" + level.owner + ",FieldID,IntegerValue) VALUES (" + owner
        + "," + extra + ",0)");

    const auto backEnd = MakeBackEnd();
    backEnd->OpenAs(job, QStringLiteral("Spring"));
    const DetailValues values = level.read(*backEnd, CObjectID(QString::fromStdString(owner)));

    const oleauto::Variant yes = values.GetValue(CObjectID(QString::fromStdString(column)));
    const oleauto::Variant no = values.GetValue(CObjectID(QString::fromStdString(extra)));
    ASSERT_EQ(yes.vt(), VT_BOOL);
    EXPECT_EQ(yes.get().boolVal, VARIANT_TRUE);
    ASSERT_EQ(no.vt(), VT_BOOL);
    EXPECT_EQ(no.get().boolVal, VARIANT_FALSE);
}

INSTANTIATE_TEST_SUITE_P(Levels, SqlYesNoValues,
    ::testing::Values(
        YesNoLevel{"Job", kSqlLevelJob, "JobDetails", "JobExtras", "JobID", "",
            [](CTheDocumentSQL& backEnd, const CObjectID&) { return backEnd.GetJobDetails(); }},
        YesNoLevel{"Folders", kSqlLevelFolders, "FolderDetails", "FolderExtras", "FolderID",
            "INSERT INTO Folders (JobID,FolderKey,Name) VALUES (@job,'F1','Class 1')",
            [](CTheDocumentSQL& backEnd, const CObjectID& id) { return backEnd.GetFolderInfo(id).Details; }},
        YesNoLevel{"Subjects", kSqlLevelSubjects, "SubjectDetails", "SubjectExtras", "SubjectID",
            "INSERT INTO Subjects (JobID,SubjectKey) VALUES (@job,'S1')",
            [](CTheDocumentSQL& backEnd, const CObjectID& id) { return backEnd.GetSubjectRecord(id).Details; }},
        YesNoLevel{"Families", kSqlLevelFamilies, "FamilyDetails", "FamilyExtras", "FamilyID",
            "INSERT INTO Families (JobID,FamilyKey,Name) VALUES (@job,'FAM1','Lee')",
            [](CTheDocumentSQL& backEnd, const CObjectID& id) { return backEnd.GetFamilyInfo(id).Details; }},
        YesNoLevel{"Images", kSqlLevelImages, "ImageDetails", "ImageExtras", "ImageID",
            "INSERT INTO Images (JobID,Type,Number) VALUES (@job,-1,1)",
            [](CTheDocumentSQL& backEnd, const CObjectID& id) { return backEnd.GetImageRecord(id).Details; }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
