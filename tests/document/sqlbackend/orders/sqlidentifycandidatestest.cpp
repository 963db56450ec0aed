// The SQL job's candidates for an order item's identification: which subjects and folders a
// search finds by its texts, the labels they read as, and the iterator over the rows.
#include "sqlorderprobe.h"

#include "document/sqlbackend/orders/sqlidentifyiterator.h"

#include <map>
#include <string>
#include <vector>

namespace {

// A job with subject fields for the last name (its own), the first name (of no scope) and
// the unique id, beside fields that must not count: another job's last name, and a unique
// field that is no text field.
class SqlIdentifyCandidates : public SqlOrderTest {
protected:
    // Fills two jobs with overlapping data, so that a search which ignored the job, the field's
    // scope or its type would show up as an extra or wrongly built label.
    void SetUp() override
    {
        SqlOrderTest::SetUp();
        // The base SetUp may have skipped or failed, and its return does not end this function, so
        // the statements below need this check.
        if (IsSkipped() || HasFatalFailure())
            return;
        const std::string other = std::to_string(AddJob("Other job", "OTHERJOB"));
        // Field values live in SubjectDetails in a column named like the field, so the columns
        // must exist before AddPerson writes to them.
        Run("ALTER TABLE SubjectDetails ADD COLUMN `Last Name` VARCHAR(255) NULL, ADD COLUMN `First` VARCHAR(255) "
            "NULL, ADD COLUMN `Student ID` VARCHAR(255) NULL, ADD COLUMN `Surname` VARCHAR(255) NULL, "
            "ADD COLUMN `Code` VARCHAR(255) NULL");
        AddField("Last Name", 3, Job());
        // The text goes into the statement unquoted, so "NULL" stores a field that belongs to no
        // job and still has to serve this one.
        AddField("First", 2, "NULL");
        // The row id is kept so that a test can delete this field and search the job without it.
        uniqueField = AddField("Student ID", 6, Job());
        // Marked as a last name like the field above but owned by the other job. Its column stays
        // NULL, so picking it by mistake would lose the last names.
        AddField("Surname", 3, other);
        // Written out because AddField fixes the type at 0; this one has type 1 and must not be
        // taken for the unique id.
        Insert("INSERT INTO Fields (FieldSet,Name,Type,Special,JobID) VALUES (3,'Code',1,6," + Job() + ")");

        const std::int32_t class1 = AddFolder("Class 1", Job());
        const std::int32_t class2 = AddFolder("Class 2", Job());
        // The keys are last name, space, first name, the form that Walk rebuilds from a label.
        subjects["Smith Anna"] = AddPerson(Job(), class1, "'Smith','Anna','17'");
        subjects["smythe Bo"] = AddPerson(Job(), class2, "'smythe','Bo',NULL");
        subjects["Jones Cy"] = AddPerson(Job(), class1, "'Jones','Cy','18'");
        // Folder 0 leaves the subject without a folder, so its label must have no part in square
        // brackets.
        subjects["Smith Al"] = AddPerson(Job(), 0, "'Smith','Al','5'");
        // It shares last name, id and folder name with a subject of the tested job and is left out
        // of the map, so Walk reports a failure if a search ever returns it.
        AddPerson(other, AddFolder("Class 1", other), "'Smith','Other','17'");
    }

    // Adds a text field for subjects. The job is given as SQL text, either an id or NULL.
    std::int32_t AddField(const std::string& name, std::int32_t special, const std::string& job)
    {
        return Insert("INSERT INTO Fields (FieldSet,Name,Type,Special,JobID) VALUES (3,'" + name + "',0,"
                      + std::to_string(special) + "," + job + ")");
    }

    std::int32_t AddFolder(const std::string& name, const std::string& job)
    {
        return Insert("INSERT INTO Folders (JobID,Name) VALUES (" + job + ",'" + name + "')");
    }

    // A subject of the job in the folder (0: none) with last name, first name and unique id.
    std::int32_t AddPerson(const std::string& job, std::int32_t folder, const std::string& names)
    {
        // A folder of 0 is written as NULL and not as an id of 0.
        const std::int32_t subject = Insert("INSERT INTO Subjects (JobID,FolderID) VALUES (" + job + ","
                                            + (folder ? std::to_string(folder) : "NULL") + ")");
        // The names are spliced in as three finished SQL values with their quotes, which is how a
        // NULL id can be passed.
        Run("INSERT INTO SubjectDetails (SubjectID,`Last Name`,`First`,`Student ID`) VALUES ("
            + std::to_string(subject) + "," + names + ")");
        return subject;
    }

    // What the iterator walks: each candidate's label, checked to be the subject of its name.
    QStringList Walk(COrderItemIdentifyIterator& candidates)
    {
        QStringList labels;
        while (candidates.Next()) {
            labels.append(candidates.GetLabel());
            EXPECT_EQ(candidates.GetObject().Kind, CObjectRef::kSubject);
            const QStringList words = labels.back().split(u' ');
            // The first word of "Smith, Anna (17) [Class 1]" is "Smith,"; chopping its comma and
            // adding the second word gives "Smith Anna". This works only while both names are
            // present and are single words.
            const std::string name = (words.at(0).chopped(1) + u' ' + words.at(1)).toStdString();
            if (subjects.count(name))
                EXPECT_EQ(candidates.GetObject().Id, QString::number(subjects.at(name))) << name;
            else
                ADD_FAILURE() << "not a subject of the job: " << name;
        }
        // Asks once more after the end, since a caller may do so and must not be given a row
        // again.
        EXPECT_FALSE(candidates.Next()) << "the end stays the end";
        return labels;
    }

    // Each candidate as its id, "=" and its label, checked to be of the kind.
    QStringList Found(const COrderItemIdentifiyObject& identification, std::int32_t kind)
    {
        QStringList found;
        // The loop has no step of its own: Next in the condition both moves on and tells whether
        // there is a row, so the first row is read only after the first call.
        for (const auto candidates = backEnd->GetIdentifyCandidates(identification); candidates->Next();) {
            EXPECT_EQ(candidates->GetObject().Kind, kind);
            found.append(candidates->GetObject().Id + u'=' + candidates->GetLabel());
        }
        return found;
    }

    std::map<std::string, std::int32_t> subjects;
    std::int32_t uniqueField = 0;
};

// The labels are compared as an ordered list, so a case fixes the order of the candidates as well
// as which ones are found.
struct SubjectCase {
    const char* name;
    COrderItemIdentifiySubject identification;
    QStringList labels;
};

class SqlSubjectCandidates : public SqlIdentifyCandidates, public ::testing::WithParamInterface<SubjectCase> {};

TEST_P(SqlSubjectCandidates, AreTheJobsSubjectsWhoseTextsBeginWithTheIdentifications)
{
    const auto candidates = backEnd->GetIdentifyCandidates(GetParam().identification);
    // Walk dereferences the pointer, so the test has to stop here if there is none.
    ASSERT_TRUE(candidates);
    EXPECT_EQ(Walk(*candidates), GetParam().labels);
}

// Builds a search from last name, first name, id, folder and free text. Arguments left out become
// empty texts, which put no condition on the search.
COrderItemIdentifiySubject Subject(const char* last, const char* first = "", const char* id = "",
                                   const char* folder = "", const char* extra = "")
{
    return COrderItemIdentifiySubject(QString::fromUtf8(last), QString::fromUtf8(first), QString::fromUtf8(id),
                                      QString::fromUtf8(folder), QString::fromUtf8(extra));
}

// Prefix "sm" finds both "Smith" and "smythe", and Al comes before Anna within one last name. The
// four texts of the second case must all match. A typed "_" or "%" works as a LIKE wildcard, so
// "_mith" finds Smith and "%ones" finds Jones. No texts, or the free text alone, must not be read
// as a search for the whole job.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqlSubjectCandidates,
    ::testing::Values(
        SubjectCase{"ALastNamePrefixWhateverItsCase",
                    Subject("sm"),
                    {"Smith, Al (5)", "Smith, Anna (17) [Class 1]", "smythe, Bo [Class 2]"}},
        SubjectCase{"EveryTextNarrowsTheSearch", Subject("Smith", "An", "1", "Class"), {"Smith, Anna (17) [Class 1]"}},
        SubjectCase{"TheFolderAlone", Subject("", "", "", "Class 1"),
                    {"Jones, Cy (18) [Class 1]", "Smith, Anna (17) [Class 1]"}},
        SubjectCase{"AnUnderscoreMatchesOneCharacter", Subject("_mith"),
                    {"Smith, Al (5)", "Smith, Anna (17) [Class 1]"}},
        SubjectCase{"APercentMatchesAnyText", Subject("%ones"), {"Jones, Cy (18) [Class 1]"}},
        SubjectCase{"NoSubjectMatches", Subject("Z"), {}},
        SubjectCase{"TheFreeTextAloneSearchesNothing", Subject("", "", "", "", "Smith"), {}}),
    [](const ::testing::TestParamInfo<SubjectCase>& info) { return std::string(info.param.name); });

TEST_F(SqlIdentifyCandidates, AJobWithoutAUniqueFieldLeavesTheIdOutOfSearchAndLabels)
{
    // The field "Code" carries the same unique mark but is no text field, so it must not step in
    // for the deleted one.
    Run("DELETE FROM Fields WHERE FieldID=" + std::to_string(uniqueField));

    // The id was the only text given. With no field to compare it with there is no condition left,
    // and the result must be empty and not every subject of the job.
    const auto byId = backEnd->GetIdentifyCandidates(Subject("", "", "17"));
    ASSERT_TRUE(byId);
    EXPECT_FALSE(byId->Next()) << "an id to compare with nothing is no condition";

    // 17 is Anna's id, yet Jones is found: the id is ignored and the last name alone decides. The
    // label also loses its "(18)".
    const auto byName = backEnd->GetIdentifyCandidates(Subject("Jones", "", "17"));
    ASSERT_TRUE(byName);
    EXPECT_EQ(Walk(*byName), QStringList{"Jones, Cy [Class 1]"});
}

TEST_F(SqlIdentifyCandidates, OtherKindsGiveTheEmptyIterator)
{
    const auto candidates = backEnd->GetIdentifyCandidates(COrderItemIdentifiyNone());
    // The result is an iterator that ends at once and not a null pointer, so it can be walked like
    // any other.
    ASSERT_TRUE(candidates);
    EXPECT_FALSE(candidates->Next());
    EXPECT_EQ(candidates->GetObject().Kind, CObjectRef::kNone);
    EXPECT_EQ(candidates->GetLabel(), QString());
}

TEST_F(SqlIdentifyCandidates, FoldersAreFoundByNameAndParentAndReadWithTheirUniqueValue)
{
    Run("ALTER TABLE FolderDetails ADD COLUMN `Room` VARCHAR(255) NULL");
    // The field names no job and still has to be used for this job's folders.
    Insert("INSERT INTO Fields (FieldSet,Name,Type,Special) VALUES (2,'Room',0,6)");
    // This folder has neither a parent nor a details row, so its label is expected to be the bare
    // name without brackets.
    const std::int32_t school = AddFolder("School A", Job());
    const std::int32_t grade = Insert("INSERT INTO Folders (JobID,Name,ParentID) VALUES (" + Job() + ",'Grade 4',"
                                      + std::to_string(school) + ")");
    Run("INSERT INTO FolderDetails (FolderID,`Room`) VALUES (" + std::to_string(grade) + ",'R1')");

    // Ties the search to the folder kind, so that each check below also tests the kind of every
    // candidate.
    const auto labels = [this](const COrderItemIdentifiyFolder& identification) {
        return Found(identification, CObjectRef::kFolder);
    };
    const QString g = QString::number(grade);
    EXPECT_EQ(labels(COrderItemIdentifiyFolder(QStringLiteral("gr"), {}, {}, {})), QStringList{g + "=Grade 4 (R1) [School A]"});
    // The texts are name, unique value, parent and free text. "R" begins the room "R1" and
    // "School" begins the parent's name, and both have to match.
    EXPECT_EQ(labels(COrderItemIdentifiyFolder({}, QStringLiteral("R"), QStringLiteral("School"), {})),
              QStringList{g + "=Grade 4 (R1) [School A]"});
    // A name is compared with the folder's own name only, so the child "Grade 4" is not found
    // through its parent.
    EXPECT_EQ(labels(COrderItemIdentifiyFolder(QStringLiteral("School"), {}, {}, {})),
              QStringList{QString::number(school) + "=School A"});
    // Free text alone is no condition and so finds nothing, as with subjects.
    EXPECT_EQ(labels(COrderItemIdentifiyFolder({}, {}, {}, QStringLiteral("extra"))), QStringList{});
}

TEST_F(SqlIdentifyCandidates, FamiliesReadWithTheirMembersIdentitiesAndTheirSet)
{
    Run("ALTER TABLE FamilyDetails ADD COLUMN `Family No` VARCHAR(255) NULL");
    Insert("INSERT INTO Fields (FieldSet,Name,Type,Special,JobID) VALUES (5,'Family No',0,6," + Job() + ")");
    const std::string set = std::to_string(Insert("INSERT INTO FamilySets (JobID,Name) VALUES (" + Job() + ",'Set A')"));
    const std::int32_t smiths = Insert("INSERT INTO Families (JobID,Name,FamilySetID) VALUES (" + Job() + ",'Smiths',"
                                       + set + ")");
    // This family has no set, members or details, so its label must shrink to the name without
    // leaving separators behind.
    const std::int32_t joneses = Insert("INSERT INTO Families (JobID,Name) VALUES (" + Job() + ",'Joneses')");
    Run("INSERT INTO FamilyDetails (FamilyID,`Family No`) VALUES (" + std::to_string(smiths) + ",'F-17')");
    // Only Anna gets a key here, so the label has to show one member by key and the other by row
    // id.
    Run("UPDATE Subjects SET SubjectKey='SMITH1' WHERE SubjectID=" + std::to_string(subjects.at("Smith Anna")));
    for (const char* member : {"Smith Anna", "Smith Al"}) {
        Run("INSERT INTO FamilyMembers (FamilyID,SubjectID) VALUES (" + std::to_string(smiths) + ","
            + std::to_string(subjects.at(member)) + ")");
    }

    const auto found = [this](const COrderItemIdentifiyFamily& identification) {
        return Found(identification, CObjectRef::kFamily);
    };
    // A member without a key is named by its row id.
    const QString smithLabel = QString::number(smiths) + "=Smiths - "
                               + QStringList{"SMITH1", QString::number(subjects.at("Smith Al"))}.join(" / ")
                               + " (F-17) [Set A]";
    // The texts are name, members, unique value, set and free text. "F-" begins "F-17", and "set"
    // begins "Set A" whatever the case.
    const QStringList bySet = found(COrderItemIdentifiyFamily({}, {}, QStringLiteral("F-"), QStringLiteral("set"), {}));
    // The index 0 below needs an entry, so any other number of results ends the test here.
    ASSERT_EQ(bySet.size(), 1);
    // The order of the two members in the label is not fixed, so both are accepted. The second
    // form is made by swapping them in a copy, because replace changes the string it is called on.
    EXPECT_TRUE(bySet.at(0) == smithLabel || bySet.at(0) == QString(smithLabel).replace(
        QStringLiteral("SMITH1 / ") + QString::number(subjects.at("Smith Al")),
        QString::number(subjects.at("Smith Al")) + QStringLiteral(" / SMITH1"))) << bySet.at(0).toStdString();
    EXPECT_EQ(found(COrderItemIdentifiyFamily(QStringLiteral("jon"), {}, {}, {}, {})),
              QStringList{QString::number(joneses) + "=Joneses"});
    // The members text "Smith" would fit the family's members, and still there is no result:
    // neither it nor the free text counts as a condition.
    EXPECT_EQ(found(COrderItemIdentifiyFamily({}, QStringLiteral("Smith"), {}, {}, QStringLiteral("x"))), QStringList{})
        << "the members and the free text take part in no search";
}

// The iterator over rows of the back end's own connection, made from a statement's result.
class SqlIdentifyIterator : public SqlOrderTest {
protected:
    // Makes the iterator straight from a statement, so a test can give it rows that a search may
    // not produce. The first column is the object's id and the following ones are label parts,
    // each with its own pattern.
    std::unique_ptr<CTheDocumentSQL::CMyOrderItemIdentifyIterator> Over(const std::string& statement,
                                                                        const QStringList& patterns)
    {
        return std::make_unique<CTheDocumentSQL::CMyOrderItemIdentifyIterator>(
            CObjectRef::kFamily, backEnd->Connection().Server()->Query(statement), patterns);
    }
};

TEST_F(SqlIdentifyIterator, ARowOfTheObjectBeforeEndsTheWalk)
{
    // The second row repeats id 5, which ends the walk, so the row with id 6 is not reached.
    const auto candidates = Over("SELECT 5,'a' UNION ALL SELECT 5,'b' UNION ALL SELECT 6,'c'", {"%"});
    ASSERT_TRUE(candidates->Next());
    EXPECT_EQ(candidates->GetObject(), CObjectRef(CObjectRef::kFamily, CObjectID(QStringLiteral("5"))));
    EXPECT_EQ(candidates->GetLabel(), QStringLiteral("a"));
    EXPECT_FALSE(candidates->Next());
    EXPECT_FALSE(candidates->Next()) << "the rest of the rows is let go";
    // At the end the iterator goes back to no object and an empty label and does not keep the last
    // row's values.
    EXPECT_EQ(candidates->GetObject(), CObjectRef());
    EXPECT_EQ(candidates->GetLabel(), QString());
}

TEST_F(SqlIdentifyIterator, LabelsJoinThePatternsOfTheColumnsThatAreNotNull)
{
    // The NULL column leaves out its pattern "%," altogether, and the fourth text has no pattern
    // and is ignored. The other two give "(b%)" and "[Zoë]", joined by a space. The "%" in "b%"
    // must not be filled by the next column.
    const auto candidates =
        Over("SELECT 7,NULL,'b%','Zoë','extra column'", {"%,", "(%)", "[%]"});
    ASSERT_TRUE(candidates->Next());
    EXPECT_EQ(candidates->GetLabel(), QStringLiteral("(b%) [Zoë]")) << "a column's own % stays as it is";
    EXPECT_FALSE(candidates->Next());
}

// A row naming no object reads as the object that a new iterator stands at, and so ends it.
TEST_F(SqlIdentifyIterator, AFirstRowWithoutAnIdEndsTheWalk)
{
    // The valid row with id 3 comes second on purpose: the walk must end before it and not skip
    // ahead to it.
    const auto candidates = Over("SELECT NULL,'a' UNION ALL SELECT 3,'b'", {"%"});
    EXPECT_FALSE(candidates->Next());
    EXPECT_FALSE(candidates->Next());
}

} // namespace
