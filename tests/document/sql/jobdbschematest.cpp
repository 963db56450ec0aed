// The job database schema script, loaded into fresh databases on the test server.

#include "document/sql/testdatabase.h"
#include "document/sql/valueprinter.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <set>
#include <string>

namespace {

using sql::Value;
using JobSchema = sqltest::JobDatabaseTest;

TEST_F(JobSchema, LoadsIntoASecondEmptyDatabaseToo)
{
    sqltest::TestDatabase second(Database().Server());
    ASSERT_TRUE(second.IsReady());
    sql::MySql connection;
    ASSERT_TRUE(second.Connect(connection));
    EXPECT_NO_THROW(sqltest::RunSqlScript(connection, sqltest::JobDatabaseSchemaPath()));

    const std::string tables = "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=DATABASE()";
    const int count = Connection().Query(tables)->ScalarValue(true).ToInt();
    EXPECT_GE(count, 16);
    EXPECT_EQ(connection.Query(tables)->ScalarValue(true).ToInt(), count);
}

TEST_F(JobSchema, EveryTableIsInnoDbInUtf8mb4)
{
    auto odd = Connection().Query("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA=DATABASE() "
                                  "AND (ENGINE<>'InnoDB' OR TABLE_COLLATION NOT LIKE 'utf8mb4%')");
    while (odd->Next()) {
        Value name;
        odd->GetColumn(0, &name);
        ADD_FAILURE() << name.ToQString().toStdString();
    }
}

// A cluster copies rows from node to node by their primary key and may refuse a table
// without one, so every table of both databases has one.
TEST_F(JobSchema, EveryTableOfTheJobDatabaseAndItsStoreHasAPrimaryKey)
{
    auto keyless = Connection().Query(
        "SELECT CONCAT(t.TABLE_SCHEMA, '.', t.TABLE_NAME) FROM information_schema.TABLES t "
        "WHERE t.TABLE_SCHEMA IN (DATABASE(), CONCAT(DATABASE(), '_aux')) AND t.TABLE_TYPE='BASE TABLE' "
        "AND NOT EXISTS (SELECT 1 FROM information_schema.TABLE_CONSTRAINTS c WHERE c.TABLE_SCHEMA=t.TABLE_SCHEMA "
        "AND c.TABLE_NAME=t.TABLE_NAME AND c.CONSTRAINT_TYPE='PRIMARY KEY')");
    while (keyless->Next()) {
        Value name;
        keyless->GetColumn(0, &name);
        ADD_FAILURE() << name.ToQString().toStdString() << " has no primary key";
    }
}

TEST_F(JobSchema, RandomUserKeyMakesJobKeysTheJobsDoNotHave)
{
    Run("INSERT INTO Jobs (JobKey,Name) VALUES (RandomUserKey(),'Spring')");
    Run("UPDATE Jobs SET JobKey=RandomUserKey() WHERE JobID=1");
    const QRegularExpression key(QStringLiteral("^[23456789ABCDEFGHJKLMNPQRSTUVWXYZ]{8}$"));
    std::set<QString> keys;
    auto select = Connection().Prepare("SELECT RandomUserKey()", 0);
    for (int i = 0; i < 200; ++i) {
        const QString made = select->Execute()->ScalarValue(true).ToQString();
        EXPECT_TRUE(key.match(made).hasMatch()) << made.toStdString();
        keys.insert(made);
    }
    EXPECT_EQ(keys.size(), 200u);
    const QString jobKey = Connection().Query("SELECT JobKey FROM Jobs")->ScalarValue(true).ToQString();
    EXPECT_TRUE(key.match(jobKey).hasMatch()) << jobKey.toStdString();
}

TEST_F(JobSchema, AJobTakesItsRowsAlongOnceItsOrdersAreGone)
{
    Run("INSERT INTO Seasons (Code) VALUES ('S')");
    Run("INSERT INTO Jobs (JobKey,Name,SeasonID) VALUES ('AAAAAAAA','Spring',1)");
    Run("INSERT INTO JobSettings (JobID,KeyName,IntegerValue) VALUES (1,'MonitorMismatched',5)");
    Run("INSERT INTO Paths (Type,Path,JobID) VALUES (1,'D:\\\\Jobs',1)");
    Run("INSERT INTO ImageTrims (ImageType,IsOn,X,Y,JobID) VALUES (-2,1,4,5,1)");
    Run("INSERT INTO HeadGuides (ImageType,JobID) VALUES (-1,1)");
    Run("INSERT INTO AsTags (Type,Code,JobID) VALUES (3,'@<Name>',1)");
    Run("INSERT INTO Subjects (JobID) VALUES (1)");
    Run("INSERT INTO Families (JobID) VALUES (1)");
    Run("INSERT INTO Folders (JobID) VALUES (1)");
    Run("INSERT INTO Orders (JobID) VALUES (1)");
    Run("INSERT INTO PreOrders (SubjectID) VALUES (1)");

    EXPECT_THROW(Run("DELETE FROM Jobs WHERE JobID=1"), sql::MySql::Error);
    Run("DELETE FROM Orders WHERE JobID=1");
    Run("DELETE PreOrders FROM PreOrders JOIN Subjects USING (SubjectID) WHERE JobID=1");
    Run("DELETE FROM Jobs WHERE JobID=1");
    for (const char* table : {"JobSettings", "Paths", "ImageTrims", "HeadGuides", "AsTags", "Subjects", "Families",
                              "Folders"})
        EXPECT_EQ(Connection().Query(std::string("SELECT COUNT(*) FROM ") + table)->ScalarValue(true).ToInt(), 0)
            << table;
    EXPECT_EQ(Connection().Query("SELECT COUNT(*) FROM Seasons")->ScalarValue(true).ToInt(), 1);
}

TEST_F(JobSchema, ASecondCodeTemplateOfTheSameJobAndLevelIsIgnored)
{
    Run("INSERT INTO Jobs (JobKey,Name) VALUES ('AAAAAAAA','Spring')");
    Run("INSERT IGNORE INTO AsTags (JobID,Type,Code) VALUES (1,3,'first'),(1,3,'second'),(NULL,3,'a'),(NULL,3,'b')");
    EXPECT_EQ(Connection().Query("SELECT Code FROM AsTags WHERE JobID=1")->ScalarValue(true).ToQString(),
              QStringLiteral("first"));
    EXPECT_EQ(Connection().Query("SELECT COUNT(*) FROM AsTags WHERE JobID IS NULL")->ScalarValue(true).ToInt(), 2);
}

} // namespace
