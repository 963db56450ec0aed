/*
 * Checks what a document answers when an SQL back end stands behind it: detail fields, names and
 * keys, a folder rename and the subject search. SetUp writes a fixed set of rows, opens the back
 * end on job 1 and attaches it to the document. The tests then call the document, whose answers
 * must agree with those rows, and the rename test also reads the table directly. Because the tests
 * share the rows, a changed name or key can alter the expected results of several of them, the
 * search cases above all.
 */
#include "document/detailfieldset.h"
#include "document/entityevents.h"
#include "document/lookupsubjectquery.h"
#include "document/sql/testdatabase.h"
#include "document/sqlbackend/sqlsubjectstest.h"
#include "document/sqlbackend/thedocumentsql.h"
#include "document/thedocument.h"
#include "foundation/events/eventbus.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using sqltest::OpenedSqlBackEnd;

// Job 1 of the test database, open on a document: a common job field "Photographer" (a
// column of JobDetails) and the job's own field "Venue" (an extras row); a common subject
// field "First" (first name) and "Last" (last name), both columns; the folder 10 "Class 3A"
// with the key F10 and a name format; the family 20 "Meyer"; subjects in both; an image with
// a file. A second job holds another subject.
class SqlEntities : public sqltest::JobDatabaseTest {
protected:
    void SetUp() override
    {
        JobDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The order matters: the detail columns must exist before their values are inserted, and
        // jobs, fields and subjects come before the rows that name their ids.
        for (const char* statement : {
                 "INSERT INTO Jobs (JobID,JobKey,Name) VALUES (1,'ABCD2345','Spring'),(2,'EFGH6789','Autumn')",
                 "INSERT INTO Fields (FieldID,FieldSet,Sequence,Name,Type,Special) VALUES "
                 "(1,1,1,'Photographer',0,NULL),(3,3,1,'First',0,2),(4,3,2,'Last',0,3)",
                 "INSERT INTO Fields (FieldID,FieldSet,Sequence,Name,Type,JobID) VALUES (2,1,2,'Venue',0,1)",
                 "ALTER TABLE JobDetails ADD COLUMN Photographer VARCHAR(64) NULL",
                 "ALTER TABLE SubjectDetails ADD COLUMN `First` VARCHAR(64) NULL, ADD COLUMN `Last` VARCHAR(64) NULL",
                 "INSERT INTO JobDetails (JobID,Photographer) VALUES (1,'Ann Lee')",
                 "INSERT INTO JobExtras (JobID,FieldID,TextValue) VALUES (1,2,'Town hall')",
                 "INSERT INTO AsTags (JobID,Type,Code) VALUES (1,2,'@name (@key)')",
                 "INSERT INTO Folders (FolderID,JobID,FolderKey,Name) VALUES (10,1,'F10','Class 3A')",
                 "INSERT INTO Families (FamilyID,JobID,FamilyKey,Name) VALUES (20,1,'M20','Meyer')",
                 "INSERT INTO Subjects (SubjectID,JobID,SubjectKey,FolderID) VALUES "
                 "(30,1,'S30',10),(31,1,'S31',NULL),(32,1,'JO50',NULL),(33,2,'SM99',NULL)",
                 "INSERT INTO SubjectDetails (SubjectID,`First`,`Last`) VALUES "
                 "(30,'Johnny','Smithers'),(31,'Smithy','Johnson'),(32,'Kim','Park'),(33,'Sam','Smith')",
                 "INSERT INTO Images (ImageID,JobID,ImageKey,Path,Filename) VALUES "
                 "(40,1,'I40','D:\\\\Photos','A 001.jpg'),(41,1,'I41',NULL,NULL)",
             })
            Run(statement);
        // The empty deleter makes this a pointer without ownership: the connection belongs to the
        // fixture and must outlive the back end.
        const std::shared_ptr<sql::Server> server(&Connection(), [](sql::Server*) {});
        backEnd = std::make_shared<OpenedSqlBackEnd>(server, &document);
        backEnd->Open(1);
        document.SetImpl(backEnd);
    }

    // googletest calls this even after a failed SetUp, when backEnd may still be null. The back
    // end is detached and released before the base class cleans up, as it points to the
    // connection.
    void TearDown() override
    {
        document.SetImpl(nullptr);
        backEnd.reset();
        JobDatabaseTest::TearDown();
    }

    // Declared before backEnd, which holds its address, and therefore destroyed after it.
    CTheDocument document{0};
    std::shared_ptr<OpenedSqlBackEnd> backEnd;
};

// A value that is no string gives an empty text, so a wrong type fails the comparison instead of
// reading the wrong union member.
QString Text(const oleauto::Variant& value)
{
    return value.vt() == VT_BSTR ? QString::fromUtf16(value.get().bstrVal) : QString();
}

TEST_F(SqlEntities, AnswersTheJobsDetailFieldsFromColumnsAndExtras)
{
    const DetailFieldSet& fields = document.GetDetailFieldSet();
    ASSERT_EQ(fields.JobFields.GetCount(), 2);
    EXPECT_EQ(fields.JobFields.GetByName(QStringLiteral("venue")).Scope, DetailScopeJob);
    EXPECT_EQ(fields.ItemFields.GetByName(QStringLiteral("last")).Special, DetailSpecialLastName);
    EXPECT_EQ(TagCodeText(fields.FolderTagCodes, kTagCodeName), QStringLiteral("@name (@key)"));
    // Photographer comes from a column and Venue from an extras row, through the same call. The
    // lower-case key shows that case does not matter.
    for (const auto& [key, expected] : {std::pair{"photographer", "Ann Lee"}, std::pair{"Venue", "Town hall"}}) {
        oleauto::Variant result;
        EXPECT_TRUE(document.GetField(nullptr, QString::fromUtf8(key), 0, result, 0)) << key;
        EXPECT_EQ(Text(result), QString::fromUtf8(expected)) << key;
    }
}

TEST_F(SqlEntities, NamesAndKeysTheJobsObjects)
{
    // The folder format "@name (@key)" gives "Class 3A (F10)". The family has no format row and
    // shows its plain name.
    EXPECT_EQ(document.GetFolderDisplayName(QStringLiteral("10")), QStringLiteral("Class 3A (F10)"));
    EXPECT_EQ(document.GetFamilyDisplayName(QStringLiteral("20")), QStringLiteral("Meyer"));
    EXPECT_EQ(document.GetFamilyKey(QStringLiteral("20")), QStringLiteral("M20"));
    EXPECT_EQ(document.GetSubjectName(QStringLiteral("30")), QStringLiteral("Johnny, Smithers"));
    EXPECT_EQ(document.GetSubjectKey(QStringLiteral("30")), QStringLiteral("S30"));
    EXPECT_EQ(document.GetImageName(QStringLiteral("40"), true), QStringLiteral("A 001.jpg"));
    EXPECT_EQ(document.GetImageName(QStringLiteral("40"), false), QStringLiteral("A 001"));
    EXPECT_EQ(document.GetImageKey(QStringLiteral("40")), QStringLiteral("I40"));
    EXPECT_EQ(document.GetImageName(QStringLiteral("41"), true), QString());
    // Objects of another job, or of none, have no names.
    EXPECT_EQ(document.GetSubjectName(QStringLiteral("33")), QString());
    EXPECT_EQ(document.GetFolderDisplayName(QStringLiteral("99")), QString());
}

// Reads the folder's display name while the rename is announced.
class RenameWatcher : public EventSink {
public:
    explicit RenameWatcher(CTheDocument& document) : m_document(document) {}

    bool OnEvent(EventSource*, Event& event) override
    {
        // Tested first, so that a rename is recorded by the name read at that moment, even if the
        // event is a FolderEvent too.
        if (const auto* renamed = dynamic_cast<RenameFolderEvent*>(&event))
            names.push_back(m_document.GetFolderDisplayName(renamed->ID));
        else if (dynamic_cast<FolderEvent*>(&event))
            names.push_back(QStringLiteral("<folders>"));
        return false;
    }

    std::vector<QString> names;

private:
    CTheDocument& m_document;
};

TEST_F(SqlEntities, RenamesAFolderBeforeAnnouncingIt)
{
    // Reading the old name first means that a remembered copy would show up in the watcher if the
    // rename left it in place.
    EXPECT_EQ(document.GetFolderDisplayName(QStringLiteral("10")), QStringLiteral("Class 3A (F10)"));
    RenameWatcher watcher(document);
    document.Connect(&watcher);
    document.RenameFolder(QStringLiteral("10"), QStringLiteral("Class 3B"));
    document.Disconnect(&watcher);
    EXPECT_EQ(watcher.names, (std::vector<QString>{QStringLiteral("Class 3B (F10)"), QStringLiteral("<folders>")}));
    const auto row = Run("SELECT Name FROM Folders WHERE FolderID=10");
    ASSERT_TRUE(row->Next());
    sql::Value name;
    row->GetColumn(0, &name);
    EXPECT_EQ(name.ToQString(), QStringLiteral("Class 3B"));
}

struct SearchCase {
    const char* name;
    const char* text;
    // A set, so the order in which the query returns its rows is not checked.
    std::set<std::pair<int, std::string>> rows; // rank and subject key
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class SqlSubjectSearch : public SqlEntities, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SqlSubjectSearch, FindsByPrefix)
{
    const auto query = document.FindSubjects(QString::fromUtf8(GetParam().text));
    ASSERT_TRUE(query);
    EXPECT_TRUE(query->HasLastNameField());
    EXPECT_TRUE(query->HasFirstNameField());
    EXPECT_FALSE(query->HasUniqueField());
    std::set<std::pair<int, std::string>> rows;
    // MatchKind 0 marks the end of the rows, and a further call after the end must give 0 again.
    for (LookupSubjectRow row = query->Next(); row.MatchKind != 0; row = query->Next())
        rows.insert({row.MatchKind, row.SubjectKey.toStdString()});
    EXPECT_EQ(rows, GetParam().rows);
    EXPECT_EQ(query->Next().MatchKind, 0);
}

// For "Smith John", Johnny Smithers matches as last and first name (5), Smithy Johnson the other
// way round (6). "jo" finds the key JO50 (1), Johnny as first name (4) and Johnson as last name
// (3). Sam Smith is absent from " smith " because he belongs to job 2. " J " is trimmed to one
// letter and finds nothing, though names begin with it.
INSTANTIATE_TEST_SUITE_P(
    Texts, SqlSubjectSearch,
    ::testing::Values(SearchCase{"TwoWordsInEitherOrder", "Smith John", {{5, "S30"}, {6, "S31"}}},
                      SearchCase{"LastNameOnlyOfThisJob", " smith ", {{3, "S30"}, {4, "S31"}}},
                      SearchCase{"Key", "jo", {{1, "JO50"}, {4, "S30"}, {3, "S31"}}},
                      SearchCase{"HomeFolder", "Class", {{7, "S30"}}},
                      SearchCase{"ThreeWordsNoNamePairs", "Smith John x", {}},
                      SearchCase{"ApostropheIsLiteral", "O'; DROP", {}},
                      SearchCase{"TooShort", " J ", {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
